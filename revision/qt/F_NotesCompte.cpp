// The account notes window (see F_NotesCompte.h).
#include "revision/qt/F_NotesCompte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <cmath>
#include <tuple>
#include <exception>
#include <memory>
#include <set>

#include <QClipboard>

#include "accounting/U_QRExportCSV.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/NotesRevision.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "revision/CopieNotesCompte.h"
#include "revision/qt/PeintureNotes.h"
#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {

// Shows and edits the notes of one account for one exercise, in a window with a frame of text
// notes, a frame of computed notes and two single memos. A frame holds its notes in FNotes and
// shows them row for row in its grid; a change is stored first, then Charger reloads the list and
// SurValidation lets the window refresh its tabs. FCodeEdite drives the frame: -1 without an edit,
// 0 for a new note, above 0 the code of the note in the panel. The free functions at the end open,
// find and close these windows.
const char* const NomFenetreNotes = "FormNotesCompte";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Hidden windows are listed too, so callers test visibility or mode themselves. The list is a
// copy: a window may be closed or deleted while a caller walks through it.
std::vector<TFormNotesCompte*> FenetresNotes() {
  std::vector<TFormNotesCompte*> f;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* n = qobject_cast<TFormNotesCompte*>(w)) f.push_back(n);
  return f;
}

std::string DatesExercice(TDateTime Debut, TDateTime Fin) {
  return "(" + FormatDateTime("dd/mm/yyyy", Debut) + " - " + FormatDateTime("dd/mm/yyyy", Fin) + ")";
}

// The firm's note categories (CATEGORIE_NOTE of the commons).
std::vector<std::pair<std::string, std::string>> CategoriesNotes() {
  // Declared outside the try, so the rows read before a failure are still returned.
  std::vector<std::pair<std::string, std::string>> categories;
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE ORDER BY CN_CODE");
    for (; !q->Eof(); q->Next())
      categories.emplace_back(Trim(q->FieldByName("CN_CODE").AsString()), Trim(q->FieldByName("CN_LIB").AsString()));
  } catch (const std::exception& e) {
    // Without the firm's categories every note keeps the default one.
    KELLog::Ecrire("TFormNotesCompte.ChargerCategories", MessageException(e));
  }
  return categories;
}

// Tells whether the account has notes outside exercise codes 0 (N) and 10 (N+1), which makes
// RemplirExercices offer the past exercises. The computed notes are counted only when no text note
// was found.
bool NotesAnterieures(const std::string& Compte) {
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  for (const char* sql : {"SELECT COUNT(*) AS N FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = 0 AND NC_EXE <> 0 AND "
                          "NC_EXE <> 10",
                          "SELECT COUNT(*) AS N FROM NOTES_CAL_COMPTE WHERE CPT_CODE = :C AND NCC_EXE <> 0 AND NCC_EXE <> 10"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", TKELQuery::SubstituerParametres(sql, p));
    if (!q->Eof() && q->FieldByName("N").AsInteger() > 0) return true;
  }
  return false;
}

}  // namespace

// Calcul fixes the variant for the life of the frame. The computed one adds the amount column, the
// formula line with its calculator and the total; MemoFormule, EditCalculatrice and
// StaticTextTOTAL are created only there, so code shared by both variants must test them, or
// Calcul, before using them.
TCadreNotesCompte::TCadreNotesCompte(bool EstCalcul, QWidget* Parent) : TFrameNote(Parent), Calcul(EstCalcul) {
  // The lists have no memo of their own: the base frame's stays hidden.
  Memo->hide();
  // The cast is unchecked: the base frame's layout has to be a QVBoxLayout.
  auto* notes = static_cast<QVBoxLayout*>(layout());
  notes->removeWidget(Memo);
  // This order fixes the column numbers used elsewhere. The category is column 1 for text notes
  // and 2 for computed ones; the icon follows at category + 1, the status at + 2 and the done mark
  // at + 3, the last column.
  QStringList titres{"Note"};
  if (Calcul) titres << "Formule/montant";
  // The untitled column carries the status icon of an open point in suspense or permanent note.
  titres << QString::fromUtf8("Catégorie") << QString() << "Statut" << QString::fromUtf8("Terminée");
  GridNotes = new QTableWidget(0, static_cast<int>(titres.size()), this);
  GridNotes->setObjectName(Calcul ? "DBGridNOTES_CAL_COMPTE" : "DBGridNOTES_COMPTE");
  GridNotes->setHorizontalHeaderLabels(titres);
  GridNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridNotes->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridNotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridNotes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  GridNotes->setColumnWidth(ColonneIcone(), 28);
  // Kept before Afficher enlarges the rows, so that each refresh scales from the same height
  // instead of from the last enlarged one.
  FHauteurLigne = GridNotes->verticalHeader()->defaultSectionSize();
  GridNotes->horizontalHeader()->setFixedHeight(20);
  // The delegate gets functions, not data, because FNotes is replaced at each load: it asks for a
  // note by row and gets null when the row has none. The grid is given as its parent to delete it,
  // since setItemDelegate takes no ownership.
  GridNotes->setItemDelegate(new TDelegueNotes(
      Calcul, [this](int Ligne) { return Ligne >= 0 && Ligne < static_cast<int>(FNotes.size()) ? &FNotes[Ligne] : nullptr; },
      [this] {
        const QWidget* f = QApplication::focusWidget();
        return f != nullptr && (f == this || isAncestorOf(f));
      },
      GridNotes));
  // Selected rows change colour as the frame takes or loses the focus.
  connect(qApp, &QApplication::focusChanged, GridNotes, [Grille = GridNotes] { Grille->viewport()->update(); });
  notes->addWidget(GridNotes, 1);
  auto* boutons = new QHBoxLayout;
  BitBtnAjouter = new QPushButton("Ajouter note...");
  BitBtnAjouter->setToolTip(QString::fromUtf8("Ajouter la note sélectionnée (CTRL + Alt + A)"));
  BitBtnModifier = new QPushButton("Modifier note...");
  BitBtnModifier->setToolTip(QString::fromUtf8("Modifier ou voir la note sélectionnée  (CTRL + Alt + M)"));
  BitBtnSupprimer = new QPushButton("Supprimer note...");
  BitBtnSupprimer->setToolTip(QString::fromUtf8("Supprimer la note sélectionnée  (CTRL + Alt + S)"));
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addStretch();
  if (Calcul) {
    boutons->addWidget(new QLabel("Total", this));
    StaticTextTOTAL = new QLabel(this);
    QFont gras = StaticTextTOTAL->font();
    gras.setBold(true);
    StaticTextTOTAL->setFont(gras);
    boutons->addWidget(StaticTextTOTAL);
  }
  notes->addLayout(boutons);
  PanelEdition = new QWidget(this);
  auto* edition = new QVBoxLayout(PanelEdition);
  MemoTexte = new QPlainTextEdit(PanelEdition);
  MemoTexte->setObjectName(Calcul ? "MemoNCC_TXT" : "MemoNC_NOTE");
  // Tab moves on to the next field instead of being typed into the note.
  MemoTexte->setTabChangesFocus(true);
  edition->addWidget(MemoTexte, 1);
  if (Calcul) {
    auto* formule = new QHBoxLayout;
    formule->addWidget(new QLabel("Montant/Formules :", PanelEdition));
    MemoFormule = new QLineEdit(PanelEdition);
    MemoFormule->setObjectName("MemoNCC_FORMULE");
    formule->addWidget(MemoFormule, 1);
    // F12 in the formula: the calculator in its place.
    EditCalculatrice = new QLineEdit(PanelEdition);
    EditCalculatrice->setObjectName("EditCalculatrice");
    EditCalculatrice->setToolTip("Tapez une expression complexe");
    EditCalculatrice->hide();
    formule->addWidget(EditCalculatrice, 1);
    edition->addLayout(formule);
  }
  auto* options = new QHBoxLayout;
  options->addWidget(new QLabel(QString::fromUtf8("Catégorie :")));
  ComboBoxCategorie = new QComboBox(PanelEdition);
  options->addWidget(ComboBoxCategorie);
  auto* statut = new QGroupBox("Statut", PanelEdition);
  auto* st = new QHBoxLayout(statut);
  RadioAucun = new QRadioButton("Aucun statut");
  RadioSuspens = new QRadioButton("Point en suspens");
  RadioPermanente = new QRadioButton("Permanente");
  auto* groupe = new QButtonGroup(statut);
  for (QRadioButton* r : {RadioAucun, RadioSuspens, RadioPermanente}) {
    st->addWidget(r);
    groupe->addButton(r);
  }
  options->addWidget(statut);
  CheckBoxTerminee = new QCheckBox(QString::fromUtf8("Note terminée"), PanelEdition);
  options->addWidget(CheckBoxTerminee);
  edition->addLayout(options);
  auto* valider = new QHBoxLayout;
  valider->addStretch();
  BitBtnValider = new QPushButton("&Valider");
  BitBtnValider->setToolTip("Valider la note (Alt + V)");
  BitBtnAnnuler = new QPushButton("A&nnuler");
  BitBtnAnnuler->setToolTip("Annuler la saisie en cours (Alt + N)");
  valider->addWidget(BitBtnValider);
  valider->addWidget(BitBtnAnnuler);
  edition->addLayout(valider);
  PanelEdition->hide();
  notes->addWidget(PanelEdition, 1);

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { AjouterNote(); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { ModifierNote(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerNote(); });
  // True marks an explicit validation: an empty text is then refused with a message, whereas
  // ValiderNote(false) drops the edit.
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { ValiderNote(true); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { AnnulerNote(); });
  connect(GridNotes, &QTableWidget::cellClicked, this, [this](int Ligne, int Colonne) { CliquerCellule(Ligne, Colonne); });
  // This signal also comes from changes made by code, such as the selectRow in Charger, so
  // ChangerLigne has to sort out the calls that concern an edit.
  connect(GridNotes, &QTableWidget::currentCellChanged, this,
          [this](int Ligne, int, int Precedente, int) { ChangerLigne(Ligne, Precedente); });
  // Mouse presses reach the viewport and key events the table itself, so the filter is installed
  // on both, on the table further down.
  GridNotes->viewport()->installEventFilter(this);
  connect(GridNotes, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) {
    // The category, the status and the done mark are changed in place; the status icon opens the note as its text does.
    if (Colonne >= ColonneCategorie() && Colonne != ColonneIcone()) return;
    if (GridNotes->currentRow() >= 0) ModifierNote();
    else if (Modifiable()) AjouterNote();
  });
  // A note without a status cannot be done: choosing none unticks and disables the box, choosing
  // another status enables it again when the exercise may be changed. ValiderNote applies the same
  // rule when saving.
  connect(RadioAucun, &QRadioButton::toggled, this, [this](bool Coche) {
    CheckBoxTerminee->setEnabled(!Coche && Modifiable());
    if (Coche) CheckBoxTerminee->setChecked(false);
  });

  MenuSupprimerTout = new QAction(Calcul ? "Supprimer toutes les notes..." : "Supprimer toutes les notes", PopupMenuMemo);
  PopupMenuMemo->insertAction(MenuAnnuler, MenuSupprimerTout);
  connect(MenuSupprimerTout, &QAction::triggered, this, [this] { SupprimerToutesLesNotes(); });
  if (Calcul) MenuSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  MenuExporter = PopupMenuMemo->addAction("Exporter sous Excel", this, [this] { ExporterNotes(); });
  connect(GridNotes->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) { Trier(Colonne); });
  GridNotes->installEventFilter(this);
  if (MemoFormule) {
    MemoFormule->installEventFilter(this);
    EditCalculatrice->installEventFilter(this);
  }
  BrancherMenu(GridNotes);
}

