// The base frame of the account notes (see FrameNote.h).
#include "revision/qt/FrameNote.h"

#include <QAbstractScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/NotesRevision.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "revision/EnvoiNotesCompte.h"
#include "revision/qt/AppelEditeurDestNote.h"

namespace kel {

namespace {

// Runs a menu command: its error shown, never left to the event loop.
template <typename F> void Commande(F&& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, 1u << mbOK);
  }
}

}  // namespace

// Builds the memo and the fixed part of its menu. The recipient entries are added each time the
// menu opens, by ConstruireEnvoyerVers, and the states of the entries are set then by
// PopupMenuPopup.
TFrameNote::TFrameNote(QWidget* Parent) : TFrameAuto(Parent) {
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  PopupMenuMemo = new QMenu(this);
  PopupMenuMemo->setObjectName("PopupMenu");
  // Adds an entry that runs a member function through Commande, so an error in it ends in a
  // message.
  const auto action = [this](const QString& Texte, auto Methode, QKeySequence Raccourci = QKeySequence()) {
    QAction* a = PopupMenuMemo->addAction(Texte);
    if (!Raccourci.isEmpty()) a->setShortcut(Raccourci);
    connect(a, &QAction::triggered, this, [this, Methode] { Commande([this, Methode] { (this->*Methode)(); }); });
    return a;
  };
  MenuAnnuler = action("Annuler", &TFrameNote::CommandeAnnuler, QKeySequence(Qt::CTRL | Qt::Key_Z));
  PopupMenuMemo->addSeparator();
  MenuCouper = action("Couper", &TFrameNote::CommandeCouper, QKeySequence(Qt::CTRL | Qt::Key_X));
  MenuCopier = action("Copier", &TFrameNote::CommandeCopier, QKeySequence(Qt::CTRL | Qt::Key_C));
  MenuColler = action("Coller", &TFrameNote::CommandeColler, QKeySequence(Qt::CTRL | Qt::Key_V));
  MenuSupprimer = action("Supprimer", &TFrameNote::CommandeSupprimer);
  PopupMenuMemo->addSeparator();
  MenuToutSelectionner =
      action(QString::fromUtf8("Tout sélectionner"), &TFrameNote::CommandeToutSelectionner, QKeySequence(Qt::CTRL | Qt::Key_A));
  PopupMenuMemo->addSeparator();
  MenuEffacer = PopupMenuMemo->addAction("Effacer note...", this, [this] { EffacerNote(); });
  MenuEffacer->setToolTip("Effacer la note");
  MenuCopierSurN = action("Copier sur N", &TFrameNote::CommandeCopierSurN);
  MenuItemSep = PopupMenuMemo->addSeparator();
  MenuItemEnvoyerVersCycle = PopupMenuMemo->addAction("Envoyer vers la note de cycle...", this, [this] {
    Commande([this] { MenuItemEnvoyerVersCycleClick(); });
  });
  BrancherMenu(Memo);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Memo);
  // The frame starts disconnected, once its widgets exist. The qualified name calls the
  // TNoteCompte version directly, without virtual dispatch.
  TNoteCompte::Connecter(false);
}

TFrameNote::~TFrameNote() {
  LibererEnvoyerVers();
  // Clears the callback before the base class destructors run, so they find none to call.
  SurValidation = nullptr;
}

// Gives a control the note menu in place of its standard one, with PopupMenuPopup run just before
// it appears so that the entries match the current note.
void TFrameNote::BrancherMenu(QWidget* Controle) {
  Controle->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Controle, &QWidget::customContextMenuRequested, this, [this, Controle](const QPoint& P) {
    PopupMenuPopup();
    // A scroll area reports the position relative to its viewport, so that is the widget to map
    // from; mapping from the control itself would shift the menu by the frame's width.
    auto* zone = qobject_cast<QAbstractScrollArea*>(Controle);
    PopupMenuMemo->popup((zone ? zone->viewport() : Controle)->mapToGlobal(P));
  });
}

// Reads "account;exercise" and ignores what follows a second semicolon: "ABC;2;X" gives account
// ABC and exercise 2. The number is converted before either setter is called.
void TFrameNote::Parametres(const std::string& Param) {
  const std::string::size_type pv = Param.find(';');
  const std::string compte = Param.substr(0, pv);
  std::string exercice = pv == std::string::npos ? std::string() : Param.substr(pv + 1);
  exercice = exercice.substr(0, exercice.find(';'));
  const int32_t e = StrToInt(exercice);
  SetCptCode(compte);
  SetExercice(e);
}

