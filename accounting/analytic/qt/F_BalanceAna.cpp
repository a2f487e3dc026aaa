// The analytic trial balance's selection window (see F_BalanceAna.h).
#include "accounting/analytic/qt/F_BalanceAna.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/SaisieDatesQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {

// Turns the window's dates, account groups and sections into one selection, has the work table
// built from it and passes that table to a print form. Preview and print both go through Preparer,
// which fills PeriodeEdition; the print forms read that same member afterwards, so they must not
// be launched before Preparer has succeeded. FormShow sets the opening state, on a show as well as
// for a run without display. Groupes, FourchettesAna and Lettres share one index: 0 for C, 1 for
// F, 2 for G.
QString QB(const std::string& Texte) { return QString::fromStdString(Texte); }
const char Lettres[] = {'C', 'F', 'G'};

}  // namespace

TFormEditionBalanceAna::TFormEditionBalanceAna(bool ParSection, QWidget* Parent)
    : TFormEditionRapportAna(ParSection, ParSection ? "FormEditionBalanceAnaSection" : "FormEditionBalanceAna",
                             ParSection ? "Edition de la balance analytique par section"
                                        : "Edition de la balance analytique",
                             "CEB1", Parent) {}

// Builds and wires the controls but gives them no period, bounds or ticked groups. Those come from
// FormShow, so code that uses the window without showing it has to call FormShow first.
TFormBalanceAna::TFormBalanceAna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormBalanceAna");
  setWindowTitle("Balance analytique");
  auto* principal = new QVBoxLayout(this);
  auto* sections = new QGroupBox("Section analytique", this);
  auto* ls = new QVBoxLayout(sections);
  FrameSelectionSectionAna = new TFrameSelectionSectionAna(sections);
  ls->addWidget(FrameSelectionSectionAna);
  principal->addWidget(sections);
  CheckBoxEdSection = new QCheckBox("Edition par section", this);
  CheckBoxEdSection->setObjectName("CheckBoxEdSection");
  principal->addWidget(CheckBoxEdSection);
  auto* periode = new QHBoxLayout;
  ComboBoxAnnee = new QComboBox(this);
  ComboBoxAnnee->setObjectName("ComboBoxAnnee");
  MaskEditPerDeb = new QLineEdit(this);
  MaskEditPerDeb->setObjectName("MaskEditPerDeb");
  MaskEditPerFin = new QLineEdit(this);
  MaskEditPerFin->setObjectName("MaskEditPerFin");
  for (QLineEdit* e : {MaskEditPerDeb, MaskEditPerFin}) {
    e->setInputMask("99/99/9999;_");
    // With an input mask, Qt sends editingFinished only once the mask is fully filled. A
    // half-typed date therefore never reaches this handler, and CalculerPeriodes has to parse both
    // edits again.
    connect(e, &QLineEdit::editingFinished, this, [this, e] { MaskEditPerExit(e); });
  }
  periode->addWidget(new QLabel("Exercice", this));
  periode->addWidget(ComboBoxAnnee);
  periode->addWidget(new QLabel("Date début", this));
  periode->addWidget(MaskEditPerDeb);
  periode->addWidget(new QLabel("Date fin", this));
  periode->addWidget(MaskEditPerFin);
  principal->addLayout(periode);
  // activated answers a user's choice, not an index set by code, which is why FormShow calls
  // ComboBoxAnneeChange itself.
  connect(ComboBoxAnnee, &QComboBox::activated, this, [this] { ComboBoxAnneeChange(); });
  CheckBoxExerciceEntier = new QCheckBox(this);
  CheckBoxExerciceEntier->setObjectName("CheckBoxExerciceEntier");
  principal->addWidget(CheckBoxExerciceEntier);
  const char* const coches[] = {"CheckBoxC", "CheckBoxF", "CheckBoxG"};
  CreerGroupesComptesAna(this, *principal, Groupes, "Du", "au", coches);
  for (size_t i = 0; i < 3; ++i) {
    TGroupe& g = Groupes[i];
    for (QLineEdit* e : {g.Debut, g.Fin}) {
      // The property tells the event filter which group an edit belongs to, since one filter on
      // the window serves all six edits.
      e->setProperty("Groupe", static_cast<int>(i));
      e->installEventFilter(this);
    }
    // The list is changed through the account picker only; BitBtnClick writes it with
    // setPlainText, which read-only does not block.
    g.Memo->setReadOnly(true);
    // clicked is not sent by setChecked, so code that ticks a box must call CheckBoxClick
    // afterwards, as FormShow does.
    connect(g.Coche, &QCheckBox::clicked, this, [this, i] { CheckBoxClick(i); });
    connect(g.Borne, &QRadioButton::clicked, this, [this, i] { RadioButtonBorneClick(i); });
    connect(g.Liste, &QRadioButton::clicked, this, [this, i] { RadioButtonBorneClick(i); });
    connect(g.BoutonDebut, &QPushButton::clicked, this, [this, i] { BitBtnClick(i, true); });
    connect(g.BoutonFin, &QPushButton::clicked, this, [this, i] { BitBtnClick(i, false); });
  }
  const TBoutonsEditionAna boutons = BoutonsEditionAna(*this, *principal, "BitBtnPrevisualiser");
  BitBtnPrevisualiser = boutons.Apercu, BoutonImprimer = boutons.Imprimer, BitBtnFermer = boutons.Fermer;
  BitBtnPrevisualiser->setDefault(true);
  connect(BitBtnPrevisualiser, &QPushButton::clicked, this, [this] { BitBtnPrevisualiserClick(); });
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { BoutonImprimerAvantImpression(Imprimer); };
  // Both functions read PeriodeEdition when they are called, not when they are set here, so they
  // see the selection left by the last Preparer.
  Editions.Previsualiser = [this](bool ParSection) { Edition(ParSection).LancerEdition(PeriodeEdition, diPrevu); };
  Editions.Rapport = [this](bool ParSection) {
    TFormEditionBalanceAna& e = Edition(ParSection);
    // A null report tells BoutonImprimerAvantImpression to cancel the print.
    return e.LancerEdition(PeriodeEdition, diNeant) ? &e.Rapport() : nullptr;
  };
}

