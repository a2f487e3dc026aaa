// "Impression du relevé bancaire" (TFormKELBanqueEditionReleve): one statement of the store as the bank gave
// it, its operations with their expenses and receipts, the bank's initial and final balances, the balance
// computed from the operations and, only when they differ, the difference. A transferred statement prints its
// bank lines (its memo was emptied by the transfer), another one the lines of its memo. The operations go
// through the work table TMP_BQ_LIGNE of DB_TEMP, rebuilt by every AfficherFeuille. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TKELQuery;

class TFormKELBanqueEditionReleve : public TFicheBDDEdition {
public:
  explicit TFormKELBanqueEditionReleve(QWidget* Parent = nullptr);
  ~TFormKELBanqueEditionReleve() override;

  // Fills the work table for statement id and, when Previsu, previews the report (or warns "Aucune information
  // à éditer" when there is nothing to print). Whether there is something to print.
  bool AfficherFeuille(int32_t id, bool Previsu, bool AfficherRS);

  TQuickRep& Rapport() { return FRapport; }
  Currency SoldeReel, SoldeBanque, SoldeD, TotalD, TotalR;
  bool AfficherRS = false;
  std::string CodeDossier;

private:
  std::string Champ(const char* Nom) const;
  Currency Montant(const char* Nom) const;
  // A balance in one of the two amount columns: above 0 under receipts, else unsigned under expenses.
  static void PlacerSolde(Currency Solde, TQRLabel& Depense, TQRLabel& Recette);

  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  bool FAImprimer = false;
  TQRLabel *FPeriode = nullptr, *FCompte = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
  TQRLabel *FSoldeInitialD = nullptr, *FSoldeInitialR = nullptr;
  TQRLabel *FTotalD = nullptr, *FTotalR = nullptr, *FSoldeFinalD = nullptr, *FSoldeFinalR = nullptr;
  TQRLabel *FSoldeCalculeD = nullptr, *FSoldeCalculeR = nullptr, *FEcart = nullptr, *FEcartD = nullptr, *FEcartR = nullptr;
  TQRShape *FTrait1 = nullptr, *FTrait2 = nullptr;
  TQRCustomBand* FSynthese = nullptr;
};

}  // namespace kel
