// The journals print's windows (see F_EditionJournaux.h).
#include "accounting/ledgers/qt/F_EditionJournaux.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "accounting/Analytique.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/MasqueDocument.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/SortieRapports.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/Selection.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

QString QJ(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string SJ(const QString& Texte) { return Texte.toStdString(); }

TFormEditionJournaux* gFormEditionJournaux = nullptr;

// Each call passes the file-level pointer through CreerFiche and dereferences it straight
// afterwards, so the pointer must be filled on return. The selection window calls this in its
// initialiser list and keeps the address, so the options it copies and the report it runs belong
// to this one shared print form.
TFormEditionJournaux& FormEditionJournaux() {
  CreerFiches().CreerFiche(gFormEditionJournaux);
  return *gFormEditionJournaux;
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

// ---- The print form -----------------------------------------------------------------------------------------------

TFormEditionJournaux::TFormEditionJournaux(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionJournaux");
  setWindowTitle("Edition des Journaux");
  FctCode = TEditionJournaux::FctCode;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
  // When the edition asks for its output, only ipImpres goes to paper. Every other choice,
  // including the ipPrevue passed by Apercu, ends in the preview. The lambda captures this, which
  // holds because Edition is a member of the same form.
  Edition.SurSortie = [this](TQuickRep&, TImpresPrevue Choix) { Sortir(Choix == ipImpres); };
}

TFormEditionJournaux::~TFormEditionJournaux() = default;

void TFormEditionJournaux::Sortir(bool Imprimer) { SortirRapports({&Edition.QuickRep()}, Imprimer, &BoutonsPrev); }

// ---- The selection window -----------------------------------------------------------------------------------------

TFormSelectionJournaux::TFormSelectionJournaux(QWidget* Parent) : TFicheBDD(Parent), FEdition(&FormEditionJournaux()) {
  setObjectName("FormSelectionJournaux");
  setWindowTitle("Edition des journaux");
  auto* racine = new QVBoxLayout(this);

  auto* groupeJnl = new QGroupBox(this);
  auto* g = new QGridLayout(groupeJnl);
  CheckBoxChoixJournaux = new QCheckBox("Choix des journaux", groupeJnl);
  CheckBoxChoixJournaux->setObjectName("CheckBoxChoixJournaux");
  RadioButtonBorne = new QRadioButton("Borne", groupeJnl);
  RadioButtonBorne->setObjectName("RadioButtonBorne");
  RadioButtonListe = new QRadioButton("Liste", groupeJnl);
  RadioButtonListe->setObjectName("RadioButtonListe");
  auto* type = new QButtonGroup(this);
  type->addButton(RadioButtonBorne), type->addButton(RadioButtonListe);
  LabelDu = new QLabel("Du", groupeJnl);
  LabelAu = new QLabel("Au", groupeJnl);
  EditJnlDeb = new QLineEdit(groupeJnl);
  EditJnlDeb->setObjectName("EditJnlDeb");
  EditJnlFin = new QLineEdit(groupeJnl);
  EditJnlFin->setObjectName("EditJnlFin");
  for (QLineEdit* e : {EditJnlDeb, EditJnlFin}) {
    e->setMaxLength(4);
    // Typed text is put in capitals at once. setText moves the cursor to the end, so the position
    // is saved and restored, otherwise a letter inserted mid-code would throw the cursor out of
    // place. textEdited is not emitted by setText, so the handler does not call itself again.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  }
  BoutonJnlDeb = new QToolButton(groupeJnl);
  BoutonJnlDeb->setObjectName("BoutonJnlDeb");
  BoutonJnlDeb->setText("...");
  BoutonJnlFin = new QToolButton(groupeJnl);
  BoutonJnlFin->setObjectName("BoutonJnlFin");
  BoutonJnlFin->setText("...");
  MemoJournaux = new QPlainTextEdit(groupeJnl);
  MemoJournaux->setObjectName("MemoJournaux");
  MemoJournaux->setReadOnly(true);
  QFont gras = MemoJournaux->font();
  gras.setBold(true);
  MemoJournaux->setFont(gras);
  CheckBoxExclure = new QCheckBox("Exclure les journaux Op. diverses (Situ/Inv)", groupeJnl);
  CheckBoxExclure->setObjectName("CheckBoxExclure");
  g->addWidget(CheckBoxChoixJournaux, 0, 0, 1, 2);
  g->addWidget(RadioButtonBorne, 0, 2), g->addWidget(RadioButtonListe, 0, 3);
  g->addWidget(LabelDu, 1, 0), g->addWidget(EditJnlDeb, 1, 1), g->addWidget(BoutonJnlDeb, 1, 2);
  g->addWidget(LabelAu, 2, 0), g->addWidget(EditJnlFin, 2, 1), g->addWidget(BoutonJnlFin, 2, 2);
  g->addWidget(MemoJournaux, 1, 3, 2, 1);
  g->addWidget(CheckBoxExclure, 3, 0, 1, 4);
  racine->addWidget(groupeJnl);

  CheckBoxClasserPiece = new QCheckBox("Classer par numéro de pièce", this);
  CheckBoxClasserPiece->setObjectName("CheckBoxClasserPiece");
  racine->addWidget(CheckBoxClasserPiece);

  auto* groupeDates = new QGroupBox(this);
  auto* d = new QGridLayout(groupeDates);
  ComboBoxExercice = new QComboBox(groupeDates);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  MaskEditDateDeb = new QLineEdit(groupeDates);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb");
  MaskEditDateFin = new QLineEdit(groupeDates);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) {
    // Each 9 in the mask demands a digit, but the mask does not check that the date exists:
    // 31/02/2024 can be typed. The event filter and ControlerSaisie therefore still parse the
    // text.
    e->setInputMask("99/99/9999");
    e->installEventFilter(this);
  }
  d->addWidget(ComboBoxExercice, 0, 0, 1, 2);
  d->addWidget(new QLabel("Date début", groupeDates), 1, 0), d->addWidget(MaskEditDateDeb, 1, 1);
  d->addWidget(new QLabel("Date fin", groupeDates), 2, 0), d->addWidget(MaskEditDateFin, 2, 1);
  racine->addWidget(groupeDates);

  auto* groupeCentra = new QGroupBox("Centralisation", this);
  groupeCentra->setObjectName("RadioGroupCentralisation");
  auto* c = new QVBoxLayout(groupeCentra);
  const char* centra[] = {"Avec centralisation", "Sans centralisation", "Centralisation seulement"};
  // The position of a label is the value that Centralisation() returns and that the edition
  // receives. CentralisationClick tests for 2, "Centralisation seulement", so reordering these
  // labels changes the meaning of the option.
  for (int i = 0; i < 3; ++i) {
    RadioCentralisation[i] = new QRadioButton(centra[i], groupeCentra);
    RadioCentralisation[i]->setObjectName(QString("RadioCentralisation%1").arg(i));
    c->addWidget(RadioCentralisation[i]);
    connect(RadioCentralisation[i], &QRadioButton::clicked, this, [this] { CentralisationClick(); });
  }
  racine->addWidget(groupeCentra);
  CheckBoxTresorerie = new QCheckBox("Contrôle trésorerie", this);
  CheckBoxTresorerie->setObjectName("CheckBoxTresorerie");
  CheckBoxAnalytique = new QCheckBox("Analytique", this);
  CheckBoxAnalytique->setObjectName("CheckBoxAnalytique");
  CheckBoxSaisieLibre = new QCheckBox("Saisie Libre", this);
  CheckBoxSaisieLibre->setObjectName("CheckBoxSaisieLibre");
  for (QCheckBox* b : {CheckBoxTresorerie, CheckBoxAnalytique, CheckBoxSaisieLibre}) racine->addWidget(b);
  auto* groupeVal = new QGroupBox("Ecritures validées", this);
  groupeVal->setObjectName("RadioGroupEcrituresValidees");
  auto* v = new QHBoxLayout(groupeVal);
  const char* val[] = {"Oui", "Non", "Toutes"};
  // The index is cast directly to TTypeEcriture in CopierOptions, so the order of the buttons has
  // to follow the values of that enum.
  for (int i = 0; i < 3; ++i) {
    RadioValidees[i] = new QRadioButton(val[i], groupeVal);
    RadioValidees[i]->setObjectName(QString("RadioValidees%1").arg(i));
    v->addWidget(RadioValidees[i]);
  }
  racine->addWidget(groupeVal);

  auto* boutons = new QHBoxLayout;
  BitBtnImprimer = new QPushButton("&Imprimer...", this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnApercu = new QPushButton("&Aperçu...", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  for (QPushButton* b : {BitBtnImprimer, BitBtnApercu, BitBtnFermer}) boutons->addWidget(b);
  racine->addLayout(boutons);

  // The handlers hang on clicked and activated, which Qt emits for user actions and not for
  // setChecked or setCurrentIndex. Code that changes these widgets must call the matching handler
  // itself, as FormShow does.
  connect(CheckBoxChoixJournaux, &QCheckBox::clicked, this, [this] { CheckBoxChoixJournauxClick(); });
  connect(RadioButtonBorne, &QRadioButton::clicked, this, [this] { TypeSelectionClick(); });
  connect(RadioButtonListe, &QRadioButton::clicked, this, [this] { TypeSelectionClick(); });
  connect(BoutonJnlDeb, &QToolButton::clicked, this, [this] { ChoisirDebut(); });
  connect(BoutonJnlFin, &QToolButton::clicked, this, [this] { ChoisirFin(); });
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  // Default list chooser, held in a replaceable function so that a caller can supply another. The
  // query and the data source are locals that outlive the selection object using them. Coche comes
  // in with the codes already ticked and is overwritten only when the selection is accepted, so a
  // cancel leaves it as it was.
  ChoisirListeJournaux = [](std::string& Coche) {
    TKELQuery requete;
    requete.SetDatabaseName("DB_D_COMPTA");
    requete.SetSQL("SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE");
    requete.Open();
    requete.Fields()[0]->SetDisplayLabel("Code");
    requete.Fields()[1]->SetDisplayLabel("Libellé");
    TDataSource source;
    source.SetDataSet(&requete);
    TSelectionMultiEnreg selection;
    selection.DataSource = &source;
    selection.TitreFenetre = "Sélection des journaux";
    selection.TitreRecherche = "Journal";
    selection.SetCoche(Coche);
    if (!selection.Executer()) return false;
    Coche = selection.Coche();
    return true;
  };

  // On creation: no preset, pieces in reading order, every entry.
  FDateDeb = FDateFin = 0, FJnlDeb.clear(), FJnlFin.clear();
  CheckBoxClasserPiece->setChecked(false);
  // This choice and the sort by piece number are set here and not in FormShow, so they keep the
  // user's last setting from one showing to the next, unlike the centralisation and the journal
  // range.
  RadioValidees[2]->setChecked(true);
}

TFormSelectionJournaux::~TFormSelectionJournaux() = default;

// The reset runs at every show event, not just the first, so dates, journals and list are rebuilt
// each time the window appears.
void TFormSelectionJournaux::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

int TFormSelectionJournaux::Centralisation() const {
  for (int i = 0; i < 3; ++i)
    if (RadioCentralisation[i]->isChecked()) return i;
  return 0;
}

int TFormSelectionJournaux::Validees() const {
  for (int i = 0; i < 3; ++i)
    if (RadioValidees[i]->isChecked()) return i;
  // With no button ticked the answer is 2, "Toutes", so that no entry is filtered out by default.
  // Centralisation() falls back on 0 in the same situation.
  return 2;
}

// Puts the window in its starting state, then lays a caller's presets over it. The order matters:
// the defaults write the same edits as the presets, so presets applied first would be lost.
void TFormSelectionJournaux::FormShow() {
  RadioCentralisation[0]->setChecked(true);
  CentralisationClick();
  ComboBoxExercice->clear();
  const TListeDatesRevision liste = ListeDatesRevision();
  for (const std::string& e : liste.Elements) ComboBoxExercice->addItem(QJ(e));
  ComboBoxExercice->setCurrentIndex(liste.Selection);
  ComboBoxExerciceChange();
  CheckBoxChoixJournaux->setChecked(true);
  CheckBoxExclure->setChecked(false);
  // An empty start and "ZZZZ" as the end form the open range. CopierOptions turns the empty start
  // into four blanks, so the edition receives "    " to "ZZZZ".
  EditJnlDeb->setText(""), EditJnlFin->setText("ZZZZ");
  RadioButtonBorne->setChecked(true);
  TypeSelectionClick();
  CheckBoxChoixJournauxClick();
  FListe.clear();
  MemoJournaux->clear();
  const bool analytique = GestionAnalytiqueActive();
  // The box is only hidden and keeps its tick, so CopierOptions has to test its visibility as well
  // as its state. The same goes for the free-entry box below, shown when at least one
  // PARAMETRE_SAISIE row has the field set to "O".
  CheckBoxAnalytique->setVisible(analytique);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM PARAMETRE_SAISIE WHERE PS_CHAMP_LIBRE1_GESTION = \"O\"");
  CheckBoxSaisieLibre->setVisible(!q->IsEmpty() && q->FieldByName("NB").AsInteger() > 0);
  // Presets count only when both dates and both codes are given; a partial set is ignored and
  // stays in place. An exercise index outside the list leaves the default selection.
  if (FDateDeb > 0 && FDateFin > 0 && !FJnlDeb.empty() && !FJnlFin.empty()) {
    if (FExerciceEnCours >= 0 && FExerciceEnCours < ComboBoxExercice->count()) ComboBoxExercice->setCurrentIndex(FExerciceEnCours);
    // Selecting the exercise just above does not trigger ComboBoxExerciceChange, so the preset
    // dates written here are not replaced by those of the exercise.
    MaskEditDateDeb->setText(QJ(DateToStr(FDateDeb)));
    MaskEditDateFin->setText(QJ(DateToStr(FDateFin)));
    EditJnlDeb->setText(QJ(FJnlDeb)), EditJnlFin->setText(QJ(FJnlFin));
    // List mode is primed with the start code alone: a preset of "VT" to "AC" shows "VT;" in the
    // memo. FListe is set at the same time because the edition reads FListe and not the memo.
    FListe = JournauxEnListeDepuis({FJnlDeb});
    MemoJournaux->setPlainText(QJ(FJnlDeb + ";"));
    // Clearing the presets makes them serve once; the next showing goes back to the defaults.
    FDateDeb = FDateFin = 0, FJnlDeb.clear(), FJnlFin.clear();
  }
  // Imprimer may replace the title with a document name, and the print form is shared, so the
  // plain title is put back at each showing.
  FEdition->Edition.QuickRep().ReportTitle = "Edition des journaux";
}

void TFormSelectionJournaux::ComboBoxExerciceChange() {
  TDateTime deb = 0, fin = 0;
  DatesExerciceGL(ComboBoxExercice->currentIndex(), deb, fin);
  MaskEditDateDeb->setText(QJ(DateToStr(deb)));
  MaskEditDateFin->setText(QJ(DateToStr(fin)));
  QFont police = MaskEditDateFin->font();
  police.setBold(ComboBoxExercice->currentIndex() == 0);
  MaskEditDateFin->setFont(police);
}

bool TFormSelectionJournaux::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && (Objet == MaskEditDateDeb || Objet == MaskEditDateFin)) {
    auto* edit = static_cast<QLineEdit*>(Objet);
    TDateTime date = 0;
    if (!TryStrToDate(SJ(edit->text()), date)) {
      Avertir("Date incorrecte !");
      // The focus is still moving while FocusOut is handled, so taking it back is deferred to the
      // next turn of the event loop. With the edit as context object, the call is dropped if the
      // edit is destroyed first.
      QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    } else if (edit == MaskEditDateFin) {
      QFont police = edit->font();
      // Bold marks an end date that is the revision date without being the end of the exercise.
      // For an exercise ending 31/12/2024 revised at 30/06/2024, typing 30/06/2024 gives bold and
      // 31/12/2024 does not.
      police.setBold(date == DateRevision() && date != FinExercice());
      edit->setFont(police);
    }
  }
  // The event is passed on and not swallowed, so the edit still does its own handling of the focus
  // loss.
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormSelectionJournaux::CheckBoxChoixJournauxClick() {
  const bool coche = CheckBoxChoixJournaux->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDu, LabelAu, EditJnlDeb, EditJnlFin, BoutonJnlDeb, BoutonJnlFin, CheckBoxExclure})
    w->setEnabled(coche);
  // The start edit is hidden in list mode, so it takes the focus only in range mode and when the
  // window is on screen.
  if (coche && RadioButtonBorne->isChecked() && isVisible()) EditJnlDeb->setFocus();
  if (!coche) {
    // Unticking the choice means all the journals, so the range goes back to its open form and the
    // exclusion is lifted. Otherwise disabled widgets would still restrict the edition, since
    // CopierOptions reads them whether or not they are enabled.
    EditJnlDeb->setText(""), EditJnlFin->setText("ZZZZ");
    CheckBoxExclure->setChecked(false);
  }
}