TFormBalanceAna::~TFormBalanceAna() = default;

// The form is made without a Qt parent and belongs to the unique_ptr, so the reference stays valid
// as long as the window does. Later calls return the same form with whatever its last launch left
// in it.
TFormEditionBalanceAna& TFormBalanceAna::Edition(bool ParSection) {
  std::unique_ptr<TFormEditionBalanceAna>& f = ParSection ? FParSection : FParCompte;
  if (!f) f = std::make_unique<TFormEditionBalanceAna>(ParSection);
  return *f;
}

// Everything set here comes after FormShow, which would otherwise overwrite the dates from the
// exercise list and the box from its saved value. False means that a check or the build failed, or
// that the launch itself returned false.
bool TFormBalanceAna::PreparerSansAffichage(bool ParSection) {
  // The opening state first: without it no account group is ticked and the table stays empty.
  FormShow();
  MaskEditPerDeb->setText(QB(DateToStr(DebutExercice())));
  MaskEditPerFin->setText(QB(DateToStr(FinExercice())));
  CheckBoxEdSection->setChecked(ParSection);
  FrameSelectionSectionAna->EffacerSelection();
  if (!Preparer()) return false;
  return Edition(ParSection).LancerEdition(PeriodeEdition, diNeant);
}


// Zero stands for "not given", and each date is replaced on its own: a start given with an end of
// 0 runs to the end of the current exercise. The resolved dates are also kept in the two fields
// because FormShow, run by the show event, refills the edits from the exercise list and then needs
// them to put the period back.
int TFormBalanceAna::AfficherFeuille(TDateTime DateDebut, TDateTime DateFin) {
  FDebutDonne = DateDebut != 0 ? DateDebut : DebutExercice();
  FFinDonne = DateFin != 0 ? DateFin : FinExercice();
  MaskEditPerDeb->setText(QB(DateToStr(FDebutDonne)));
  MaskEditPerFin->setText(QB(DateToStr(FFinDonne)));
  return ExecuterModal(*this);
}

// Each show event rebuilds the opening state, so bounds or dates typed before the window was
// hidden do not survive a new show.
void TFormBalanceAna::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  FormShow();
}

