// "Edition du suivi de l'historique": the selection window of the asset history follow-up (break, internal
// sub-classification, the four ranges, acquisition dates, the fully depreciated assets), its report form over
// assets/yearend/SuiviHistoImmo.h and the registered edition TIQREditionSuiviHisto. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/yearend/SuiviHistoImmo.h"
#include "data/memtable/MemTable.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TBoutonImprimer;
class TGroupeRadioImmo;

class TFormEditionSuiviHistoImmo : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionSuiviHistoImmo(QWidget* Parent = nullptr);
  ~TFormEditionSuiviHistoImmo() override;
  TMemTable QuerySuiviImmos;
  TEtatSuiviHisto& Etat() { return *FEtat; }
  TQuickRep& QuickReportSuiviImmos() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatSuiviHisto> FEtat;
};

class TFormSelectEditionSuiviHistoImmo : public TFicheSelectionImmo {
  Q_OBJECT
public:
  explicit TFormSelectEditionSuiviHistoImmo(QWidget* Parent = nullptr);
  ~TFormSelectEditionSuiviHistoImmo() override;
  TFormEditionSuiviHistoImmo* FormEdition = nullptr;
  void Initialiser();
  void ActiverSousClassement();
  // 4 preview, 1 print, 0 prepare only (no message). False when nothing was loaded.
  bool ExecuterEdition(int Mode);

  TGroupeRadioImmo *RadioGroupRupture, *RadioGroupSousTotal;
  QCheckBox *CheckBoxToutesDates, *CheckBoxAmorties;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  QLabel *LabelDateDeb, *LabelDateFin;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  std::function<void(TFormEditionSuiviHistoImmo&)> Previsualiser;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  // The acquisition dates and their labels, usable while the box of all dates is unticked.
  void ActiverDates(bool Actives);
};

// The menu item "Suivi de l'historique...".
void AfficherSuiviHistoImmo();

class TIQREditionSuiviHisto : public TIQREditionFicheImmo<TFormEditionSuiviHistoImmo> {
public:
  explicit TIQREditionSuiviHisto(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionFicheImmo(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQREditionSuiviHisto"; }
  void Preparer() override;

protected:
  bool ALignes(TFormEditionSuiviHistoImmo& Edition) override {
    return Edition.QuerySuiviImmos.Active() && !Edition.QuerySuiviImmos.IsEmpty();
  }
  TQuickRep& Rapport(TFormEditionSuiviHistoImmo& Edition) override { return Edition.QuickReportSuiviImmos(); }

private:
  TFormSelectEditionSuiviHistoImmo* FChoix = nullptr;
};

}  // namespace kel
