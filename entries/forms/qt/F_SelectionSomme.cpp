/*
 * Gathers the criteria of an entry search in one form, checks them and hands them to a results
 * window the form owns. AfficherFeuille refills the fields, runs the form modally and resets part
 * of its state afterwards; in between, the OK button runs Valider, which opens the results and
 * turns their outcome into the form's own. In selection mode the chosen account and line stay in
 * CodeCompteRech and LeCodeRech, which the closing reset leaves alone. ChoisirSommeSaisie wraps
 * the sequence for an entry form. ModeSelect has to be set before each showing, because the reset
 * clears it.
 */
#include "entries/forms/qt/F_SelectionSomme.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <tuple>

#include "data/U_KELTable.h"
#include "ui/qt/TFormHintFenetre.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/RechercheSomme.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
const char* const MasqueDateSomme = "99/99/9999;_";
// With the input mask set, an untouched field still returns its separators ("//"), so a plain
// empty test would fail; the field counts as empty when it holds no digit.
bool DateVideSomme(const QLineEdit* e) { return Trim(e->text().toStdString()).find_first_of("0123456789") == std::string::npos; }
}  // namespace

TFormSelectionSomme::TFormSelectionSomme(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSelectionSomme");
  setWindowTitle("Recherche écriture");
  auto* principal = new QVBoxLayout(this);
  // Each call appends one titled box to the main column, so the order of the calls is the order of
  // the boxes on screen.
  auto groupe = [&](const char* Titre) {
    auto* g = new QGroupBox(Titre, this);
    principal->addWidget(g);
    return new QFormLayout(g);
  };
  QFormLayout* somme = groupe("Recherche somme");
  EditSomme = new TEditMonnaie(this);
  EditTolerance = new TEditMonnaie(this);
  for (TEditMonnaie* e : {EditSomme, EditTolerance}) {
    e->setMaxLength(12);
    e->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  }
  somme->addRow("Somme", EditSomme);
  somme->addRow("Tolérance", EditTolerance);
  ContexteSomme = new TContexte(this);
  ContexteSomme->setToolTip("Mettre la somme et la tolérance à zéro pour ne pas rechercher un montant en particulier");
  somme->addRow("", ContexteSomme);
  GroupBoxDevise = new QGroupBox("Devise", this);
  auto* devise = new QHBoxLayout(GroupBoxDevise);
  RadioButtonEuro = new QRadioButton("Euro", GroupBoxDevise);
  RadioButtonOrigine = new QRadioButton("Origine (somme saisie)", GroupBoxDevise);
  RadioButtonEuro->setChecked(true);
  devise->addWidget(RadioButtonEuro);
  devise->addWidget(RadioButtonOrigine);
  somme->addRow(GroupBoxDevise);
  EditLibelle = new QLineEdit(this);
  EditLibelle->setMaxLength(50);
  groupe("Recherche libellé")->addRow(EditLibelle);
  QFormLayout* dates = groupe("Recherche date");
  EditDateDeb = new QLineEdit(this);
  EditDateFin = new QLineEdit(this);
  for (QLineEdit* e : {EditDateDeb, EditDateFin}) e->setInputMask(MasqueDateSomme);
  dates->addRow("Début", EditDateDeb);
  dates->addRow("Fin", EditDateFin);
  QFormLayout* pieces = groupe("Recherche pièce/facture");
  EditPieceDeb = new QLineEdit(this);
  EditPieceFin = new QLineEdit(this);
  for (QLineEdit* e : {EditPieceDeb, EditPieceFin}) e->setMaxLength(16);
  pieces->addRow("Début", EditPieceDeb);
  pieces->addRow("Fin", EditPieceFin);
  auto* numero = new QHBoxLayout();
  RadioButtonPiece = new QRadioButton("Pièce", this);
  RadioButtonFacture = new QRadioButton("Facture", this);
  numero->addWidget(RadioButtonPiece);
  numero->addWidget(RadioButtonFacture);
  // Adding the row moves both buttons into this group box. Qt makes radio buttons exclusive among
  // children of one parent, so Pièce/Facture do not disturb Borne/Liste, which end up in another
  // box.
  pieces->addRow("Numéro de :", numero);
  QFormLayout* comptes = groupe("Recherche compte");
  auto* type = new QHBoxLayout();
  RadioButtonBorne = new QRadioButton("Borne", this);
  RadioButtonListe = new QRadioButton("Liste", this);
  type->addWidget(RadioButtonBorne);
  type->addWidget(RadioButtonListe);
  comptes->addRow("Type de sélection", type);
  EditCompteDeb = new QLineEdit(this);
  EditCompteFin = new QLineEdit(this);
  BoutonCompteDeb = new TBoutonRechercheCompte(this);
  BoutonCompteFin = new TBoutonRechercheCompte(this);
  for (auto [edit, bouton, titre] : {std::tuple{EditCompteDeb, BoutonCompteDeb, "Début"}, {EditCompteFin, BoutonCompteFin, "Fin"}}) {
    bouton->EditCptCode = edit;
    // The pointer is captured by value, since the loop's binding ends with each turn while the
    // handler lives on.
    connect(bouton, &QPushButton::clicked, this, [bouton] { bouton->Rechercher(); });
    auto* ligne = new QHBoxLayout();
    ligne->addWidget(edit);
    ligne->addWidget(bouton);
    comptes->addRow(titre, ligne);
  }
  MemoListe = new QPlainTextEdit(this);
  MemoListe->setReadOnly(true);
  BitBtnListe = new QPushButton("...", this);
  comptes->addRow(MemoListe, BitBtnListe);
  EditJournal = new QLineEdit(this);
  EditJournal->setMaxLength(4);
  BitBtnJournal = new QPushButton("...", this);
  connect(BitBtnJournal, &QPushButton::clicked, this, [this] {
    std::string code = Trim(EditJournal->text().toStdString());
    // The field is rewritten only when the chooser reports a choice; otherwise the typed code
    // stays.
    if (formesqt::ChoisirJournalDossier(code, false)) EditJournal->setText(QString::fromStdString(code));
  });
  auto* journal = new QHBoxLayout();
  journal->addWidget(EditJournal);
  journal->addWidget(BitBtnJournal);
  groupe("Recherche journal")->addRow("Code du journal :", journal);
  EditNumFEC = new QLineEdit(this);
  EditNumFEC->setMaxLength(10);
  groupe("Recherche numéro FEC")->addRow(EditNumFEC);
  auto* boutons = new QHBoxLayout();
  BtnOK = new QPushButton("&OK", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnAnnuler);
  principal->addLayout(boutons);
  for (QPushButton* b : {BtnOK, BtnAnnuler, BitBtnListe}) b->setAutoDefault(false);
  connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtnListe, &QPushButton::clicked, this, [this] { ChoisirListe(); });
  // textEdited is emitted for the user's typing but not for setText or clear, so neither
  // Initialiser nor the correction made inside TexteSaisi calls the handler again.
  for (QLineEdit* e : {EditLibelle, EditPieceDeb, EditPieceFin, EditNumFEC, EditCompteDeb, EditCompteFin})
    connect(e, &QLineEdit::textEdited, this, [this, e] { TexteSaisi(e); });
  for (QWidget* w : {static_cast<QWidget*>(EditPieceDeb), static_cast<QWidget*>(EditJournal)}) w->installEventFilter(this);
}

