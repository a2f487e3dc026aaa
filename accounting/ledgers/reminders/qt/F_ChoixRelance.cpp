// "Relances" (see F_ChoixRelance.h).
#include "accounting/ledgers/reminders/qt/F_ChoixRelance.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/qt/AttenteRelance.h"
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "accounting/ledgers/reminders/qt/PlateformeRelance.h"
#include "data/KELBdd.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/Selection.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/ControleTiers.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Gathers the criteria of a reminder run, starts the selection and leads on to its results. Each
// showing of the window goes through Preparer, which resets the fields and hides the groups the
// dossier does not use. On Ok, Valider checks the input, has Parametres turn the widgets into a
// TParametresRelance and runs FSelection behind the wait window. Accounts in error are then shown
// and may be checked again one by one, before the recap opens on the same FSelection. The handlers
// between these steps keep linked widgets consistent.
constexpr const char* LettresModes = "PLNCETBRV";
// Index i ties together the letter, the label and CheckBoxReglement[i], so the two tables must
// keep the same order: index 3 is 'C' and "Chèque", index 8 is 'V' and "Virement".
constexpr std::array<const char*, 9> LibellesModes = {"Prélèvement", "LCR magnétique", "Acompte", "Chèque", "Espèce",
                                              "Traite",      "Carte bancaire", "Aucun",   "Virement"};
// Upper bound meant to sort after customer codes such as C0001, so that "C" to this value spans
// the customers.
const QString FinClients = "Czzzzzzzzzzzz";

QString QC(const std::string& Texte) { return QString::fromStdString(Texte); }
// Spaces at both ends are dropped, so a field holding nothing but spaces counts as empty in the
// checks.
std::string Lu(const QLineEdit* Edit) { return Trim(Edit->text().toStdString()); }
void Avertir(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }

}  // namespace