void TFormSelectionJournaux::TypeSelectionClick() {
  const bool borne = RadioButtonBorne->isChecked();
  // BoutonJnlFin is left out on purpose of this switch: in list mode it remains visible and opens
  // the list chooser through ChoisirFin.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDu, LabelAu, EditJnlDeb, EditJnlFin, BoutonJnlDeb}) w->setVisible(borne);
  MemoJournaux->setVisible(!borne);
}

void TFormSelectionJournaux::CentralisationClick() {
  const bool seulement = Centralisation() == 2;
  // The tick is removed as well as the box disabled, because CopierOptions reads the tick without
  // looking at the enabled state.
  if (seulement) CheckBoxTresorerie->setChecked(false);
  CheckBoxTresorerie->setEnabled(!seulement);
}

namespace {

bool ChoisirJournal(QLineEdit& Edit) {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE");
  requete.Open();
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  return ChoisirCodeDansEdit(requete, Edit, "Sélection", "Code", ecUpperCase, 4);
}

}  // namespace

void TFormSelectionJournaux::ChoisirDebut() { ChoisirJournal(*EditJnlDeb); }

void TFormSelectionJournaux::ChoisirFin() {
  if (RadioButtonBorne->isChecked()) {
    ChoisirJournal(*EditJnlFin);
    return;
  }
  // The memo's text serves as the chooser's starting ticks. An accepted answer is split into
  // codes, and both the memo and FListe are rebuilt from that one vector, which keeps the
  // displayed list and the edition's list in step. A cancel returns before anything changes.
  std::string coche = SJ(MemoJournaux->toPlainText());
  if (!ChoisirListeJournaux || !ChoisirListeJournaux(coche)) return;
  const std::vector<std::string> codes = DecouperCoche(coche);
  MemoJournaux->setPlainText(QJ(JoindreCoche(codes)));
  FListe = JournauxEnListeDepuis(codes);
  EditJnlDeb->clear(), EditJnlFin->clear();
}

