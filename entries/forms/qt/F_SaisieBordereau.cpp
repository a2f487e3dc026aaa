// The slip creation and keying windows (see F_SaisieBordereau.h).
#include "entries/forms/qt/F_SaisieBordereau.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "entries/forms/BordereauRemise.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

QString QS(const std::string& s) { return QString::fromStdString(s); }
// toStdString gives UTF-8, so accented letters take more than one byte in the strings passed on,
// while setMaxLength counts characters of the field.
std::string Texte(const QLineEdit* e) { return e->text().toStdString(); }
void AvertirBordereau(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

TFormCreationBordereau::TFormCreationBordereau(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCreationBordereau");
  setWindowTitle("Création d'un bordereau");
  auto* v = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(new QLabel("Journal", this));
  EditJournal = new QLineEdit(this);
  EditJournal->setMaxLength(4);
  XPBitBtnChoixJnl = new QPushButton("...", this);
  ligne->addWidget(EditJournal);
  ligne->addWidget(XPBitBtnChoixJnl);
  v->addLayout(ligne);
  auto* choix = new QGroupBox("Choix du Bordereau", this);
  auto* c = new QVBoxLayout(choix);
  RadioButtonCheque = new QRadioButton("Chèque", choix);
  RadioButtonTraite = new QRadioButton("Traite", choix);
  RadioButtonEspece = new QRadioButton("Espèce", choix);
  RadioButtonCheque->setChecked(true);
  for (QRadioButton* r : {RadioButtonCheque, RadioButtonTraite, RadioButtonEspece}) c->addWidget(r);
  v->addWidget(choix);
  v->addLayout(formesqt::PiedOKAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler"));
  // textEdited is emitted for the user's typing only, so the setText inside does not call the
  // handler again. setText also sends the cursor to the end, hence the saved position: typing x
  // between A and B gives "AXB" with the cursor still after the X.
  connect(EditJournal, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = EditJournal->cursorPosition();
    EditJournal->setText(t.toUpper());
    EditJournal->setCursorPosition(p);
  });
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] {
    std::string code = Texte(EditJournal);
    // The field is rewritten only when a journal was chosen; a cancelled choice keeps what was
    // typed.
    if (formesqt::ChoisirJournalDossier(code, false)) EditJournal->setText(QS(code));
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) accept();
  });
}

// Creates the slip and keeps its code for the caller. When CreerBordereau raises an Exception, its
// message is shown, FBorCode keeps its earlier value and false keeps the window open for another
// try.
bool TFormCreationBordereau::Valider() {
  const std::string type = RadioButtonEspece->isChecked() ? "E" : RadioButtonTraite->isChecked() ? "T" : "C";
  try {
    // floor drops the time of day, the fractional part of a date value: 45000.75 becomes 45000.
    FBorCode = CreerBordereau(type, Texte(EditJournal), std::floor(Now()));
    return true;
  } catch (const Exception& e) {
    AvertirBordereau(e.what());
    EditJournal->setFocus();
    return false;
  }
}