// Defined here because the header only declares TFormRechercheSomme, and the unique_ptr needs the
// complete type to delete it.
TFormSelectionSomme::~TFormSelectionSomme() = default;

// Built at the first request and reused afterwards. Although the window is also a Qt child of this
// form, the unique_ptr is destroyed before the base class deletes its children, so it is deleted
// once.
TFormRechercheSomme& TFormSelectionSomme::Resultats() {
  if (!FResultats) FResultats = std::make_unique<TFormRechercheSomme>(this);
  return *FResultats;
}

// Puts the criteria back to their defaults before a showing: the stored tolerance, the sum given
// by SetSomme, and dates from DebutExercice to FinExerciceNPlus(1).
void TFormSelectionSomme::Initialiser() {
  EditTolerance->SetMontant(ToleranceRechercheSomme());
  EditSomme->SetMontant(FSomme);
  EditDateDeb->setText(QString::fromStdString(DateToStr(DebutExercice())));
  EditDateFin->setText(QString::fromStdString(DateToStr(FinExerciceNPlus(1))));
  for (QLineEdit* e : {EditLibelle, EditPieceDeb, EditPieceFin, EditJournal, EditNumFEC, EditCompteDeb, EditCompteFin})
    e->clear();
  RadioButtonPiece->setChecked(true);
  RadioButtonBorne->setChecked(true);
  GroupBoxDevise->setVisible(MultiDevise());
  Resultats();
  EditSomme->setFocus();
  EditSomme->selectAll();
}