// Keeps the first Lignes lines of a text and marks the cut with " [...]". CR LF counts as one line
// break, as does a lone CR or LF. A text that fits is returned untouched, with its own line ends;
// a cut one is joined with LF. With Lignes at 2, "a", CR LF, "b", LF, "c" becomes "a", LF, "b
// [...]".
std::string TCadreNotesCompte::TexteCourt(const std::string& Texte, int Lignes) {
  std::vector<std::string> lignes{std::string()};
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == '\r' || Texte[i] == '\n') {
      if (Texte[i] == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
      lignes.emplace_back();
    } else {
      lignes.back() += Texte[i];
    }
  }
  if (static_cast<int>(lignes.size()) <= Lignes) return Texte;
  std::string court;
  for (int i = 0; i < Lignes; ++i) court += (i ? "\n" : "") + lignes[i];
  return court + " [...]";
}

// A null icon means a note that is done or has no status. If both flags were set, Sus would win,
// as it does in the grid's status text.
QIcon TCadreNotesCompte::IconeStatut(const TNoteTexteCompte& Note) {
  if (Note.Reg || !(Note.Sus || Note.Per)) return QIcon();
  const int indice = Note.Sus ? 407 : 408;
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  // When the theme's collection lacks the index, a standard icon of the style is used in its
  // place.
  if (icones.IndiceValide(indice)) return QIcon(QPixmap::fromImage(icones.Rendre(indice, 16, 16)));
  return QApplication::style()->standardIcon(Note.Sus ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation);
}

// FCourante, set by LireInfoNote, goes before the grid's current row until a load, a sort or
// PreparerCodeNote puts it back to -1. Returns null when there is no such row. The pointer leads
// into FNotes, so it must not be used after Charger or TrierNotes has replaced the list.
const TNoteTexteCompte* TCadreNotesCompte::NoteCourante() const {
  const int r = FCourante >= 0 ? FCourante : GridNotes->currentRow();
  return r >= 0 && r < static_cast<int>(FNotes.size()) ? &FNotes[r] : nullptr;
}

// For a computed note, the result of the formula follows the text after a tab. Without a current
// note the text is empty.
std::string TCadreNotesCompte::TexteLigneNote() const {
  const TNoteTexteCompte* n = NoteCourante();
  if (n == nullptr) return std::string();
  return Calcul ? n->Texte + "\t" + ResultatNoteCalcul(n->Formule) : n->Texte;
}

std::string TCadreNotesCompte::LibelleStatutNote() const {
  const TNoteTexteCompte* n = NoteCourante();
  return n == nullptr ? std::string() : LibelleStatutNoteCompte(*n, LibelleCategorie(n->Categorie));
}

// Looks a note up by its code written in decimal and makes it the current one for NoteCourante and
// the methods built on it. An unknown code gives an empty text and leaves FCourante at -1, so that
// NoteCourante goes back to the grid's row.
std::string TCadreNotesCompte::LireInfoNote(const std::string& Code) {
  FCourante = -1;
  for (int r = 0; r < static_cast<int>(FNotes.size()); ++r)
    if (std::to_string(FNotes[r].Code) == Code) FCourante = r;
  return FCourante < 0 ? std::string() : LibelleStatutNote();
}

// Writes the selection into CodeNote in two forms. With fewer than two rows selected it is the
// bare code of the current note, such as "12", or empty without one; with more, each code is
// followed by a semicolon, such as "12;15;".
void TCadreNotesCompte::PreparerCodeNote() {
  FCourante = -1;
  const QModelIndexList lignes = GridNotes->selectionModel()->selectedRows();
  if (lignes.size() < 2) {
    const TNoteTexteCompte* n = NoteCourante();
    CodeNote = n ? std::to_string(n->Code) : std::string();
    return;
  }
  std::vector<int> rangs;
  for (const QModelIndex& i : lignes) rangs.push_back(i.row());
  // The selection model does not promise sorted rows; sorting gives the codes in the order seen on
  // screen.
  std::sort(rangs.begin(), rangs.end());
  CodeNote.clear();
  for (int r : rangs)
    if (r < static_cast<int>(FNotes.size())) CodeNote += std::to_string(FNotes[r].Code) + ";";
}

void TCadreNotesCompte::MenuPrepare() {
  MenuAnnuler->setVisible(EnEdition());
  MenuEffacer->setVisible(false);
  MenuSupprimerTout->setEnabled(Connecte() && Modifiable());
}

// Returns copies in grid order, so they stay valid after a reload. When no row is selected the
// current note stands in, unless its text is blank; the result can be empty.
std::vector<TNoteTexteCompte> TCadreNotesCompte::NotesSelectionnees() const {
  std::vector<int> rangs;
  for (const QModelIndex& i : GridNotes->selectionModel()->selectedRows()) rangs.push_back(i.row());
  std::sort(rangs.begin(), rangs.end());
  std::vector<TNoteTexteCompte> notes;
  for (int r : rangs)
    if (r < static_cast<int>(FNotes.size())) notes.push_back(FNotes[r]);
  if (notes.empty())
    if (const TNoteTexteCompte* n = NoteCourante(); n && !Trim(n->Texte).empty()) notes.push_back(*n);
  return notes;
}

const std::vector<std::string>& TCadreNotesCompte::CopierNotesSelectionnees(bool Couper) {
  // The system clipboard receives nothing of a copied note.
  QApplication::clipboard()->clear();
  return CopierNotesCompte(Calcul, Couper, NotesSelectionnees());
}