// The order matters: the list gives a default period, the caller's dates replace it, and the
// default ranges are loaded before CheckBoxClick copies them into the edits.
void TFormBalanceAna::FormShow() {
  const TListeDatesRevision dates = ListeDatesRevision();
  RemplirComboDatesRevision(ComboBoxAnnee, dates.Elements, dates.Selection);
  ComboBoxAnneeChange();
  // The dates the caller gave are the period it asks for: the list's default item does not replace them.
  if (FDebutDonne != 0) {
    MaskEditPerDeb->setText(QB(DateToStr(FDebutDonne)));
    MaskEditPerFin->setText(QB(DateToStr(FFinDonne)));
    MettreEnEvidenceDateRevision(MaskEditPerFin, DateRevision(), FinExercice());
    LegendeExerciceEntier();
    // The given dates serve once; a later show without new ones keeps the list's period.
    FDebutDonne = FFinDonne = 0;
  }
  FourchettesAnaParDefaut(FourchettesAna);
  for (size_t i = 0; i < 3; ++i) {
    // The general accounts are always offered; customers and suppliers only when their default
    // range has an end. If FourchettesAna[1].Fin is empty, the supplier box is both unticked and
    // disabled.
    const bool actif = i == 2 || !FourchettesAna[i].Fin.empty();
    Groupes[i].Coche->setEnabled(actif);
    Groupes[i].Coche->setChecked(actif);
  }
  // setChecked did not run the click handler, so it is called here to fill the bounds, enable the
  // fields and set the state of the preview and print buttons.
  for (size_t i = 0; i < 3; ++i) CheckBoxClick(i);
  for (TGroupe& g : Groupes) {
    g.BoutonDebut->setEnabled(g.Coche->isChecked());
    g.BoutonFin->setEnabled(g.Coche->isChecked());
  }
  // The default goes in before the saved value is restored; the other way round it would erase the
  // user's last choice.
  CheckBoxEdSection->setChecked(true);
  KELInfosFenetre::RestaurerValeurControle("DB_D_COMPTA", CheckBoxEdSection);
  FrameSelectionSectionAna->Charger();
  // The period first: the section list, first in the window, would open its drop-down on an empty choice and take
  // the window's Escape.
  ComboBoxAnnee->setFocus();
}

void TFormBalanceAna::ComboBoxAnneeChange() {
  const int k = ComboBoxAnnee->currentIndex();
  PeriodeExerciceAna(k, *MaskEditPerDeb, *MaskEditPerFin);
  // Index -1 means that no exercise is selected; the caption then stays as it was.
  if (k >= 0) LegendeExerciceEntier();
}

// The caption follows the day and month of the end date, whatever the year: an end on 5 March
// gives "05/03". A date that cannot be read leaves the previous caption in place.
void TFormBalanceAna::LegendeExerciceEntier() {
  TDateTime fin = 0;
  if (!TryStrToDate(Trim(MaskEditPerFin->text().toStdString()), fin)) return;
  int a = 0, m = 0, j = 0;
  DecodeDate(fin, a, m, j);
  CheckBoxExerciceEntier->setText(QB(Format("Arrêter les années antérieures au %0.2d/%0.2d", j, m)));
}

void TFormBalanceAna::MaskEditPerExit(QLineEdit* Sender) {
  if (!VerifierDatesSaisies(Sender, MaskEditPerDeb, MaskEditPerFin, DateRevision(), FinExercice())) return;
  LegendeExerciceEntier();
}

// Ticking or unticking puts the group back to bounds mode with its default range, so bounds typed
// earlier are lost. The content of the list is not touched.
void TFormBalanceAna::CheckBoxClick(size_t Groupe) {
  bool une = false;
  // Preview and print need at least one ticked group, so all three boxes are looked at, not just
  // the one clicked.
  for (const TGroupe& g : Groupes) une = une || g.Coche->isChecked();
  BitBtnPrevisualiser->setEnabled(une);
  BoutonImprimer->setEnabled(une);
  TGroupe& g = Groupes[Groupe];
  const bool coche = g.Coche->isChecked();
  g.Borne->setChecked(true);
  // Checking the button from code sends no clicked signal, so the switch of visible fields is run
  // by hand.
  RadioButtonBorneClick(Groupe);
  for (QWidget* w : g.Panel->findChildren<QLabel*>()) w->setEnabled(coche);
  for (QWidget* w : std::initializer_list<QWidget*>{g.Borne, g.Liste, g.Debut, g.Fin, g.BoutonDebut, g.BoutonFin})
    w->setEnabled(coche);
  // An unticked group shows empty bounds; ticking it brings back the defaults, not the former
  // text.
  g.Debut->setText(coche ? QB(FourchettesAna[Groupe].Deb) : "");
  g.Fin->setText(coche ? QB(FourchettesAna[Groupe].Fin) : "");
}