// Creates the widgets and their connections; the starting values come from Preparer, at each
// showing.
TFormChoixRelance::TFormChoixRelance(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormChoixRelance");
  setWindowTitle("Relances");
  // The clock can be replaced: the end date proposed, the selection and the recap all take it from
  // here.
  Maintenant = [] { return Now(); };

  auto* comptes = new QGroupBox("Compte");
  auto* gc = new QGridLayout(comptes);
  auto* typeSel = new QGroupBox("Type de sélection  ");
  auto* ht = new QHBoxLayout(typeSel);
  RadioButtonBorneC = new QRadioButton("Borne");
  RadioButtonListeC = new QRadioButton("Liste");
  ht->addWidget(RadioButtonBorneC);
  ht->addWidget(RadioButtonListeC);
  gc->addWidget(typeSel, 0, 0, 1, 3);
  LabelCompteDebut = new QLabel("Début");
  EditCompteDebut = new QLineEdit;
  EditCompteFin = new QLineEdit;
  BitBtnChoixCompteDebut = new QPushButton("...");
  BitBtnChoixCompteFin = new QPushButton("...");
  MemoListe = new QPlainTextEdit;
  MemoListe->setReadOnly(true);
  gc->addWidget(LabelCompteDebut, 1, 0), gc->addWidget(EditCompteDebut, 1, 1), gc->addWidget(BitBtnChoixCompteDebut, 1, 2);
  gc->addWidget(new QLabel("Fin"), 2, 0), gc->addWidget(EditCompteFin, 2, 1), gc->addWidget(BitBtnChoixCompteFin, 2, 2);
  gc->addWidget(MemoListe, 3, 0, 1, 3);
  for (QLineEdit* e : {EditCompteDebut, EditCompteFin}) e->installEventFilter(this);
  connect(RadioButtonBorneC, &QRadioButton::toggled, this, &TFormChoixRelance::RadioButtonBorneCClick);

  auto* periode = new QGroupBox("Période");
  auto* gp = new QGridLayout(periode);
  MaskEditDateDebut = new QLineEdit;
  MaskEditDateFin = new QLineEdit;
  // The mask lets an unfinished date stay in the field; Parametres reads one that cannot be
  // converted as 0.
  for (QLineEdit* e : {MaskEditDateDebut, MaskEditDateFin}) e->setInputMask("99/99/9999;_");
  EditMonnaieDelai = new QLineEdit;
  gp->addWidget(new QLabel("Début"), 0, 0), gp->addWidget(MaskEditDateDebut, 0, 1);
  gp->addWidget(new QLabel("Fin"), 1, 0), gp->addWidget(MaskEditDateFin, 1, 1);
  gp->addWidget(new QLabel("Délai avant relance (jours)"), 2, 0), gp->addWidget(EditMonnaieDelai, 2, 1);

  auto* niveau = new QGroupBox("Niveau de relance");
  auto* gn = new QGridLayout(niveau);
  CheckBoxNivRel = new QCheckBox("Niveau d'implémentation");
  ComboBoxNivRel = new QComboBox;
  ComboBoxSelNivRel = new QComboBox;
  ComboBoxSelNivRel->addItem("Tous");
  for (int n = 1; n <= 9; ++n) ComboBoxSelNivRel->addItem(QString::number(n));
  gn->addWidget(CheckBoxNivRel, 0, 0), gn->addWidget(ComboBoxNivRel, 0, 1);
  gn->addWidget(new QLabel("Sélection du niveau à relancer"), 1, 0), gn->addWidget(ComboBoxSelNivRel, 1, 1);
  connect(CheckBoxNivRel, &QCheckBox::clicked, this, &TFormChoixRelance::CheckBoxNivRelClick);

  EditMonnaieMtMini = new QLineEdit;
  auto* lettrage = new QGroupBox("Lettrage partiel");
  auto* hl = new QHBoxLayout(lettrage);
  RadioButtonLettrageAvec = new QRadioButton("Avec");
  RadioButtonLettrageSans = new QRadioButton("Sans");
  hl->addWidget(RadioButtonLettrageAvec), hl->addWidget(RadioButtonLettrageSans);
  FGroupeLettrage = lettrage;
  ComboBoxTypeRelance = new QComboBox;
  ComboBoxTypeRelance->addItems({"Tous", "Mail", "Courrier", "Autres"});

  auto* modes = new QGroupBox("Mode de réglement");
  auto* gm = new QGridLayout(modes);
  CheckBoxTout = new QCheckBox("Tous");
  gm->addWidget(CheckBoxTout, 0, 0);
  for (int i = 0; i < 9; ++i) {
    CheckBoxReglement[i] = new QCheckBox(LibellesModes[i]);
    // Three boxes to a row below "Tous": i = 4 goes to row 1 + 4 / 3 = 2, column 4 % 3 = 1.
    gm->addWidget(CheckBoxReglement[i], 1 + i / 3, i % 3);
    // clicked does not fire on setChecked, so "Tous" can set the boxes without each of them
    // calling back to recompute "Tous".
    connect(CheckBoxReglement[i], &QCheckBox::clicked, this, &TFormChoixRelance::CheckBoxReglementClick);
  }
  connect(CheckBoxTout, &QCheckBox::clicked, this, &TFormChoixRelance::CheckBoxToutClick);
  modes->setToolTip(
      "Pour visualiser l'ensemble des échéances sur la période, indiquez \"Tous\" comme mode de règlement sur la fiche de sélection.");
  lettrage->setToolTip("Sélectionner le lettrage partiel permet d'afficher toutes les lignes dont le lettrage est partiel.");

  auto* regroup = new QGroupBox("Regroupements");
  auto* gr = new QGridLayout(regroup);
  EditRegDeb = new QLineEdit;
  EditRegFin = new QLineEdit;
  for (QLineEdit* e : {EditRegDeb, EditRegFin}) {
    e->setMaxLength(20);
    // setText does not send textEdited, so putting the text in capitals does not call this handler
    // again.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
    // The result is not used here: leaving the field with an unknown code just warns, and Valider
    // is what refuses it.
    connect(e, &QLineEdit::editingFinished, this, [this, e] { ControlerRegroupement(e); });
  }
  XPBitBtnChoixRegDeb = new QPushButton("...");
  XPBitBtnChoixRegFin = new QPushButton("...");
  gr->addWidget(new QLabel("Début"), 0, 0), gr->addWidget(EditRegDeb, 0, 1), gr->addWidget(XPBitBtnChoixRegDeb, 0, 2);
  gr->addWidget(new QLabel("Fin"), 1, 0), gr->addWidget(EditRegFin, 1, 1), gr->addWidget(XPBitBtnChoixRegFin, 1, 2);
  connect(XPBitBtnChoixRegDeb, &QPushButton::clicked, this, [this] { ChoisirRegroupement(EditRegDeb); });
  connect(XPBitBtnChoixRegFin, &QPushButton::clicked, this, [this] { ChoisirRegroupement(EditRegFin); });
  connect(BitBtnChoixCompteDebut, &QPushButton::clicked, this, [this] { ChoisirCompte(EditCompteDebut); });
  connect(BitBtnChoixCompteFin, &QPushButton::clicked, this, [this] { ChoisirCompte(EditCompteFin); });

  auto* devise = new QGroupBox;
  auto* hd = new QHBoxLayout(devise);
  CheckBoxChoixDevise = new QCheckBox("Devise des écritures");
  ComboBoxDevises = new QComboBox;
  hd->addWidget(CheckBoxChoixDevise), hd->addWidget(ComboBoxDevises);
  FGroupeDevise = devise;
  // The forced level, the level, the type and the currency are chosen from their lists: typing picks nothing.
  for (QComboBox* c : {ComboBoxNivRel, ComboBoxSelNivRel, ComboBoxTypeRelance, ComboBoxDevises}) c->installEventFilter(this);
  connect(CheckBoxChoixDevise, &QCheckBox::clicked, this, [this] {
    const bool coche = CheckBoxChoixDevise->isChecked();
    ComboBoxDevises->setEnabled(coche);
    // Ticking the box proposes the second entry, the euro; unticking it goes back to the first,
    // all currencies.
    ComboBoxDevises->setCurrentIndex(coche && ComboBoxDevises->count() > 1 ? 1 : 0);
  });
  CheckBoxSituation = new QCheckBox(" Ne pas traiter les écritures de situation/inventaire ");
  CheckBoxDocGed = new QCheckBox("Avec documents GED liés aux écritures");
  connect(CheckBoxDocGed, &QCheckBox::clicked, this, [this](bool Coche) {
    // The tick is taken back when no file is set up in the reminder texts; setChecked does not
    // send clicked, so this does not loop.
    if (Coche && TRelances().EditerRelancesVRE() == rvreNon) {
      CheckBoxDocGed->setChecked(false);
      Avertir("Cette option ne peut être activée que si vous avez paramétré un fichier dans les textes de relances !");
    }
  });

  // The source of the collaborators is a replaceable function, called anew by Preparer at each
  // showing.
  CreerCollaborateurs = [] { return CreerCollaborateursRelancePlateforme(); };
  auto* collaborateur = new QGroupBox("Clients du collaborateur interne");
  GroupBoxCollaborateur = collaborateur;
  ComboBoxTypeColl = new QComboBox, ComboBoxNomColl = new QComboBox, ComboBoxCabRatt = new QComboBox;
  {
    auto* g = new QVBoxLayout(collaborateur);
    for (QComboBox* c : {ComboBoxTypeColl, ComboBoxNomColl, ComboBoxCabRatt}) g->addWidget(c);
  }
  // currentIndexChanged also fires when code fills or empties the list, hence the signal blockers
  // around those changes.
  connect(ComboBoxTypeColl, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTypeCollChange(); });
  connect(ComboBoxNomColl, &QComboBox::currentIndexChanged, this, [this] { ComboBoxNomCollChange(); });
  BitBtnOk = new QPushButton("&Ok");
  BitBtnFermer = new QPushButton("&Fermer");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    if (!Valider()) return;
    // Valider has returned true, so there is something to remind; the accounts in error are shown
    // first, and closing their window without accepting gives up the run before the recap.
    if (!FSelection.Erreurs.empty()) {
      TFormErreurRelance erreurs(this);
      erreurs.Remplir(FSelection.Erreurs, true, FSelection.Parametres.Reference, &FSelection, FSelection.FiltreErreurs,
                      FSelection.Parametres.DateDeb, FSelection.Parametres.DateFin);
      erreurs.Reverifier = [this](const std::string& Compte) {
        // These two fields narrow VerificationComptes to one account and keep the other results.
        // They must be cleared afterwards, as FSelection stays in use.
        FSelection.RetourErreur = true;
        FSelection.CompteRetour = Compte;
        AttendreRelance("Patientez", "Vérification du compte : " + Compte, [this](TAttente&) { FSelection.VerificationComptes(); });
        FSelection.RetourErreur = false;
        FSelection.CompteRetour.clear();
        // The account is back in the run once its rows made it into the recap.
        return std::any_of(FSelection.Recap.begin(), FSelection.Recap.end(),
                           [&Compte](const TLigneRecapRelance& r) { return r.Compte == Compte; });
      };
      if (erreurs.exec() != QDialog::Accepted) return;
    }
    // A new selection: the annotations typed for the last one no longer apply.
    TFormRecapRelance& recap = Recap();
    recap.Lettres().ListeAnnotations.clear();
    // The recap window is reused from one run to the next, so its options are set again before
    // Remplir and exec.
    recap.DocumentGED = CheckBoxDocGed->isChecked();
    recap.Maintenant = Maintenant;
    recap.Remplir(FSelection);
    recap.exec();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

  auto* divers = new QGridLayout;
  divers->addWidget(new QLabel("Montant minimal"), 0, 0), divers->addWidget(EditMonnaieMtMini, 0, 1);
  divers->addWidget(new QLabel("Type de relance"), 1, 0), divers->addWidget(ComboBoxTypeRelance, 1, 1);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(comptes), gauche->addWidget(periode), gauche->addWidget(niveau);
  auto* droite = new QVBoxLayout;
  droite->addLayout(divers), droite->addWidget(devise), droite->addWidget(lettrage), droite->addWidget(modes), droite->addWidget(regroup);
  droite->addWidget(CheckBoxSituation), droite->addWidget(CheckBoxDocGed), droite->addWidget(collaborateur);
  auto* colonnes = new QHBoxLayout;
  colonnes->addLayout(gauche), colonnes->addLayout(droite);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnOk), boutons->addWidget(BitBtnFermer);
  auto* page = new QVBoxLayout(this);
  page->addLayout(colonnes), page->addLayout(boutons);
  // The window takes the size of its contents, and so shrinks when Preparer hides a group.
  page->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here, where TFormRecapRelance is a complete type, as its deletion through FRecap