// The grid is read-only; a line is keyed in the row of zones under it and sent by ModifierLigne.
// SetBordereau must be called before the window is used, since the line and header operations work
// on FBorCode.
TFormSaisieBordereau::TFormSaisieBordereau(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieBordereau");
  setWindowTitle("Saisie d'un bordereau");
  auto* v = new QVBoxLayout(this);
  LabelJournal = new QLabel(this);
  v->addWidget(LabelJournal);
  auto* entete = new QFormLayout;
  MaskEditDate = new QLineEdit(this);
  MaskEditDate->setInputMask("99/99/9999");
  EditPiece = new QLineEdit(this);
  EditPiece->setMaxLength(16);
  entete->addRow("Date", MaskEditDate);
  entete->addRow("N° de pièce de contrepartie", EditPiece);
  v->addLayout(entete);
  GrilleLignes = new QTableWidget(0, 5, this);
  GrilleLignes->setHorizontalHeaderLabels({"N° de compte", "Nom du Tireur", "Etablissement Payeur", "N° de pièce", "Montant"});
  GrilleLignes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleLignes->setSelectionMode(QAbstractItemView::SingleSelection);
  GrilleLignes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(GrilleLignes, 1);
  auto* zones = new QHBoxLayout;
  EditCompte = new QLineEdit(this);
  EditCompte->setMaxLength(13);
  EditTireur = new QLineEdit(this);
  EditTireur->setMaxLength(50);
  EditPayeur = new QLineEdit(this);
  EditPayeur->setMaxLength(50);
  EditPieceLigne = new QLineEdit(this);
  EditPieceLigne->setMaxLength(16);
  EditMontant = new QLineEdit(this);
  BitBtnFactures = new QPushButton("...", this);
  BitBtnFactures->setToolTip("Sélection d'une écriture (CTRL + F3)");
  // The five fields follow the order of the grid columns, an order the row handler and
  // ModifierLigne also rely on.
  for (QWidget* e : std::initializer_list<QWidget*>{EditCompte, EditTireur, EditPayeur, EditPieceLigne, EditMontant, BitBtnFactures})
    zones->addWidget(e);
  v->addLayout(zones);
  // The account of the zones: its heading and its balances.
  auto* compte = new QHBoxLayout;
  LabelCompteLib = new QLabel(this);
  LabelSoldeN = new QLabel(this);
  LabelSoldeNP1 = new QLabel(this);
  compte->addWidget(LabelCompteLib, 1);
  compte->addWidget(new QLabel("Solde N", this));
  compte->addWidget(LabelSoldeN);
  compte->addWidget(new QLabel("Solde N+1", this));
  compte->addWidget(LabelSoldeNP1);
  v->addLayout(compte);
  auto* boutons = new QHBoxLayout;
  BitBtnModifLigne = new QPushButton("&Modif. ligne", this);
  BitBtnSupprLigne = new QPushButton("&Suppr. ligne", this);
  BitBtnPlanComptable = new QPushButton("Plan &comptable", this);
  BitBtnRechSomme = new QPushButton("&Rech. somme", this);
  LabelTotal = new QLabel(this);
  for (QPushButton* b : {BitBtnModifLigne, BitBtnSupprLigne, BitBtnPlanComptable, BitBtnRechSomme}) {
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  BitBtnFactures->setAutoDefault(false);
  // A window the program did not install is not offered.
  BitBtnPlanComptable->setVisible(FenetresSaisie().Disponible(IFenetresSaisie::fsChoixCompte));
  BitBtnFactures->setVisible(FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement));
  boutons->addStretch();
  boutons->addWidget(new QLabel("Total", this));
  boutons->addWidget(LabelTotal);
  v->addLayout(boutons);
  v->addLayout(formesqt::PiedOKAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler"));
  connect(BitBtnModifLigne, &QPushButton::clicked, this, [this] { ModifierLigne(); });
  connect(BitBtnSupprLigne, &QPushButton::clicked, this, [this] { SupprimerLigne(); });
  connect(BitBtnPlanComptable, &QPushButton::clicked, this, [this] { ChoisirCompte(); });
  connect(BitBtnRechSomme, &QPushButton::clicked, this, [this] { RechercherSomme(); });
  connect(BitBtnFactures, &QPushButton::clicked, this, [this] { ChoisirFactures(); });
  // textChanged also fires on setText, so the heading and balances follow an account that comes
  // from a picker or from a chosen row, not only a typed one.
  connect(EditCompte, &QLineEdit::textChanged, this, [this] { AfficherCompte(); });
  // A key press goes first to the widget that has the focus, so the filter is put on each field
  // and not on the window alone.
  for (QWidget* w : std::initializer_list<QWidget*>{this, MaskEditDate, EditPiece, GrilleLignes, EditCompte, EditTireur, EditPayeur, EditPieceLigne,
                                                    EditMontant})
    w->installEventFilter(this);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) accept();
  });
  // The line chosen comes into the zones, to be rewritten.
  connect(GrilleLignes, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    // Row -1 comes when the grid is emptied, and during a reload the codes are already cleared; in
    // both cases the zones keep their content.
    if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return;
    QLineEdit* zones[] = {EditCompte, EditTireur, EditPayeur, EditPieceLigne, EditMontant};
    for (int c = 0; c < 5; ++c) zones[c]->setText(GrilleLignes->item(Ligne, c)->text());
    // The invoices of the row and the account they belong to are taken together. The account is
    // read from EditCompte, which the loop above has just filled; ModifierLigne compares the two
    // later.
    FFactures = FLignesFactures[static_cast<size_t>(Ligne)];
    FCompteFactures = Trim(Texte(EditCompte));
  });
}