void TCadreNotesCompte::CollerNotes() {
  if (!Connecte() || !Modifiable()) return;
  // FCollesOuSupprimees remembers a change made outside the edit panel. The next ValiderNote
  // called without an edit reports it by returning true, and clears it.
  if (CollerNotesCompte(Calcul, CptCode(), Exercice()) > 0) FCollesOuSupprimees = true;
  Charger();
}

void TCadreNotesCompte::CopierSurN() {
  // Exercise 0 is N itself, so there is nothing to copy to it.
  if (!Connecte() || Exercice() == 0) return;
  CopierNotesCompteSurN(Calcul, CptCode(), NotesSelectionnees());
}

// Works on NoteCourante, hence on a note chosen by LireInfoNote if there is one, while
// SupprimerNote takes the grid's current row. It is refused during an edit, since Charger would
// close the panel and lose what was typed.
void TCadreNotesCompte::SupprimerNoteCourante() {
  const TNoteTexteCompte* n = NoteCourante();
  if (!Connecte() || !Modifiable() || FCodeEdite >= 0 || n == nullptr) return;
  if (KelMessageDlg::Afficher("Êtes-vous sûr de vouloir supprimer cette note ?", Calcul ? mtWarning : mtInformation,
                              mbYesNo) != mrYes)
    return;
  // The code must be read before Charger, which replaces the list n points into.
  SupprimerNoteCompte(Calcul, n->Code);
  FCollesOuSupprimees = true;
  Charger();
}

// SurValidation is called whatever happens. After a deletion Charger has already done it, hence
// the early return; when the deletion is refused or impossible, the last line does it.
void TCadreNotesCompte::SupprimerToutesLesNotes() {
  if (Connecte() && Modifiable() && !FNotes.empty() && FCodeEdite < 0) {
    const std::string question =
        Format(Calcul ? "Êtes-vous sûr de vouloir supprimer toutes les notes de calcul du compte %s sur l'exercice %s ?"
                      : "Êtes-vous sûr de vouloir supprimer toutes les notes du compte %s sur l'exercice %s ?",
               CptCode(), Exercice() == 0 ? "N" : "N+1");
    if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) == mrYes) {
      SupprimerNotesCompte(Calcul, CptCode(), Exercice());
      FCollesOuSupprimees = true;
      Charger();
      return;
    }
  }
  if (SurValidation) SurValidation();
}

// Exports the whole list in its present sort order, whatever the selection. Returns false after a
// message when there are no notes, otherwise what EcrireFichier returns.
bool TCadreNotesCompte::ExporterNotes() {
  if (FNotes.empty()) {
    KelMessageDlg::Afficher(Calcul ? "Il n'y a aucune note de calcul à exporter !" : "Il n'y a aucune note de compte à exporter !",
                            mtError, 1u << mbOK);
    return false;
  }
  TQRExportCSV csv(0);
  if (Calcul) csv.AjouterLigne({"Note", "Formule", "Résultat", "Catégorie", "Statut", "Terminée", ""});
  else csv.AjouterLigne({"Note", "Catégorie", "Statut", "Terminée", ""});
  for (const TNoteTexteCompte& n : FNotes) {
    // Line breaks become spaces to keep a note on one line of the file. The CR LF pair goes first:
    // once its LF had been replaced alone, the pair would end up as two spaces.
    const std::string texte = StringReplace(StringReplace(StringReplace(n.Texte, "\r\n", " ", rfReplaceAll), "\n", " ", rfReplaceAll),
                                            "\r", " ", rfReplaceAll);
    const std::string statut = n.Sus ? "Point en suspens" : n.Per ? "Permanente" : "-";
    const std::string termine = n.Reg ? "VRAI" : "FAUX";
    if (Calcul) csv.AjouterLigne({texte, n.Formule, ResultatNoteCalcul(n.Formule), LibelleCategorie(n.Categorie), statut, termine});
    else csv.AjouterLigne({texte, LibelleCategorie(n.Categorie), statut, termine});
  }
  return csv.EcrireFichier((Calcul ? "Note de calcul du compte " : "Notes de compte du compte ") + CptCode());
}

const char* TCadreNotesCompte::MessageTexteVide() const {
  return Calcul ? "Vous ne pouvez pas valider une note de calcul avec un texte vide !"
                : "Vous ne pouvez pas valider une note de compte avec un texte vide !";
}

bool TCadreNotesCompte::TexteVide() const { return Trim(MemoTexte->toPlainText().toStdString()).empty(); }

// An empty code, NC and NCC stand for the built-in category, whose label depends on the kind of
// frame. A code missing from FCategories is shown as it is.
std::string TCadreNotesCompte::LibelleCategorie(const std::string& Code) const {
  if (Code.empty() || Code == "NC" || Code == "NCC") return Calcul ? "Note de calcul" : "Note de compte";
  for (const auto& [c, l] : FCategories)
    if (c == Code) return l;
  return Code;
}

// Fills the list that serves both the panel and the in-place editor. The built-in category must
// stay at index 0, which stands for a new note and for a note with an empty category; NC and NCC
// are skipped in the firm's own list so as not to appear twice. Each item carries its code as
// data, because the code is what gets saved.
void TCadreNotesCompte::ChargerCategories(const std::vector<std::pair<std::string, std::string>>& Categories) {
  FCategoriesChargees = true;
  FCategories = Categories;
  ComboBoxCategorie->clear();
  ComboBoxCategorie->addItem(Calcul ? "Note de calcul" : "Note de compte", Calcul ? "NCC" : "NC");
  for (const auto& [c, l] : FCategories)
    if (c != "NC" && c != "NCC") ComboBoxCategorie->addItem(Q(l), Q(c));
}

// The account and the exercise change between a disconnection and a reconnection, so that the load
// on reconnecting sees the new pair together.
void TCadreNotesCompte::ConnecterCompte(const std::string& Compte, int Exercice) {
  TNoteCompte::Connecter(false);
  SetCptCode(Compte);
  SetExercice(Exercice);
  TNoteCompte::Connecter(true);
}

// The categories have to be there before Charger, which writes their labels into the rows. When
// the frame is not connected, the list, the grid and the total are emptied.
void TCadreNotesCompte::ConnecterNote() {
  TFrameNote::ConnecterNote();
  // A frame embedded elsewhere reads the firm's categories itself.
  if (Connecte() && !FCategoriesChargees) ChargerCategories(CategoriesNotes());
  if (Connecte()) {
    Charger();
    return;
  }
  FNotes.clear();
  GridNotes->setRowCount(0);
  if (StaticTextTOTAL) StaticTextTOTAL->clear();
}

// A pending edit is dropped here without a question. A caller that wants it kept must go through
// ValiderNote first, as ChoisirExercice does.
void TCadreNotesCompte::DeconnecterNote() {
  TFrameNote::DeconnecterNote();
  if (FCodeEdite >= 0) {
    FCodeEdite = -1;
    PanelEdition->hide();
  }
  MajBoutons();
}

// Entry is granted only when the exercise may be changed as well, whatever the caller asks.
void TCadreNotesCompte::AutoriserSaisieNote(bool Autoriser) {
  TFrameNote::AutoriserSaisieNote(Autoriser && Modifiable());
  // The grid's rows are painted on the memo's background: the read-only one for a past exercise.
  QPalette p = GridNotes->palette();
  p.setColor(QPalette::Base, Memo->palette().color(QPalette::Base));
  GridNotes->setPalette(p);
  MajBoutons();
}

// Reads the notes again and puts the frame at rest: panel closed, pending edit dropped, first row
// selected. FCodeEdite goes to -1 first, so ChangerLigne ignores the row changes caused by
// refilling the grid. Rows may move, so a caller that wants to stay on a note must find it again
// by its code.
void TCadreNotesCompte::Charger() {
  FCodeEdite = -1;
  PanelEdition->hide();
  FCourante = -1;
  FNotes = ListerNotesCompte(Calcul, CptCode(), Exercice());
  // The notes come newest change first; a column the user sorted by keeps its order.
  TrierNotes();
  Afficher();
  if (!FNotes.empty()) GridNotes->selectRow(0);
  if (StaticTextTOTAL) StaticTextTOTAL->setText(Q(TotalNotesCalcul(FNotes)));
  MajBoutons();
  if (SurValidation) SurValidation();
}