// requires.
TFormChoixRelance::~TFormChoixRelance() = default;

// Created at the first use, then kept with its state. FRecap is destroyed before the QDialog base,
// and the recap leaves its parent's children at that moment, so it is not deleted twice.
TFormRecapRelance& TFormChoixRelance::Recap() {
  if (!FRecap) FRecap = std::make_unique<TFormRecapRelance>(this);
  return *FRecap;
}

void TFormChoixRelance::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored; preparing again at that point would wipe what the user typed.
  if (!Event->spontaneous()) Preparer();
}

// Puts the fields back to their defaults. The order matters for the linked ones: clicked does not
// fire on setChecked, so the handler is called by hand after the box is set.
void TFormChoixRelance::Preparer() {
  // Third parties that share a SIRET, a VAT number or a name would get each other's letters: the user sees them
  // before choosing.
  ControlerTiersUniques();
  RadioButtonBorneC->setChecked(true);
  // Called directly because toggled stays silent when the button was already checked.
  RadioButtonBorneCClick();
  MemoListe->clear();
  RadioButtonLettrageSans->setChecked(true);
  // Offered only where the dossier allows partial lettering.
  FGroupeLettrage->setVisible(LettragePartielAutorise());
  EditCompteDebut->setText(AfficherClient ? "C" : "F");
  EditCompteFin->setText(AfficherClient ? FinClients : "Fzzzzzzzzzzzz");
  const std::string compte = UpperCase(Trim(CompteAffiche));
  // When the window is opened on a customer account, both bounds take it: " c0012 " gives the
  // range C0012 to C0012. An account starting with another letter leaves the full range in place.
  if (!compte.empty() && compte[0] == 'C') EditCompteDebut->setText(QC(compte)), EditCompteFin->setText(QC(compte));
  MaskEditDateDebut->setText(QC(KELFormater::Date(DebutExercice(), ktcDate2)));
  MaskEditDateFin->setText(QC(KELFormater::Date(Maintenant(), ktcDate2)));
  EditMonnaieDelai->setText("0");
  EditMonnaieMtMini->setText("0,00");
  ComboBoxSelNivRel->setCurrentIndex(0);
  CheckBoxNivRel->setChecked(false);
  CheckBoxNivRelClick();
  ComboBoxTypeRelance->setCurrentIndex(0);
  CheckBoxTout->setChecked(true);
  CheckBoxToutClick();
  EditRegDeb->clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(REG_CODE) AS DERNIER FROM REGROUPEMENT");
  TField* dernier = q->Eof() ? nullptr : q->FindField("DERNIER");
  // MAX over an empty table returns a row holding null, which leaves the upper bound blank.
  EditRegFin->setText(dernier == nullptr || dernier->IsNull() ? QString() : QC(Trim(dernier->AsString())));
  CheckBoxDocGed->setChecked(false);
  CheckBoxDocGed->setEnabled(TRelances().EditerRelancesVRE() != rvreNon);
  {
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_REL_DOSSIER FROM PARAMETRE_COMPTA");
    TField* f = p->Eof() ? nullptr : p->FindField("PAR_REL_DOSSIER");
    // A missing row, a null and a false all mean the third parties. The choice serves both the
    // account picker and the selection.
    FReference = f != nullptr && !f->IsNull() && f->AsBoolean() ? rrDossier : rrTiers;
  }
  {
    // Signals are held while the list is emptied, because FCollaborateurs still points to the
    // source of the previous showing.
    const QSignalBlocker b(ComboBoxTypeColl);
    ComboBoxTypeColl->clear();
  }
  FCollaborateurs = CreerCollaborateurs ? CreerCollaborateurs() : nullptr;
  // A source that is not available is dropped, so a null pointer is the one sign of "no
  // collaborator filter" that the other methods test.
  if (FCollaborateurs && !FCollaborateurs->Disponible()) FCollaborateurs.reset();
  GroupBoxCollaborateur->setVisible(FCollaborateurs != nullptr);
  std::vector<std::string> niveaux;
  if (FCollaborateurs && FCollaborateurs->Niveaux(niveaux)) {
    const QSignalBlocker b(ComboBoxTypeColl);
    for (const std::string& n : niveaux) ComboBoxTypeColl->addItem(QC(n));
    ComboBoxTypeColl->setCurrentIndex(ComboBoxTypeColl->count() > 0 ? 0 : -1);
  }
  // Refreshes the two dependent lists once, after the levels are in place; with no source it
  // empties and hides them.
  ComboBoxTypeCollChange();
  ComboBoxDevises->clear();
  CheckBoxChoixDevise->setChecked(false);
  ComboBoxDevises->setEnabled(false);
  FGroupeDevise->setVisible(MultiDevise());
  if (MultiDevise()) {
    // These two entries must stay first and in this order, as the tick handler selects them by
    // index.
    ComboBoxDevises->addItems({"Toutes (converties en euros)", "Euros - (E)"});
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_CODE, PARITES_LIB FROM PARITES ORDER BY PARITES_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName("PARITES_CODE").AsString());
      // The code stands in brackets at the end, and Parametres hands this whole text to
      // TrouverCodeDevise. A label "Dollar" with the code "USD" gives "Dollar - (USD)".
      if (!code.empty()) ComboBoxDevises->addItem(QC(Format("%s - (%s)", Trim(q->FieldByName("PARITES_LIB").AsString()), code)));
    }
    ComboBoxDevises->setCurrentIndex(0);
  }
}

