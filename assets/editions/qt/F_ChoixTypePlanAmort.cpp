// The five-year plan's window, form and report classes (see F_ChoixTypePlanAmort.h).
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

using namespace editionsqt;

namespace {
// Prepares the five-year depreciation plan from the window's choices, then previews it, leaves it
// to the print button or hands it to the report integration. LancerImpression is the central path:
// it may preset the controls, copies them into the plan form's options, and only then has the plan
// select its rows from Selection(). The window keeps a single plan form, created on first use, and
// the print button checks that form's table and prints its report. The registered classes bypass
// the window: each fills a plan form of its own from two flags, fiscal and centralised.
TFormChoixTypePlanAmort* gFormChoixTypePlanAmort = nullptr;
// Passed as TypeEdition to keep the controls as the user left them; any other value presets them,
// 1 choosing the economic plan and the rest the fiscal one.
constexpr int SansPreselection = 9999;
}  // namespace

TFormPlanAmort::TFormPlanAmort(QWidget* Parent) : TFicheBDDEdition(Parent), FPlan(std::make_unique<TPlanAmort>(Options)) {
  setObjectName("FormPlanAmort");
  setWindowTitle(QString::fromUtf8("Edition du plan d'amortissement"));
  PreparerFormeEdition(*this, "IPLA", FPlan->QuickRep());
}

TFormPlanAmort::~TFormPlanAmort() = default;

TFormChoixTypePlanAmort& FormChoixTypePlanAmort() {
  CreerFiches().CreerFiche(gFormChoixTypePlanAmort);
  return *gFormChoixTypePlanAmort;
}

void AfficherPlanAmortImmo(const std::string& ImNum) {
  DataModuleBDDImmo().ToutValider();
  TFormChoixTypePlanAmort& f = FormChoixTypePlanAmort();
  // An empty number leaves every asset in range, because Preparer applies the bounds only when
  // neither is empty. Both fields are rewritten on each call, so no earlier asset lingers.
  f.FImmoDeb = f.FImmoFin = ImNum;
  f.Afficher();
}

TFormChoixTypePlanAmort::TFormChoixTypePlanAmort(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixTypePlanAmort");
  setWindowTitle(QString::fromUtf8("Edition du plan d'amortissement"));
  Previsualiser = [](TFicheBDDEdition& Plan) { Plan.PrevisualiserModal(); };
  RadioGroupTypePlan = new TGroupeRadioImmo(this, "RadioGroupTypePlan", "", {"Fiscal", "Economique"}, 0);
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlagesPoint, true, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
  QGroupBox* dates = GroupeDatesAcquisition(this, CheckBoxDate, MaskEditDateDebut, MaskEditDateFin, "Date de début.", "Date de  fin.");
  RadioGroupTypeEdition = new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "Type d'édition", {"Détaillée", "Centralisée"}, 0);
  CheckBoxCreditBail = Case(this, "CheckBoxCreditBail", "Uniquement les immobilisations crédits bails && locations ", false);
  RadioGroupRupture = new TGroupeRadioImmo(this, "RadioGroupRupture", "",
                                           {"Par n° de plan comptab. immo.", "Par structure", "Par section", "Par regroupement"}, 0);
  RadioGroupPrevisionnelles = new TGroupeRadioImmo(this, "RadioGroupPrevisionnelles", "Inclure les immobilisations prévisionnelles",
                                                   {"Oui", "Non"}, 1);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);

  auto* choix = new QHBoxLayout;
  choix->addWidget(RadioGroupTypePlan), choix->addWidget(RadioGroupTypeEdition), choix->addWidget(RadioGroupRupture);
  choix->addWidget(RadioGroupSousTotal);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroupPrevisionnelles), options->addWidget(CheckBoxCreditBail);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addWidget(dates), principal->addLayout(choix), principal->addLayout(options);
  principal->addLayout(boutons);

  connect(CheckBoxDate, &QCheckBox::clicked, this, [this] { ActiverDates(); });
  RadioGroupRupture->SurClic = [this] { ActiverSousTotaux(); };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    return LancerImpression(Mode, "", false, SansPreselection);
  }, [this] { return &Plan().Rapport(); });
  // Printing goes ahead when the plan's table is open and holds a row; Active() is tested first so
  // that RecordCount() is not asked of a closed table.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    TMemTable& t = Plan().Plan().Table();
    Imprimer = t.Active() && t.RecordCount() > 0;
  };
  ApresCreation();
}