bool TFormSelectionJournaux::ControlerSaisie() {
  TSaisieJournaux s;
  if (!TryStrToDate(SJ(MaskEditDateDeb->text()), s.Deb) || !TryStrToDate(SJ(MaskEditDateFin->text()), s.Fin)) {
    Avertir("Date incorrecte !");
    return false;
  }
  s.ParBorne = RadioButtonBorne->isChecked();
  s.JnlDeb = SJ(EditJnlDeb->text()), s.JnlFin = SJ(EditJnlFin->text());
  s.Liste = FListe;
  // The rules on range, list and dates sit in ControlerSaisieJournaux, which gets a plain copy of
  // the input and answers with a message. An empty message means that the input is accepted.
  const std::string message = ControlerSaisieJournaux(s);
  if (message.empty()) return true;
  Avertir(message);
  return false;
}

void TFormSelectionJournaux::CodesDocument() {
  TMasqueDocument& m = FEdition->MasqueDocument();
  // In list mode the range edits are hidden, so both journal codes of the document mask are passed
  // empty and any leftover text in the edits is not used.
  const bool borne = RadioButtonBorne->isChecked();
  m.AjouterCodeValeur("JNL_DEB", borne ? SJ(EditJnlDeb->text()) : std::string());
  m.AjouterCodeValeur("JNL_FIN", borne ? SJ(EditJnlFin->text()) : std::string());
  m.AjouterCodeValeur("DATE_DEB", SJ(MaskEditDateDeb->text()));
  m.AjouterCodeValeur("DATE_FIN", SJ(MaskEditDateFin->text()));
}