void TFormBalanceAna::RadioButtonBorneClick(size_t Groupe) {
  TGroupe& g = Groupes[Groupe];
  const bool liste = g.Liste->isChecked();
  // Going to the list resets the hidden bounds, so coming back to bounds mode shows the full
  // default range.
  if (liste) {
    g.Debut->setText(QB(FourchettesAna[Groupe].Deb));
    g.Fin->setText(QB(FourchettesAna[Groupe].Fin));
  }
  // BoutonFin is left out because in list mode it opens the account picker. The two captions are
  // found by object name in the panel and used without a null test, so those names must stay in
  // step with CreerGroupesComptesAna.
  for (QWidget* w : std::initializer_list<QWidget*>{g.Debut, g.Fin, g.BoutonDebut,
                                                    g.Panel->findChild<QLabel*>("LabelDebut"),
                                                    g.Panel->findChild<QLabel*>("LabelFin")})
    w->setVisible(!liste);
  g.Memo->setVisible(liste);
}

// Applies the letter rule to a key typed at the very start of a bound, before the edit receives
// it. Returning true drops the key; the other paths let it go on to the edit, which inserts it at
// the cursor position set here.
bool TFormBalanceAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  if (edit == nullptr || Evenement->type() != QEvent::KeyPress || edit->cursorPosition() != 0)
    return QDialog::eventFilter(Objet, Evenement);
  const QString texte = static_cast<QKeyEvent*>(Evenement)->text().toUpper();
  // Arrows, Backspace and other keys without printable text pass through unchanged.
  if (texte.isEmpty() || !texte[0].isPrint()) return QDialog::eventFilter(Objet, Evenement);
  // The first character of a root is the group's letter: a customer or supplier root gets it in front of
  // what is typed, a general root refuses it.
  const int groupe = edit->property("Groupe").toInt();
  // Only a selection goes: the first character of a root typed in front of stays.
  if (edit->hasSelectedText()) edit->del();
  // A general bound drops a leading C or F, in either case since the text was upper-cased; any
  // other character goes through.
  if (groupe == 2) {
    if (texte == "C" || texte == "F") return true;
    return QDialog::eventFilter(Objet, Evenement);
  }
  const QString lettre = QString(QChar(Lettres[groupe]));
  // Typing 1 in an empty customer bound first sets the text to "C" with the cursor at 1, then the
  // key is inserted, giving "C1".
  if (texte != lettre && !edit->text().startsWith(lettre)) {
    edit->setText(lettre + edit->text());
    edit->setCursorPosition(1);
  } else if (texte != lettre) {
    // The letter is already there, so the cursor only steps over it: 3 typed in front of "C12"
    // gives "C312".
    edit->setCursorPosition(1);
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// The end button has two uses: in list mode it edits the list of accounts, in bounds mode it picks
// the end bound. The start button is hidden in list mode.
void TFormBalanceAna::BitBtnClick(size_t Groupe, bool Debut) {
  TGroupe& g = Groupes[Groupe];
  if (!Debut && g.Liste->isChecked()) {
    TSelectionCompte selection;
    selection.TypeCompte = Groupe == 0 ? tscClients : Groupe == 1 ? tscFournisseurs : tscGeneraux;
    // When the picker returns false, both the list and Retour keep their previous content.
    if (selection.Executer(g.Memo->toPlainText().toStdString())) {
      g.Retour = selection.ListeMemo;
      g.Memo->setPlainText(QB(selection.ListeMemo));
    }
    return;
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  // The side being picked is open up to the default range, while the other side is held by what is
  // typed. Picking a start with "C500" as end offers accounts from the default start to C500, so
  // the start cannot pass the end.
  const std::string de = Debut ? FourchettesAna[Groupe].Deb : Trim(g.Debut->text().toStdString());
  const std::string a = Debut ? Trim(g.Fin->text().toStdString()) : FourchettesAna[Groupe].Fin;
  // The bounds are typed text, so they go into the query through v.Texte as SQL literals rather
  // than as raw text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE >= " + v.Texte(de) + " AND CPT_CODE <= " +
                         v.Texte(a) + " AND CPT_CATEG = " + v.Texte(std::string(1, Lettres[Groupe])) +
                         " AND CPT_COL = FALSE AND CPT_ANA = 'O' ORDER BY CPT_CODE, CPT_LIB");
  ChoisirCodeDansEdit(*q, Debut ? *g.Debut : *g.Fin, "Sélectionner un compte", "N° compte", ecUpperCase, 13,
                      {{"CPT_LIB", "Libellé"}});
}

bool TFormBalanceAna::CalculerPeriodes() {
  TDateTime debut = 0, fin = 0;
  // An unfinished date such as "12/03/" is caught here.
  if (!TryStrToDate(Trim(MaskEditPerDeb->text().toStdString()), debut) ||
      !TryStrToDate(Trim(MaskEditPerFin->text().toStdString()), fin)) {
    AfficherMessage("Date incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  // The two periods are written straight into PeriodeEdition; an empty message means success. Each
  // failing path has already shown its message, so callers add none.
  const std::string message = CalculerPeriodesBalanceAna(debut, fin, CheckBoxExerciceEntier->isChecked(),
                                                         PeriodeEdition.N, PeriodeEdition.Comparaison);
  if (message.empty()) return true;
  AfficherMessage(message, mtWarning, mbOKSeul);
  return false;
}

// Fills PeriodeEdition, then builds the work table from it. True means that the build ended
// without an exception, not that the table has rows; callers test for rows themselves.
bool TFormBalanceAna::Preparer() {
  // The periods come first and a failure there skips the section check, so the user gets one
  // refusal at a time.
  if (!CalculerPeriodes() || !FrameSelectionSectionAna->ControleSaisies()) return false;
  TSelectionBalanceAna& s = PeriodeEdition;
  for (size_t i = 0; i < 3; ++i) s.Groupes[i] = LireGroupeComptesAna(Groupes[i], this);
  s.N1 = FrameSelectionSectionAna->AnaN1(), s.N2 = FrameSelectionSectionAna->AnaN2(),
  s.N3 = FrameSelectionSectionAna->AnaN3();
  s.ParSection = CheckBoxEdSection->isChecked();
  // The choice is saved once the checks have passed; FormShow restores it at the next show.
  KELInfosFenetre::SauverValeurControle("DB_D_COMPTA", CheckBoxEdSection);
  const std::string debut = Trim(MaskEditPerDeb->text().toStdString()), fin = Trim(MaskEditPerFin->text().toStdString());
  // The question quotes the dates as typed and ignores the two it is given. Only a yes allows the
  // archive to be used.
  const TQuestionArchiveBalanceAna question = [&](TDateTime, TDateTime) {
    return AfficherMessage(Format("Un archivage a été trouvé pour la période du %s au %s. Désirez-vous utiliser cet "
                                  "archivage ?",
                                  debut, fin),
                           mtConfirmation, mbYesNo) == mrYes;
  };
  TAttente attente("AttenteCreerTableTemp");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  // The work holds references to locals of this method, so it must finish inside Executer and not
  // be kept beyond it.
  attente.SurTraitement = [&](TAttente* Sender) { ConstruireBalanceAna(s, Sender, question); };
  try {
    attente.Executer();
  } catch (const std::exception&) {
    return false;  // told by the wait window
  }
  return true;
}

void TFormBalanceAna::BitBtnPrevisualiserClick() {
  TDateTime fin = 0;
  // Tested before Preparer so that a refused period costs no build. An unreadable date passes this
  // test and is reported by CalculerPeriodes.
  if (TryStrToDate(Trim(MaskEditPerFin->text().toStdString()), fin) && FinAuDelaDeNPlus3(fin)) {
    AfficherMessage("La date de fin ne peut pas excéder N+3 !", mtWarning, mbOKSeul);
    return;
  }
  if (!Preparer()) return;
  // The row test comes after Preparer, because before it the work table would describe an earlier
  // selection.
  if (!BalanceAnaAMouvements()) {
    AfficherMessage("Aucune donnée à éditer !", mtWarning, mbOKSeul);
    return;
  }
  if (Editions.Previsualiser) Editions.Previsualiser(CheckBoxEdSection->isChecked());
}

void TFormBalanceAna::BoutonImprimerAvantImpression(bool& Imprimer) {
  // The report is cleared first, so that a refused run cannot leave the one from an earlier print
  // attached to the button.
  BoutonImprimer->QuickReport = nullptr;
  if (!Preparer()) {
    Imprimer = false;
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT COUNT(*) AS NB FROM TMP_BAL_ANA");
  // COUNT returns one row even for an empty table, so NB can be read without testing for a record.
  if (q->FieldByName("NB").AsInteger() == 0) {
    AfficherMessage("Aucune donnée à éditer !", mtWarning, mbOKSeul);
    Imprimer = false;
    return;
  }
  if (Editions.Rapport) BoutonImprimer->QuickReport = Editions.Rapport(CheckBoxEdSection->isChecked());
  // Printing goes on only with a report; an unset Rapport function or a launch that returned false
  // cancels it.
  Imprimer = BoutonImprimer->QuickReport != nullptr;
}

}  // namespace kel
