// "Paramétrage des comptes des crédits-bails" / "... des locations financières" (TFormAsCreditBailParamCompte):
// the eight default accounts of one financing type, each over the firm's value, in the type's own table.
// "Rétablir les comptes par défaut" puts the firm's values back on screen, OK writes what changed, any other
// closing nothing. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TFormAsCreditBailParamCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsCreditBailParamCompte(TTypeFinancement TypeFinancement, QWidget* Parent = nullptr);
  int ShowModal();
  // Shown modally for the type.
  static int AfficherFeuille(TTypeFinancement TypeFinancement);

  // In the order of the window: charges, insurance, other elements, deductible VAT, supplier, then prepaid
  // charges, invoices not received and their VAT.
  std::vector<TGroupBoxChoixCptORI*> Comptes;
  QPushButton *BitBtnOK, *BitBtnAnnuler, *BitBtnRetablir;

  void Valider();
  void Retablir();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TTypeFinancement FTypeFinancement;
};

}  // namespace kel
