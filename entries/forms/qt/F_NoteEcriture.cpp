// The entry note window (see the header).
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "accounting/qt/F_TrfCompte.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <set>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {
// Shows and edits the note of an entry or line, either in one shared modal window or in several
// modeless ones told apart by a non-zero IndiceMF. OuvrirNoteEcriture picks the window, Preparer
// loads FNote and fills the widgets, and Enregistrer writes the memo back when the window ends or
// before the text is sent elsewhere. From there the text can go to an account's notes or, through
// an installed editor, to a recipient's note. The shared window is reloaded for another note at
// each opening, so whatever depends on the note must be reset in Preparer.
TFormNoteEcriture* VariableNoteEcriture = nullptr;
constexpr int MaxFenetresNote = 50;
// The function-local static is built on first use, so the editor can be installed from any
// start-up code whatever the initialisation order of the program's globals.
TEditeurNoteDestinataire& EditeurDestinataire() {
  static TEditeurNoteDestinataire editeur;
  return editeur;
}
}  // namespace

// An empty function uninstalls the editor: the next loading of a note then offers no recipient,
// and buttons already on screen do nothing.
void DefinirEditeurNoteDestinataire(TEditeurNoteDestinataire Editeur) { EditeurDestinataire() = std::move(Editeur); }
bool EditeurNoteDestinataireInstalle() { return static_cast<bool>(EditeurDestinataire()); }

TFormNoteEcriture::TFormNoteEcriture(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormNoteEcriture");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setMinimumSize(625, 211);
  setWindowTitle(QString::fromUtf8("Note de la pièce"));
  auto* l = new QVBoxLayout(this);
  DBMemoNOTE_ECRITURE = new QPlainTextEdit(this);
  DBMemoNOTE_ECRITURE->setObjectName("DBMemoNOTE_ECRITURE");
  l->addWidget(DBMemoNOTE_ECRITURE, 1);
  auto* compte = new QHBoxLayout;
  compte->addWidget(new QLabel("Compte :", this));
  EditCompteCompte = new QLineEdit(this);
  ComboBoxCompte = new QComboBox(this);
  ComboBoxCompte->setEditable(true);
  compte->addWidget(EditCompteCompte);
  compte->addWidget(ComboBoxCompte);
  XPBitBtnEnvoyerNoteCompte = new QPushButton("Envoyer la note vers la note de compte", this);
  compte->addWidget(XPBitBtnEnvoyerNoteCompte);
  XPBitBtnNoteCompte = new QPushButton("Note de compte...", this);
  XPBitBtnNoteCompte->setVisible(NotesCompteSaisieInstallees());
  compte->addWidget(XPBitBtnNoteCompte);
  compte->addStretch(1);
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  compte->addWidget(XPBitBtnFermer);
  l->addLayout(compte);
  PanelDestinataire = new QWidget(this);
  auto* destinataires = new QHBoxLayout(PanelDestinataire);
  destinataires->setContentsMargins(0, 0, 0, 0);
  TabControlAppelNoteSynth = new QWidget(PanelDestinataire);
  TabControlAppelNoteSynth->setObjectName("TabControlAppelNoteSynth");
  auto* onglets = new QHBoxLayout(TabControlAppelNoteSynth);
  onglets->setContentsMargins(0, 0, 0, 0);
  destinataires->addWidget(TabControlAppelNoteSynth);
  destinataires->addStretch(1);
  // Hidden until ChargerDestinataires finds recipients. The account row holds seven items at this
  // point, so count() - 2 gives index 5, between "Note de compte..." and the stretch.
  PanelDestinataire->hide();
  // Beside the account's buttons, before the stretch and "&Fermer".
  compte->insertWidget(compte->count() - 2, PanelDestinataire);
  PopupMenuNotes = new QMenu(this);
  MenuItemEffacerNote = PopupMenuNotes->addAction("Effacer note...");
  PopupMenuNotes->addAction("Couper", DBMemoNOTE_ECRITURE, &QPlainTextEdit::cut);
  PopupMenuNotes->addAction("Copier", DBMemoNOTE_ECRITURE, &QPlainTextEdit::copy);
  PopupMenuNotes->addAction("Coller", DBMemoNOTE_ECRITURE, &QPlainTextEdit::paste);
  // textCursor() returns a copy, but removing its selection edits the document itself, so the
  // cursor need not be set back.
  PopupMenuNotes->addAction("Supprimer", DBMemoNOTE_ECRITURE, [this] { DBMemoNOTE_ECRITURE->textCursor().removeSelectedText(); });
  DBMemoNOTE_ECRITURE->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this position in its viewport's coordinates, hence the mapping from the
  // viewport and not from the memo.
  connect(DBMemoNOTE_ECRITURE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuNotes->popup(DBMemoNOTE_ECRITURE->viewport()->mapToGlobal(P)); });
  connect(MenuItemEffacerNote, &QAction::triggered, this, &TFormNoteEcriture::EffacerNote);
  connect(XPBitBtnEnvoyerNoteCompte, &QPushButton::clicked, this, &TFormNoteEcriture::EnvoyerNoteVersNoteCompte);
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  connect(XPBitBtnNoteCompte, &QPushButton::clicked, this, &TFormNoteEcriture::NoteCompte);
  DBMemoNOTE_ECRITURE->installEventFilter(this);
  ApresCreation();
}

