// "TVA déductible sur les débits" / "sur les encaissements" (TFrameTVARecupSurBienServ): the second tab of
// the year-end VAT reconciliation. Goods ("Achats") and external services accounts per rate column, the
// start-of-exercise and end-of-exercise corrections (typed amounts stored at once), the theoretical VAT
// against the VAT the returns recovered and, on VAT on payments, the panel of unpaid services, supplier
// advances and bills payable against the deductible accounts; the deductible VAT of the annual tax return.
// The figures are TRapprochementTVADeductible's. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include "vat/qt/CadreRapprochementTVA.h"

namespace kel {

class TFrameTVARecupSurBienServ : public TCadreRapprochementTVA {
  Q_OBJECT
public:
  explicit TFrameTVARecupSurBienServ(QWidget* Parent = nullptr);

  void AfficherFeuille(TNatureTVA Nature, bool EviterEcrInvAff, bool RecuperationAuto);
  void OuvrirTablesTemporaires();
  // The print of the tab previewed (its own hidden tab computes it).
  void AfficherEdition(TNatureTVA Nature, bool EviterEcrInv);

  TRapprochementTVADeductible Rapprochement;
  char FNatureTVA = 'D';
  QTableWidget *DBGridTVA_RECUP_BIEN, *DBGridTVA_RECUP_SERVEXT, *DBGridRAPPROCHEMENT_TVA_DEB, *DBGridRAPPROCHEMENT_TVA_FIN;
  QLabel *LabelCorrDebEx, *LabelCorrFinEx;
  QWidget* PanelDusFourn;
  TLigneMontantsTVA LabelMonnaieTotal, LabelMonnaieBaseTx, LabelMonnaiePNR, LabelMonnaieAF, LabelMonnaieEffet,
      LabelMonnaieSoldeTVADed;
  TLabelMonnaie *LabelMonnaieRecupDecla, *LabelMonnaieEcartTVA, *LabelMonnaieEcartTotal, *LabelMonnaieEcart;

protected:
  void AfficherTotaux() override;
  void RemplirGrilles() override;
};

}  // namespace kel
