// "Edition des valeurs mobilières de placement", the securities statement (landscape): per security its heading
// (category, label, account, provisions, allowance or reversal), every purchase and disposal up to the revision
// date with the securities left ("Titres restants", red at zero), the unit price, the value and the result, the
// parcel rows of a disposal on a grey ground; its footer (reference quotation, portfolio, results, register
// totals, theoretical balance, latent value; the results, balance and latent value hidden without history);
// then the totals of all securities. Rows and figures are yearend/holdings/EditionVMP.h's and EtatsVMP.h's.
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/holdings/EtatsVMP.h"

namespace kel {

class TFormEditionVMP : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionVMP(QWidget* Parent = nullptr);
  ~TFormEditionVMP() override;

  // Reads the rows of the categories CategDeb to CategFin; true when there is one.
  bool Charger(const std::string& CategDeb, const std::string& CategFin, bool AffDetCession, bool GestionHistorique);
  // The preview (with Apercu; without, the report is only ready to print), or "Il n'y a aucune donnée à imprimer
  // pour cette sélection !" and false without a row.
  bool Previsualiser(bool Apercu = true);
  // The colour of "Titres restants" on a row.
  static TColor CouleurTitresRestants(const TLigneEditionVMP& Ligne);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TLigneEditionVMP>& Lignes() const { return FLignes; }

private:
  std::vector<TLigneEditionVMP> FLignes;
  TEtatVMP FEtat;
  bool FGestionHistorique = false;
  int FLigne = -1;
  size_t FPied = 0;
  TQuickRep FRapport;
};

}  // namespace kel
