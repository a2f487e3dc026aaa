// "Saisie TVA brute": the VAT of a dossier taxed on receipts worked out from its gross position. A first tab
// "Report ex. préc." holds the customer amounts due and corrections carried from the previous exercise (the grids
// of the month windows, on the exercise's opening return) with their totals against the opening balances of the
// VAT-on-receipts accounts; a tab per return month ("MM/YYYY") shows that month's gross VAT position
// (vat/gross/PositionTVABrute.h) and opens the month's amounts due, corrections, receipts and payments entered and
// the turnover or deductible detail. Opened on a return being generated, it first writes that return's cumulative
// columns. The two option boxes tell, after closing, whether the receipts and payments entered count. Rules live in
// vat/gross/SaisieTVABrute.h. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/common/TypesTVA.h"
#include "vat/gross/DusRegulTVA.h"
#include "vat/gross/PositionTVABrute.h"
#include "vat/gross/SaisieTVABrute.h"

namespace kel {

class TFormGestionDUSTVAMoisEnCours;
class TFormGestionRegulTVAMoisEnCours;
class TFicheMoisTVA;

class TFormSaisieTVABrute : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieTVABrute(QWidget* Parent = nullptr);
  ~TFormSaisieTVABrute() override;

  // Prepare, then shows the window modally.
  void AfficherFeuille(int32_t MoisD, int32_t AnneeD, bool NouvelD, int32_t Assujetti);
  // The window made ready for the return of that month (NouvelD: being generated): tabs, the new return's
  // cumulative columns, the previous exercise's amounts due carried when the dossier does not enter receipts.
  void Preparer(int32_t MoisD, int32_t AnneeD, bool NouvelD, int32_t Assujetti);

  int32_t MoisDecl = 0, AnneeDecl = 0, AssujettiDecl = 0;
  bool NouvelDecl = false, ControlNouvelDecl = false;
  int32_t CtCodeEnCours = 0;
  TTypeTVA RegimeTVADecl = TTypeTVA::ttvaCA3;

  QTabBar* TabControlPeriode;
  QStackedWidget* PageControl;
  QWidget* TabSheetReportEx;
  QWidget* TabSheetExEnCours;
  TFormGestionDUSTVAMoisEnCours* GrilleDC;
  TFormGestionRegulTVAMoisEnCours* GrilleREG;
  QLabel *LabelMonnaieTotalDUSHT, *LabelMonnaieDUSTVA, *LabelTotalGeneralHT, *LabelTotalGeneralTVA;
  QLabel *LabelANouveauHT, *LabelANouveauTVA, *LabelEcart;
  QPushButton* BitBtnVisuANouveau;
  // The position: one row per line (captions in column 0, sign, TTC, HT, VAT).
  QTableWidget* GrillePosition;
  QPushButton *XPBitBtnDEBIT, *XPBitBtnENCAIS, *BitBtnDC, *BitBtnREG, *XPBitBtnFrsDEBIT, *XPBitBtnFournENCAIS;
  QCheckBox *CheckBoxCAEncaiss, *CheckBoxFournEncaiss;
  QPushButton* BitBtnContinuer;

  // Rows of GrillePosition.
  enum : int {
    lTitreBrute, lReportDus, lCorrectionsHorsRegul, lCADebits, lCAEncaiss, lDusFinMois, lCumulCorrections, lTotal,
    lDejaDeclare, lADeclarer, lTitreDeductible, lAchatsDebits, lAchatsEncaiss, lTotalAchats, lDejaDeclareAchats,
    lADeclarerAchats, lNombreLignes
  };
  const TPositionTVABrute& Position() const { return FPosition; }
  const TReportTVABrute& Report() const { return FReport; }

  void BitBtnDCClick();
  void BitBtnREGClick();
  // The month's receipts (payments) entered.
  void XPBitBtnENCAISClick(bool Fournisseurs);
  void XPBitBtnDEBITClick(bool Fournisseurs);
  void BitBtnVisuANouveauClick();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ChargerPeriodes();
  void OuvrirReport();
  void CalculerReport();
  void ChangerOnglet(int Index);
  bool PosterGrilles();
  void AfficherLignesEncaissements();
  void OptionCliquee(TTypeTVAEncaissDecaiss Cote);
  void CalculerPositionTVABrute();
  void RafraichirCopies();
  // The receivables or regularisations of the tab's month, edited in Fiche; the totals then computed again.
  void GererMoisEnCours(TFicheMoisTVA& Fiche);
  bool MoisOnglet(int Index, int32_t& Annee, int32_t& Mois) const;
  bool OngletDeclare() const;
  int32_t CodeCerfaOnglet() const;

  std::vector<TMoisTVABrute> FMois;
  std::vector<TDusTVA> FDus;
  std::vector<TRegulTVA> FReguls;
  std::vector<TANouveauTVA> FANouveau;
  TPositionTVABrute FPosition;
  TReportTVABrute FReport;
  int FOngletCourant = 0;
  bool FChangement = false;
};

// The return computation's gross VAT entry window (DefinirFenetreSaisieTVABrute): one window for the run, made
// through the form registry on first use and shown again for each return.
void InstallerFenetreSaisieTVABrute();

}  // namespace kel
