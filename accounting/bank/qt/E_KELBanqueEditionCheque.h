// "Edition des chèques" (TFormKELBanqueEditionCheque): the cheques of one bank account, by number, with the
// numbers of its cheque books that no statement line has ("Manquant", "__________" in place of the date) and a
// rule above a row whose number does not follow the previous one. The rows go through the work table
// TMP_KELBANK_CHEQUE of DB_TEMP. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/bank/ListeCheques.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TKELQuery;

class TFormKELBanqueEditionCheque : public TFicheBDDEdition {
public:
  explicit TFormKELBanqueEditionCheque(QWidget* Parent = nullptr);
  ~TFormKELBanqueEditionCheque() override;

  // Fills the work table with the rows of the account and opens it by number; whether there is a row.
  bool Construire(const std::string& Ban, const std::string& Gui, const std::string& Cpt, const std::vector<TLigneCheque>& Lignes);
  TQuickRep& Rapport() { return FRapport; }
  Currency TotalDepense;

private:
  std::string Champ(const char* Nom) const;
  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  int64_t FNumCheque = 0;
  bool FPremiereLigne = true;
  TQRLabel *FCompte = nullptr, *FTotal = nullptr, *FDossier = nullptr;
  TQRShape* FRupture = nullptr;
};

}  // namespace kel