bool TFormChoixRelance::eventFilter(QObject* Objet, QEvent* Event) {
  if (qobject_cast<QComboBox*>(Objet) != nullptr) {
    if (Event->type() != QEvent::KeyPress) return QDialog::eventFilter(Objet, Event);
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    // True swallows the key: printable characters are refused, while arrows, Tab and Enter still
    // reach the list.
    return !t.isEmpty() && t[0].isPrint();
  }
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  if (edit == nullptr || Event->type() != QEvent::KeyPress) return QDialog::eventFilter(Objet, Event);
  const QString t = static_cast<QKeyEvent*>(Event)->text();
  // Backspace, arrows and control shortcuts are left to the field's normal handling.
  if (t.size() != 1 || !t[0].isPrint()) return false;
  const QString c = t.toUpper();
  // A customer account always starts with "C": a first key other than "C" gets it put before.
  // Only the selection is replaced: what stands after it stays.
  if (edit->hasSelectedText() ? edit->selectionStart() == 0 : edit->cursorPosition() == 0) {
    if (edit->hasSelectedText()) edit->del();
    edit->setCursorPosition(0);
    // In an empty field, "5" gives "C5". With the cursor at the start of "C12", "9" goes in after
    // the C and gives "C912", while "c" just moves the cursor behind the existing C.
    if (!edit->text().startsWith('C'))
      edit->insert("C");
    else
      edit->setCursorPosition(1);
    if (c != "C") edit->insert(c);
  } else {
    edit->insert(c);
  }
  // The character is already inserted, so the event stops here; otherwise it would be typed a
  // second time.
  return true;
}