// Loads before touching any widget: when the note cannot be loaded, the error is shown and the
// fields stay as they were. Callers must not show the window after false.
bool TFormNoteEcriture::Preparer(int32_t CodeEcrLE, bool ModePiece, const std::string& CompteDest, bool Historique) {
  try {
    FNote.Charger(CodeEcrLE, ModePiece, Historique);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
    return false;
  }
  EditCompteCompte->setVisible(!ModePiece);
  ComboBoxCompte->setVisible(ModePiece);
  setWindowTitle(QString::fromStdString(FNote.Titre()));
  DBMemoNOTE_ECRITURE->setPlainText(QString::fromStdString(FNote.Texte()));
  DBMemoNOTE_ECRITURE->setReadOnly(Historique);
  DBMemoNOTE_ECRITURE->setStyleSheet(Historique ? "QPlainTextEdit { background-color: rgb(226, 226, 226); }" : "");
  MenuItemEffacerNote->setEnabled(!Historique);
  ComboBoxCompte->clear();
  for (const std::string& c : FNote.Comptes()) ComboBoxCompte->addItem(QString::fromStdString(c));
  // A CompteDest of " 411 " proposes "411"; one made only of spaces falls back to the note's
  // default account. Both fields receive the account, though only the one for the current mode is
  // visible and read by Compte.
  const std::string compte = !Trim(CompteDest).empty() ? Trim(CompteDest) : FNote.CompteParDefaut();
  EditCompteCompte->setText(QString::fromStdString(compte));
  ComboBoxCompte->setCurrentText(QString::fromStdString(compte));
  ChargerDestinataires();
  return true;
}

// Runs at each loading, so the buttons and submenu of the previous one are removed before new ones
// are made. The list stays empty, and the panel hidden, without an installed editor or in client
// access mode.
void TFormNoteEcriture::ChargerDestinataires() {
  FDestinataires.clear();
  if (EditeurDestinataire() && !DataModuleBDDCommun().ModeAccesClient()) {
    try {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE ORDER BY DN_CODE");
      for (; !q->Eof(); q->Next())
        FDestinataires.emplace_back(Trim(q->FieldByName("DN_CODE").AsString()), Trim(q->FieldByName("DN_LIB").AsString()));
    } catch (const std::exception&) {
      // Without the firm's recipients the note still works; only the sending is missing.
      FDestinataires.clear();
    }
  }
  // BoutonsDestinataires returns its own vector, so deleting a button, which changes the parent's
  // list of children, does not disturb this loop.
  for (QToolButton* b : BoutonsDestinataires()) delete b;
  if (MenuEnvoyerVers != nullptr) {
    PopupMenuNotes->removeAction(FSeparateurDestinataires);
    PopupMenuNotes->removeAction(MenuEnvoyerVers->menuAction());
    MenuEnvoyerVers->deleteLater();
    MenuEnvoyerVers = nullptr;
  }
  PanelDestinataire->setVisible(!FDestinataires.empty());
  if (FDestinataires.empty()) return;
  FSeparateurDestinataires = PopupMenuNotes->addSeparator();
  MenuEnvoyerVers = PopupMenuNotes->addMenu(QString::fromUtf8("E&nvoyer vers"));
  for (const auto& [code, libelle] : FDestinataires) {
    // A recipient without a label is shown by its code: code "D1" with an empty label gives a
    // button titled "D1".
    const QString titre = QString::fromStdString(libelle.empty() ? code : libelle);
    // A recipient's button opens its note, with nothing added.
    auto* bouton = new QToolButton(TabControlAppelNoteSynth);
    bouton->setText(titre);
    bouton->setAutoRaise(true);
    bouton->setToolTip(QString::fromStdString(code));
    TabControlAppelNoteSynth->layout()->addWidget(bouton);
    bouton->show();
    // The code is copied into the lambda because the next loading clears FDestinataires while a
    // button could still refer to it. Exceptions are caught here since they must not pass through
    // Qt's event dispatch.
    connect(bouton, &QToolButton::clicked, this, [c = code] {
      try {
        if (EditeurDestinataire()) EditeurDestinataire()(c, std::string(), 0);
      } catch (const std::exception& E) {
        KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
      }
    });
    QAction* a = MenuEnvoyerVers->addAction(titre);
    a->setToolTip(QString::fromStdString(code));
    const std::string c = code;
    connect(a, &QAction::triggered, this, [this, c] { EnvoyerVersDestinataire(c); });
  }
  // The buttons are made after the window's layout: it is asked again for their room.
  TabControlAppelNoteSynth->layout()->invalidate();
  TabControlAppelNoteSynth->updateGeometry();
  PanelDestinataire->updateGeometry();
  layout()->invalidate();
}