void TFormSelectionJournaux::CopierOptions(TImpresPrevue Choix) {
  TEditionJournaux& e = FEdition->Edition;
  e.DateEditionDeb = SJ(MaskEditDateDeb->text()), e.DateEditionFin = SJ(MaskEditDateFin->text());
  e.SansJnlSituation = CheckBoxExclure->isChecked();
  e.JnlParBorne = RadioButtonBorne->isChecked();
  // The range is copied in range mode only, so in list mode the edition keeps the codes of its
  // previous run. JnlParBorne tells it which of the two selections applies.
  if (e.JnlParBorne) {
    const std::string deb = SJ(EditJnlDeb->text());
    e.CodeJournalDeb = Trim(deb).empty() ? "    " : deb;
    e.CodeJournalFin = SJ(EditJnlFin->text());
  }
  e.JournauxEnListe = FListe;
  e.Centralisation = Centralisation();
  e.CtrlCaisse = CheckBoxTresorerie->isChecked();
  // isVisible is true only if the window itself is shown too. Running this without showing the
  // window therefore gives false for both options, whatever their ticks.
  e.AvecAnalytique = CheckBoxAnalytique->isVisible() && CheckBoxAnalytique->isChecked();
  e.AvecSaisieLibre = CheckBoxSaisieLibre->isVisible() && CheckBoxSaisieLibre->isChecked();
  e.ChoixJ = Choix;
  e.JnlCloture = false;
  e.ClasserNumPiece = CheckBoxClasserPiece->isChecked();
  // The print applies the validated-entries choice as the preview does (not only the last preview's).
  e.EcritureValide = static_cast<TTypeEcriture>(Validees());
}

