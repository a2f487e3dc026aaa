// The budget by section edition's windows (see F_EditionBudget.h).
#include "accounting/ledgers/qt/F_EditionBudget.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "data/U_KELQuery.h"
#include "dossier/MasqueDocument.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {

// Takes a choice of sections, period and layout for the budget edition, then previews or prints
// it. Preview and print both pass through Transferer, which copies the controls into Selection,
// has them checked against the Edition held by the print form and lists the unassigned accounts;
// ExecuterSection then runs the Edition, and its result decides whether anything comes out.
// Selection.DebutReference has no control of its own and must follow the fiscal year chosen. An
// integration class drives the same print form without the selection window, over the whole
// current fiscal year and the full section range.
QString QB(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string SB(const QString& Texte) { return Texte.toStdString(); }

}  // namespace

// ---- The print form -----------------------------------------------------------------------------------------------

TFormEditionBudgetSection::TFormEditionBudgetSection(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBudgetSection");
  setWindowTitle(TEditionBudgetSection::Titre);
  FctCode = TEditionBudgetSection::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionBudgetSection::~TFormEditionBudgetSection() = default;

bool TFormEditionBudgetSection::ExecuterSection(TDestinationImpression TypeLancement) {
  // The Edition only learns whether there is an output: diPrevu and diImprimante both give true,
  // diNeant gives false.
  return Edition.ExecuterSection(TypeLancement != diNeant);
}

void TFormEditionBudgetSection::hideEvent(QHideEvent* Event) {
  // Released on hiding rather than on destruction, because the print form lives as long as the
  // selection window and can be shown several times.
  Edition.LibererExport();
  TFicheBDDEdition::hideEvent(Event);
}

// ---- The selection window -----------------------------------------------------------------------------------------

TFormEditionBudget::TFormEditionBudget(QWidget* Parent) : TFicheBDD(Parent), FEdition(new TFormEditionBudgetSection(this)) {
  setObjectName("FormEditionBudget");
  setWindowTitle("Edition des budgets");
  auto* racine = new QVBoxLayout(this);

  auto* groupeSec = new QGroupBox(this);
  auto* g = new QGridLayout(groupeSec);
  CheckBoxSection = new QCheckBox("Choix des sections", groupeSec);
  CheckBoxSection->setObjectName("CheckBoxSection");
  LabelSecDeb = new QLabel("De", groupeSec);
  LabelSecFin = new QLabel("A", groupeSec);
  EditSecDeb = new QLineEdit(groupeSec);
  EditSecDeb->setObjectName("EditSecDeb");
  EditSecFin = new QLineEdit(groupeSec);
  EditSecFin->setObjectName("EditSecFin");
  for (QLineEdit* e : {EditSecDeb, EditSecFin}) e->setMaxLength(16);
  // Only the start field is watched: leaving it may move the end, while leaving the end changes
  // nothing.
  EditSecDeb->installEventFilter(this);
  BitBtnChercheDeb = new QToolButton(groupeSec);
  BitBtnChercheDeb->setObjectName("BitBtnChercheDeb");
  BitBtnChercheFin = new QToolButton(groupeSec);
  BitBtnChercheFin->setObjectName("BitBtnChercheFin");
  for (QToolButton* b : {BitBtnChercheDeb, BitBtnChercheFin}) b->setText("...");
  CheckBoxNonMouvementees = new QCheckBox("Ne pas éditer les sections non mouvementées", groupeSec);
  CheckBoxNonMouvementees->setObjectName("CheckBoxNonMouvementees");
  g->addWidget(CheckBoxSection, 0, 0, 1, 3);
  g->addWidget(LabelSecDeb, 1, 0), g->addWidget(EditSecDeb, 1, 1), g->addWidget(BitBtnChercheDeb, 1, 2);
  g->addWidget(LabelSecFin, 2, 0), g->addWidget(EditSecFin, 2, 1), g->addWidget(BitBtnChercheFin, 2, 2);
  g->addWidget(CheckBoxNonMouvementees, 3, 0, 1, 3);
  racine->addWidget(groupeSec);

  auto* groupePer = new QGroupBox(this);
  auto* p = new QGridLayout(groupePer);
  CheckBoxChoixPeriode = new QCheckBox("Choix d'une période", groupePer);
  CheckBoxChoixPeriode->setObjectName("CheckBoxChoixPeriode");
  ComboBoxExercice = new QComboBox(groupePer);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  LabelPerDeb = new QLabel("Du", groupePer);
  LabelPerFin = new QLabel("Au", groupePer);
  MaskEditPerDeb = new QLineEdit(groupePer);
  MaskEditPerDeb->setObjectName("MaskEditPerDeb");
  MaskEditPerFin = new QLineEdit(groupePer);
  MaskEditPerFin->setObjectName("MaskEditPerFin");
  // The mask keeps its slash in text(), so a field with no digits reads "/" and not an empty
  // string.
  for (QLineEdit* e : {MaskEditPerDeb, MaskEditPerFin}) e->setInputMask("99/9999;_");
  p->addWidget(CheckBoxChoixPeriode, 0, 0, 1, 2), p->addWidget(ComboBoxExercice, 0, 2);
  p->addWidget(LabelPerDeb, 1, 0), p->addWidget(MaskEditPerDeb, 1, 1);
  p->addWidget(LabelPerFin, 2, 0), p->addWidget(MaskEditPerFin, 2, 1);
  racine->addWidget(groupePer);

  auto* groupeType = new QGroupBox(this);
  auto* t = new QHBoxLayout(groupeType);
  // Radio buttons with the same parent exclude each other, so ticking one unticks the other and
  // Transferer reads opposite values for FEditDet and FEditTot.
  RadioEditionDetaillee = new QRadioButton("Edition détaillée", groupeType);
  RadioEditionDetaillee->setObjectName("RadioEditionDetaillee");
  RadioEditionTotalisee = new QRadioButton("Edition totalisée", groupeType);
  RadioEditionTotalisee->setObjectName("RadioEditionTotalisee");
  t->addWidget(RadioEditionDetaillee), t->addWidget(RadioEditionTotalisee);
  racine->addWidget(groupeType);

  // This call creates the three buttons through its reference arguments, so it must come before
  // the lines below that use them.
  racine->addLayout(ledgers::BoutonsSelectionEdition(*this, "&Aperçu...", false, BitBtnApercu, BitBtnFermer, BoutonImprimer, true));

  // The window attaches the report its print button prints.
  BoutonImprimer->QuickReport = &FEdition->Edition.QuickRep();
  // The print button asks here before printing; setting Imprimer to false cancels the print.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { BoutonImprimerAvantImpression(Imprimer); };
  // clicked, unlike toggled, is not emitted by setChecked, so FormShow can reset the boxes without
  // running these handlers. The same holds for the combo's activated signal and setCurrentIndex.
  connect(CheckBoxSection, &QCheckBox::clicked, this, [this] { CheckBoxSectionClick(); });
  connect(CheckBoxChoixPeriode, &QCheckBox::clicked, this, [this] { CheckBoxChoixPeriodeClick(); });
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  connect(BitBtnChercheDeb, &QToolButton::clicked, this, [this] { BitBtnChercheDebClick(); });
  connect(BitBtnChercheFin, &QToolButton::clicked, this, [this] { BitBtnChercheFinClick(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
}

TFormEditionBudget::~TFormEditionBudget() = default;

// Each time the window is shown, the choices go back to their defaults; nothing typed earlier is
// kept.
void TFormEditionBudget::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

bool TFormEditionBudget::eventFilter(QObject* Objet, QEvent* Event) {
  // The event is only observed: it still goes on to the base class and to the field.
  if (Objet == EditSecDeb && Event->type() == QEvent::FocusOut) EditSecDebExit();
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormEditionBudget::FormShow() {
  EditSecDeb->setText(TEditionBudgetSection::SectionMin);
  EditSecFin->setText(TEditionBudgetSection::SectionMax);
  CheckBoxChoixPeriode->setChecked(false);
  RadioEditionDetaillee->setChecked(true);
  MaskEditPerDeb->setText(QB(TSelectionEditionBudget::MoisAnnee(DebutExercice())));
  MaskEditPerFin->setText(QB(TSelectionEditionBudget::MoisAnnee(FinExercice())));
  // Kept in step with the two months set just above, which belong to the same fiscal year.
  Selection.DebutReference = DebutExercice();
  // The combo is filled from this list in the same order, because ComboBoxExerciceChange uses the
  // combo's index to read it.
  FExercices = TSelectionEditionBudget::Exercices();
  ComboBoxExercice->clear();
  for (const TExerciceBudget& e : FExercices) ComboBoxExercice->addItem(QB(e.Libelle));
  // With three years or more the third is selected, otherwise the first. On an empty list the
  // combo stays without a current item.
  ComboBoxExercice->setCurrentIndex(FExercices.size() > 2 ? 2 : 0);
  // The first state of both choices: sections ticked and open, the period closed.
  CheckBoxSection->setChecked(true);
  // The states are set outright here because the click handlers only invert them. If a box and its
  // fields started out of step, every later click would keep them reversed.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelSecDeb, LabelSecFin, EditSecDeb, EditSecFin, BitBtnChercheDeb, BitBtnChercheFin})
    w->setEnabled(true);
  CheckBoxNonMouvementees->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPerDeb, LabelPerFin, MaskEditPerDeb, MaskEditPerFin, ComboBoxExercice})
    w->setEnabled(false);
}

void TFormEditionBudget::CheckBoxSectionClick() {
  // Inverts each control instead of copying the box's state, relying on the agreement set up by
  // FormShow.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelSecDeb, LabelSecFin, EditSecDeb, EditSecFin, BitBtnChercheDeb, BitBtnChercheFin})
    w->setEnabled(!w->isEnabled());
  if (CheckBoxSection->isChecked()) {
    CheckBoxNonMouvementees->setEnabled(true);
    EditSecDeb->setFocus();
  } else {
    // Transferer reads these fields even when they are disabled, so unticking must put the full
    // range back.
    EditSecDeb->setText(TEditionBudgetSection::SectionMin);
    EditSecFin->setText(TEditionBudgetSection::SectionMax);
    // Unticked as well as disabled, since a disabled box that stayed ticked would still be passed
    // to the Edition.
    CheckBoxNonMouvementees->setChecked(false);
    CheckBoxNonMouvementees->setEnabled(false);
  }
}

void TFormEditionBudget::CheckBoxChoixPeriodeClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPerDeb, LabelPerFin, MaskEditPerDeb, MaskEditPerFin, ComboBoxExercice})
    w->setEnabled(!w->isEnabled());
  if (CheckBoxChoixPeriode->isChecked()) {
    MaskEditPerDeb->setFocus();
  } else {
    // Closing the choice of period drops whatever was typed and returns to the current fiscal
    // year, reference date included.
    MaskEditPerDeb->setText(QB(TSelectionEditionBudget::MoisAnnee(DebutExercice())));
    MaskEditPerFin->setText(QB(TSelectionEditionBudget::MoisAnnee(FinExercice())));
    Selection.DebutReference = DebutExercice();
    // Moving the combo by code does not run ComboBoxExerciceChange, which is why the months and
    // the reference are set by hand above.
    if (FExercices.size() > 2) ComboBoxExercice->setCurrentIndex(2);
  }
}

