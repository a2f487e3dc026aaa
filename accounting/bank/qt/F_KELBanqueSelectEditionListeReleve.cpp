// The statement list's choice window (see F_KELBanqueSelectEditionListeReleve.h).
#include "accounting/bank/qt/F_KELBanqueSelectEditionListeReleve.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/bank/qt/E_KELBanqueEditionListeReleve.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {

void Informer(const std::string& Texte) { AfficherMessage(Texte, mtInformation, mbOKSeul); }

// The pointer is static, so it lives from one call to the next and the registry is handed the same
// variable each time. The dereference relies on CreerFiche having filled it. EditionDetaillee
// works the same way.
TFormKELBanqueEditionListeReleve& EditionSimple() {
  static TFormKELBanqueEditionListeReleve* e = nullptr;
  CreerFiches().CreerFiche(e);
  return *e;
}

TFormKELBanqueEditionListRelDetail& EditionDetaillee() {
  static TFormKELBanqueEditionListRelDetail* e = nullptr;
  CreerFiches().CreerFiche(e);
  return *e;
}

}  // namespace

// Builds the widgets and connections but sets no criteria; showEvent gives them their starting
// values. Each widget has a Qt parent, which owns and deletes it.
TFormKELBanqueSelectEditionListeReleve::TFormKELBanqueSelectEditionListeReleve(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueSelectEditionListeReleve");
  setWindowTitle("Liste des relevés");
  CheckBoxDossiers = new QCheckBox("Sélection des dossiers", this);
  EditDossDeb = new QLineEdit(this);
  EditDossFin = new QLineEdit(this);
  XPBitBtnDossDeb = new QPushButton("...", this);
  XPBitBtnDossFin = new QPushButton("...", this);
  CheckBoxPeriode = new QCheckBox("Sélection de la période d'édition", this);
  MaskEditDeb = new QLineEdit(this);
  MaskEditFin = new QLineEdit(this);
  // With this mask text() keeps the slashes, so an untouched field reads "//" and not an empty
  // string. An emptiness test on these fields would therefore not detect a missing date;
  // PreparerEdition validates the date instead.
  for (QLineEdit* e : {MaskEditDeb, MaskEditFin}) e->setInputMask("99/99/9999;_");
  auto* type = new QGroupBox("Type d'édition ", this);
  // Qt makes radio buttons exclusive among those with the same parent. The separate group boxes
  // keep the type pair and the state pair independent of each other.
  RadioSimplifiee = new QRadioButton("Simplifiée", type);
  RadioDetaillee = new QRadioButton("Détaillée", type);
  auto* lt = new QHBoxLayout(type);
  lt->addWidget(RadioSimplifiee);
  lt->addWidget(RadioDetaillee);
  auto* etat = new QGroupBox("Relevés à éditer ", this);
  RadioTransferes = new QRadioButton("Transférés", etat);
  RadioEnCours = new QRadioButton("En cours d'affectation", etat);
  auto* le = new QHBoxLayout(etat);
  le->addWidget(RadioTransferes);
  le->addWidget(RadioEnCours);
  XPBitBtnApercu = new QPushButton("&Aperçu", this);
  XPBitBtnApercu->setDefault(true);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setText("&Imprimer...");
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  auto* g = new QGridLayout;
  g->addWidget(CheckBoxDossiers, 0, 0, 1, 4);
  g->addWidget(new QLabel("Du ", this), 1, 0);
  auto* deb = new QHBoxLayout;
  deb->addWidget(EditDossDeb);
  deb->addWidget(XPBitBtnDossDeb);
  auto* fin = new QHBoxLayout;
  fin->addWidget(EditDossFin);
  fin->addWidget(XPBitBtnDossFin);
  g->addLayout(deb, 1, 1);
  g->addWidget(new QLabel("au", this), 1, 2);
  g->addLayout(fin, 1, 3);
  g->addWidget(CheckBoxPeriode, 2, 0, 1, 4);
  g->addWidget(new QLabel("Du ", this), 3, 0);
  g->addWidget(MaskEditDeb, 3, 1);
  g->addWidget(new QLabel("au", this), 3, 2);
  g->addWidget(MaskEditFin, 3, 3);
  auto* b = new QHBoxLayout;
  b->addStretch();
  // The cast gives the braced list a single element type, without which the loop would not
  // compile.
  for (QPushButton* p : {XPBitBtnApercu, static_cast<QPushButton*>(BoutonImprimer), XPBitBtnFermer}) b->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(type);
  v->addWidget(etat);
  v->addLayout(b);
  // toggled also fires when code changes the box, so the fields follow setChecked calls as well as
  // the user.
  connect(CheckBoxDossiers, &QCheckBox::toggled, this, [this] { AffichageComposants(); });
  connect(CheckBoxPeriode, &QCheckBox::toggled, this, [this] { AffichageComposants(); });
  // clicked fires for the user's clicks but not for setChecked, so showEvent can select the simple
  // list without running this handler. It also fires on a button that is already checked: clicking
  // the simple list again resets the dossier range.
  connect(RadioSimplifiee, &QRadioButton::clicked, this, [this] { RadioButtonTypEditionClick(); });
  connect(RadioDetaillee, &QRadioButton::clicked, this, [this] { RadioButtonTypEditionClick(); });
  connect(XPBitBtnDossDeb, &QPushButton::clicked, this, [this] { ChoisirDossier(false); });
  connect(XPBitBtnDossFin, &QPushButton::clicked, this, [this] { ChoisirDossier(true); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The report is picked at click time from the same radio button that PreparerEdition reads, so
  // the report handed to the button and the edition loaded are of the same kind.
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) {
    B.QuickReport = RadioDetaillee->isChecked() ? &EditionDetaillee().Rapport() : &EditionSimple().Rapport();
  };
  // The checks and the loading happen here, and a null edition sets Imprimer to false.
  // PreparerEdition has then already told the user why.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = PreparerEdition() != nullptr; };
}

// Runs each time the window is shown, so a type, state or dossier range chosen earlier is
// replaced. The typed dates stay in their fields, but the period box is unticked and
// PreparerEdition then ignores them.
void TFormKELBanqueSelectEditionListeReleve::showEvent(QShowEvent* Event) {
  RadioSimplifiee->setChecked(true);
  RadioTransferes->setChecked(true);
  CheckBoxPeriode->setChecked(false);
  if (DataModuleBDDCommun().ModeAccesClient()) {
    ForcerDossierEncours();
  } else {
    EditDossDeb->clear();
    // An upper bound made of the last capital letter. With the empty start code it passes the
    // order check in PreparerEdition, since "" sorts before "ZZZZZZZZZZ".
    EditDossFin->setText("ZZZZZZZZZZ");
    CheckBoxDossiers->setChecked(false);
  }
  // The detailed list is limited to the open dossier's code, so it cannot be chosen while no
  // dossier is open.
  RadioDetaillee->setEnabled(DossierOuvert());
  // Called explicitly because toggled is silent when setChecked changes nothing, for instance when
  // both boxes were already unticked.
  AffichageComposants();
  TKELForm::showEvent(Event);
}

void TFormKELBanqueSelectEditionListeReleve::AffichageComposants() {
  // The enabled state of the dossier box doubles as the lock flag: a ticked but disabled box means
  // a forced dossier, whose fields must stay grey. Callers therefore change that state before
  // calling this method.
  const bool forcer = !CheckBoxDossiers->isEnabled();
  for (QWidget* w : {static_cast<QWidget*>(EditDossDeb), static_cast<QWidget*>(EditDossFin), static_cast<QWidget*>(XPBitBtnDossDeb),
                     static_cast<QWidget*>(XPBitBtnDossFin)})
    w->setEnabled(CheckBoxDossiers->isChecked() && !forcer);
  for (QWidget* w : {static_cast<QWidget*>(MaskEditDeb), static_cast<QWidget*>(MaskEditFin)}) w->setEnabled(CheckBoxPeriode->isChecked());
}

void TFormKELBanqueSelectEditionListeReleve::ChoisirDossier(bool Fin) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string requete = "SELECT DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM FROM DOSSIER WHERE (CAB_CODE = " + sql.Texte(CodeCabinetEnCours()) + ")";
  // The pattern uses the Jet wildcard *, so it keeps the dossiers whose DOS_APPLI contains a C.
  // The end list is bounded by the start code as currently typed.
  requete += Fin ? " AND (DOS_CODE >= " + sql.Texte(Trim(EditDossDeb->text().toStdString())) + ")" : " AND (DOS_APPLI LIKE \"*C*\")";
  // The rows are copied to a memory table so that the three name columns can be shown and searched
  // as one: "SARL", "DURAND" and an empty first name give "SARL DURAND" after trimming.
  TMemTable t;
  t.FieldDefs().Add("DOS_CODE", ftString, 20);
  t.FieldDefs().Add("RSDOS", ftString, 100);
  t.Open();
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", requete + " ORDER BY DOS_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    t.Append();
    t.FieldByName("DOS_CODE").SetAsString(q->FieldByName("DOS_CODE").AsString());
    t.FieldByName("RSDOS").SetAsString(Trim(q->FieldByName("DOS_TITRE").AsString() + " " + q->FieldByName("DOS_RS").AsString() + " " +
                                            q->FieldByName("DOS_PRENOM").AsString()));
    t.Post();
  }
  // The rows are all in the memory table by now, so the query is released before the modal list
  // opens.
  q.reset();
  t.FieldByName("DOS_CODE").SetDisplayLabel("Code dossier");
  t.FieldByName("RSDOS").SetDisplayLabel("Raison sociale");
  QLineEdit* edit = Fin ? EditDossFin : EditDossDeb;
  // Opens the list on a code beginning with what is already typed: "AB" can land on "ABC01". The
  // result is ignored because a miss only changes where the list starts.
  t.Locate("DOS_CODE", {Variant(edit->text().toStdString())}, loPartialKey);
  // Cancelling, or having no dossier to list, leaves the field as it was. Otherwise the table's
  // current row is the choice.
  if (!ChoisirEnregListe(t, {"Choix d'un code Dossier", "Code dossier à rechercher", "DOS_CODE", ecUpperCase}) || t.IsEmpty()) return;
  edit->setText(QString::fromStdString(t.FieldByName("DOS_CODE").AsString()));
}