void TFormChoixRelance::RadioButtonBorneCClick() {
  const bool borne = RadioButtonBorneC->isChecked();
  // Going to the list resets the hidden bounds, so a return to the range starts again from all the
  // customers.
  if (!borne) EditCompteDebut->setText("C"), EditCompteFin->setText(FinClients);
  // The end field's "..." button is not in this set: it stays on screen in list mode, where it
  // opens the multiple choice.
  for (QWidget* w : std::initializer_list<QWidget*>{EditCompteDebut, EditCompteFin, LabelCompteDebut, BitBtnChoixCompteDebut})
    w->setVisible(borne);
  MemoListe->setVisible(!borne);
}

// Rebuilds the forced-level list to match the box: 1 to 9 when ticked, otherwise "Automatique"
// alone and greyed. Its text goes as it is into NiveauForce.
void TFormChoixRelance::CheckBoxNivRelClick() {
  ComboBoxNivRel->clear();
  if (CheckBoxNivRel->isChecked()) {
    for (int n = 1; n <= 9; ++n) ComboBoxNivRel->addItem(QString::number(n));
  } else {
    ComboBoxNivRel->addItem("Automatique");
  }
  ComboBoxNivRel->setCurrentIndex(0);
  ComboBoxNivRel->setEnabled(CheckBoxNivRel->isChecked());
}

