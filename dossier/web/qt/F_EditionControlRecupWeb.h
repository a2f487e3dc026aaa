// The print of the balance control between the dossier and its web copy, on the report-edition base (function
// code "TDOS", so it is filed and mailed as the other editions are): a portrait banded report over the window's
// comparison table, handed over through KbmMemTableCtrl and printed as its filter leaves it (the window
// filters it on the accounts with a balance difference). Under the edition date and time and the title, the
// dossier line and the column titles; one line per account; then the totals of the three columns and the
// debit, credit and balance totals of both sides and their differences; the firm, the date, the time and the
// page number at the foot. The totals start again at every layout of the report (preview, print, file).
// Main thread.
#pragma once

#include <memory>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TMemTable;

class TFormEditionControlRecupWeb : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionControlRecupWeb(QWidget* Parent = nullptr);
  ~TFormEditionControlRecupWeb() override;

  // The comparison table (fields of TFormControlRecupWeb::kbmMemTableCtrl), the report's data set; not owned.
  TMemTable* KbmMemTableCtrl() const { return FTable; }
  void SetKbmMemTableCtrl(TMemTable* Table);
  TQuickRep& Rapport() { return *FRapport; }

  // The sums of the lines printed so far, each rounded to the amount decimals after every addition.
  struct TTotaux {
    Currency Solde, SoldeI, Ecart;
    Currency DebitLocal, CreditLocal, SoldeLocal;
    Currency DebitWeb, CreditWeb, SoldeWeb;
  };
  const TTotaux& Totaux() const { return FTotaux; }

private:
  void CreerRapport();
  void AjouterLigne();
  Currency Montant(const char* Champ) const;

  std::unique_ptr<TQuickRep> FRapport;
  TMemTable* FTable = nullptr;
  TTotaux FTotaux;
};

}  // namespace kel