// Rebuilds the grid so that row r shows FNotes[r]. The row lookups of the frame and of its
// delegate rest on this match, so a change to the list or its order must be followed by a call
// here.
void TCadreNotesCompte::Afficher() {
  // The in-place editors of the previous rows go with them.
  GridNotes->setRowCount(0);
  GridNotes->setRowCount(static_cast<int>(FNotes.size()));
  // The notes window shows three lines of a note in rows 3.5 times the default height; elsewhere two lines in
  // rows 2.5 times as high.
  const bool fenetreNotes = window()->objectName().contains(NomFenetreNotes);
  const int lignes = fenetreNotes ? 3 : 2;
  GridNotes->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(FHauteurLigne * (fenetreNotes ? 3.5 : 2.5))));
  for (int r = 0; r < static_cast<int>(FNotes.size()); ++r) {
    const TNoteTexteCompte& n = FNotes[r];
    QStringList cellules{Q(TexteCourt(n.Texte, lignes))};
    if (Calcul) cellules << Q(ResultatNoteCalcul(n.Formule));
    // The done column stays blank for a note without a status, which CliquerCellule does not let
    // the user mark as done either.
    cellules << Q(LibelleCategorie(n.Categorie)) << QString() << (n.Sus ? "Point en suspens" : n.Per ? "Permanente" : "-")
             << (n.Sus || n.Per ? (n.Reg ? "Oui" : "Non") : "");
    for (int c = 0; c < static_cast<int>(cellules.size()); ++c) {
      auto* item = new QTableWidgetItem(cellules[c]);
      if (c == 0) item->setToolTip(Q(LibelleStatutNoteCompte(n, LibelleCategorie(n.Categorie))));
      if (Calcul && c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == ColonneIcone()) {
        if (const QIcon icone = IconeStatut(n); !icone.isNull()) item->setData(Qt::DecorationRole, icone);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      GridNotes->setItem(r, c, item);
    }
  }
  for (int c = 0; c < GridNotes->columnCount(); ++c) {
    QTableWidgetItem* titre = GridNotes->horizontalHeaderItem(c);
    if (titre == nullptr) continue;
    QString t = titre->text();
    // The old sort mark is taken off before a new one is added, otherwise the marks would pile up
    // at each refresh. " >" stands for ascending and " <" for descending.
    if (t.endsWith(" <") || t.endsWith(" >")) t.chop(2);
    if (c == FColonneTri) t += FTriCroissant ? " >" : " <";
    titre->setText(t);
    QFont f = titre->font();
    f.setBold(c == FColonneTri);
    titre->setFont(f);
  }
}

// Only the text, category, status and done columns sort; a click on the amount or the icon is
// ignored. A newly chosen column starts in descending order, and another click on it reverses the
// order.
void TCadreNotesCompte::Trier(int Colonne) {
  const int categorie = ColonneCategorie();
  if (Colonne != 0 && Colonne != categorie && Colonne != categorie + 2 && Colonne != categorie + 3) return;
  FTriCroissant = Colonne == FColonneTri ? !FTriCroissant : false;
  FColonneTri = Colonne;
  TrierNotes();
  FCourante = -1;
  // FNotes has just been reordered, so the rows are rebuilt before one is selected.
  Afficher();
  if (!FNotes.empty()) GridNotes->selectRow(0);
}

void TCadreNotesCompte::TrierNotes() {
  // While no column has been chosen, the order of ListerNotesCompte is kept.
  if (FColonneTri < 0) return;
  const int Colonne = FColonneTri;
  const int categorie = ColonneCategorie();
  // One key type serves all the columns; the members a column does not use are constant and decide
  // nothing. The text column sorts by DateModif, or by Date when that is 0, not by the text. For
  // the status, descending order gives points in suspense (1, 0), then permanent notes (0, 1),
  // then the rest (0, 0).
  const auto cle = [Colonne, categorie](const TNoteTexteCompte& n) -> std::tuple<double, std::string, int, int> {
    if (Colonne == 0) return {n.DateModif != 0 ? n.DateModif : n.Date, std::string(), 0, 0};
    if (Colonne == categorie) return {0, n.Categorie, 0, 0};
    if (Colonne == categorie + 2) return {0, std::string(), n.Sus ? 1 : 0, n.Per ? 1 : 0};
    return {0, std::string(), n.Reg ? 1 : 0, 0};
  };
  const bool croissant = FTriCroissant;
  // Equal keys keep their order.
  std::vector<std::size_t> ordre(FNotes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // Row numbers are sorted instead of notes, so that the former position can settle a tie, which
  // std::sort would leave open.
  std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    const auto ka = cle(FNotes[a]), kb = cle(FNotes[b]);
    if (ka != kb) return croissant ? ka < kb : kb < ka;
    return a < b;
  });
  std::vector<TNoteTexteCompte> triees;
  for (std::size_t i : ordre) triees.push_back(FNotes[i]);
  FNotes = std::move(triees);
}

// Evaluates the calculator's expression and puts the result in the formula, bringing the formula
// field back in either case. An empty expression counts as 0. On a syntax error the formula
// becomes "0", losing what it held, and the method returns false.
bool TCadreNotesCompte::Calculer() {
  std::string expression = Trim(EditCalculatrice->text().toStdString());
  if (expression.empty()) expression = "0";
  const std::optional<long double> valeur = ValeurNoteCalcul(expression);
  EditCalculatrice->hide();
  MemoFormule->show();
  MemoFormule->setFocus();
  if (!valeur) {
    MemoFormule->setText("0");
    KelMessageDlg::Afficher("Erreur de syntaxe dans la formule de calcul !", mtError, 1u << mbOK);
    return false;
  }
  char texte[64];
  // Rounding to hundredths is done first, halves going away from zero: 1.125 becomes 113
  // hundredths, hence "1.13", written "1,13" where the separator is a comma.
  std::snprintf(texte, sizeof texte, "%.2Lf", std::round(*valeur * 100) / 100);
  std::string formule = texte;
  std::replace(formule.begin(), formule.end(), '.', FormatSettings().DecimalSeparator);
  MemoFormule->setText(Q(formule));
  return true;
}

// Returning true stops the event here; what is not consumed goes on to the base frame's filter.
bool TCadreNotesCompte::eventFilter(QObject* Objet, QEvent* Event) {
  // The grid's keys, on their release: Shift+L deletes the current note, Ctrl+Shift+L all of them, Shift+A adds
  // one, Shift+M opens the current one.
  if (Objet == GridNotes && Event->type() == QEvent::KeyRelease) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    // Other modifiers, such as the keypad's, are masked out so that the exact comparisons below
    // hold.
    const Qt::KeyboardModifiers m = touche->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (touche->key() == Qt::Key_L && m == (Qt::ShiftModifier | Qt::ControlModifier)) SupprimerToutesLesNotes();
    else if (m == Qt::ShiftModifier && touche->key() == Qt::Key_L) SupprimerNoteCourante();
    else if (m == Qt::ShiftModifier && touche->key() == Qt::Key_A) AjouterNote();
    else if (m == Qt::ShiftModifier && touche->key() == Qt::Key_M) ModifierNote();
    else return TFrameNote::eventFilter(Objet, Event);
    return true;
  }
  // A click that extends the selection (Ctrl or Shift alone) drops the note being edited.
  if (Objet == GridNotes->viewport() && Event->type() == QEvent::MouseButtonPress && FCodeEdite >= 0) {
    const auto* clic = static_cast<QMouseEvent*>(Event);
    const Qt::KeyboardModifiers m = clic->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // The press is not consumed: it goes on to the base filter once the edit is closed.
    if (clic->button() == Qt::LeftButton && (m == Qt::ShiftModifier || m == Qt::ControlModifier)) AnnulerNote();
  }
  if (Event->type() == QEvent::KeyPress && MemoFormule) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    // The point, on the keypad or not, is the decimal separator of the formula.
    if ((Objet == MemoFormule || Objet == EditCalculatrice) && touche->text() == "." &&
        !static_cast<QLineEdit*>(Objet)->isReadOnly()) {
      // insert writes at the cursor and replaces a selection, as typing would. The key is then
      // consumed, or the point would be added as well.
      static_cast<QLineEdit*>(Objet)->insert(QString(QChar(FormatSettings().DecimalSeparator)));
      return true;
    }
    // Enter leads on to the category and is consumed, so that it does not reach the window as
    // well.
    if (Objet == MemoFormule && (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter)) {
      ComboBoxCategorie->setFocus();
      return true;
    }
    // The calculator opens empty and takes the formula's place. A formula shown read-only does not
    // open it, since Calculer would overwrite the text.
    if (Objet == MemoFormule && touche->key() == Qt::Key_F12 && !MemoFormule->isReadOnly()) {
      EditCalculatrice->clear();
      MemoFormule->hide();
      EditCalculatrice->show();
      EditCalculatrice->setFocus();
      return true;
    }
    if (Objet == EditCalculatrice && (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter)) {
      Calculer();
      return true;
    }
    // Escape leaves the calculator with the formula as it was. Without the return it would travel
    // up to the window, where Escape closes a dialog.
    if (Objet == EditCalculatrice && touche->key() == Qt::Key_Escape) {
      EditCalculatrice->hide();
      MemoFormule->show();
      MemoFormule->setFocus();
      return true;
    }
  }
  return TFrameNote::eventFilter(Objet, Event);
}