void TFormEditionBudget::ComboBoxExerciceChange() {
  const int i = ComboBoxExercice->currentIndex();
  // The index is -1 when the combo has no current item.
  if (i < 0 || i >= static_cast<int>(FExercices.size())) return;
  MaskEditPerDeb->setText(QB(TSelectionEditionBudget::MoisAnnee(FExercices[static_cast<size_t>(i)].Debut)));
  MaskEditPerFin->setText(QB(TSelectionEditionBudget::MoisAnnee(FExercices[static_cast<size_t>(i)].Fin)));
  // Only picking a year changes the reference; typing other months by hand leaves it as it was.
  Selection.DebutReference = FExercices[static_cast<size_t>(i)].Debut;
}

// A start after the end moves the end up to it; a start before it leaves the range as typed (the first section
// of the default range left as it is must not shrink the range to nothing).
void TFormEditionBudget::EditSecDebExit() {
  // The comparison is on text, not on numbers: start "B20" with end "B10" moves the end to "B20",
  // and "9" counts as after "10".
  if (SB(EditSecDeb->text()) > SB(EditSecFin->text())) EditSecFin->setText(EditSecDeb->text());
}

namespace {

void ChoisirSection(QLineEdit& Edit) {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT BS_CODE, BS_LIB FROM BUDGET_SECTION ORDER BY BS_CODE");
  requete.Open();
  // The field list is read after Open; index 1 is BS_LIB, the second column of the SELECT.
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  ChoisirCodeDansEdit(requete, Edit, "Sélection", "Section", ecNormal, 16);
}

}  // namespace