int TFormSelectionSomme::AfficherFeuille() {
  Initialiser();
  TFormeModaleQt forme(*this);
  const int r = KELModal::Executer(forme);
  Fermer();
  return r;
}

// Runs after the modal loop whatever its result, so the tolerance is stored on Cancel too.
// CodeCompteRech and LeCodeRech are left for the caller to read.
void TFormSelectionSomme::Fermer() {
  ModeSelect = false;
  EnregistrerToleranceRechercheSomme(EditTolerance->Montant());
  ComptesListe = {""};
  MemoListe->clear();
  RadioButtonBorne->setChecked(true);
}

void TFormSelectionSomme::TexteSaisi(QLineEdit* Edit) {
  if (Edit == EditLibelle || Edit == EditPieceDeb || Edit == EditPieceFin) {
    std::string t = Edit->text().toStdString();
    const std::string message = RetirerCaracteresInterditsRecherche(t, DossierExisteSurServeur(CodeDossierEnCours()));
    if (!message.empty()) {
      // The field takes the text as the call left it in t, and the message then tells the user why
      // it changed.
      Edit->setText(QString::fromStdString(t));
      Edit->end(false);
      KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    }
  }
  // Searching by another criterion than the amount: no amount window unless an amount is typed.
  if (EditSomme->MontantEnCoursSaisie() == Currency() && !Edit->text().isEmpty()) EditTolerance->SetMontant(Currency());
}

void TFormSelectionSomme::ChoisirListe() {
  TFormSelectionCompte f(this);
  f.TypeCompte = tscTous;
  f.TypeRetour = tsrSeparateur;
  // No account to show, or Cancel, leaves the earlier list, its text and the Borne/Liste choice
  // untouched.
  if (!f.AfficherCompte() || f.ShowModal() != QDialog::Accepted) return;
  ComptesListe = f.ListeCpt.empty() ? std::vector<std::string>{""} : f.ListeCpt;
  std::string texte;
  // The separator precedes every code but the first: "401000" and "411000" give "401000, 411000".
  for (const std::string& c : f.ListeCpt) texte += (texte.empty() ? "" : ", ") + c;
  MemoListe->setPlainText(QString::fromStdString(texte));
  RadioButtonListe->setChecked(true);
}

