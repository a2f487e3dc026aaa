// The depreciation plan's window, form and registered edition (see F_ChoixPlanAmortXAnnees.h).
#include "assets/yearend/qt/F_ChoixPlanAmortXAnnees.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "assets/editions/qt/OutilsEditionsQt.h"
#include "assets/yearend/qt/OutilsClotureQt.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

// The member initialiser makes FEtat before the body runs, because DefinirQuickRep needs the
// report that FEtat owns. The form therefore serves that one report for its whole life; later runs
// only change the state's rows and options.
TFormEditionPlanAmortXAnnees::TFormEditionPlanAmortXAnnees(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatPlanAmortXAnnees>()) {
  setObjectName("FormEditionPlanAmortXAnnees");
  setWindowTitle("Plan d'amortissement");
  EnteteAuto = false;
  GestionMilliard = true;
  DefinirQuickRep(FEtat->QuickRep());
}

TFormEditionPlanAmortXAnnees::~TFormEditionPlanAmortXAnnees() = default;

TFormChoixPlanAmortXAnnees::TFormChoixPlanAmortXAnnees(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixPlanAmortXAnnees");
  setWindowTitle(QString::fromUtf8("Edition du plan d'amortissement sur X années"));
  // Held as a function so that the preview can be replaced; ExecuterEdition calls it in mode 4
  // only, once there are rows to show.
  Previsualiser = [](TFormEditionPlanAmortXAnnees& F) { F.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  // The same captions, the choosers titled "Immobilisation Début"...
  TLibellesPlages libelles = LibellesPlages;
  // Set on a local copy, so the labels in LibellesPlages are left as they are.
  libelles.TitresCapitalises = true;
  ConstruirePlages(this, g, libelles, true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  CheckBoxAnneesAmort = Case(this, "CheckBoxAnneesAmort", "Toutes les années d'amortissement", true);
  EditNbAnnees = Edit(this, "EditNbAnnees", 3, false);
  // Disabled to match the box above, which starts ticked: a number of years is typed only once the
  // box is cleared.
  EditNbAnnees->setEnabled(false);
  EditNbAnnees->installEventFilter(this);
  CheckBoxCreditBail = Case(this, "CheckBoxCreditBail", "Uniquement les immobilisations crédits-bails && locations ", false);
  CheckBoxEditionNotes = Case(this, "CheckBoxEditionNotes", "Note de l'immobilisation", false);
  CheckBoxAnalytique = Case(this, "CheckBoxAnalytique", "Trier par section analytique", false);
  ImageInfoAnalytique = new QLabel(this);
  ImageInfoAnalytique->setObjectName("ImageInfoAnalytique");
  ImageInfoAnalytique->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  ImageInfoAnalytique->setToolTip(QString::fromUtf8("L'édition ne prendra pas en compte les clés de répartition !"));
  g->addWidget(CheckBoxAnneesAmort, 4, 0), g->addWidget(new QLabel(QString::fromUtf8("Nombre d'années :"), this), 4, 1);
  g->addWidget(EditNbAnnees, 4, 2);
  g->addWidget(CheckBoxCreditBail, 5, 0, 1, 3), g->addWidget(CheckBoxEditionNotes, 6, 0);
  g->addWidget(CheckBoxAnalytique, 7, 0), g->addWidget(ImageInfoAnalytique, 7, 1);
  BoutonsCloture(*this, BitBtnApercu, BoutonImprimer, BitBtnFermer);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(boutons);
  // clicked comes from the user's action, not from setChecked, so code that ticks the box must
  // also clear the field itself, as Preparer does. Clearing on each click keeps an old number from
  // coming back when the box is unticked again.
  connect(CheckBoxAnneesAmort, &QCheckBox::clicked, this, [this] {
    EditNbAnnees->setEnabled(!CheckBoxAnneesAmort->isChecked());
    EditNbAnnees->clear();
  });
  // FormEdition is still null here. The lambdas read it when they are called, so it only has to be
  // set before the first launch.
  ConnecterLancementAuClic(
      *this, *BitBtnApercu, *BoutonImprimer, [this](int Mode) { return ExecuterEdition(Mode); },
      [this] { return &FormEdition->QuickRepPlanAmort(); },
      [this] { return FormEdition != nullptr && !FormEdition->Etat().Lignes.empty(); });
  ApresCreation();
}

TFormChoixPlanAmortXAnnees::~TFormChoixPlanAmortXAnnees() = default;

// Resets the ranges and the analytic choice only. The years, leasing and notes boxes keep their
// state, so a caller that needs fixed values for them sets them afterwards.
void TFormChoixPlanAmortXAnnees::Initialiser() {
  const bool analytique = GestionAnalytiqueActive();
  CheckBoxAnalytique->setVisible(analytique), ImageInfoAnalytique->setVisible(analytique);
  // Unticked as well as hidden, so that a tick left from an earlier showing does not survive when
  // analytic accounting is off.
  if (!analytique) CheckBoxAnalytique->setChecked(false);
  InitialiserPlages();
  BitBtnApercu->setFocus();
}

// VerifierNbAnnees returns the text of the warning, and an empty text means the entry is accepted.
// It is given the state of the box as well as the text, since the number matters only when the box
// is cleared.
bool TFormChoixPlanAmortXAnnees::ControlerNbAnnees() {
  const std::string erreur = VerifierNbAnnees(CheckBoxAnneesAmort->isChecked(), S(EditNbAnnees->text()));
  if (erreur.empty()) return true;
  KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
  return false;
}

// Warns as soon as the user leaves the years field. The result is dropped and the event still goes
// on to the base class, so focus moves normally; ExecuterEdition makes the same check again and is
// the one that stops a launch.
bool TFormChoixPlanAmortXAnnees::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == EditNbAnnees && Evenement->type() == QEvent::FocusOut && EditNbAnnees->isEnabled()) ControlerNbAnnees();
  return TFicheSelectionImmo::eventFilter(Objet, Evenement);
}