void TFormEditionBudget::BitBtnChercheDebClick() { ChoisirSection(*EditSecDeb); }
void TFormEditionBudget::BitBtnChercheFinClick() { ChoisirSection(*EditSecFin); }

// Returns true when the input is refused, so callers stop on true.
bool TFormEditionBudget::Transferer() {
  Selection.PeriodeDeb = SB(MaskEditPerDeb->text()), Selection.PeriodeFin = SB(MaskEditPerFin->text());
  Selection.SectionDeb = SB(EditSecDeb->text()), Selection.SectionFin = SB(EditSecFin->text());
  TEditionBudgetSection& e = FEdition->Edition;
  // On refusal nothing below runs, so the document mask and the print options keep their previous
  // values.
  if (Selection.ControlerSaisie(e)) return true;
  Selection.RenseignerMasqueDocument(FEdition->MasqueDocument());
  e.FEditDet = RadioEditionDetaillee->isChecked();
  e.FEditTot = RadioEditionTotalisee->isChecked();
  e.FImprimeComptesMouv = CheckBoxNonMouvementees->isChecked();
  TListeErreurs comptes;
  for (const std::string& l : TSelectionEditionBudget::ComptesNonAffectes()) comptes.Ajouter(l);
  // The list of unassigned accounts is only a notice: false is still returned and the edition goes
  // on.
  if (!comptes.EstVide()) AfficherListeErreurs("Edition des budgets", comptes);
  return false;
}