bool TFormSelectionJournaux::Apercu() {
  TDateTime fin = 0;
  if (TryStrToDate(SJ(MaskEditDateFin->text()), fin) && FinApresNPlus3(fin)) {
    Avertir("La date de fin ne peut pas excéder N+3 !");
    return false;
  }
  if (!ControlerSaisie()) return false;
  CodesDocument();
  // Options are copied after the checks, so a refused input leaves the edition's earlier options
  // untouched. ipPrevue leads back through SurSortie to the form's preview.
  CopierOptions(ipPrevue);
  return FEdition->Edition.ExecuterJournaux();
}

bool TFormSelectionJournaux::Imprimer() {
  CodesDocument();
  if (!ControlerSaisie()) return false;
  TQuickRep& r = FEdition->Edition.QuickRep();
  // The naming function is optional, hence the test before the call. It reads the document mask,
  // so CodesDocument must have run first.
  if (ContexteEdition().NomDocument) r.ReportTitle = ContexteEdition().NomDocument(FEdition->MasqueDocument(), FEdition->FctCode, r.ReportTitle);
  CopierOptions(ipRien);
  // The run is made with ipRien and the paper output is started explicitly below, so that an
  // edition with nothing to show stops here and no empty report is printed.
  if (!FEdition->Edition.ExecuterJournaux() || FEdition->Edition.RienAEditer()) return false;
  FEdition->Sortir(true);
  return true;
}

}  // namespace kel