std::vector<QToolButton*> TFormNoteEcriture::BoutonsDestinataires() const {
  std::vector<QToolButton*> v;
  // The widget's layout is also among its children; the cast leaves it out.
  for (QObject* o : TabControlAppelNoteSynth->children())
    if (auto* b = qobject_cast<QToolButton*>(o)) v.push_back(b);
  return v;
}

// Saves the note first, so the stored text is up to date before any of it is copied to the
// recipient.
void TFormNoteEcriture::EnvoyerVersDestinataire(const std::string& DnCode) {
  if (!EditeurDestinataire()) return;
  Enregistrer();
  // Qt separates the paragraphs of a selection with U+2029, not a line feed; without this
  // replacement a two-line selection would reach the recipient with that character inside.
  const QString choisi = DBMemoNOTE_ECRITURE->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // A selection holding only spaces counts as none and the whole memo is sent. Otherwise the
  // selection goes as it is, its outer spaces kept.
  const std::string texte = Trim(choisi.toStdString()).empty() ? DBMemoNOTE_ECRITURE->toPlainText().toStdString()
                                                               : choisi.toStdString();
  try {
    EditeurDestinataire()(DnCode, texte, 0);
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
  }
}

void TFormNoteEcriture::AfficherFeuille(int32_t CodeEcrLE, bool ModePiece, bool MultiFenetrage,
                                        const std::string& CompteDest, bool Historique) {
  if (!Preparer(CodeEcrLE, ModePiece, CompteDest, Historique)) return;
  if (MultiFenetrage) {
    show();
    return;
  }
  ExecuterModal(*this);
}

// The combo box is editable, so in piece mode the result may be an account typed by hand that is
// not among the entry's own.
std::string TFormNoteEcriture::Compte() const {
  return Trim((FNote.ModePiece() ? ComboBoxCompte->currentText() : EditCompteCompte->text()).toStdString());
}

// Does nothing for a read-only note, when no note is loaded (code 0), or when the text is
// unchanged. One closing may therefore pass here more than once, through closeEvent and done.
void TFormNoteEcriture::Enregistrer() {
  const std::string texte = DBMemoNOTE_ECRITURE->toPlainText().toStdString();
  if (FNote.Historique() || FNote.Code() == 0 || texte == FNote.Texte()) return;
  FNote.Enregistrer(texte);
  // The dossier's tables show the note at once (the entry list's hint, the viewers).
  TDataModuleBDDCompta& dm = DataModuleBDDCompta();
  KELBdd::RafraichirTables({FNote.ModePiece() ? dm.TableECRITURE() : dm.TableLIGNE_ECRITURE()});
}

void TFormNoteEcriture::done(int Resultat) {
  Enregistrer();
  TFicheBDD::done(Resultat);
}

