// "Paramétrage des comptes des crédits-bails" / "... des locations financières" (TFormAsCreditBailParamCompte):
// the eight default accounts of one financing type, each over the firm's value, in the type's own table.
// "Rétablir les comptes par défaut" puts the firm's values back on screen, OK writes what changed, any other
// closing nothing. Qt 6 Widgets, main thread.
#pragma once

#include "yearend/framework/qt/F_ParamComptesORI.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

// Comptes in the order of the window: charges, insurance, other elements, deductible VAT, supplier, then prepaid
// charges, invoices not received and their VAT.
class TFormAsCreditBailParamCompte : public TFormParamComptesORI {
  Q_OBJECT
public:
  explicit TFormAsCreditBailParamCompte(TTypeFinancement TypeFinancement, QWidget* Parent = nullptr);
  // Shown modally for the type.
  static int AfficherFeuille(TTypeFinancement TypeFinancement);

  void Valider() override;

private:
  TTypeFinancement FTypeFinancement;
};

}  // namespace kel
