// "Edition du plan d'amortissement sur X années": the selection window of the depreciation plan over the coming
// years (the years, leased assets only, the notes, the analytic order, the four ranges), its report form
// "Plan d'amortissement" over assets/yearend/PlanAmortXAnnees.h, and the registered edition
// TIQREditionPlanAmortXAnnees that other runs print without a window. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/yearend/PlanAmortXAnnees.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionPlanAmortXAnnees : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionPlanAmortXAnnees(QWidget* Parent = nullptr);
  ~TFormEditionPlanAmortXAnnees() override;
  TEtatPlanAmortXAnnees& Etat() { return *FEtat; }
  TQuickRep& QuickRepPlanAmort() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatPlanAmortXAnnees> FEtat;
};

class TFormChoixPlanAmortXAnnees : public TFicheSelectionImmo {
  Q_OBJECT
public:
  explicit TFormChoixPlanAmortXAnnees(QWidget* Parent = nullptr);
  ~TFormChoixPlanAmortXAnnees() override;

  // The report form, made by whoever makes the window.
  TFormEditionPlanAmortXAnnees* FormEdition = nullptr;
  int32_t NbreDotationsSaisie = ToutesAnneesAmort;

  // What showing the window does.
  void Initialiser();
  // The years' warning shown; false then.
  bool ControlerNbAnnees();
  // 4 preview, 1 print (the print button's report), 0 prepare only (no message). False when nothing was produced.
  bool ExecuterEdition(int Mode);

  QCheckBox *CheckBoxAnneesAmort, *CheckBoxCreditBail, *CheckBoxEditionNotes, *CheckBoxAnalytique;
  QLabel* ImageInfoAnalytique;
  QLineEdit* EditNbAnnees;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  std::function<void(TFormEditionPlanAmortXAnnees&)> Previsualiser;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
};

// The menu item "Plan d'amortissement...": the window and the form in the process's form registry, the window
// modally.
void AfficherPlanAmortXAnnees();

// Every year, every asset but the leased ones, no notes, by account, prepared silently.
class TIQREditionPlanAmortXannees : public TIQREditionFicheImmo<TFormEditionPlanAmortXAnnees> {
public:
  explicit TIQREditionPlanAmortXannees(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionFicheImmo(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQREditionPlanAmortXAnnees"; }
  void Preparer() override;

protected:
  // No page when nothing was computed.
  bool ALignes(TFormEditionPlanAmortXAnnees& Edition) override { return !Edition.Etat().Lignes.empty(); }
  TQuickRep& Rapport(TFormEditionPlanAmortXAnnees& Edition) override { return Edition.QuickRepPlanAmort(); }

private:
  TFormChoixPlanAmortXAnnees* FChoix = nullptr;
};

}  // namespace kel