void TFormChoixRelance::CheckBoxToutClick() {
  for (QCheckBox* c : CheckBoxReglement) c->setChecked(CheckBoxTout->isChecked());
}

void TFormChoixRelance::CheckBoxReglementClick() {
  bool tous = true;
  for (QCheckBox* c : CheckBoxReglement) tous = tous && c->isChecked();
  // "Tous" is ticked exactly when all the modes are, so unticking one mode clears it and ticking
  // the last one brings it back.
  CheckBoxTout->setChecked(tous);
}

bool TFormChoixRelance::ControlerRegroupement(QLineEdit* Edit) {
  const std::string code = Lu(Edit);
  // An empty code is accepted and stands for no bound on that side.
  if (code.empty() || KELBdd::ExisteValeur("DB_D_COMPTA", "REGROUPEMENT", "REG_CODE", code)) return true;
  Avertir("Le code regroupement saisi n'existe pas !");
  return false;
}

void TFormChoixRelance::ChoisirCompte(QLineEdit* Edit) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // From "C" included to "D" excluded, which takes the codes starting with C.
  const std::string clients = "CPT_CODE >= " + v.Texte("C") + " AND CPT_CODE < " + v.Texte("D");
  TKELQuery requete;
  if (FReference == rrDossier) {
    requete.SetDatabaseName("DB_C_COMMUN");
    requete.SetSQL("SELECT DISTINCT CPT_CODE, DOS_RS FROM DOSSIER WHERE CAB_CODE = " + v.Texte(CodeCabinetEnCours()) + " AND " + clients +
                   " ORDER BY CPT_CODE");
  } else {
    requete.SetDatabaseName("DB_D_COMPTA");
    requete.SetSQL("SELECT DISTINCT CPT_CODE, TIER_RS FROM TIERS WHERE " + clients + " ORDER BY CPT_CODE");
  }
  requete.Open();
  // Both queries return the name as their second column, so one label serves either source.
  requete.Fields()[1]->SetDisplayLabel("Nom");
  if (RadioButtonListeC->isChecked()) {
    // "Liste": the customers ticked, the list's own ticked first, each between double quotes.
    TDataSource source;
    source.SetDataSet(&requete);
    TSelectionMultiEnreg selection;
    selection.DataSource = &source;
    selection.TitreRecherche = "Compte";
    // Parametres reads the codes back from the memo, so the choice opens with the current list
    // ticked; cancelling leaves the memo untouched.
    selection.ListeCoche = Parametres().Comptes;
    if (!selection.Executer()) return;
    QStringList liste;
    // Quotes inside a code are doubled, the form that Parametres undoes: C1 and C2 are shown as
    // "C1","C2".
    for (const std::string& code : selection.ListeCoche) liste << "\"" + QC(code).replace("\"", "\"\"") + "\"";
    MemoListe->setPlainText(liste.join(","));
    return;
  }
  ChoisirCodeDansEdit(requete, *Edit, "Sélection", "Compte", ecUpperCase, 13);
}