bool TFormChoixPlanAmortXAnnees::ExecuterEdition(int Mode) {
  // Mode 0 goes past the check because the check would open a message box.
  if (Mode != 0 && !ControlerNbAnnees()) return false;
  TSelectionPlanAmort s;
  // Starting from ToutesAnneesAmort means a ticked box needs no parsing: the field is read only
  // when the box is cleared.
  NbreDotationsSaisie = ToutesAnneesAmort;
  if (!CheckBoxAnneesAmort->isChecked()) TryStrToInt(Trim(S(EditNbAnnees->text())), NbreDotationsSaisie);
  s.NbAnnees = NbreDotationsSaisie;
  s.CreditBail = CheckBoxCreditBail->isChecked();
  // In Qt a child widget is not visible while its window is not shown, so a silent preparation
  // always gets false here and is not sorted by section.
  s.Analytique = CheckBoxAnalytique->isVisible() && CheckBoxAnalytique->isChecked();
  LirePlagesImmo(*this, s);
  TEtatPlanAmortXAnnees& etat = FormEdition->Etat();
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The lambda uses s and etat by reference. That holds because both outlive Executer, and the
  // rows are read just after it returns. The inner callback passes progress texts on to the
  // waiting window.
  attente.SurTraitement = [&](TAttente* A) {
    etat.Lignes = CalculerPlanAmortXAnnees(s, [A](const std::string& Texte) {
      if (A != nullptr) A->SetTexte(Texte);
    });
  };
  attente.Executer();
  // The print options go into the state before the preview below, so that they match the rows just
  // computed.
  etat.Analytique = s.Analytique;
  etat.NbAnneesAmort = NbreDotationsSaisie;
  etat.EditionNotes = CheckBoxEditionNotes->isChecked();
  // The former rows have already been replaced by the empty result, so ALignes and the print
  // button's test also see that there is nothing to print.
  if (etat.Lignes.empty()) {
    if (Mode != 0) {
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
      // Closes the window only if it is on screen; the message has already been shown by then.
      if (isVisible()) done(mrCancel);
    }
    return false;
  }
  // Mode 1 shows nothing here: it returns true, and the print button then takes the report from
  // QuickRepPlanAmort.
  if (Mode == 4) Previsualiser(*FormEdition);
  return true;
}

void AfficherPlanAmortXAnnees() {
  // The registry fills these variables and empties them when it frees the forms, so they are
  // static to outlive this call.
  static TFormChoixPlanAmortXAnnees* choix = nullptr;
  static TFormEditionPlanAmortXAnnees* edition = nullptr;
  CreerFiches().CreerFiche(choix);
  CreerFiches().CreerFiche(edition);
  // Must come before any launch, because ExecuterEdition dereferences FormEdition without a test.
  choix->FormEdition = edition;
  choix->Initialiser();
  ExecuterModal(*choix);
}

void TIQREditionPlanAmortXannees::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(FChoix);
  FFiches.CreerFiche(FEdition);
  FChoix->FormEdition = FEdition;
  FChoix->Initialiser();
  // Initialiser leaves these four controls alone, so they are set here to get the same edition at
  // each preparation.
  FChoix->CheckBoxAnneesAmort->setChecked(true);
  FChoix->EditNbAnnees->clear();
  FChoix->CheckBoxCreditBail->setChecked(false);
  FChoix->CheckBoxEditionNotes->setChecked(false);
  // The result is not needed: ALignes looks at the rows themselves to decide whether there are
  // pages.
  FChoix->ExecuterEdition(0);
}

}  // namespace kel