bool TFormSaisieBordereau::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  const auto* touche = static_cast<QKeyEvent*>(Event);
  // Only Shift, Ctrl and Alt are kept, so that other modifier bits, such as the keypad one, do not
  // make the comparisons below fail.
  const Qt::KeyboardModifiers mods = touche->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Ctrl+F3 works from each watched widget, whereas plain F3 needs the focus in the account and F8
  // in the amount. The key is consumed even when the choice is cancelled.
  if (touche->key() == Qt::Key_F3 && mods == Qt::ControlModifier) {
    ChoisirFactures();
    return true;
  }
  if (touche->key() == Qt::Key_F3 && mods == Qt::NoModifier && Objet == EditCompte) {
    ChoisirCompte();
    return true;
  }
  if (touche->key() == Qt::Key_F8 && mods == Qt::NoModifier && Objet == EditMontant) {
    RappelerSolde();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The heading is shown whether or not the account was found, but the balances are left blank when
// it was not, so that an unknown account does not look like one with a zero balance.
void TFormSaisieBordereau::AfficherCompte() {
  TCompteBordereau infos;
  const bool trouve = LireCompteBordereau(Texte(EditCompte), infos);
  LabelCompteLib->setText(QS(infos.Libelle));
  LabelSoldeN->setText(trouve ? QS(KELFormater::Nombre(infos.SoldeN, ktcMonnetaire)) : QString());
  LabelSoldeNP1->setText(trouve ? QS(KELFormater::Nombre(infos.SoldeNP1, ktcMonnetaire)) : QString());
}

bool TFormSaisieBordereau::ChoisirCompte() {
  IFenetresSaisie& fenetres = FenetresSaisie();
  std::string compte = Trim(Texte(EditCompte));
  // The tests run from left to right: the picker is called only if it is installed, and a
  // cancelled or blank choice leaves the zones and the focus alone.
  if (!fenetres.Disponible(IFenetresSaisie::fsChoixCompte) || !fenetres.ChoisirCompte("", "", compte) || Trim(compte).empty()) return false;
  EditCompte->setText(QS(Trim(compte)));
  EditTireur->setFocus();
  return true;
}

bool TFormSaisieBordereau::RechercherSomme() {
  std::string compte;
  Currency solde;
  if (!ChoisirSommeSaisie(this, BitBtnRechSomme, compte, solde) || Trim(compte).empty()) return false;
  EditCompte->setText(QS(Trim(compte)));
  // The amount is entered without its sign: a balance of -120 puts 120 in the field.
  EditMontant->setText(QS(KELFormater::Nombre(solde < Currency() ? Currency() - solde : solde, ktcMonnetaire)));
  EditTireur->setFocus();
  return true;
}

void TFormSaisieBordereau::RappelerSolde() {
  TCompteBordereau infos;
  if (!LireCompteBordereau(Texte(EditCompte), infos)) return;
  EditMontant->setText(QS(KELFormater::Nombre(infos.MontantSolde(), ktcMonnetaire)));
  // With the text selected, the next key typed replaces the proposed amount.
  EditMontant->selectAll();
}

// Keeps the chosen invoices for the line being keyed; they are passed on only when ModifierLigne
// runs. A cancelled choice leaves the earlier selection in place.
bool TFormSaisieBordereau::ChoisirFactures() {
  double valeur = 0;
  // Spaces are taken out before the conversion, so a grouped amount such as "1 250" is read as
  // 1250. A text that is not a number counts as zero here and does not block the choice.
  const std::string texte = StringReplace(Trim(Texte(EditMontant)), " ", "", rfReplaceAll);
  const Currency montant = TryStrToFloat(texte, valeur) ? Currency::DepuisDouble(valeur) : Currency();
  TDateTime date = ChaineEnDate(Texte(MaskEditDate));
  // Without a usable date in the header, today is used, without its time of day.
  if (date == 0) date = std::floor(Now());
  std::string factures;
  if (!ChoisirFacturesLigneBordereau(Texte(EditCompte), montant, date, factures)) return false;
  FFactures = factures;
  // Remembered so that a change of account after this choice is noticed and the invoices are not
  // attached to the wrong one.
  FCompteFactures = Trim(Texte(EditCompte));
  return true;
}

void TFormSaisieBordereau::SetBordereau(int32_t BorCode, const std::string& JnlCode, const std::string& JnlLib) {
  // Set before ChargerLignes, which reads the lines of this code.
  FBorCode = BorCode;
  LabelJournal->setText(QS(JnlCode + " " + JnlLib));
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT BOR_DATE, BOR_PIECE FROM BORDEREAU WHERE BOR_CODE = " + std::to_string(BorCode));
  q->First();
  if (!q->Eof()) {
    // A slip without a date leaves the field blank, and Valider then refuses to close until one is
    // keyed.
    MaskEditDate->setText(q->FieldByName("BOR_DATE").IsNull() ? QString() : QS(DateToStr(q->FieldByName("BOR_DATE").AsDateTime())));
    EditPiece->setText(QS(q->FieldByName("BOR_PIECE").IsNull() ? std::string() : q->FieldByName("BOR_PIECE").AsString()));
  }
  ChargerLignes();
}

void TFormSaisieBordereau::ChargerLignes() {
  // FLignes, FLignesFactures and the grid rows run in parallel: index r means the same line in all
  // three. The codes are cleared before the rows, so that a change of current cell raised by the
  // removal finds nothing and does not overwrite the zones.
  FLignes.clear();
  FLignesFactures.clear();
  GrilleLignes->setRowCount(0);
  Currency total;
  for (const auto& [code, l] : LignesBordereau(FBorCode)) {
    const int r = GrilleLignes->rowCount();
    GrilleLignes->insertRow(r);
    FLignes.push_back(code);
    FLignesFactures.push_back(l.Factures);
    int c = 0;
    // The order of the values is the order of the columns, with c advancing at each cell.
    for (const std::string& t : {l.Compte, l.Tireur, l.Payeur, l.Piece, KELFormater::Nombre(l.Montant, ktcMonnetaire)})
      GrilleLignes->setItem(r, c++, new QTableWidgetItem(QS(t)));
    // The total is summed again from the lines just read at each reload, so it cannot drift from
    // the grid.
    total += l.Montant;
  }
  LabelTotal->setText(QS(KELFormater::Nombre(total, ktcMonnetaire)));
}

bool TFormSaisieBordereau::ModifierLigne() {
  const int r = GrilleLignes->currentRow();
  // The row must be selected as well as current, because clearSelection leaves the current cell in
  // place. Without a selected row the code passed is 0, which belongs to no line of the grid.
  const int32_t code = r >= 0 && r < static_cast<int>(FLignes.size()) && GrilleLignes->item(r, 0)->isSelected() ? FLignes[static_cast<size_t>(r)] : 0;
  const std::string texte = StringReplace(Trim(Texte(EditMontant)), " ", "", rfReplaceAll);
  double valeur = 0;
  // Only a text that is not a number stops here; a value that converts goes on to
  // EnregistrerLigneBordereau, and an Exception it raises is shown as a warning.
  if (!TryStrToFloat(texte, valeur)) {
    AvertirBordereau("Le montant doit être supérieur à 0 !");
    EditMontant->setFocus();
    return false;
  }
  const Currency montant = Currency::DepuisDouble(valeur);
  try {
    // Invoices chosen on another account than the line's are not its own.
    const std::string factures = Trim(Texte(EditCompte)) == FCompteFactures ? FFactures : std::string();
    // The braces fill the line by position: account, drawer, payer, piece, amount, invoices.
    // Swapping two of the texts would still compile.
    EnregistrerLigneBordereau(FBorCode, code, {Texte(EditCompte), Texte(EditTireur), Texte(EditPayeur), Texte(EditPieceLigne), montant, factures});
  } catch (const Exception& e) {
    AvertirBordereau(e.what());
    return false;
  }
  // Done only after a successful save; on a failure the zones keep what was typed so that it can
  // be corrected. The reload, the cleared selection and the emptied invoices then leave the window
  // ready for a new line.
  ChargerLignes();
  GrilleLignes->clearSelection();
  for (QLineEdit* e : {EditCompte, EditTireur, EditPayeur, EditPieceLigne, EditMontant}) e->clear();
  FFactures.clear();
  FCompteFactures.clear();
  EditCompte->setFocus();
  return true;
}

// Acts on the current row without asking, and does nothing when there is none. The reload
// afterwards brings the row indexes and the total back in line.
void TFormSaisieBordereau::SupprimerLigne() {
  const int r = GrilleLignes->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  SupprimerLigneBordereau(FBorCode, FLignes[static_cast<size_t>(r)]);
  ChargerLignes();
}

bool TFormSaisieBordereau::Valider() {
  const TDateTime d = ChaineEnDate(Texte(MaskEditDate));
  // An incomplete or impossible date comes back as 0 from ChaineEnDate; nothing is saved and the
  // focus returns to the field.
  if (d == 0) {
    AvertirBordereau("La date est invalide");
    MaskEditDate->setFocus();
    return false;
  }
  // Only the date and the piece number are saved here. The lines went through
  // EnregistrerLigneBordereau one by one as they were keyed, so they do not depend on this button.
  EnregistrerEnteteBordereau(FBorCode, d, Texte(EditPiece));
  return true;
}

}  // namespace kel