// The checks run in order and the first failure shows its message, focuses the field and returns
// false. True means the results were shown, even when the user then comes back to this form.
bool TFormSelectionSomme::Valider() {
  const auto refuser = [](const char* Message, QWidget* Champ) {
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    Champ->setFocus();
    return false;
  };
  EditSomme->Valider();
  EditTolerance->Valider();
  // Uppercased here as well, because the event filter does so only when the field loses the focus.
  const std::string jnl = Trim(EditJournal->text().toUpper().toStdString());
  if (!jnl.empty() && !DataModuleBDDCompta().TableJOURNAL()->FindKey({Variant(jnl)}))
    return refuser("Le code de journal n'existe pas !", EditJournal);
  TDateTime debut = 0, fin = 0;
  const bool debutVide = DateVideSomme(EditDateDeb), finVide = DateVideSomme(EditDateFin);
  if (!debutVide && !TryStrToDate(EditDateDeb->text().toStdString(), debut))
    return refuser("La date saisie est incorrecte !", EditDateDeb);
  if (!finVide && !TryStrToDate(EditDateFin->text().toStdString(), fin))
    return refuser("La date saisie est incorrecte !", EditDateFin);
  // -1 stands for no number typed; it cannot clash with a typed one, since negative values are
  // refused and 0 is accepted.
  int32_t fec = -1;
  const std::string texteFec = Trim(EditNumFEC->text().toStdString());
  if (!texteFec.empty()) {
    int v = 0;
    if (!TryStrToInt(texteFec, v) || v < 0) return refuser("Le numéro de FEC est uniquement numérique !", EditNumFEC);
    fec = v;
  }
  if (debutVide) return refuser("La date début est incorrecte !", EditDateDeb);
  if (finVide) return refuser("La date fin est incorrecte !", EditDateFin);
  // Equal dates pass, which gives a search on a single day.
  if (fin < debut) return refuser("La date de fin est antérieure à la date de début !", EditDateDeb);

  TFormRechercheSomme& r = Resultats();
  TCriteresRechercheSomme c;
  // When the currency box is hidden its buttons are ignored and the search is not in origin
  // currency. isVisible also requires the form itself to be on screen.
  c.MonnaieOrg = GroupBoxDevise->isVisible() && RadioButtonOrigine->isChecked();
  c.Somme = EditSomme->Montant();
  c.Tolerance = EditTolerance->Montant();
  if (RadioButtonListe->isChecked()) {
    c.ParListe = true;
    c.Comptes = ComptesListe;
  } else {
    c.CompteDeb = Trim(EditCompteDeb->text().toStdString());
    c.CompteFin = Trim(EditCompteFin->text().toStdString());
    // A missing end becomes a high bound, so a start typed alone opens the range upwards.
    if (c.CompteFin.empty()) c.CompteFin = "ZZZZZZ";
  }
  c.CodeJnl = jnl;
  const std::string libelle = Trim(EditLibelle->text().toStdString());
  // The stars make it a "contains" pattern: "LOYER" becomes "*LOYER*". An empty label stays empty
  // instead of turning into "**".
  c.Libelle = libelle.empty() ? std::string() : "*" + libelle + "*";
  c.PieceDeb = Trim(EditPieceDeb->text().toStdString());
  c.PieceFin = Trim(EditPieceFin->text().toStdString());
  // Unlike the accounts, a missing end repeats the start: "F12" alone searches from F12 to F12.
  if (c.PieceFin.empty()) c.PieceFin = c.PieceDeb;
  c.NumFacture = RadioButtonFacture->isChecked();
  c.NumFEC = fec;
  c.DateDeb = debut;
  c.DateFin = fin;
  r.Criteres = c;
  r.GestionAnteriorite();
  r.SetLettrage(Lettrage);
  r.Revision = Revision;
  // The sum is already copied into the criteria; clearing the field now means a user who comes
  // back finds it at zero.
  EditSomme->SetMontant(Currency());
  std::string compte;
  const int resultat = r.AfficherFeuille(ModeSelect, compte);
  // This is the one result that does not call done, so the form stays open on its criteria for
  // another search.
  if (resultat == 4) {
    EditSomme->setFocus();
    return true;
  }
  if (ModeSelect && resultat == QDialog::Accepted && !compte.empty()) {
    CodeCompteRech = compte;
    // -1 tells the caller that an account was chosen without a line code.
    LeCodeRech = r.ListeLeCodeSelect.empty() ? -1 : r.ListeLeCodeSelect.front();
    done(QDialog::Accepted);
    return true;
  }
  done(resultat);
  return true;
}

bool TFormSelectionSomme::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    if (Objet == EditJournal) EditJournal->setText(EditJournal->text().toUpper());
    // The piece's start leaves its value as the end, and the user on the end, however it is left (the mouse
    // too); switching windows does not leave it.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    if (Objet == EditPieceDeb && raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) {
      EditPieceFin->setText(EditPieceDeb->text());
      // Queued because the focus is still moving to another widget during this event, and a direct
      // setFocus would be overridden when that move ends.
      QMetaObject::invokeMethod(EditPieceFin, [this] { EditPieceFin->setFocus(); }, Qt::QueuedConnection);
    }
  }
  if (Objet == EditPieceDeb && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // The key is swallowed so that it does not go on to the field or the dialog. Shift+Tab arrives
    // as Key_Backtab, is not matched here and takes the FocusOut path instead.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
      EditPieceFin->setText(EditPieceDeb->text());
      EditPieceFin->setFocus();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

bool ChoisirSommeSaisie(QWidget* Parent, QPushButton* Bouton, std::string& Compte, Currency& Montant) {
  TFormSelectionSomme s(Parent);
  s.Revision = false;
  s.ModeSelect = true;
  Bouton->setEnabled(false);
  const int r = s.AfficherFeuille();
  Bouton->setEnabled(true);
  // Only "&Sélection" chooses a line: the results closed otherwise give the form nothing.
  if (r != mrOk || s.CodeCompteRech.empty()) return false;
  Compte = s.CodeCompteRech;
  // The amount is read from the results window, which still exists because s owns it until this
  // function returns.
  Montant = s.Resultats().FSolde;
  return true;
}

}  // namespace kel