bool TFormEditionBudget::BitBtnApercuClick() {
  if (Transferer()) return false;
  // The preview opens only if the Edition reports success; otherwise the selection window stays as
  // it is.
  if (!FEdition->ExecuterSection(diPrevu)) return false;
  FEdition->Previsualiser();
  return true;
}

void TFormEditionBudget::BoutonImprimerAvantImpression(bool& Imprimer) {
  Selection.PeriodeDeb = SB(MaskEditPerDeb->text()), Selection.PeriodeFin = SB(MaskEditPerFin->text());
  TQuickRep& r = FEdition->Edition.QuickRep();
  // The title is put back at each print because the document name computed below replaces it, and
  // that computation itself starts from the current title.
  r.ReportTitle = TEditionBudgetSection::Titre;
  if (Transferer()) {
    Imprimer = false;
    return;
  }
  // NomDocument may be unset, in which case the plain title stays. The mask it receives is filled
  // by Transferer, so this cannot move above that call.
  if (ContexteEdition().NomDocument) r.ReportTitle = ContexteEdition().NomDocument(FEdition->MasqueDocument(), FEdition->FctCode, r.ReportTitle);
  BoutonImprimer->QuickReport = &r;
  // The Edition runs before printing starts, and its result tells the button whether to go on.
  Imprimer = FEdition->ExecuterSection(diImprimante);
}

// ---- Without window -----------------------------------------------------------------------------------------------

void EnregistrerEditionBudget() {
  // Only a factory is registered under the class name; each call of it builds a new object.
  EnregistrerClasseIntegrationQR(TIQREditionBudget::NomClasse, [] { return std::make_unique<TIQREditionBudget>(); });
}

TIQREditionBudget::TIQREditionBudget(std::string Lib, bool IntegrerListe) : TIQREditionFiche(std::move(Lib), IntegrerListe) {}

// The forms made through FFiches in Preparer are destroyed here along with the object.
TIQREditionBudget::~TIQREditionBudget() { FFiches.DetruireFiches(); }

// Fills the Edition directly, without the checks and the unassigned accounts list of the selection
// window.
void TIQREditionBudget::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiches.CreerFiche(FSelection);
  TEditionBudgetSection& e = FFiche->Edition;
  // The period and the fiscal year get the same bounds, so the whole year is covered.
  e.FPerDeb = e.FDateDebutExercice = DebutExercice();
  e.FPerFin = e.FDateFinExercice = FinExercice();
  e.SectionDeb = TEditionBudgetSection::SectionMin, e.SectionFin = TEditionBudgetSection::SectionMax;
  // diNeant reaches the Edition as false, meaning no output is requested at this stage; the result
  // is kept in FLignes.
  FLignes = FFiche->ExecuterSection(diNeant);
}

void TIQREditionBudget::Oublier() {
  TIQREditionFiche::Oublier();
  // FSelection is this class's own pointer, so it is cleared here, after the base class has done
  // its part.
  FSelection = nullptr;
}

}  // namespace kel
