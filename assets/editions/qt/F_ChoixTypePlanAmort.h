// "Edition du plan d'amortissement": the choice window of the five-year depreciation plan, its edition form
// (function code "IPLA") and its four registered report classes (fiscal or economic, detailed or centralised).
// The window selects the assets, loads them into the plan and previews or prints it; the asset card launches
// it on one asset without showing it. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/PlanAmort.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

class TFormPlanAmort : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormPlanAmort(QWidget* Parent = nullptr);
  ~TFormPlanAmort() override;
  TOptionsPlanAmort Options;
  TPlanAmort& Plan() { return *FPlan; }
  TQuickRep& Rapport() { return FPlan->QuickRep(); }

private:
  std::unique_ptr<TPlanAmort> FPlan;
};

class TFormChoixTypePlanAmort : public TFicheSelectionImmo {
public:
  explicit TFormChoixTypePlanAmort(QWidget* Parent = nullptr);
  ~TFormChoixTypePlanAmort() override;

  // Asset range preset by the caller (both needed; the menu clears them, the card's entry gives its asset).
  std::string FImmoDeb, FImmoFin;
  // The preview of the prepared plan (modal preview by default).
  std::function<void(TFicheBDDEdition& Plan)> Previsualiser;

  // The defaults of the controls, then the caller's range and the inner sub-total rule (without showing it).
  void Preparer();
  void Afficher();
  // diNeant prepares silently (the report classes); ImNum restricts to one asset; TypeEdition other than 9999
  // presets the card's call (0 fiscal, 1 economic, ImmoCB the leased box). False when nothing was prepared.
  bool LancerImpression(TDestinationImpression Mode, const std::string& ImNum, bool ImmoCB, int TypeEdition);
  // The inner sub-totals the break leaves.
  void ActiverSousTotaux();
  TSelectionPlanAmortCinq Selection() const;
  TFormPlanAmort& Plan();

  TGroupeRadioImmo *RadioGroupTypePlan, *RadioGroupTypeEdition, *RadioGroupRupture, *RadioGroupPrevisionnelles,
      *RadioGroupSousTotal;
  QCheckBox *CheckBoxDate, *CheckBoxCreditBail;
  QLineEdit *MaskEditDateDebut, *MaskEditDateFin;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  void ActiverDates();
  std::unique_ptr<TFormPlanAmort> FPlan;
};

TFormChoixTypePlanAmort& FormChoixTypePlanAmort();
// The plan's window shown on one asset (the asset card) or on every asset (ImNum empty: the menu), after the
// module's pending edits are posted.
void AfficherPlanAmortImmo(const std::string& ImNum);

// The plan as registered editions: the hidden window's selection (every range, every date, forecast assets
// left out, the leased assets left out), break by chart number, no inner sub-total.
class TIQREditionPlanAmort : public TIQREditionImmoNommee {
public:
  TIQREditionPlanAmort(std::string Classe, bool Fiscal, bool Centralise)
      : TIQREditionImmoNommee(std::move(Classe)), FFiscal(Fiscal), FCentralise(Centralise) {}
  ~TIQREditionPlanAmort() override;
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  bool FFiscal, FCentralise;
  std::unique_ptr<TFormPlanAmort> FForm;
};

// Registers the four classes by name; done when the program starts with the other asset editions.
void EnregistrerPlansAmort();

}  // namespace kel
