// The quantity ledger's selection window (see F_SelectGLQuantite.h).
#include "accounting/ledgers/qt/F_SelectGLQuantite.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/SelectionCompte.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/Selection.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {
// Gathers the period, sort, accounts and units for a quantity ledger, checks them and starts the
// edition. Initialiser resets the window before each modal opening by AfficherFeuille. The sort
// decides whether the account box or the unit box is shown, and the two read-only memos hold the
// chosen lists as text, which Criteres splits again. Preview and print follow the same path:
// Controler first, then LancerEdition with fresh Criteres, and output if both succeed. The two
// helpers here convert between std::string and QString as UTF-8.
QString QQ(const std::string& s) { return QString::fromStdString(s); }
std::string SQ(const QString& s) { return s.toStdString(); }
}  // namespace

// Ties the ledger's edition to a preview form by giving the base its report, so BitBtnApercuClick
// can call Previsualiser once LancerEdition has succeeded.
TFormEditionGLQuantite::TFormEditionGLQuantite(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionGLQuantite");
  setWindowTitle("Grand livre des quantités");
  FctCode = TEditionGLQuantite::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

// The print form is a child of this window, so Qt deletes it along with the window. It is created
// first because the print button set up below points to its report.
TFormSelectGLQuantite::TFormSelectGLQuantite(QWidget* Parent) : TFicheBDD(Parent), FormEdition(new TFormEditionGLQuantite(this)) {
  setObjectName("FormSelectGLQuantite");
  setWindowTitle("Grand livre des quantités");
  auto* racine = new QVBoxLayout(this);
  auto* periode = new QGridLayout;
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  MaskEditDateDeb = new QLineEdit(this);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb");
  MaskEditDateFin = new QLineEdit(this);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) {
    // The mask requires digits and uses a space for the blanks. Qt strips blanks from text(), so
    // an edit left unfilled reads "//" and not an empty string.
    e->setInputMask("99/99/0000; ");
    e->installEventFilter(this);
  }
  periode->addWidget(new QLabel("Exercice", this), 0, 0), periode->addWidget(ComboBoxExercice, 0, 1);
  periode->addWidget(new QLabel("Date début", this), 1, 0), periode->addWidget(MaskEditDateDeb, 1, 1);
  periode->addWidget(new QLabel("Date fin", this), 2, 0), periode->addWidget(MaskEditDateFin, 2, 1);
  racine->addLayout(periode);
  auto* tri = new QGroupBox("Trier par ", this);
  auto* t = new QHBoxLayout(tri);
  RadioTriCompte = new QRadioButton("Compte", tri);
  RadioTriCompte->setObjectName("RadioTriCompte");
  RadioTriUnite = new QRadioButton("Unité", tri);
  RadioTriUnite->setObjectName("RadioTriUnite");
  t->addWidget(RadioTriCompte), t->addWidget(RadioTriUnite);
  // Ticked before the connection below, so RadioTriClick does not run during construction.
  RadioTriCompte->setChecked(true);
  racine->addWidget(tri);
  GroupBoxComptes = new QGroupBox(this);
  GroupBoxComptes->setObjectName("GroupBoxComptes");
  auto* c = new QGridLayout(GroupBoxComptes);
  RadioBorne = new QRadioButton("Borne", GroupBoxComptes);
  RadioBorne->setObjectName("RadioBorne");
  RadioListe = new QRadioButton("Liste", GroupBoxComptes);
  RadioListe->setObjectName("RadioListe");
  // This pair sits in a different group box from the sort buttons. Radio buttons exclude each
  // other within one parent, so the mode and the sort stay independent.
  RadioBorne->setChecked(true);
  auto* mode = new QHBoxLayout;
  mode->addWidget(new QLabel("Type de sélection  ", GroupBoxComptes)), mode->addWidget(RadioBorne), mode->addWidget(RadioListe), mode->addStretch();
  c->addLayout(mode, 0, 0, 1, 3);
  EditCompteDeb = new QLineEdit(GroupBoxComptes);
  EditCompteDeb->setObjectName("EditCompteDeb");
  EditCompteFin = new QLineEdit(GroupBoxComptes);
  EditCompteFin->setObjectName("EditCompteFin");
  XPBitBtnCptDeb = new QToolButton(GroupBoxComptes);
  XPBitBtnCptDeb->setObjectName("XPBitBtnCptDeb");
  XPBitBtnCptFin = new QToolButton(GroupBoxComptes);
  XPBitBtnCptFin->setObjectName("XPBitBtnCptFin");
  LabelCompteDeb = new QLabel("Compte début", GroupBoxComptes);
  LabelCompteFin = new QLabel("Compte fin", GroupBoxComptes);
  MemoComptes = new QPlainTextEdit(GroupBoxComptes);
  MemoComptes->setObjectName("MemoComptes");
  c->addWidget(LabelCompteDeb, 1, 0), c->addWidget(EditCompteDeb, 1, 1), c->addWidget(XPBitBtnCptDeb, 1, 2);
  c->addWidget(LabelCompteFin, 2, 0), c->addWidget(EditCompteFin, 2, 1), c->addWidget(XPBitBtnCptFin, 2, 2);
  // The memo shares its cells with the range's labels and edits, and RadioSelectionClick shows one
  // or the other. The third column keeps the "..." buttons reachable.
  c->addWidget(MemoComptes, 1, 0, 2, 2);
  CheckBoxQuantites = new QCheckBox("Uniquement les comptes gérés en quantités", GroupBoxComptes);
  CheckBoxQuantites->setObjectName("CheckBoxQuantites");
  c->addWidget(CheckBoxQuantites, 3, 0, 1, 3);
  racine->addWidget(GroupBoxComptes);
  GroupBoxUnites = new QGroupBox("Sélectionnez les unités à éditer", this);
  GroupBoxUnites->setObjectName("GroupBoxUnites");
  auto* u = new QHBoxLayout(GroupBoxUnites);
  MemoUnites = new QPlainTextEdit(GroupBoxUnites);
  MemoUnites->setObjectName("MemoUnites");
  XPBitBtnUnites = new QToolButton(GroupBoxUnites);
  XPBitBtnUnites->setObjectName("XPBitBtnUnites");
  u->addWidget(MemoUnites), u->addWidget(XPBitBtnUnites);
  // Read-only, so the text comes from the selection windows and keeps the separators that Criteres
  // relies on to split it.
  for (QPlainTextEdit* m : {MemoComptes, MemoUnites}) m->setReadOnly(true), m->setMaximumHeight(60);
  for (QToolButton* b : {XPBitBtnCptDeb, XPBitBtnCptFin, XPBitBtnUnites}) b->setText("...");
  racine->addWidget(GroupBoxUnites);
  GroupBoxUnites->hide();
  // RadioBorne is not connected yet, so the visibility for the range mode is applied by a direct
  // call.
  RadioSelectionClick();
  auto* boutons = new QHBoxLayout;
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText("&Imprimer...");
  BitBtnApercu = new QPushButton("&Aperçu", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FormEdition->Edition.QuickRep();
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // The && stops at a failed check, so the edition is not computed for refused criteria.
    // Criteres is read at the moment of printing.
    Imprimer = Controler() && FormEdition->Edition.LancerEdition(Criteres(), true);
  };
  // activated is emitted for a choice by the user, not for setCurrentIndex. Initialiser can
  // therefore set the index without its dates being overwritten.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  connect(RadioTriCompte, &QRadioButton::toggled, this, [this] { RadioTriClick(); });
  connect(RadioBorne, &QRadioButton::toggled, this, [this] { RadioSelectionClick(); });
  connect(XPBitBtnCptDeb, &QToolButton::clicked, this, [this] { XPBitBtnCompteClick(false); });
  connect(XPBitBtnCptFin, &QToolButton::clicked, this, [this] { XPBitBtnCompteClick(true); });
  connect(XPBitBtnUnites, &QToolButton::clicked, this, [this] { XPBitBtnUnitesClick(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormSelectGLQuantite::AfficherFeuille(const std::string& Cpt, TDateTime DateArret) {
  // The reset must come before exec, which returns once the window is closed.
  Initialiser(Cpt, DateArret);
  exec();
}

void TFormSelectGLQuantite::Initialiser(const std::string& Cpt, TDateTime DateArret) {
  // A given account becomes both bounds, which limits the ledger to it. With none, the range runs
  // from "1" to "999999999999".
  EditCompteDeb->setText(QQ(Cpt.empty() ? "1" : Cpt)), EditCompteFin->setText(QQ(Cpt.empty() ? "999999999999" : Cpt));
  // Zero stands for no date given. The revision date is used if it lies from the start of the
  // financial year up to, but not including, its end; otherwise the end is used. For a year from
  // 01/01/2024 to 31/12/2024, a revision on 30/06/2024 gives 30/06/2024 and one on 15/02/2025
  // gives 31/12/2024.
  if (DateArret == 0) DateArret = DateRevision() >= DebutExercice() && DateRevision() < FinExercice() ? DateRevision() : FinExercice();
  // The combo must be filled before an index is set, as an index without an item cannot be
  // selected.
  RemplirExercicesGL(ComboBoxExercice);
  ComboBoxExercice->setCurrentIndex(DateArret == FinExercice() ? 2 : 0);
  MaskEditDateDeb->setText(QQ(DateToStr(DebutExercice())));
  MaskEditDateFin->setText(QQ(DateToStr(DateArret)));
  QFont police = MaskEditDateFin->font();
  // Bold marks an end date that differs from the end of the financial year, the case where index 0
  // was chosen just above.
  police.setBold(ComboBoxExercice->currentIndex() == 0);
  MaskEditDateFin->setFont(police);
  // The SQL lists and the memos describe the same choices, so they are reset together.
  SqlInCpt = SqlInUn = ListeCompteVide;
  MemoComptes->clear(), MemoUnites->clear();
  {
    // The sort put back without asking for units.
    const QSignalBlocker bloque(RadioTriCompte);
    RadioTriCompte->setChecked(true);
  }
  // With the signal blocked RadioTriClick does not run, so the boxes are switched by hand.
  GroupBoxComptes->setVisible(true), GroupBoxUnites->setVisible(false);
  RadioBorne->setChecked(true), CheckBoxQuantites->setChecked(false);
  // setChecked emits nothing if "Borne" was already ticked, so this call makes sure the controls
  // match the mode.
  RadioSelectionClick();
}

bool TFormSelectGLQuantite::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving a date edit hands it to QuitterDateGL. The visibility test skips focus losses that
  // occur while the window is hidden.
  if (Event->type() == QEvent::FocusOut && (Objet == MaskEditDateDeb || Objet == MaskEditDateFin) && isVisible()) {
    TDateTime date = 0;
    // The cast holds because Objet was just compared with the two date edits. The date returned is
    // not used here.
    QuitterDateGL(static_cast<QLineEdit*>(Objet), date);
  }
  // The event is passed on in every case, so the edit still handles its own loss of focus.
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormSelectGLQuantite::ComboBoxExerciceChange() { AppliquerExerciceGL(ComboBoxExercice, MaskEditDateDeb, MaskEditDateFin); }

void TFormSelectGLQuantite::RadioTriClick() {
  const bool unite = RadioTriUnite->isChecked();
  GroupBoxComptes->setVisible(!unite), GroupBoxUnites->setVisible(unite);
  // The first switch to units opens the choice at once. If the user cancels, the memo stays empty
  // and the next switch asks again.
  if (unite && MemoUnites->toPlainText().isEmpty()) XPBitBtnUnitesClick();
}

void TFormSelectGLQuantite::RadioSelectionClick() {
  const bool borne = RadioBorne->isChecked();
  // XPBitBtnCptFin is left out on purpose: in list mode it stays visible as the button that opens
  // the account selection.
  for (QWidget* w : {LabelCompteDeb, static_cast<QWidget*>(EditCompteDeb), static_cast<QWidget*>(XPBitBtnCptDeb), LabelCompteFin,
                     static_cast<QWidget*>(EditCompteFin)})
    w->setVisible(borne);
  MemoComptes->setVisible(!borne);
}

void TFormSelectGLQuantite::XPBitBtnCompteClick(bool Fin) {
  if (RadioListe->isChecked()) {
    TSelectionCompte selection;
    selection.TypeCompte = tscGeneraux;
    selection.TypeRetour = tsrSqlIn;
    // The accounts already in the memo are passed in to be ticked again. A cancel leaves the memo
    // and SqlInCpt untouched.
    if (!selection.Executer(SQ(MemoComptes->toPlainText()))) return;
    SqlInCpt = selection.ListeCompte;
    MemoComptes->setPlainText(QQ(selection.ListeMemo));
    return;
  }
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  // The bounds compare as text, so codes starting with a letter fall outside the range. Accounts
  // without a label are not offered.
  requete.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_LIB <> \"\" AND CPT_CODE >= \"1\" AND CPT_CODE <= \"999999999999\" ORDER BY CPT_CODE");
  requete.Open();
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  ChoisirCodeDansEdit(requete, Fin ? *EditCompteFin : *EditCompteDeb, "Sélection", "N° compte", ecUpperCase, 0);
}

void TFormSelectGLQuantite::XPBitBtnUnitesClick() {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT UN_CODE, UN_LIB FROM UNITE ORDER BY UN_CODE");
  requete.Open();
  // With no unit defined there is nothing to tick: the user is told and the current choice stays
  // as it is.
  if (requete.IsEmpty()) {
    KelMessageDlg::Afficher("Aucune unité à éditer !", mtInformation, mbOKSeul);
    return;
  }
  requete.FieldByName("UN_CODE").SetDisplayLabel("Code");
  requete.FieldByName("UN_LIB").SetDisplayLabel("Libellé");
  TDataSource source;
  source.SetDataSet(&requete);
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  // Units chosen earlier are ticked again from the memo's text, so reopening the choice extends it
  // instead of starting over.
  selection.SetCoche(SQ(MemoUnites->toPlainText()));
  if (!selection.Executer()) return;
  std::string in;
  for (const std::string& u : selection.ListeCoche) in += (in.empty() ? "" : ", ") + KELValSQLJet::Instance().Texte(Trim(u));
  // An empty choice takes the same ListeCompteVide as Initialiser rather than "()", which is not a
  // valid SQL list.
  SqlInUn = in.empty() ? std::string(ListeCompteVide) : "(" + in + ")";
  std::string memo;
  // The same choice is also kept as plain codes: ticking KG and L gives "KG;L". Criteres and the
  // next opening of this selection read that form.
  for (const std::string& u : selection.ListeCoche) memo += (memo.empty() ? "" : ";") + Trim(u);
  MemoUnites->setPlainText(QQ(memo));
}

// Both modes and both lists are copied whatever is shown; Tri and ParListe tell the edition which
// apply. The dates go as typed text, without conversion here.
TCriteresGLQuantite TFormSelectGLQuantite::Criteres() const {
  TCriteresGLQuantite c;
  c.DateDeb = SQ(MaskEditDateDeb->text()), c.DateFin = SQ(MaskEditDateFin->text());
  c.Tri = RadioTriUnite->isChecked() ? teuUnite : teuCompte;
  c.CompteDeb = Trim(SQ(EditCompteDeb->text())), c.CompteFin = Trim(SQ(EditCompteFin->text()));
  c.SeulementQuantites = CheckBoxQuantites->isChecked();
  c.ParListe = RadioListe->isChecked();
  for (const std::string& cpt : DecouperComptesCoches(SQ(MemoComptes->toPlainText()))) c.Comptes.insert(cpt);
  for (const std::string& u : DecouperComptesCoches(SQ(MemoUnites->toPlainText()))) c.Unites.insert(u);
  return c;
}

bool TFormSelectGLQuantite::Controler() {
  TDateTime fin = 0;
  // The limit is 36 months after the start of the financial year, itself included: from
  // 01/01/2024, an end on 01/01/2027 passes and 02/01/2027 is refused. Text that is not a date
  // skips this test.
  if (TryStrToDate(SQ(MaskEditDateFin->text()), fin) && fin > IncMonth(DebutExercice(), 36)) {
    KelMessageDlg::Afficher("La date de fin ne peut pas excéder N+3 !", mtWarning, mbOKSeul);
    return false;
  }
  // The bounds compare as text after trimming, as Criteres trims them too: "601" to "7" is in
  // order, while "70" to "607" is refused because 7 sorts after 6.
  if (RadioBorne->isChecked() && Trim(SQ(EditCompteDeb->text())) > Trim(SQ(EditCompteFin->text()))) {
    KelMessageDlg::Afficher("Le compte début est supérieur au compte fin !", mtInformation, mbOKSeul);
    EditCompteDeb->setFocus();
    return false;
  }
  return true;
}

bool TFormSelectGLQuantite::BitBtnApercuClick() {
  // Checks come before the computation and the computation before the preview, so a failure at
  // either step returns false with no preview opened.
  if (!Controler() || !FormEdition->Edition.LancerEdition(Criteres(), true)) return false;
  FormEdition->Previsualiser();
  return true;
}

}  // namespace kel