namespace {
// "A01-Durand-Paul" is the collaborator "A01", "CAB2-Second" the firm "CAB2".
std::string CodeAvantTiret(const QString& Texte) { return Trim(Texte.section('-', 0, 0).toStdString()); }
}  // namespace

void TFormChoixRelance::ComboBoxTypeCollChange() {
  // The first entry, index 0, means no filter, and -1 an empty list; a collaborator level starts
  // at 1.
  const int niveau = ComboBoxTypeColl->currentIndex();
  {
    const QSignalBlocker b(ComboBoxNomColl);
    ComboBoxNomColl->clear();
    if (FCollaborateurs && niveau > 0)
      for (const std::string& n : FCollaborateurs->Collaborateurs(niveau)) ComboBoxNomColl->addItem(QC(n));
    ComboBoxNomColl->setCurrentIndex(ComboBoxNomColl->count() > 0 ? 0 : -1);
  }
  ComboBoxNomColl->setVisible(niveau > 0);
  ComboBoxCabRatt->setVisible(niveau > 0);
  // Called by hand because the blocker above held back the signal; the attached firms are thus
  // read once, for the final choice.
  ComboBoxNomCollChange();
}

void TFormChoixRelance::ComboBoxNomCollChange() {
  ComboBoxCabRatt->clear();
  if (FCollaborateurs && ComboBoxTypeColl->currentIndex() > 0 && ComboBoxNomColl->currentIndex() >= 0)
    for (const std::string& c : FCollaborateurs->CabinetsRattaches(CodeAvantTiret(ComboBoxNomColl->currentText())))
      ComboBoxCabRatt->addItem(QC(c));
  ComboBoxCabRatt->setCurrentIndex(ComboBoxCabRatt->count() > 0 ? 0 : -1);
}

void TFormChoixRelance::ChoisirRegroupement(QLineEdit* Edit) {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE");
  requete.Open();
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  ChoisirCodeDansEdit(requete, *Edit, "Sélection", "Code", ecUpperCase, 20);
}

// Turns the widgets into the selection's parameters without checking them; the checks belong to
// Valider. It is also used to read the current account list for the picker.
TParametresRelance TFormChoixRelance::Parametres() const {
  TParametresRelance p;
  TDateTime d = 0;
  // A date that cannot be read becomes 0 and raises no error.
  p.DateDeb = TryStrToDate(MaskEditDateDebut->text().toStdString(), d) ? d : 0;
  p.DateFin = TryStrToDate(MaskEditDateFin->text().toStdString(), d) ? d : 0;
  p.Delai = Lu(EditMonnaieDelai);
  p.Niveau = ComboBoxSelNivRel->currentText().toStdString();
  p.TypeRelance = ComboBoxTypeRelance->currentText().toStdString();
  // With "Tous" ticked, Modes stays empty, which stands for all. With just "Chèque" and "Virement"
  // ticked, it is "CV".
  if (!CheckBoxTout->isChecked())
    for (int i = 0; i < 9; ++i)
      if (CheckBoxReglement[i]->isChecked()) p.Modes += LettresModes[i];
  if (RadioButtonListeC->isChecked()) {
    p.ChoixComptes = ccListe;
    for (const QString& c : MemoListe->toPlainText().split(',', Qt::SkipEmptyParts)) {
      QString code = c.trimmed();
      // Takes off the outer quotes and turns doubled ones back into single ones; a code without
      // quotes is kept as it is.
      if (code.startsWith('"') && code.endsWith('"') && code.size() >= 2) code = code.mid(1, code.size() - 2).replace("\"\"", "\"");
      p.Comptes.push_back(code.toStdString());
    }
  } else {
    p.ChoixComptes = ccBorne;
    p.CompteDeb = Lu(EditCompteDebut), p.CompteFin = Lu(EditCompteFin);
  }
  // isVisibleTo tells whether Preparer hid the group, whether or not the window itself is on
  // screen.
  p.LettragePartielVisible = RadioButtonLettrageAvec->parentWidget()->isVisibleTo(this);
  p.LettragePartielAvec = RadioButtonLettrageAvec->isChecked();
  p.RegroupDeb = Lu(EditRegDeb), p.RegroupFin = Lu(EditRegFin);
  p.SansSituation = CheckBoxSituation->isChecked();
  p.NiveauImplementation = CheckBoxNivRel->isChecked();
  p.NiveauForce = ComboBoxNivRel->currentText().toStdString();
  p.MontantMini = Lu(EditMonnaieMtMini).empty() ? "0" : Lu(EditMonnaieMtMini);
  p.Reference = FReference;
  // A hidden currency group counts as unticked; the code and the label then stay empty and no
  // currency filter applies.
  p.DeviseEcritures = CheckBoxChoixDevise->isChecked() && FGroupeDevise->isVisibleTo(this);
  if (p.DeviseEcritures) {
    p.LibelleDevise = ComboBoxDevises->currentText().toStdString();
    p.CodeDevise = TRelances::TrouverCodeDevise(p.LibelleDevise);
  }
  return p;
}