// Lays a combo box over a category or status cell. It is refused during an edit, on an exercise
// that may not be changed and on a row without a note. The box stays until the next Afficher
// empties the grid.
void TCadreNotesCompte::EditerEnPlace(int Ligne, int Colonne) {
  const int categorie = ColonneCategorie();
  if ((Colonne != categorie && Colonne != categorie + 2) || !Modifiable() || !Connecte() || FCodeEdite >= 0 || Ligne < 0 ||
      Ligne >= static_cast<int>(FNotes.size()))
    return;
  auto* choix = new QComboBox(GridNotes);
  choix->setObjectName("ComboEnPlace");
  const TNoteTexteCompte& n = FNotes[Ligne];
  if (Colonne == categorie) {
    for (int i = 0; i < ComboBoxCategorie->count(); ++i) choix->addItem(ComboBoxCategorie->itemText(i), ComboBoxCategorie->itemData(i));
    const int courant = n.Categorie.empty() ? 0 : choix->findData(Q(n.Categorie));
    // findData gives -1 for a category the list does not have; the built-in one is then shown, but
    // nothing is written unless the user picks an entry.
    choix->setCurrentIndex(std::max(0, courant));
  } else {
    choix->addItems({"-", "Point en suspens", "Permanente"});
    choix->setCurrentIndex(n.Sus ? 1 : n.Per ? 2 : 0);
  }
  // The code is copied because n refers into FNotes, which may have been reloaded by the time a
  // choice is made.
  const int32_t code = n.Code;
  const bool estCategorie = Colonne == categorie;
  connect(choix, &QComboBox::activated, this, [this, choix, code, estCategorie](int Index) {
    // Read at once, because the combo box may be gone when the queued call runs.
    const std::string valeur = choix->itemData(Index).toString().toStdString();
    // The editor goes once its signal is over.
    QMetaObject::invokeMethod(this, [this, code, estCategorie, Index, valeur] {
      // An error is shown and the notes are reloaded all the same, so the grid goes back to what
      // is stored. In the status list, entry 1 sets the suspense flag, entry 2 the permanent one,
      // and entry 0 clears both.
      try {
        if (estCategorie) ChangerCategorieNote(Calcul, code, valeur);
        else ChangerStatutNote(Calcul, code, Index == 1, Index == 2);
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(MessageException(e), mtError, 1u << mbOK);
      }
      Charger();
      for (int r = 0; r < static_cast<int>(FNotes.size()); ++r)
        if (FNotes[r].Code == code) GridNotes->selectRow(r);
    }, Qt::QueuedConnection);
  });
  GridNotes->setCellWidget(Ligne, Colonne, choix);
  choix->setFocus();
}

// Brings the buttons in line with the rights, the list and the edit state, and has to be called
// when one of these changes. During an edit the grid and its three buttons are disabled, which
// leaves the panel as the way out.
void TCadreNotesCompte::MajBoutons() {
  const bool modifiable = Modifiable() && Connecte();
  BitBtnAjouter->setVisible(modifiable);
  BitBtnSupprimer->setVisible(modifiable);
  BitBtnAjouter->setEnabled(modifiable && FCodeEdite < 0);
  BitBtnSupprimer->setEnabled(modifiable && !FNotes.empty() && FCodeEdite < 0);
  BitBtnModifier->setText(modifiable ? "Modifier la ligne" : "Voir la note");
  // The computed notes of a past exercise open by a double-click only.
  BitBtnModifier->setEnabled(!FNotes.empty() && FCodeEdite < 0 && (modifiable || !Calcul));
  GridNotes->setEnabled(FCodeEdite < 0);
}

// Code 0 marks a note that exists only in the panel; nothing is stored before ValiderNote. A call
// during an edit is ignored, so the text being typed is not cleared.
void TCadreNotesCompte::AjouterNote() {
  if (!Modifiable() || FCodeEdite >= 0) return;
  FCodeEdite = 0;
  FTexteInitial.clear();
  MemoTexte->clear();
  MemoTexte->setReadOnly(false);
  if (MemoFormule) MemoFormule->clear();
  ComboBoxCategorie->setCurrentIndex(0);
  RadioAucun->setChecked(true);
  // Reset by hand: if RadioAucun was already checked, setChecked sends no toggled signal and its
  // handler does not run.
  CheckBoxTerminee->setChecked(false);
  CheckBoxTerminee->setEnabled(false);
  BitBtnValider->setVisible(true);
  PanelEdition->show();
  MemoTexte->setFocus();
  MajBoutons();
}

void TCadreNotesCompte::ModifierNote() {
  if (FCodeEdite >= 0) return;
  ChargerNoteEditee(GridNotes->currentRow());
}

// Opens the panel on row r, read-only when the exercise may not be changed. With a row out of
// range or an unknown category it returns before touching FCodeEdite, which is how ChangerLigne
// sees that nothing was loaded.
void TCadreNotesCompte::ChargerNoteEditee(int r) {
  if (r < 0 || r >= static_cast<int>(FNotes.size())) return;
  const TNoteTexteCompte& n = FNotes[r];
  const int cat = n.Categorie.empty() ? 0 : ComboBoxCategorie->findData(Q(n.Categorie));
  if (cat < 0) return;  // a category the firm no longer has: nothing is loaded
  FCodeEdite = n.Code;
  FTexteInitial = n.Texte;
  ComboBoxCategorie->setCurrentIndex(cat);
  MemoTexte->setPlainText(Q(n.Texte));
  if (MemoFormule) MemoFormule->setText(Q(n.Formule));
  (n.Sus ? RadioSuspens : n.Per ? RadioPermanente : RadioAucun)->setChecked(true);
  // Comes after the radio buttons, since the handler of RadioAucun unticks and disables this box.
  CheckBoxTerminee->setChecked(n.Reg && (n.Sus || n.Per));
  const bool modifiable = Modifiable();
  CheckBoxTerminee->setEnabled(modifiable && (n.Sus || n.Per));
  MemoTexte->setReadOnly(!modifiable);
  if (MemoFormule) MemoFormule->setReadOnly(!modifiable);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxCategorie, RadioAucun, RadioSuspens, RadioPermanente})
    w->setEnabled(modifiable);
  BitBtnValider->setVisible(modifiable);
  PanelEdition->show();
  MemoTexte->setFocus();
  MemoTexte->moveCursor(QTextCursor::End);
  MajBoutons();
}

// Ends the edit in progress, if there is one. True means that a note was saved or, without an
// edit, that notes were pasted or deleted since the last call. False covers an edit dropped, an
// unchanged note and an edit still open, so callers then ask EnEdition() to tell the last case.
// NoteEchap is set only when the user chose to go on editing.
bool TCadreNotesCompte::ValiderNote(bool Bouton) {
  NoteEchap = false;
  if (FCodeEdite < 0) {
    const bool modifie = FCollesOuSupprimees;
    FCollesOuSupprimees = false;
    return modifie;
  }
  // A note opened just to be read has nothing to save: its panel is closed.
  if (!Modifiable()) {
    AnnulerNote();
    return false;
  }
  if (TexteVide()) {
    if (Bouton) {
      KelMessageDlg::Afficher(MessageTexteVide(), mtWarning, 1u << mbOK);
      return false;
    }
    AnnulerNote();
    return false;
  }
  TNoteTexteCompte n;
  n.Code = FCodeEdite;
  n.Texte = MemoTexte->toPlainText().toStdString();
  if (MemoFormule) n.Formule = MemoFormule->text().toStdString();
  n.Categorie = ComboBoxCategorie->currentData().toString().toStdString();
  // The built-in category is saved as an empty code, the form the rest of the frame reads as the
  // default.
  if (n.Categorie == "NC" || n.Categorie == "NCC") n.Categorie.clear();
  n.Sus = RadioSuspens->isChecked();
  n.Per = RadioPermanente->isChecked();
  n.Reg = (n.Sus || n.Per) && CheckBoxTerminee->isChecked();
  if (FCodeEdite > 0) {
    // A note left unchanged closes the panel without a question or a write. If the code is no
    // longer in the list, the note is treated as changed.
    const auto ancien = std::find_if(FNotes.begin(), FNotes.end(), [&](const TNoteTexteCompte& a) { return a.Code == FCodeEdite; });
    if (ancien != FNotes.end() && ancien->Texte == n.Texte && ancien->Formule == n.Formule &&
        ancien->Categorie == n.Categorie && ancien->Sus == n.Sus && ancien->Per == n.Per && ancien->Reg == n.Reg) {
      AnnulerNote();
      return false;
    }
  }
  if (!Bouton) {
    // Leaving a new or changed note: Yes saves it, No drops it, Cancel goes on editing it.
    const int reponse = KelMessageDlg::AfficherAvecLegendes(
        "Une note de compte est déjà en cours de modification, voulez-vous enregistrer cette note avant de continuer ?",
        mtWarning, mbYesNoCancel, {{mbYes, "Enregistrer"}, {mbNo, "Ne pas enregistrer"}});
    if (reponse == mrNo) {
      AnnulerNote();
      return false;
    }
    // An answer that is neither Yes nor No counts as Cancel. FCodeEdite is left alone, so the edit
    // stays open.
    if (reponse != mrYes) {
      NoteEchap = true;
      MemoTexte->setFocus();
      return false;
    }
  }
  // The write comes before any change of state: if it throws, the panel stays open with its text.
  if (FCodeEdite > 0) ModifierNoteCompte(Calcul, n);
  else AjouterNoteCompte(Calcul, CptCode(), Exercice(), n);
  FCollesOuSupprimees = false;
  // The grid shows the last changes first, the note's title telling it.
  FColonneTri = 0;
  FTriCroissant = false;
  Charger();
  return true;
}

