// "TVA collectée sur les débits" / "sur les encaissements" (TFrameTVACollecteeSurDebit): the first tab of the
// year-end VAT reconciliation. The booked sales per rate column, the start-of-exercise, end-of-exercise and
// various corrections (typed amounts stored at once), the turnover and VAT against the returns and, on VAT on
// receipts, the dues panel against the collected-VAT accounts; the collected VAT of the annual tax return.
// The figures are TRapprochementTVACollectee's. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include "vat/qt/CadreRapprochementTVA.h"

namespace kel {

class TFrameTVACollecteeSurDebit : public TCadreRapprochementTVA {
  Q_OBJECT
public:
  explicit TFrameTVACollecteeSurDebit(QWidget* Parent = nullptr);

  void AfficherFeuille(TNatureTVA Nature, bool EviterEcrInv, bool RecuperationAuto);
  // The accounts' grid read again (another window may have rebuilt the temporary tables).
  void OuvrirTablesTemporaires();
  // The print previewed, from a hidden tab of its own.
  void AfficherEdition(TNatureTVA Nature, bool EviterEcrInv);
  // "&Tableau OG TVA collectée": after the question, the OG table generated (vat/reconciliation/TableauOGTVA.h).
  void GenererTableauOG();

  TRapprochementTVACollectee Rapprochement;
  char FNatureTVA = 'D';
  QTableWidget *DBGridTMP_TVA_COL_DEB, *DBGridRAPPROCHEMENT_TVA_DEB, *DBGridRAPPROCHEMENT_TVA_FIN,
      *DBGridRAPPROCHEMENT_TVA_CORR;
  QLabel *LabelCorrDebEx, *LabelCorrFinEx, *LabelCorrDivers;
  QWidget* PanelDusClt;
  QPushButton* XPBitBtnOGBIC03;
  TLigneMontantsTVA LabelMonnaieHTTX, LabelMonnaieTotal, LabelMonnaieDecl, LabelMonnaieEcart, LabelMonnaieTotalTVA,
      LabelMonnaieTotTVADecl, LabelMonnaieTotEcartTVA;
  TLigneMontantsTVA LabelMonnaieCreClt, LabelMonnaieAvClt, LabelMonnaieCreDout, LabelMonnaieEffRec,
      LabelMonnaieEffEscNonEch, LabelMonnaieDettesFournAutoliquid, LabelMonnaieDusClt, LabelMonnaieSoldeTva,
      LabelMonnaieEcartDusTVA;

protected:
  void AfficherTotaux() override;
  void RemplirGrilles() override;
};

}  // namespace kel