// The menu item is already disabled for a read-only note, but this method is public and checks
// again. Clearing the memo also drops its undo history, so the confirmation is the user's last
// chance to keep the text.
void TFormNoteEcriture::EffacerNote() {
  if (FNote.Historique()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir effacer cette note d'écriture ?", mtWarning, mbYesNo) != mrYes)
    return;
  DBMemoNOTE_ECRITURE->clear();
  Enregistrer();
}

void TFormNoteEcriture::EnvoyerNoteVersNoteCompte() {
  Enregistrer();
  const std::string compte = Compte();
  // The account's notes window open meanwhile is closed for the new note, then shown again with it.
  const TNotesCompteTransfert& notes = NotesCompteTransfert();
  bool fermee = false;
  // Reopens the account's notes from its destructor, so they come back after a failed sending too,
  // but only if they were closed here. It holds references, so it must stay declared after the
  // variables it refers to.
  struct TRouvrir {
    const TNotesCompteTransfert& Notes;
    const std::string& Compte;
    bool& Fermee;
    ~TRouvrir() {
      if (Fermee && Notes.Ouvrir) Notes.Ouvrir(Compte, DateRevision() > FinExercice() ? 10 : 0);
    }
  } rouvrir{notes, compte, fermee};
  TNoteEcriture::EnvoyerVersNoteCompte(compte, DBMemoNOTE_ECRITURE->toPlainText().toStdString(),
                                       [&] { fermee = notes.Fermer && notes.Fermer(compte); });
}

void TFormNoteEcriture::NoteCompte() {
  const std::string compte = Trim(Compte());
  // An account the chart lacks: nothing to open.
  if (!TNoteEcriture::CompteExiste(compte)) return;
  OuvrirNotesCompteSaisie(compte, DateRevision() > FinExercice() ? 10 : 0);
}

void TFormNoteEcriture::closeEvent(QCloseEvent* Event) {
  Enregistrer();
  TFicheBDD::closeEvent(Event);
  // An editable multi-window note frees itself, with deleteLater because its own event handler is
  // still running. A read-only one stays hidden with its IndiceMF, and OuvrirNoteEcriture reloads
  // it when its code is asked for again.
  if (ModeMultiFenetrage && !FNote.Historique()) {
    if (SurFermetureNote) SurFermetureNote();
    deleteLater();
  }
}

// Escape in the memo goes through close(), so closeEvent saves and frees the window; returning
// true keeps the key from being handled a second time.
bool TFormNoteEcriture::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBMemoNOTE_ECRITURE && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void OuvrirNoteEcriture(int32_t CodeEcrLE, bool ModePiece, bool Historique, std::function<void()> SurFermeture,
                        bool MultiFenetrage, const std::string& CompteDest) {
  std::set<int> indices;
  TFormNoteEcriture* trouvee = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* n = qobject_cast<TFormNoteEcriture*>(w);
    // Index 0 marks the shared modal window, which is neither a match nor a number taken.
    if (n == nullptr || n->IndiceMF == 0) continue;
    indices.insert(n->IndiceMF);
    if (n->CodeEcrLE() == CodeEcrLE) {
      trouvee = n;
      break;
    }
  }
  if (trouvee == nullptr && MultiFenetrage) {
    // Takes the lowest free number: with 1, 2 and 4 open the new window gets 3. With 1 to 50 all
    // taken the search stops at 51 and the opening is refused.
    int indice = 1;
    while (indice <= MaxFenetresNote && indices.count(indice) != 0) ++indice;
    if (indice > MaxFenetresNote) {
      KelMessageDlg::Afficher("Il y a trop de fenêtres \"Note d'écriture\" ouvertes.\r\n\r\nImpossible d'en ouvrir une "
                              "autre !",
                              mtWarning, mbOKSeul);
      return;
    }
    auto* nouvelle = new TFormNoteEcriture();
    // A note that does not exist leaves no window behind to hold its number.
    if (!nouvelle->Preparer(CodeEcrLE, ModePiece, CompteDest, Historique)) {
      delete nouvelle;
      return;
    }
    nouvelle->setObjectName(QString::fromStdString(Format("FormNoteEcriture_%d", indice)));
    nouvelle->IndiceMF = indice;
    nouvelle->ModeMultiFenetrage = true;
    nouvelle->SurFermetureNote = std::move(SurFermeture);
    nouvelle->show();
    return;
  }
  // A note already visible in its own window is brought forward even when the modal one was asked
  // for, so the same code is not edited in two places. A hidden one is reused only in multi-window
  // mode.
  if (trouvee != nullptr && (MultiFenetrage || trouvee->isVisible())) {
    if (trouvee->isVisible()) {
      trouvee->show();
      trouvee->raise();
      trouvee->activateWindow();
    } else {
      trouvee->AfficherFeuille(CodeEcrLE, ModePiece, true, CompteDest, Historique);
    }
    return;
  }
  // The modal path does not use SurFermeture: the call returns once the window has closed, and the
  // caller can carry on from there.
  CreerFiches().CreerFiche(VariableNoteEcriture);
  VariableNoteEcriture->AfficherFeuille(CodeEcrLE, ModePiece, false, CompteDest, Historique);
}

void FermerNotesEcritureMultiFenetrage() {
  // Collected first: a window freed takes its own top-level pop-ups with it.
  std::vector<TFormNoteEcriture*> notes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* n = qobject_cast<TFormNoteEcriture*>(w); n != nullptr && n->IndiceMF != 0) notes.push_back(n);
  for (TFormNoteEcriture* n : notes) {
    // Cleared before the window goes, so that no closing step calls back an owner that may itself
    // be closing, or schedules a deletion already done here.
    n->SurFermetureNote = nullptr;
    n->ModeMultiFenetrage = false;
    n->hide();
    delete n;
  }
}

}  // namespace kel