// Handles a change of row during an edit. Calls without an edit are ignored, as are those caused
// by this method itself and those with row -1, sent when the grid is emptied.
void TCadreNotesCompte::ChangerLigne(int Ligne, int Precedente) {
  if (FCodeEdite < 0 || FChangementLigne || Ligne == Precedente || Ligne < 0) return;
  // A computed note is validated when its text changed, a text note whenever it has one.
  const std::string texte = MemoTexte->toPlainText().toStdString();
  if (!Trim(texte).empty() && (!Calcul || texte != FTexteInitial)) {
    // The code is kept rather than the row, because a save reloads and sorts the notes again. -1
    // matches no stored note.
    const int32_t choisie = Ligne < static_cast<int>(FNotes.size()) ? FNotes[Ligne].Code : -1;
    ValiderNote(false);
    // Keeps the setCurrentCell calls below from entering this method again, which with an edit
    // still open would ask the question a second time.
    FChangementLigne = true;
    if (NoteEchap) {
      // Going on with the edit: the row it belongs to stays current.
      GridNotes->setCurrentCell(Precedente, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      MemoTexte->setFocus();
    } else {
      for (int r = 0; r < static_cast<int>(FNotes.size()); ++r)
        if (FNotes[r].Code == choisie)
          GridNotes->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    FChangementLigne = false;
    return;
  }
  // The panel open on the note chosen.
  FCodeEdite = -1;
  ChargerNoteEditee(Ligne);
  // FCodeEdite still at -1 means that nothing was loaded; the panel is closed so as not to keep
  // showing the previous note.
  if (FCodeEdite < 0) AnnulerNote();
}

// Drops the edit without a question or a reload, so the grid still shows the note as stored.
void TCadreNotesCompte::AnnulerNote() {
  FCodeEdite = -1;
  PanelEdition->hide();
  MajBoutons();
  // Must follow MajBoutons, which enables the grid again: a disabled widget cannot take the focus.
  GridNotes->setFocus();
}

// A click in the last column flips the done mark of a note that has a text and a status. Clicks
// elsewhere go to EditerEnPlace, which reacts only to the category and status columns.
void TCadreNotesCompte::CliquerCellule(int Ligne, int Colonne) {
  if (Colonne != GridNotes->columnCount() - 1) {
    EditerEnPlace(Ligne, Colonne);
    return;
  }
  if (FCodeEdite >= 0 || Ligne < 0 || Ligne >= static_cast<int>(FNotes.size()))
    return;
  const TNoteTexteCompte& n = FNotes[Ligne];
  if (Trim(n.Texte).empty() || !(n.Sus || n.Per)) return;
  // Copied before Charger replaces the list that n refers to; the row is then found again by this
  // code.
  const int32_t code = n.Code;
  BasculerNoteTerminee(Calcul, code);
  Charger();
  for (int r = 0; r < static_cast<int>(FNotes.size()); ++r)
    if (FNotes[r].Code == code) GridNotes->selectRow(r);
}

void TCadreNotesCompte::SupprimerNote() {
  const int r = GridNotes->currentRow();
  if (!Modifiable() || FCodeEdite >= 0 || r < 0 || r >= static_cast<int>(FNotes.size())) return;
  const char* question = Calcul ? "Êtes-vous sûr de vouloir confirmer la suppression de cette notes ?"
                                : "Êtes-vous sûr de vouloir confirmer la suppression de cette note ?";
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  SupprimerNoteCompte(Calcul, FNotes[r].Code);
  Charger();
}

// Builds and connects the widgets but reads no notes: the data come with the first showEvent. The
// account and ExerciceEncours must therefore be set between construction and showing.
TFormNotesCompte::TFormNotesCompte(QWidget* Parent) : TFicheNotesCompte(Parent) {
  setObjectName(NomFenetreNotes);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setMinimumSize(724, 739);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  auto* racine = new QVBoxLayout(this);
  PageControlNotes = new QTabWidget(this);
  racine->addWidget(PageControlNotes, 1);
  FrameNoteCpt = new TFrameNoteCpt;
  FrameNoteCpt->setObjectName("FrameNoteCpt");
  PageControlNotes->addTab(FrameNoteCpt, "Notes de compte");
  FrameNoteCalcul = new TFrameNoteCalcul;
  FrameNoteCalcul->setObjectName("FrameNoteCalcul");
  PageControlNotes->addTab(FrameNoteCalcul, "Notes de calcul");

  TabSheetNoteClient = new QWidget;
  MemoNoteClient = new QPlainTextEdit(TabSheetNoteClient);
  (new QVBoxLayout(TabSheetNoteClient))->addWidget(MemoNoteClient);
  PageControlNotes->addTab(TabSheetNoteClient, "Note client");
  TabSheetSuiviTiers = new QWidget;
  MemoSuiviTiers = new QPlainTextEdit(TabSheetSuiviTiers);
  (new QVBoxLayout(TabSheetSuiviTiers))->addWidget(MemoSuiviTiers);
  PageControlNotes->addTab(TabSheetSuiviTiers, "Suivi de tiers");

  TabControlDestinataires = new QTabBar(this);
  TabControlDestinataires->setObjectName("TabControlAppelNote");
  racine->addWidget(TabControlDestinataires);
  TabControlAppelNote = TabControlDestinataires;
  auto* gl = new QHBoxLayout;
  CheckBoxImprimerGL = new QCheckBox("Imprimer le grand livre", this);
  CheckBoxNonLettrees = new QCheckBox(QString::fromUtf8("Seulement les écritures non lettrées"), this);
  LabelAideNonLettrees = new QLabel("?", this);
  LabelAideNonLettrees->setToolTip(QString::fromUtf8(
      "Permet dans l'édition des notes de compte d'afficher seulement les écritures non lettrées "));
  gl->addWidget(CheckBoxImprimerGL);
  gl->addWidget(CheckBoxNonLettrees);
  gl->addWidget(LabelAideNonLettrees);
  gl->addStretch();
  // Position 1 puts these boxes just under the tabs, above the recipients' bar that was added
  // earlier.
  racine->insertLayout(1, gl);
  // clicked comes from the user only, so the setChecked calls in showEvent and MajCasesGL do not
  // raise the warning of CocherImprimerGL.
  connect(CheckBoxImprimerGL, &QCheckBox::clicked, this, [this](bool Coche) { CocherImprimerGL(Coche); });
  auto* bas = new QHBoxLayout;
  ComboBoxExercice = new QComboBox(this);
  QFont gras = ComboBoxExercice->font();
  gras.setBold(true);
  ComboBoxExercice->setFont(gras);
  bas->addWidget(ComboBoxExercice);
  LabelAnterieur = new QLabel(QString::fromUtf8("Attention les années antérieures ne sont pas modifiables"), this);
  LabelAnterieur->setStyleSheet("color: maroon");
  LabelAnterieur->hide();
  bas->addWidget(LabelAnterieur);
  bas->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BitBtnFermer);
  racine->addLayout(bas);

  // The frames call this at the end of each load, which keeps the tab icons and the ledger boxes
  // in step with the notes.
  for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul}) c->SurValidation = [this] { MajOnglets(); };
  // activated is sent for a user's choice only, so the setCurrentIndex calls in ChoisirExercice do
  // not call it again.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this](int Index) { ChoisirExercice(Index); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // Leaving a notes tab saves its pending edit; one that cannot be saved keeps the tab.
  connect(PageControlNotes, &QTabWidget::currentChanged, this, [this](int) {
    // Still being in edit after a false result means that the user cancelled. Going back to that
    // tab sends this signal again, but the frame is then the current page and is not asked twice.
    for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul})
      if (c != PageControlNotes->currentWidget() && c->EnEdition() && !c->ValiderNote(false) && c->EnEdition())
        PageControlNotes->setCurrentWidget(c);
    MajOnglets();
  });
}