void TFormKELBanqueSelectEditionListeReleve::ForcerDossierEncours() {
  CheckBoxDossiers->setChecked(true);
  CheckBoxDossiers->setEnabled(false);
  EditDossDeb->setText(QString::fromStdString(CodeDossierEnCours()));
  EditDossFin->setText(QString::fromStdString(CodeDossierEnCours()));
  // Ticking the box above may already have enabled the fields through toggled, while the box was
  // still enabled. This call, made after the box is disabled, greys them again.
  AffichageComposants();
}

void TFormKELBanqueSelectEditionListeReleve::RadioButtonTypEditionClick() {
  // In this mode showEvent has already locked the range on the open dossier, and changing the type
  // must not unlock it.
  if (DataModuleBDDCommun().ModeAccesClient()) return;
  if (RadioDetaillee->isChecked()) {
    ForcerDossierEncours();
    return;
  }
  // Going back to the simple list lifts the lock and restores the full range; the box must be
  // enabled before AffichageComposants reads it.
  CheckBoxDossiers->setEnabled(true);
  CheckBoxDossiers->setChecked(false);
  EditDossDeb->clear();
  EditDossFin->setText("ZZZZZZZZZZ");
  AffichageComposants();
}

// Criteria are written to the edition after all checks pass, so a refusal leaves those of the
// previous run untouched. Apercu and the print button both come through here, and each run loads
// the data again.
TEditionListeReleves* TFormKELBanqueSelectEditionListeReleve::PreparerEdition() {
  if (!RadioSimplifiee->isChecked() && !RadioDetaillee->isChecked()) {
    Informer("Veuillez sélectionner un type d'édition !");
    return nullptr;
  }
  if (!RadioTransferes->isChecked() && !RadioEnCours->isChecked()) {
    Informer("Veuillez sélectionner l'état des relevés à éditer !");
    return nullptr;
  }
  const std::string dosDeb = Trim(EditDossDeb->text().toStdString()), dosFin = Trim(EditDossFin->text().toStdString());
  // Codes compare as text, character by character: "9" to "10" is refused because "9" sorts after
  // "1". Equal codes pass and select a single dossier.
  if (CheckBoxDossiers->isChecked() && dosDeb > dosFin) {
    Informer("Le code dossier de début est suppérieur au code dossier de fin !");
    return nullptr;
  }
  TDateTime deb = 0, fin = 0;
  if (CheckBoxPeriode->isChecked()) {
    if (!VerifDate(MaskEditDeb->text().toStdString()) || !TryStrToDate(MaskEditDeb->text().toStdString(), deb)) {
      Informer("La date de début est incorrecte !");
      return nullptr;
    }
    if (!VerifDate(MaskEditFin->text().toStdString()) || !TryStrToDate(MaskEditFin->text().toStdString(), fin)) {
      Informer("La date de fin est incorrecte !");
      return nullptr;
    }
    // The parsed values serve for this comparison, since as text 31/01 would sort after 01/02. The
    // edition itself receives the typed text. Equal dates are accepted.
    if (deb > fin) {
      Informer("La date de début est supérieure à la date de fin !");
      return nullptr;
    }
  }
  TEditionListeReleves* e = nullptr;
  if (RadioDetaillee->isChecked()) {
    // The detailed edition is kept between calls, so CodeRel is set again before each load rather
    // than left at an earlier value.
    EditionDetaillee().CodeRel = -1;
    e = &EditionDetaillee();
  } else {
    e = &EditionSimple();
  }
  e->EnCours = RadioEnCours->isChecked();
  // An unticked criterion is passed as empty strings, whatever its greyed fields still contain.
  e->DossDeb = CheckBoxDossiers->isChecked() ? dosDeb : std::string();
  e->DossFin = CheckBoxDossiers->isChecked() ? dosFin : std::string();
  e->DateDeb = CheckBoxPeriode->isChecked() ? MaskEditDeb->text().toStdString() : std::string();
  e->DateFin = CheckBoxPeriode->isChecked() ? MaskEditFin->text().toStdString() : std::string();
  if (!e->ChargementEdition()) {
    Informer("Aucun relevé à éditer !");
    return nullptr;
  }
  return e;
}

void TFormKELBanqueSelectEditionListeReleve::Apercu() {
  if (TEditionListeReleves* e = PreparerEdition()) e->PrevisualiserModal();
}

}  // namespace kel
