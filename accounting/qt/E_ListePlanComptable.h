// "Liste du plan comptable": the print of the chart of accounts ("Edition du plan comptable", function
// "CLPC"), one category to a page group (customers, suppliers, general accounts), the settings of each account
// as marks and, when asked, its reference and excluding-VAT accounts; a banded report over the data of
// accounting/EditionPlanComptable.h. Main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounting/EditionPlanComptable.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TKELQuery;

class TFormEtatListePlanComptable : public TFicheBDDEdition {
public:
  explicit TFormEtatListePlanComptable(QWidget* Parent = nullptr);
  ~TFormEtatListePlanComptable() override;

  TOptionsPlanComptable Options;

  // Builds and opens the source query; false with "Aucun plan comptable à éditer !" when it is empty.
  bool AfficherFeuille();
  // diNeant: whether there are rows; otherwise the preview, or "Il n'y a aucune donnée à imprimer pour cette
  // sélection." without rows. Whether there are rows.
  bool LancerEdition(TDestinationImpression TypeLancement);

  TQuickRep& Rapport() { return FRapport; }

private:
  std::string Champ(const char* Nom) const;

  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  std::set<std::string> FRevises;
  std::vector<TLigneCompteHT> FLignesHT;
  size_t FIndexHT = 0;
  TLigneCompteHT FLigneHT;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
  TQRLabel* FTitreCollectif = nullptr;
  TQRLabel* FTitreCle = nullptr;
  TQRExpr* FCollectif = nullptr;
  TQRExpr* FCle = nullptr;
  TQRShape* FSeparateurCle = nullptr;
};

}  // namespace kel