// Disconnects first, so that connecting starts afresh instead of finding the note already
// connected.
void TFrameNote::Rafraichir() {
  TNoteCompte::Connecter(false);
  TNoteCompte::Connecter(true);
}

// Returns the selected text, or the whole note when nothing is selected; a disconnected frame
// gives an empty string.
std::string TFrameNote::TexteSelection() const {
  if (!Connecte()) return std::string();
  const QString s = Memo->textCursor().selectedText();
  return (s.isEmpty() ? Memo->toPlainText() : s).toStdString();
}

std::string TFrameNote::TexteNote() const { return Connecte() ? Memo->toPlainText().toStdString() : std::string(); }

void TFrameNote::AutoriserSaisieNote(bool Autoriser) {
  Memo->setReadOnly(!Autoriser);
  QPalette p = Memo->palette();
  // The colours come from the frame's palette, not the memo's: once the memo's base has been
  // greyed, its own palette no longer holds the colour to go back to.
  p.setColor(QPalette::Base, Autoriser ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
  Memo->setPalette(p);
  // Copying and selecting stay possible on a locked note. These states last until the menu next
  // opens, when PopupMenuPopup sets them again.
  for (QAction* a : {MenuCouper, MenuColler, MenuSupprimer, MenuEffacer}) a->setEnabled(Autoriser);
}

void TFrameNote::EffacerNote() {
  if (Memo->isReadOnly()) return;
  // QPlainTextEdit::clear also drops the undo history, so the undo entry cannot bring the note
  // back; hence the question first.
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir effacer cette note ?", mtWarning, mbYesNo) == mrYes) Memo->clear();
}

// Removes what ConstruireEnvoyerVers added. The pointers are reset after deletion, so it can be
// called again, or with nothing built, without effect.
void TFrameNote::LibererEnvoyerVers() {
  if (MenuItemNoteEnvoyerVers) {
    PopupMenuMemo->removeAction(MenuItemNoteEnvoyerVers->menuAction());
    delete MenuItemNoteEnvoyerVers;
    MenuItemNoteEnvoyerVers = nullptr;
  }
  if (MenuItemNoteSeparateur) {
    PopupMenuMemo->removeAction(MenuItemNoteSeparateur);
    delete MenuItemNoteSeparateur;
    MenuItemNoteSeparateur = nullptr;
  }
}

// Rebuilds the sending entries for the current note. With recipients, they go into a submenu that
// ends with the cycle note; without any, the fixed cycle entry is shown instead.
void TFrameNote::ConstruireEnvoyerVers() {
  // For this kind of access nothing is added, and the fixed cycle entry stays hidden as
  // PopupMenuPopup left it.
  if (ConnexionCollaborateur().AccesClientComptaEntWeb()) return;
  LibererEnvoyerVers();
  std::vector<std::pair<std::string, std::string>> destinataires;
  try {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE ORDER BY DN_LIB");
    for (; !q->Eof(); q->Next())
      destinataires.emplace_back(Trim(q->FieldByName("DN_CODE").AsString()), Trim(q->FieldByName("DN_LIB").AsString()));
  } catch (const std::exception& e) {
    // Without the firm's recipients the menu offers the cycle note alone.
    KELLog::Ecrire("TFrameNote.ConstruireEnvoyerVers", MessageException(e));
  }
  const bool modifiable = ExerciceNoteModifiable(Exercice());
  // CycleCompte is asked only when there is an account; an account without a cycle gets no cycle
  // entry.
  const bool cycle = !CptCode().empty() && !CycleCompte(CptCode()).empty();
  if (destinataires.empty()) {
    MenuItemSep->setVisible(modifiable && cycle);
    MenuItemEnvoyerVersCycle->setVisible(modifiable && cycle);
    return;
  }
  MenuItemNoteSeparateur = PopupMenuMemo->addSeparator();
  MenuItemNoteSeparateur->setObjectName("MenuItemNoteSeparateur");
  MenuItemNoteEnvoyerVers = new QMenu(QString::fromUtf8("E&nvoyer vers"), PopupMenuMemo);
  MenuItemNoteEnvoyerVers->setObjectName("MenuItemNoteEnvoyerVers");
  PopupMenuMemo->addMenu(MenuItemNoteEnvoyerVers);
  for (const auto& [code, libelle] : destinataires) {
    QAction* a = MenuItemNoteEnvoyerVers->addAction(QString::fromStdString(libelle));
    a->setToolTip(QString::fromStdString(code));
    // Copied for the slot, because the vector of recipients is gone when this method returns,
    // before an entry can be chosen.
    const std::string c = code;
    connect(a, &QAction::triggered, this, [this, c] { Commande([this, &c] { EnvoyerVersDestinataire(c); }); });
  }
  if (cycle)
    MenuItemNoteEnvoyerVers->addAction("Note de cycle...", this, [this] { Commande([this] { MenuItemEnvoyerVersCycleClick(); }); });
}

// The order matters: the cycle entries are hidden first since ConstruireEnvoyerVers may show them
// again, and the submenu must exist before the states are set.
void TFrameNote::PopupMenuPopup() {
  MenuItemSep->setVisible(false);
  MenuItemEnvoyerVersCycle->setVisible(false);
  PreparerCodeNote();
  ConstruireEnvoyerVers();
  const bool connecte = Connecte();
  const bool modifiable = ExerciceNoteModifiable(Exercice());
  for (QAction* a : PopupMenuMemo->actions())
    if (a != (MenuItemNoteEnvoyerVers ? MenuItemNoteEnvoyerVers->menuAction() : nullptr)) a->setEnabled(connecte);
  // The submenu needs more than a connection: a note with a status label and an exercise that can
  // be modified. This also governs its cycle entry, which is added without testing the exercise.
  if (MenuItemNoteEnvoyerVers)
    MenuItemNoteEnvoyerVers->menuAction()->setEnabled(connecte && !LibelleStatutNote().empty() && modifiable);
  MenuEffacer->setVisible(modifiable);
  MenuCopierSurN->setVisible(Exercice() > 0 && CopieSurNPossible());
  // Narrows what the general loop has just enabled, so it must come after it. On a disconnected
  // frame these entries simply stay disabled.
  if (connecte)
    for (QAction* a : {MenuAnnuler, MenuCouper, MenuColler, MenuSupprimer}) a->setEnabled(modifiable);
  // Called last, so that what it changes in the menu is not overwritten by the settings above.
  MenuPrepare();
}

// Splits CodeNote at the semicolons and returns a status and text pair for each code, in order.
// Codes are trimmed and empty ones skipped: "A1; B2;;" gives the pairs of A1 and B2.
std::vector<std::pair<std::string, std::string>> TFrameNote::NotesEnvoyees() {
  std::vector<std::pair<std::string, std::string>> notes;
  std::string::size_type debut = 0;
  while (debut < CodeNote.size()) {
    std::string::size_type fin = CodeNote.find(';', debut);
    if (fin == std::string::npos) fin = CodeNote.size();
    const std::string code = Trim(CodeNote.substr(debut, fin - debut));
    if (!code.empty()) {
      // Kept in a variable so that LireInfoNote runs before TexteLigneNote, which takes no code
      // itself. As two arguments of one call, their order would not be guaranteed.
      std::string statut = LireInfoNote(code);
      notes.emplace_back(std::move(statut), TexteLigneNote());
    }
    // After the last code, fin is the length of the string, so debut passes the end and the loop
    // stops.
    debut = fin + 1;
  }
  return notes;
}

// Composes the text from the notes and opens the recipient's editor with it. The exercise is
// tested again here, so the rule does not rest on the menu's state alone.
void TFrameNote::EnvoyerVersDestinataire(const std::string& Destinataire) {
  if (!ExerciceNoteModifiable(Exercice())) {
    KelMessageDlg::Afficher("Vous ne pouvez pas envoyer ce texte sur une note de synthèse antérieur !", mtWarning, 1u << mbOK);
    return;
  }
  AppelerEditeurNote(Destinataire, ComposerEnvoiDestinataire(Destinataire, Exercice(), CptCode(), NotesEnvoyees()), Exercice());
}

// Serves both the fixed entry and the one in the submenu. The notes are sent first, and the editor
// then opens on the cycle that the sending returned.
void TFrameNote::MenuItemEnvoyerVersCycleClick() {
  if (!ExerciceNoteModifiable(Exercice())) {
    KelMessageDlg::Afficher("Vous ne pouvez pas envoyer ce texte sur une note de cycle antérieur !", mtWarning, 1u << mbOK);
    return;
  }
  const std::string cycle = EnvoyerNotesVersCycle(CptCode(), Exercice(), NotesEnvoyees());
  // An empty cycle means there is no cycle note to open, so the command ends without an editor.
  if (!cycle.empty()) AppelerEditeurNoteCycle(cycle, Exercice(), true);
}

}  // namespace kel