// Null on the client note and "Suivi de tiers" tabs, whose pages are plain widgets; callers must
// test it.
TCadreNotesCompte* TFormNotesCompte::CadreActif() const {
  return qobject_cast<TCadreNotesCompte*>(PageControlNotes->currentWidget());
}

void TFormNotesCompte::MajOnglets() {
  // The note picture on each tab that holds something.
  const QIcon note = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  const auto image = [&](QWidget* Page, bool Contenu) {
    PageControlNotes->setTabIcon(PageControlNotes->indexOf(Page), Contenu ? note : QIcon());
  };
  for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul}) image(c, !c->Notes().empty());
  image(TabSheetNoteClient, !MemoNoteClient->toPlainText().trimmed().isEmpty());
  image(TabSheetSuiviTiers, !MemoSuiviTiers->toPlainText().trimmed().isEmpty());
  // The exercise concerns the two notes frames only, so its list is hidden on the other tabs. The
  // warning also needs a past exercise, codes 1 to 9.
  ComboBoxExercice->setVisible(CadreActif() != nullptr);
  LabelAnterieur->setVisible(CadreActif() != nullptr && FExercice != 0 && FExercice != 10);
  MajCasesGL();
}

// Applies the rules of the two ledger boxes, in this order because the second depends on the
// first. Without a note in either frame the ledger box is unticked; the companion box needs the
// ledger box ticked and an account with FLettrable set. Both are hidden for a past exercise.
void TFormNotesCompte::MajCasesGL() {
  const bool aucune = FrameNoteCpt->Notes().empty() && FrameNoteCalcul->Notes().empty();
  if (aucune) CheckBoxImprimerGL->setChecked(false);
  const bool modifiable = FExercice == 0 || FExercice == 10;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxImprimerGL, CheckBoxNonLettrees, LabelAideNonLettrees})
    w->setVisible(modifiable);
  const TCadreNotesCompte* actif = CadreActif();
  CheckBoxImprimerGL->setEnabled(actif != nullptr && !actif->Notes().empty() && FDossierLibre);
  // The companion box follows the ledger box's tick; a tab without notes only makes both unusable, so that looking at
  // the client note does not untick what the account holds.
  const bool companion = CheckBoxImprimerGL->isChecked() && FLettrable;
  if (!companion) CheckBoxNonLettrees->setChecked(false);
  CheckBoxNonLettrees->setEnabled(companion && CheckBoxImprimerGL->isEnabled());
}

void TFormNotesCompte::CocherImprimerGL(bool Coche) {
  if (Coche && FrameNoteCpt->Notes().empty() && FrameNoteCalcul->Notes().empty()) {
    CheckBoxImprimerGL->setChecked(false);
    KelMessageDlg::Afficher("Vous devez définir une note de compte pour pouvoir éditer le grand livre !", mtWarning,
                            1u << mbOK);
  }
  MajCasesGL();
}

// Writes only when a tick differs from what was last read or written, and only if the account
// still exists.
void TFormNotesCompte::EnregistrerCasesGL() {
  const bool imp = CheckBoxImprimerGL->isChecked(), let = CheckBoxNonLettrees->isChecked();
  if ((imp == FImpGLStocke && let == FLetStocke) || !CompteExiste(FCptCode)) return;
  TParams p;
  p.CreateParam(ftBoolean, "I").SetAsBoolean(imp);
  p.CreateParam(ftBoolean, "L").SetAsBoolean(let);
  p.CreateParam(ftUnknown, "C").SetValue(Variant(FCptCode));
  KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                         "UPDATE COMPTE SET CPT_NOTE_IMPGL = :I, CPT_NOTE_LET = :L WHERE CPT_CODE = :C", p));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // Updated after the write, so that a write that failed is tried again at the next close.
  FImpGLStocke = imp;
  FLetStocke = let;
}

// Fills FExercices and the list in step, so that a position in one gives the code in the other:
// position 0 is N (code 0), position 1 is N+1 (code 10), and N-3 (code 3) is at position 4. The
// past exercises appear only when NotesAnterieures finds notes, and stop at the first one without
// a start date, N-9 at most.
void TFormNotesCompte::RemplirExercices() {
  FExercices = {0, 10};
  ComboBoxExercice->clear();
  ComboBoxExercice->addItem(Q("N " + DatesExercice(DebutExercice(), FinExercice())));
  ComboBoxExercice->addItem(Q("N+1 " + DatesExercice(DebutExerciceNPlus(1), FinExerciceNPlus(1))));
  if (!NotesAnterieures(FCptCode)) return;
  for (int i = 1; i <= 9 && DebutExerciceNMoins(i) != 0; ++i) {
    FExercices.push_back(i);
    ComboBoxExercice->addItem(Q(Format("N-%d ", i) + DatesExercice(DebutExerciceNMoins(i), FinExerciceNMoins(i))));
  }
}

// Moves both frames to the exercise at this position; a position out of range means N. A pending
// edit is offered for saving first. If the user cancels, the list goes back to the exercise still
// shown and the rest is left alone. RemplirExercices must have filled FExercices before.
void TFormNotesCompte::ChoisirExercice(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FExercices.size())) Index = 0;
  for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul})
    if (c->EnEdition() && !c->ValiderNote(false) && c->EnEdition()) {
      ComboBoxExercice->setCurrentIndex(
          static_cast<int>(std::find(FExercices.begin(), FExercices.end(), FExercice) - FExercices.begin()));
      return;
    }
  ComboBoxExercice->setCurrentIndex(Index);
  FExercice = FExercices[Index];
  ExerciceEncours = FExercice;
  std::string titre = FCptCode + " " + LibelleCompte(FCptCode);
  if (FExercice == 10) titre += " (N+1)";
  else if (FExercice > 0) titre += Format(" (N-%d)", FExercice);
  setWindowTitle(Q(titre));
  FrameNoteCpt->ConnecterCompte(FCptCode, FExercice);
  FrameNoteCalcul->ConnecterCompte(FCptCode, FExercice);
  MajOnglets();
}

// Reads the notes again for the account and exercise already shown; title and exercise list stay
// as they are. OuvrirNoteCompte uses it for a window that is already visible.
void TFormNotesCompte::Rafraichir() {
  for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul}) {
    if (c->EnEdition()) c->ValiderNote(false);
    c->ConnecterCompte(FCptCode, FExercice);
  }
  MajOnglets();
}

void TFormNotesCompte::showEvent(QShowEvent* Event) {
  TFicheNotesCompte::showEvent(Event);
  if (FCharge) return;
  // Loading is done once, although Qt sends a show event each time a hidden window reappears.
  // closeEvent also tests this flag, so a window that was not loaded does not write its empty
  // memos over the stored notes.
  FCharge = true;
  // Read once for both frames and handed over before ChoisirExercice connects them; otherwise each
  // frame would query the categories itself.
  const std::vector<std::pair<std::string, std::string>> categories = CategoriesNotes();
  FrameNoteCpt->ChargerCategories(categories);
  FrameNoteCalcul->ChargerCategories(categories);
  RemplirExercices();
  int index = 0;
  // Turns the exercise code into a position of the list: 10 gives 1, and 3 gives 4 if the list
  // goes that far. An exercise that is not listed falls back to N.
  if (ExerciceEncours == 10) index = 1;
  else if (ExerciceEncours >= 1 && ExerciceEncours <= 9 && ExerciceEncours + 1 < static_cast<int>(FExercices.size()))
    index = ExerciceEncours + 1;
  ChoisirExercice(index);
  // The company working in its own web access sees no review notes; the client note is shown where the client
  // keeps its books itself (a dossier kept through the company access, or the client-access mode).
  // A dossier partly locked shows its notes without letting them be changed.
  FDossierLibre = VerifierDossierNonBloque(true, false);
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  const bool notesVisibles = !ConnexionCollaborateur().AccesClientComptaEntWeb();
  FNoteClientVisible = DataModuleBDDCompta().ParIVolta() || accesClient;
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(FrameNoteCpt), notesVisibles);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(FrameNoteCalcul), notesVisibles);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteClient), FNoteClientVisible);
  const bool tiers = EstCompteTiers(FCptCode);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetSuiviTiers), tiers);
  MemoNoteClient->setPlainText(FNoteClientVisible ? Q(LireNoteUniqueCompte(FCptCode, NoteTypeClient)) : QString());
  MemoSuiviTiers->setPlainText(tiers ? Q(LireNoteUniqueCompte(FCptCode, NoteTypeSuiviTiers)) : QString());
  for (QWidget* w : std::initializer_list<QWidget*>{FrameNoteCpt, FrameNoteCalcul, MemoNoteClient, MemoSuiviTiers})
    w->setEnabled(FDossierLibre);
  TabControlDestinataires->setVisible(!Destinataires().empty() && !accesClient && FDossierLibre);
  {
    TParams p;
    p.CreateParam(ftUnknown, "C").SetValue(Variant(FCptCode));
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                           "SELECT CPT_NOTE_IMPGL, CPT_NOTE_LET, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = :C", p));
    // A missing account row and a null column both read as false.
    const auto booleen = [&q](const char* Nom) { return !q->Eof() && !q->FieldByName(Nom).IsNull() && q->FieldByName(Nom).AsBoolean(); };
    FImpGLStocke = booleen("CPT_NOTE_IMPGL");
    FLetStocke = booleen("CPT_NOTE_LET");
    FLettrable = !q->Eof() && !q->FieldByName("CPT_LETTRABLE").IsNull() && Trim(q->FieldByName("CPT_LETTRABLE").AsString()) == "O";
    CheckBoxImprimerGL->setChecked(FImpGLStocke);
    CheckBoxNonLettrees->setChecked(FLetStocke);
  }
  // The stored ticks are in place by now, and this may clear them where the rules do not allow
  // them. FImpGLStocke and FLetStocke keep the values read, for the comparison at closing.
  MajCasesGL();
  if (notesVisibles) {
    PageControlNotes->setCurrentWidget(FrameNoteCpt);
    FrameNoteCpt->GridNotes->setFocus();
  } else {
    PageControlNotes->setCurrentWidget(TabSheetNoteClient);
    MemoNoteClient->setFocus();
  }
  MajOnglets();
}