TFormChoixTypePlanAmort::~TFormChoixTypePlanAmort() = default;

TFormPlanAmort& TFormChoixTypePlanAmort::Plan() {
  if (!FPlan) FPlan = std::make_unique<TFormPlanAmort>();
  return *FPlan;
}

// Order matters here: the ranges are reset before the caller's asset is put in them, and
// ActiverSousTotaux runs once the break and the sub-total have their values.
void TFormChoixTypePlanAmort::Preparer() {
  RadioGroupTypePlan->SetItemIndex(0);
  InitialiserPlages();
  CheckBoxDate->setChecked(true);
  MaskEditDateDebut->setText(Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  ActiverDates();
  RadioGroupTypeEdition->SetItemIndex(0);
  CheckBoxCreditBail->setChecked(false);
  RadioGroupRupture->SetItemIndex(0);
  RadioGroupPrevisionnelles->SetItemIndex(1);
  RadioGroupSousTotal->SetItemIndex(0);
  if (!FImmoDeb.empty() && !FImmoFin.empty()) PoserBornesImmo(FImmoDeb, FImmoFin);
  ActiverSousTotaux();
  BitBtnApercu->setFocus();
}

void TFormChoixTypePlanAmort::Afficher() {
  Preparer();
  exec();
}

void TFormChoixTypePlanAmort::ActiverDates() {
  const bool toutes = CheckBoxDate->isChecked();
  MaskEditDateDebut->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
}

// Keeps the inner sub-total from repeating the break. Break 0 (chart number) forbids sub-total 3,
// break 2 (section) forbids 1, break 3 (grouping) forbids 2, and break 1 (structure) forbids them
// all.
void TFormChoixTypePlanAmort::ActiverSousTotaux() {
  // Everything is enabled again first, or the limits of successive breaks would add up. Going from
  // section to grouping gives back the section button, disables the grouping one, and falls back
  // to no sub-total if grouping was selected.
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  RadioGroupSousTotal->setEnabled(true);
  const auto interdire = [this](int Item) {
    RadioGroupSousTotal->Bouton(Item)->setEnabled(false);
    if (RadioGroupSousTotal->ItemIndex() == Item) RadioGroupSousTotal->SetItemIndex(0);
  };
  switch (RadioGroupRupture->ItemIndex()) {
    case 1:
      RadioGroupSousTotal->SetItemIndex(0);
      RadioGroupSousTotal->setEnabled(false);
      break;
    case 2: interdire(1); break;
    case 3: interdire(2); break;
    default: interdire(3); break;
  }
}

TSelectionPlanAmortCinq TFormChoixTypePlanAmort::Selection() const {
  TSelectionPlanAmortCinq s;
  TSelectionListeImmos& p = s.Plages;
  LirePlages(p);
  s.ToutesDates = CheckBoxDate->isChecked();
  // The dates are read whether or not the box is ticked, so they must be taken together with
  // ToutesDates.
  p.DateDeb = DateSaisie(MaskEditDateDebut), p.DateFin = DateSaisie(MaskEditDateFin);
  p.Previsionnelles = RadioGroupPrevisionnelles->ItemIndex() == 0;
  s.CreditBail = CheckBoxCreditBail->isChecked();
  return s;
}

bool TFormChoixTypePlanAmort::LancerImpression(TDestinationImpression Mode, const std::string& ImNum, bool ImmoCB, int TypeEdition) {
  const bool messages = Mode != diNeant;
  TFormPlanAmort& plan = Plan();
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(messages, "Aucune immobilisation n'est enregistrée, impossible d'éditer !");
  if (!ImNum.empty()) {
    // Signals of this box are blocked until the end of the block, so nothing connected to it
    // reacts to the change; the two fields are therefore enabled by hand before the number is
    // written in both.
    const QSignalBlocker bloque(CheckBoxToutesImmos);
    CheckBoxToutesImmos->setChecked(false);
    EditImmoDeb->setEnabled(true), EditImmoFin->setEnabled(true);
    EditImmoDeb->setText(Q(ImNum)), EditImmoFin->setText(Q(ImNum));
  }
  // A preset overrides the choices on screen, forecast assets included (index 0 is "Oui", where
  // Preparer picks "Non"), and ticks the three other "all" boxes. The acquisition dates are left
  // as they are.
  if (TypeEdition != SansPreselection) {
    RadioGroupTypePlan->SetItemIndex(TypeEdition == 1 ? 1 : 0);
    RadioGroupRupture->SetItemIndex(0);
    RadioGroupSousTotal->SetItemIndex(0);
    CheckBoxCreditBail->setChecked(ImmoCB);
    RadioGroupPrevisionnelles->SetItemIndex(0);
    RadioGroupTypeEdition->SetItemIndex(0);
    for (QCheckBox* c : {CheckBoxTousComptes, CheckBoxTousRegs, CheckBoxTousSecs}) c->setChecked(true);
  }
  TOptionsPlanAmort& o = plan.Options;
  o.Fiscal = RadioGroupTypePlan->ItemIndex() != 1;
  o.Centralise = RadioGroupTypeEdition->ItemIndex() == 1;
  o.Rupture = std::max(0, RadioGroupRupture->ItemIndex());
  o.SsTotInt = std::max(0, RadioGroupSousTotal->ItemIndex());
  bool testOk = false;
  Patienter("Vérification des valeurs...", [&](TAttente*) { testOk = plan.Plan().Selectionner(Selection()); });
  // A silent run answers with the selection's result alone: no message, no component check, no
  // preview.
  if (!messages) return testOk;
  if (!testOk) {
    KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
    return false;
  }
  if (o.Rupture == 1 && !plan.Plan().AvecComposant()) {
    KelMessageDlg::Afficher("Il n'existe aucun composant, veuillez modifier votre sélection !", mtWarning, mbOKSeul);
    return false;
  }
  // In print mode nothing more happens here than returning true; the button takes the report from
  // Plan().
  if (Mode == diPrevu) Previsualiser(plan);
  return true;
}

TIQREditionPlanAmort::~TIQREditionPlanAmort() = default;

void TIQREditionPlanAmort::Preparer() {
  FPages.clear();
  if (!FForm) FForm = std::make_unique<TFormPlanAmort>();
  TOptionsPlanAmort& o = FForm->Options;
  o = TOptionsPlanAmort{};
  o.Fiscal = FFiscal, o.Centralise = FCentralise;
  // An empty register prepares an empty plan, which prints nothing.
  if (DataModuleBDDImmo().NBImmo() > 0) FForm->Plan().Selectionner(TSelectionPlanAmortCinq{});
}

// The form goes with its report, so a reference from QuickRep() is dead after this; the next
// Preparer() or QuickRep() builds a new form.
void TIQREditionPlanAmort::Liberer() {
  TIQREditionImmo::Liberer();
  FForm.reset();
}

TQuickRep& TIQREditionPlanAmort::QuickRep() {
  if (!FForm) FForm = std::make_unique<TFormPlanAmort>();
  return FForm->Rapport();
}

void EnregistrerPlansAmort() {
  const struct {
    const char* Nom;
    bool Fiscal, Centralise;
  } classes[] = {{"TIQREditionPlanAmortFis", true, false},
                 {"TIQREditionPlanAmortFisCentralise", true, true},
                 {"TIQREditionPlanAmortEco", false, false},
                 {"TIQREditionPlanAmortEcoCentralise", false, true}};
  for (const auto& c : classes) {
    const std::string nom = c.Nom;
    const bool fiscal = c.Fiscal, centralise = c.Centralise;
    // The factory captures copies because it can run after the loop variable is gone. The third
    // row, for instance, builds a plan that is neither fiscal nor centralised, so economic and
    // detailed.
    EnregistrerClasseIntegrationQR(nom, [nom, fiscal, centralise] { return std::make_unique<TIQREditionPlanAmort>(nom, fiscal, centralise); });
  }
}

}  // namespace kel
