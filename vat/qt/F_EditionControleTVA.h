// "Contrôle de TVA : Comptes en erreurs" (TFormEditionControleTVA): the print of the VAT control's rows in error
// as the accounts-in-error window shows them, by VAT code and account, with the totals of each account, each
// code and the whole, and the gap theoretical minus posted (each row's difference is posted minus theoretical).
// A4 landscape, printed even when empty. Qt 6 Widgets, main thread.
#pragma once

#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/controls/ControleTVA.h"
#include "vat/qt/EditionLignesTVA.h"

namespace kel {

class TFormEditionControleTVA : public TEditionLignesTVA<TErreurControleTVA> {
  Q_OBJECT
public:
  explicit TFormEditionControleTVA(QWidget* Parent = nullptr);
  ~TFormEditionControleTVA() override;

  // Takes the control's current view and previews it, modal.
  void AfficherFeuille(TControleTVA& Controle);
  // The view taken alone.
  void Preparer(const TControleTVAErreurs& Erreurs);
  TQuickRep& Rapport() { return QuickRepControleTVA; }
  TQuickRep QuickRepControleTVA;

private:
  struct TTotaux {
    Currency HT, TVA, STVA;
    void Ajouter(const TErreurControleTVA& E) {
      HT += E.MtHT;
      TVA += E.MtTVA;
      STVA += E.MtSTVA;
    }
  };
  void Construire();

  TTotaux FCompte, FCode, FTotal;
};

extern TFormEditionControleTVA* FormEditionControleTVA;

}  // namespace kel