// Ctrl+Alt with A, M or S acts on the notes tab in view, for N and N+1 only. M and S are swallowed
// even when the list is empty; other keys go on to the base window.
void TFormNotesCompte::keyPressEvent(QKeyEvent* Event) {
  TCadreNotesCompte* c = CadreActif();
  if (c != nullptr && (FExercice == 0 || FExercice == 10) &&
      (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == (Qt::ControlModifier | Qt::AltModifier)) {
    c->GridNotes->setFocus();
    switch (Event->key()) {
      case Qt::Key_A: c->AjouterNote(); return;
      case Qt::Key_M: if (!c->Notes().empty()) c->ModifierNote(); return;
      case Qt::Key_S: if (!c->Notes().empty()) c->SupprimerNoteCourante(); return;
      default: break;
    }
  }
  TFicheNotesCompte::keyPressEvent(Event);
}

void TFormNotesCompte::closeEvent(QCloseEvent* Event) {
  // ValiderNote(false) would drop an edit with an empty text without a word, so the active tab's
  // one is stopped here first. The visible validate button leaves out a note opened just to be
  // read.
  if (TCadreNotesCompte* c = CadreActif(); c && c->EnEdition() && c->TexteVide() && c->BitBtnValider->isVisible()) {
    KelMessageDlg::Afficher(c->MessageTexteVide(), mtWarning, 1u << mbOK);
    Event->ignore();
    return;
  }
  try {
    // Both frames are asked, the hidden tab included. An edit still open after ValiderNote means
    // Cancel: its tab is shown and the window stays open before the boxes and memos are written.
    for (TCadreNotesCompte* c : std::initializer_list<TCadreNotesCompte*>{FrameNoteCpt, FrameNoteCalcul})
      if (c->EnEdition() && !c->ValiderNote(false) && c->EnEdition()) {
        PageControlNotes->setCurrentWidget(c);
        Event->ignore();
        return;
      }
    if (FCharge) {
      EnregistrerCasesGL();
      // A hidden client note was not loaded: its row stays as it is.
      if (FNoteClientVisible)
        EnregistrerNoteUniqueCompte(FCptCode, NoteTypeClient, MemoNoteClient->toPlainText().toStdString());
      // The same test as in showEvent decided whether this memo was loaded, so a memo left empty
      // for another kind of account is not written.
      if (EstCompteTiers(FCptCode))
        EnregistrerNoteUniqueCompte(FCptCode, NoteTypeSuiviTiers, MemoSuiviTiers->toPlainText().toStdString());
    }
  } catch (const std::exception& e) {
    // What could not be written stays on screen: the window stays open.
    KelMessageDlg::Afficher(MessageException(e), mtError, 1u << mbOK);
    Event->ignore();
    return;
  }
  TFicheNotesCompte::closeEvent(Event);
}

// Brings up the notes of an account in one of three ways: a window already on this account is used
// again, else MultiFenetre opens a numbered window that does not block, else a modal one runs and
// the call returns when it closes. An empty or unknown account throws EGestion.
void OuvrirNoteCompte(const std::string& Compte, int ExerciceNote, bool MultiFenetre, QWidget* Centrer) {
  if (Compte.empty()) throw EGestion("Impossible d'ouvrir une note sans compte !");
  if (!CompteExiste(Compte)) throw EGestion(Format("Compte \"%s\" non trouvé !", Compte));
  std::set<int> numeros;
  TFormNotesCompte* trouvee = nullptr;
  for (TFormNotesCompte* f : FenetresNotes()) {
    if (f->IndiceMF > 0) numeros.insert(f->IndiceMF);
    if (f->CptCode() == Compte && (f->ModeMultiFenetrage || f->isVisible())) {
      trouvee = f;
      break;
    }
  }
  if (trouvee == nullptr && MultiFenetre) {
    // Every copy's number counts, also those after the one found.
    for (TFormNotesCompte* f : FenetresNotes())
      if (f->IndiceMF > 0) numeros.insert(f->IndiceMF);
    // 0 means that no number is free; the user is told and no window is opened.
    const int numero = NumeroFenetreNotesLibre(numeros);
    if (numero == 0) {
      KelMessageDlg::Afficher("Il y a trop de fenêtres \"Note de compte\" ouvertes.\n\nImpossible d'en ouvrir une autre !",
                              mtWarning, 1u << mbOK);
      return;
    }
    trouvee = new TFormNotesCompte;
    // The window deletes itself when closed, as no one here keeps its pointer.
    trouvee->setAttribute(Qt::WA_DeleteOnClose);
    trouvee->setObjectName(QString("%1_%2").arg(NomFenetreNotes).arg(numero));
    trouvee->IndiceMF = numero;
    trouvee->ModeMultiFenetrage = true;
    // Account and exercise are set before show(), whose showEvent loads the notes from them.
    trouvee->SetCptCode(Compte);
    trouvee->ExerciceEncours = ExerciceNote;
  }
  if (trouvee != nullptr) {
    // A visible window keeps the exercise it shows and ExerciceNote is ignored; a hidden one
    // receives the exercise before it is shown.
    if (trouvee->isVisible()) {
      trouvee->Rafraichir();
      trouvee->raise();
      trouvee->activateWindow();
    } else {
      trouvee->ExerciceEncours = ExerciceNote;
      trouvee->setModal(false);
      trouvee->show();
    }
    return;
  }
  TFormNotesCompte fenetre(Centrer);
  fenetre.SetCptCode(Compte);
  fenetre.ExerciceEncours = ExerciceNote;
  fenetre.exec();
}

// Counts only visible windows of the multi-window mode; a modal window on the account gives false.
bool NoteCompteOuverte(const std::string& Compte) {
  for (TFormNotesCompte* f : FenetresNotes())
    if (f->ModeMultiFenetrage && f->CptCode() == Compte && f->isVisible()) return true;
  return false;
}

// Returns the answer of close(): false when the window refused, for instance because the user
// cancelled the question about a pending note. False is also returned when no such window is open.
bool FermerNoteCompte(const std::string& Compte) {
  for (TFormNotesCompte* f : FenetresNotes())
    if (f->ModeMultiFenetrage && f->CptCode() == Compte && f->isVisible()) return f->close();
  return false;
}

// A visible window goes through closeEvent, so it can save or refuse and stay open. A hidden one
// is deleted directly, without writing anything. Modal windows are left alone.
void FermerNotesCompteMultiFenetrage() {
  for (TFormNotesCompte* f : FenetresNotes())
    if (f->ModeMultiFenetrage) {
      if (f->isVisible()) f->close();
      else delete f;
    }
}

// Modal and numbered windows both count, as long as they are visible.
int NbNotesCompteVisibles() {
  int nb = 0;
  for (TFormNotesCompte* f : FenetresNotes())
    if (f->isVisible()) ++nb;
  return nb;
}

}  // namespace kel