// Checks the input, then runs the selection into FSelection. False leaves the window open with its
// fields as typed, and the message has been shown by then.
bool TFormChoixRelance::Valider() {
  if (!ControlerRegroupement(EditRegDeb) || !ControlerRegroupement(EditRegFin)) return false;
  // The two codes are compared as texts, and only when both are filled in: a range open on one
  // side passes.
  if (!Lu(EditRegDeb).empty() && !Lu(EditRegFin).empty() && Lu(EditRegDeb) > Lu(EditRegFin)) {
    Avertir("Le regroupement de début ne peut être supérieur au regroupement de fin !");
    return false;
  }
  bool unMode = false;
  for (QCheckBox* c : CheckBoxReglement) unMode = unMode || c->isChecked();
  if (!unMode) {
    Avertir("Vous devez selectionner au moins un mode de règlement.");
    return false;
  }
  // Starts from a new object, so that no result, error or single-account setting of an earlier run
  // remains.
  FSelection = TSelectionRelance();
  FSelection.Maintenant = Maintenant;
  FSelection.Parametres = Parametres();
  // Only the customers of the chosen collaborator's dossiers, in the chosen attached firm or in all.
  const int niveau = ComboBoxTypeColl->currentIndex();
  if (FCollaborateurs && niveau > 0) {
    TParametresRelance& p = FSelection.Parametres;
    // The filter is on as soon as a level is chosen, even when the list of accounts comes back
    // empty.
    p.FiltreCollaborateur = true;
    // The first attached firm, index 0, is passed as an empty string and stands for all of them.
    p.ComptesCollaborateur = FCollaborateurs->Comptes(niveau, CodeAvantTiret(ComboBoxNomColl->currentText()),
                                                      ComboBoxCabRatt->currentIndex() > 0 ? CodeAvantTiret(ComboBoxCabRatt->currentText())
                                                                                          : std::string());
  }
  const bool fait = AttendreRelance("Patientez...", "Traitement en cours...", [this](TAttente& A) {
    // Lets the selection change the wait window's texts while it works. The lambda holds a
    // reference to a window that exists only during AttendreRelance.
    FSelection.Attente = [&A](const std::string& Titre, const std::string& Texte) {
      A.SetTitre(Titre);
      A.SetTexte(Texte);
    };
    FSelection.VerificationComptes();
  });
  // Must be cleared because that window is gone: the later check of a single account runs
  // VerificationComptes again and would call into it.
  FSelection.Attente = nullptr;
  if (!fait) return false;
  // A run that finds nothing to remind is told to the user and counts as a refusal, so no recap
  // opens.
  if (FSelection.Recap.empty()) {
    Avertir("Il n'existe aucun enregistrement\ncorrespondant à ces critères !");
    return false;
  }
  return true;
}

}  // namespace kel
