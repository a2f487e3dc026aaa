// The advanced mode of the revision ledger frame ("Avancé"): the lower panel with the account's note frames
// (text notes, computed notes, follow-up of third parties) on the exercise of notes chosen, and the information
// tabs of the current line (analytic, due dates, VAT on receipts, entry information) with the windows that
// change the line's analytic split, due dates and VAT split.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_SaisieAna.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "data/KELBdd.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/windows/qt/F_NoteTiers.h"
#include "entries/windows/qt/F_SaisieEcheance.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/EditionsGrandLivre.h"
#include "revision/ledger/InfosLigneGL.h"
#include "revision/ledger/qt/F_NoteClientFinal.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "revision/qt/F_NotesCompte.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/F_TVARepartEncais.h"

namespace kel {

namespace avance_revision {

using TDrapeauAvance = revision_gl::TEnCours;

// The grid belongs to Parent, so nobody deletes it by hand. The cells are read-only and a click
// selects the whole row; changes to the line go through the separate windows, never through these
// cells.
QTableWidget* GrilleInfos(QWidget* Parent, const char* Nom, const std::vector<const char*>& Titres) {
  auto* g = new QTableWidget(Parent);
  g->setObjectName(Nom);
  g->setColumnCount(static_cast<int>(Titres.size()));
  QStringList t;
  for (const char* s : Titres) t << QString::fromUtf8(s);
  g->setHorizontalHeaderLabels(t);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->verticalHeader()->hide();
  return g;
}

// The item has no owner until the caller hands it to setItem, which gives it to the grid. Montant
// right-aligns the text for amount columns.
QTableWidgetItem* Cellule(const std::string& Texte, bool Montant = false) {
  auto* i = new QTableWidgetItem(QString::fromStdString(Texte));
  if (Montant) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

// Looks through the top-level windows of the whole application, so a window opened from another
// ledger frame counts too. A window that exists but is hidden does not.
template <typename T> bool FenetreVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<T*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

// The position of the line within its entry loaded in the generator, -1 when it is not there.
int32_t PositionDansEcriture(const IGenererEcriture& Generateur, int32_t LeCode) {
  for (int32_t i = 0; i < Generateur.GetNbLignes(); ++i)
    if (Generateur.LLignes(i).LE_CODE == LeCode) return i;
  return -1;
}

}  // namespace avance_revision

using avance_revision::Cellule;
using avance_revision::TDrapeauAvance;

// Builds on controls that must already exist: SplitterEcritures, PanelAnalytique, PanelEcheances,
// CheckBoxAvance, MenuItemGrilleInfoSaisie and the two entry grids. The tabs are added before the
// signals are connected, so building them does not run the handlers below.
void TFrameOutilsRevGrandLivre::CreerAvance() {
  // The lower panel under the entries, its splitter just above it.
  SplitterInfoSup = new QSplitter(Qt::Vertical, this);
  SplitterInfoSup->setObjectName("SplitterInfoSup");
  // replaceWidget hands back the layout item of the widget it took out, and the caller must free
  // it. Deleting that item leaves SplitterEcritures itself alive, ready to be put into the new
  // splitter. The search is recursive because the splitter may sit in a nested layout.
  delete layout()->replaceWidget(SplitterEcritures, SplitterInfoSup, Qt::FindChildrenRecursively);
  SplitterInfoSup->addWidget(SplitterEcritures);
  PanelNote = new QWidget(SplitterInfoSup);
  PanelNote->setObjectName("PanelNote");
  auto* v = new QVBoxLayout(PanelNote);
  v->setContentsMargins(0, 0, 0, 0);
  PanelExNote = new QWidget(PanelNote);
  PanelExNote->setObjectName("PanelExNote");
  auto* h = new QHBoxLayout(PanelExNote);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(QString::fromUtf8("Exercice note"), PanelExNote));
  ComboBoxExNote = new QComboBox(PanelExNote);
  ComboBoxExNote->setObjectName("ComboBoxExNote");
  h->addWidget(ComboBoxExNote);
  CheckBoxImprimerGL = new QCheckBox("Imprimer le grand livre", PanelExNote);
  CheckBoxImprimerGL->setObjectName("CheckBoxImprimerGL");
  CheckBoxImprimerGL->setToolTip(QString::fromUtf8("Permet dans l'édition des notes de compte d'afficher le grand livre"));
  h->addWidget(CheckBoxImprimerGL);
  CheckBoxImpSeulEcrNonLettr = new QCheckBox(QString::fromUtf8("Seulement les écritures non lettrées"), PanelExNote);
  CheckBoxImpSeulEcrNonLettr->setObjectName("CheckBoxImpSeulEcrNonLettr");
  // Stays disabled until MAJCochesImpression or a tick of CheckBoxImprimerGL finds that the
  // account allows it.
  CheckBoxImpSeulEcrNonLettr->setEnabled(false);
  h->addWidget(CheckBoxImpSeulEcrNonLettr);
  h->addStretch(1);
  v->addWidget(PanelExNote);
  PageControlNotes = new QTabWidget(PanelNote);
  PageControlNotes->setObjectName("PageControlNotes");
  v->addWidget(PageControlNotes, 1);
  ProgressBarConnecteNote = new QProgressBar(PanelNote);
  ProgressBarConnecteNote->setObjectName("ProgressBarConnecteNote");
  ProgressBarConnecteNote->setTextVisible(false);
  ProgressBarConnecteNote->hide();
  v->addWidget(ProgressBarConnecteNote);
  // Shows the progress in ConnecterNotes when the panel's own bar cannot be used, that is when the
  // frame is not active or the panel is hidden.
  AttenteConnecterNote = std::make_unique<TAttente>("AttenteConnecterNote");
  SplitterInfoSup->addWidget(PanelNote);
  // The entries take the extra height when the window grows.
  SplitterInfoSup->setStretchFactor(0, 1);
  // MAJOngletsInfos shows the panel once the advanced mode is on and an account is current.
  PanelNote->hide();

  // Page is a reference to the member, and it is filled before the layout is returned. The calls
  // below rely on this: C++17 evaluates onglet(...) before the arguments of addWidget, so a frame
  // built with TabSheetNoteCpt as its parent gets the new page and not an unset pointer.
  const auto onglet = [this](QWidget*& Page, const char* Nom, const char* Titre) {
    Page = new QWidget(PageControlNotes);
    Page->setObjectName(Nom);
    auto* l = new QVBoxLayout(Page);
    l->setContentsMargins(0, 0, 0, 0);
    PageControlNotes->addTab(Page, QString::fromUtf8(Titre));
    return l;
  };
  onglet(TabSheetNoteCpt, "TabSheetNoteCpt", "Notes")->addWidget(FrameNoteCpt = new TFrameNoteCpt(TabSheetNoteCpt));
  onglet(TabSheetNoteCalcul, "TabSheetNoteCalcul", "Notes de calcul")
      ->addWidget(FrameNoteCalcul = new TFrameNoteCalcul(TabSheetNoteCalcul));
  onglet(TabSheetNoteCptClientFinal, "TabSheetNoteCptClientFinal", "Note client")
      ->addWidget(FrameNoteClientFinal = new TFrameNoteClientFinal(TabSheetNoteCptClientFinal));
  onglet(TabSheetNoteTiers, "TabSheetNoteTiers", "Suivi de tiers")->addWidget(FrameNoteTiers = new TFrameNoteTiers(TabSheetNoteTiers));
  onglet(TabSheetAnalytique, "TabSheetAnalytique", "Analytique")
      ->addWidget(DBGridAnalytique = avance_revision::GrilleInfos(TabSheetAnalytique, "DBGridAnalytique",
                                                                  {"Niveau 1", "Niveau 2", "Niveau 3", "Libellé de la section", "Montant"}));
  onglet(TabSheetEcheance, "TabSheetEcheance", "Echéances")
      ->addWidget(DBGridEcheance = avance_revision::GrilleInfos(TabSheetEcheance, "DBGridEcheance", {"Date", "Montant", "Régl.", ""}));
  // Narrow column without a caption, for the icon that marks a settled due date.
  DBGridEcheance->setColumnWidth(3, 20);
  QVBoxLayout* tva = onglet(TabSheetTVAEncais, "TabSheetTVAEncais", "TVA sur encaissement");
  tva->addWidget(DBGridTVAEncais = avance_revision::GrilleInfos(
                     TabSheetTVAEncais, "DBGridTVAEncais",
                     {"Code opération", "Code T.V.A.", "Taux T.V.A.", "Montant T.T.C.", "Montant H.T."}));
  for (QTableWidget* g : {DBGridAnalytique, DBGridTVAEncais}) g->installEventFilter(this);
  // A click in the text or computed notes' frame (FrameCalculClick) reaches the frame through each of its controls.
  for (QWidget* f : {static_cast<QWidget*>(FrameNoteCpt), static_cast<QWidget*>(FrameNoteCalcul)}) {
    f->installEventFilter(this);
    // A filter sees just the object it is installed on, hence the loop over the children. Controls
    // that a frame creates after this point are not covered.
    for (QWidget* w : f->findChildren<QWidget*>()) w->installEventFilter(this);
  }
  XPBitBtnTVAEncaiss = new QPushButton("Modifier", TabSheetTVAEncais);
  XPBitBtnTVAEncaiss->setObjectName("XPBitBtnTVAEncaiss");
  XPBitBtnTVAEncaiss->setAutoDefault(false);
  tva->addWidget(XPBitBtnTVAEncaiss, 0, Qt::AlignRight);
  onglet(TabSheetInfo, "TabSheetInfo", "Informations")->addWidget(MemoInfo = new QPlainTextEdit(TabSheetInfo));
  MemoInfo->setObjectName("MemoInfo");
  MemoInfo->setReadOnly(true);

  BitBtnAnalytique = new QPushButton(QString::fromUtf8("Anal&ytique..."), PanelAnalytique);
  BitBtnAnalytique->setObjectName("BitBtnAnalytique");
  BitBtnAnalytique->setToolTip(QString::fromUtf8("Gestion de l'analytique(Alt+Y)"));
  BitBtnAnalytique->setAutoDefault(false);
  PanelAnalytique->layout()->addWidget(BitBtnAnalytique);
  XPBitBtnEcheance = new QPushButton(QString::fromUtf8("Echéances..."), PanelEcheances);
  XPBitBtnEcheance->setObjectName("XPBitBtnEcheance");
  XPBitBtnEcheance->setToolTip(QString::fromUtf8("Gestion des échéances"));
  XPBitBtnEcheance->setAutoDefault(false);
  PanelEcheances->layout()->addWidget(XPBitBtnEcheance);
  CheckBoxAvance->setToolTip(QString::fromUtf8("Afficher les informations supplémentaires (notes, analytique, échéances, TVA...)"));

  connect(CheckBoxImprimerGL, &QCheckBox::clicked, this, [this] { ExecuterActionFenetre([this] { CheckBoxImprimerGLClick(); }); });
  connect(CheckBoxImpSeulEcrNonLettr, &QCheckBox::clicked, this,
          [this] { ExecuterActionFenetre([this] { CheckBoxImpSeulEcrNonLettrClick(); }); });
  // Connected to toggled, so that ticking the box from code switches the mode as well. The two
  // print boxes use clicked, which a setChecked from code does not emit.
  connect(CheckBoxAvance, &QCheckBox::toggled, this, [this] { ExecuterActionFenetre([this] { CheckBoxAvanceClick(); }); });
  connect(BitBtnAnalytique, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnAnalytiqueClick(); }); });
  connect(XPBitBtnEcheance, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnEcheanceClick(); }); });
  connect(XPBitBtnTVAEncaiss, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnTVAEncaissClick(); }); });
  connect(DBGridTVAEncais, &QTableWidget::cellDoubleClicked, this,
          [this] { ExecuterActionFenetre([this] { XPBitBtnTVAEncaissClick(); }); });
  connect(MenuItemGrilleInfoSaisie, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { MenuItemGrilleInfoSaisieClick(); }); });
  // FChargementExNote tells a change made by code from a choice of the user. Without this test,
  // filling or realigning the list would post the notes and reconnect the frames.
  connect(ComboBoxExNote, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FChargementExNote) return;
    IndexExNote = Index;
    ExecuterActionFenetre([this] {
      MajStaticNoteTexte = true;
      // Posts the notes of the exercise being left, then moves the frames to the new one. When a
      // note is still being typed it returns early with the frames untouched, which the next test
      // detects.
      ConnecterFramesNotes(FCptCode, true);
      if (!NoteEnEchap()) return;
      // The note being typed kept its frame: the choice goes back to that frame's exercise.
      const int32_t exercice = FrameNoteCpt->Exercice();
      FChargementExNote = true;
      // The inverse of ExerciceNotes: exercise 0 (N) is index 0, 10 (N+1) is index 1, and exercise
      // 3 (N-3) is index 4.
      ComboBoxExNote->setCurrentIndex(exercice == 0 ? 0 : exercice == 10 ? 1 : exercice + 1);
      FChargementExNote = false;
      IndexExNote = ComboBoxExNote->currentIndex();
    });
  });
  // After a note is posted by its frame, the tab captions and the note texts are redone at once.
  for (TFrameNote* f : {static_cast<TFrameNote*>(FrameNoteCpt), static_cast<TFrameNote*>(FrameNoteCalcul)})
    f->SurValidation = [this] { MAJTitresNotes(); };
  // The exercise choice concerns the text and computed notes, so its panel is hidden on the other
  // tabs.
  connect(PageControlNotes, &QTabWidget::currentChanged, this, [this] {
    PanelExNote->setVisible(PageControlNotes->currentWidget() == TabSheetNoteCpt ||
                            PageControlNotes->currentWidget() == TabSheetNoteCalcul);
  });
  // Leaving a note frame: its notes posted and the others told.
  FConnexionSortieNotes.Connexion = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Ancien, QWidget* Nouveau) {
    // The frame is the active part of its window while one of its controls has the focus.
    if (Nouveau != nullptr) ModeGLActif = Nouveau == this || isAncestorOf(Nouveau);
    // Entering the frame from another control of its window, or leaving it for one.
    const auto dedans = [this](QWidget* W) { return W != nullptr && (W == this || isAncestorOf(W)); };
    // Moving to another window, or to no widget at all when the application loses the focus, is
    // neither an entry into the frame nor an exit from it. ModeGLActif likewise keeps its value
    // while no widget has the focus.
    const auto memeFenetre = [this](QWidget* W) { return W != nullptr && W->window() == window(); };
    if (dedans(Nouveau) && !dedans(Ancien) && memeFenetre(Ancien)) ExecuterActionFenetre([this] { EntreeFrame(); });
    else if (dedans(Ancien) && !dedans(Nouveau) && memeFenetre(Nouveau)) ExecuterActionFenetre([this] { SortieFrame(); });
    // Unlike the frame as a whole, a note frame counts as left even when the focus goes nowhere,
    // so switching to another application also posts the note. Moving between two controls of the
    // same note frame does nothing.
    for (const auto& [page, frame] : OngletsNotes())
      if (Ancien != nullptr && frame->isAncestorOf(Ancien) && (Nouveau == nullptr || !frame->isAncestorOf(Nouveau)))
        ExecuterActionFenetre([this, f = frame] { SortieFrameNote(*f); });
  });
  // The line's tabs follow the grids.
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1})
    connect(g, &QTableWidget::currentCellChanged, this, [this] {
      // FChargement holds this back while the grids are being filled, when the current cell moves
      // without the user. The false argument filters the rows already in memory and reads nothing
      // again.
      if (!FChargement && CocherAvance()) ExecuterActionFenetre([this] { ChargerInfosLigne(false); });
    });
}

// ---- Notes -------------------------------------------------------------------------------------------------------

int32_t TFrameOutilsRevGrandLivre::ExerciceNotes() const {
  // Index 0 is N and gives 0, index 1 is N+1 and gives 10, and later ones give how many exercises
  // back: index 4 (N-3) gives 3. An empty list has index -1 and is read as N.
  const int i = ComboBoxExNote->currentIndex();
  if (i <= 0) return 0;
  return i == 1 ? 10 : i - 1;
}

void TFrameOutilsRevGrandLivre::ChargementComboBoxExNote() {
  // Clearing, adding and selecting all change the current index; the flag keeps the combo's
  // handler from reconnecting the frames at each step.
  FChargementExNote = true;
  ComboBoxExNote->clear();
  ComboBoxExNote->addItem("N");
  ComboBoxExNote->addItem("N+1");
  // Stops at the first earlier exercise without a start date, so the list has no gap: with two
  // earlier exercises it reads N, N+1, N-1, N-2. The limit of 9 keeps these numbers apart from 10,
  // the code of N+1.
  for (int i = 1; i <= 9 && DebutExerciceNMoins(i) != 0; ++i) ComboBoxExNote->addItem(QString::fromStdString(Format("N-%d", i)));
  // Starts on N+1 when the revision takes place after the end of the exercise.
  ComboBoxExNote->setCurrentIndex(RevisionApresFinExercice() ? 1 : 0);
  IndexExNote = ComboBoxExNote->currentIndex();
  FChargementExNote = false;
}

// Moves the choice without touching the note frames; the caller still has to call
// ConnecterFramesNotes for them to follow. An index outside the list leaves the selection as it
// was, and IndexExNote is read back from the combo so that the two agree.
void TFrameOutilsRevGrandLivre::SetIndexExNote(int32_t Index) {
  if (ComboBoxExNote->count() == 0) ChargementComboBoxExNote();
  if (Index >= 0 && Index < ComboBoxExNote->count()) {
    FChargementExNote = true;
    ComboBoxExNote->setCurrentIndex(Index);
    FChargementExNote = false;
  }
  IndexExNote = ComboBoxExNote->currentIndex();
  MajStaticNoteTexte = true;
}

// Realigns the notes' exercise after the ledger's own exercise has changed. Donnees works out the
// index from the list's length and present choice, so the list must be filled first. As in
// SetIndexExNote, the frames are not reconnected here.
void TFrameOutilsRevGrandLivre::SuivreExerciceNotes() {
  if (ComboBoxExNote->count() == 0) ChargementComboBoxExNote();
  const int index = Donnees.IndexExNoteApresChangement(ComboBoxExNote->count(), ComboBoxExNote->currentIndex());
  FChargementExNote = true;
  ComboBoxExNote->setCurrentIndex(index);
  FChargementExNote = false;
  IndexExNote = ComboBoxExNote->currentIndex();
  MajStaticNoteTexte = true;
}

// The order matters: MAJOngletsNotes falls back on the first visible entry. The count matters too,
// since the progress bars of ConnecterNotes run to 4.
std::vector<std::pair<QWidget*, TFrameNote*>> TFrameOutilsRevGrandLivre::OngletsNotes() const {
  return {{TabSheetNoteCpt, FrameNoteCpt},
          {TabSheetNoteCalcul, FrameNoteCalcul},
          {TabSheetNoteCptClientFinal, FrameNoteClientFinal},
          {TabSheetNoteTiers, FrameNoteTiers}};
}

// Tells whether the tab is offered, not whether its page is on screen: a background tab, or one in
// a hidden panel, still answers true.
bool TFrameOutilsRevGrandLivre::OngletVisible(QWidget* Page) const { return PageControlNotes->isTabVisible(PageControlNotes->indexOf(Page)); }

// A frame whose tab is hidden, or which is not connected, is skipped. MettreAJourImage is false
// when the frames are about to be disconnected; the captions then stay marked for the next
// MAJImagesNotes.
void TFrameOutilsRevGrandLivre::ValiderNotes(bool MettreAJourImage) {
  for (const auto& [page, frame] : OngletsNotes())
    if (OngletVisible(page) && frame->Connecte()) frame->Valider();
  MajStaticNoteTexte = true;
  if (MettreAJourImage) MAJImagesNotes();
}

void TFrameOutilsRevGrandLivre::ConnecterNotes(bool Connecter) {
  const auto aChanger = [this, Connecter](QWidget* Page, TFrameNote* Frame) {
    // Connecting skips hidden tabs, but disconnecting does not: a frame whose tab was hidden after
    // it was connected must still be closed.
    return Frame->Connecte() != Connecter && (OngletVisible(Page) || !Connecter);
  };
  // With nothing to change, leave before any progress display appears.
  bool rien = true;
  for (const auto& [page, frame] : OngletsNotes()) rien = rien && !aChanger(page, frame);
  if (rien) return;
  // One step after each of the four frames.
  const auto connecter = [this, Connecter, aChanger](const std::function<void()>& Pas) {
    // Pas runs even for a frame that needs no change, so the bar reaches 4 whatever the number of
    // frames really connected.
    for (const auto& [page, frame] : OngletsNotes()) {
      if (aChanger(page, frame)) frame->Connecter(Connecter);
      Pas();
    }
    if (Connecter) MAJImagesNotes();
  };
  // The bar inside the panel is used when the user is working in this frame and can see it;
  // otherwise the same steps run under the waiting object.
  if (ModeGLActif && PanelNote->isVisible()) {
    ProgressBarConnecteNote->setRange(0, 4);
    ProgressBarConnecteNote->setValue(0);
    ProgressBarConnecteNote->show();
    try {
      connecter([this] { ProgressBarConnecteNote->setValue(ProgressBarConnecteNote->value() + 1); });
    } catch (...) {
      // The bar must not stay on screen when a connection fails; the error goes on to the caller.
      ProgressBarConnecteNote->hide();
      throw;
    }
    ProgressBarConnecteNote->hide();
    return;
  }
  // connecter is captured by copy, along with its own copy of aChanger, because this callback
  // stays stored in the waiting object after the method returns. References to the locals would
  // then dangle. The work also runs when no Sender is given, just without progress.
  AttenteConnecterNote->SurTraitement = [connecter](TAttente* Sender) {
    if (Sender != nullptr) Sender->SetValeurMax(4);
    connecter([Sender] {
      if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
    });
  };
  AttenteConnecterNote->SetPosition(0);
  AttenteConnecterNote->Executer();
}

void TFrameOutilsRevGrandLivre::FrameCalculClick(QObject* Objet) {
  auto* w = qobject_cast<QWidget*>(Objet);
  if (w == nullptr || FrameNoteCpt == nullptr) return;
  // The filter also serves the information grids; a click outside the two note frames has no
  // effect on the print boxes.
  if (w != FrameNoteCpt && w != FrameNoteCalcul && !FrameNoteCpt->isAncestorOf(w) && !FrameNoteCalcul->isAncestorOf(w)) return;
  // After the click has done its work (a note stored by the frame's button): the print boxes follow.
  QMetaObject::invokeMethod(this, [this] { ExecuterActionFenetre([this] { MAJCochesImpression(); }); }, Qt::QueuedConnection);
}

bool TFrameOutilsRevGrandLivre::NoteEnEchap() const {
  // Looks at the NoteEchap flag of both frames, whichever of the two tabs is in front. On another
  // tab, or outside the advanced mode, it answers false even if a flag is set.
  if (!CocherAvance()) return false;
  const QWidget* page = PageControlNotes->currentWidget();
  return (page == TabSheetNoteCpt || page == TabSheetNoteCalcul) && (FrameNoteCpt->NoteEchap || FrameNoteCalcul->NoteEchap);
}

// Rereads the connected frames, then redoes captions, icons and print boxes. The flag is set
// before MAJImagesNotes because that is where it is used.
void TFrameOutilsRevGrandLivre::RafraichirNotes() {
  for (const auto& [page, frame] : OngletsNotes())
    if (frame->Connecte()) frame->Rafraichir();
  MajStaticNoteTexte = true;
  MAJImagesNotes();
  MAJVisibiliteCochesImpression(OngletVisible(TabSheetNoteCpt));
}

// Points the four frames at an account. Tab visibility must be settled first by MAJOngletsNotes,
// since ConnecterNotes skips the hidden tabs.
void TFrameOutilsRevGrandLivre::ConnecterFramesNotes(const std::string& Compte, bool Valider) {
  const int32_t exercice = ExerciceNotes();
  if (Valider && CocherAvance()) {
    ValiderNotes(true);
    // The user chose to go on with the note being typed: its frame stays as it is.
    if (NoteEnEchap()) return;
  }
  // Hidden while the frames are emptied and refilled. Both ways out below show it again, the
  // failure included, or the notes would vanish.
  PageControlNotes->hide();
  try {
    for (TFrameNote* f : {static_cast<TFrameNote*>(FrameNoteCpt), static_cast<TFrameNote*>(FrameNoteCalcul)}) {
      // Each frame is closed before its account and exercise change, so it is never connected with
      // one of the two new and the other old.
      f->Connecter(false);
      f->SetCptCode(Compte);
      f->SetExercice(exercice);
    }
    // The client note and the follow-up of third parties have no exercise.
    for (TFrameNote* f : {static_cast<TFrameNote*>(FrameNoteClientFinal), static_cast<TFrameNote*>(FrameNoteTiers)}) {
      f->Connecter(false);
      f->SetCptCode(Compte);
    }
    // Outside the advanced mode the frames keep the new account but stay closed; ticking the mode
    // later opens them.
    if (CocherAvance()) ConnecterNotes(true);
  } catch (...) {
    PageControlNotes->show();
    throw;
  }
  PageControlNotes->show();
  MajStaticNoteTexte = true;
  MAJImagesNotes();
  MAJVisibiliteCochesImpression(OngletVisible(TabSheetNoteCpt));
}

void TFrameOutilsRevGrandLivre::MAJOngletsNotes(bool Afficher, const std::string& Compte) {
  // Remembered before any tab is hidden, because QTabWidget moves to another page by itself when
  // its current tab disappears.
  QWidget* active = PageControlNotes->currentWidget();
  const bool entreprise = ConnexionCollaborateur().AccesClientComptaEntWeb();
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteCpt), Afficher && !entreprise);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteCalcul), Afficher && !entreprise);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteCptClientFinal), Afficher && NoteClientApplicable());
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteTiers), Afficher && EstCompteTiers(Compte));
  // The page in front may also be one of the information tabs; it is kept as long as its tab is
  // still visible.
  if (active != nullptr && OngletVisible(active)) {
    PageControlNotes->setCurrentWidget(active);
  } else {
    // The first note tab left, not whichever page the tab control falls back on.
    for (const auto& [page, frame] : OngletsNotes())
      if (OngletVisible(page)) {
        PageControlNotes->setCurrentWidget(page);
        break;
      }
  }
  // Repeated here because currentChanged is not emitted when the page in front stays the same.
  PanelExNote->setVisible(PageControlNotes->currentWidget() == TabSheetNoteCpt || PageControlNotes->currentWidget() == TabSheetNoteCalcul);
  MAJVisibiliteCochesImpression(Afficher);
}

bool TFrameOutilsRevGrandLivre::NoteClientApplicable() {
  return ConnexionCollaborateur().AccesClientComptaEntWeb() || DataModuleBDDCommun().ModeAccesClient();
}

// Indexes 0 and 1, that is N and N+1, can be printed with the ledger; N-1 and earlier cannot.
bool TFrameOutilsRevGrandLivre::ExerciceNotesImprimable() const { return ComboBoxExNote->currentIndex() <= 1; }

void TFrameOutilsRevGrandLivre::MAJVisibiliteCochesImpression(bool Afficher) {
  const bool visible = Afficher && ExerciceNotesImprimable() && !ConnexionCollaborateur().AccesClientComptaEntWeb();
  CheckBoxImprimerGL->setVisible(visible);
  CheckBoxImpSeulEcrNonLettr->setVisible(visible);
}

void TFrameOutilsRevGrandLivre::MAJCochesImpression() {
  // For an earlier exercise the boxes are hidden by MAJVisibiliteCochesImpression, so their state
  // is left alone.
  if (!ExerciceNotesImprimable()) return;
  const QSignalBlocker b1(CheckBoxImprimerGL), b2(CheckBoxImpSeulEcrNonLettr);
  if (!FCptCode.empty() && CompteAvecNotesImprimables(FCptCode, ExerciceNotes())) {
    const TOptionsImpressionGL o = LireOptionsImpressionGL(FCptCode);
    CheckBoxImprimerGL->setEnabled(true);
    CheckBoxImprimerGL->setChecked(o.ImpGL);
    // The second option depends on the first: stored values ImpGL false and SeulEcrNonLet true
    // show both boxes unticked. It can be changed only when the ledger is printed and the account
    // can be lettered.
    CheckBoxImpSeulEcrNonLettr->setChecked(o.ImpGL && o.SeulEcrNonLet);
    CheckBoxImpSeulEcrNonLettr->setEnabled(o.ImpGL && o.Lettrable);
    return;
  }
  // Without a printable note both boxes are cleared and locked. This touches the display alone;
  // nothing is stored.
  for (QCheckBox* c : {CheckBoxImprimerGL, CheckBoxImpSeulEcrNonLettr}) {
    c->setEnabled(false);
    c->setChecked(false);
  }
}

void TFrameOutilsRevGrandLivre::CheckBoxImprimerGLClick() {
  if (!ExerciceNotesImprimable() || FCptCode.empty()) return;
  // A tick on an account without a printable note is refused: the box goes back to unticked, the
  // user is warned, and the method carries on and stores FALSE.
  if (CheckBoxImprimerGL->isChecked() && !CompteAvecNotesImprimables(FCptCode, ExerciceNotes())) {
    const QSignalBlocker b(CheckBoxImprimerGL);
    CheckBoxImprimerGL->setChecked(false);
    KelMessageDlg::Afficher("Vous ne pouvez pas définir une note vide comme imprimable !", mtWarning, mbOKSeul);
  }
  const bool imprimer = CheckBoxImprimerGL->isChecked();
  UpdateCochesImpGL(FCptCode, imprimer ? "TRUE" : "FALSE", "");
  const QSignalBlocker b(CheckBoxImpSeulEcrNonLettr);
  CheckBoxImpSeulEcrNonLettr->setEnabled(imprimer && LireOptionsImpressionGL(FCptCode).Lettrable);
  // Unticked along with the first box. setChecked does not emit clicked, so the second box's own
  // handler does not run.
  if (!imprimer) CheckBoxImpSeulEcrNonLettr->setChecked(false);
}

void TFrameOutilsRevGrandLivre::CheckBoxImpSeulEcrNonLettrClick() {
  if (!ExerciceNotesImprimable() || FCptCode.empty()) return;
  if (CheckBoxImpSeulEcrNonLettr->isChecked() && !CompteAvecNotesImprimables(FCptCode, ExerciceNotes())) {
    const QSignalBlocker b(CheckBoxImpSeulEcrNonLettr);
    CheckBoxImpSeulEcrNonLettr->setChecked(false);
    KelMessageDlg::Afficher("Vous ne pouvez pas définir une note vide comme imprimable !", mtWarning, mbOKSeul);
  }
  UpdateCochesImpGL(FCptCode, "", CheckBoxImpSeulEcrNonLettr->isChecked() ? "TRUE" : "FALSE");
}

void TFrameOutilsRevGrandLivre::MAJTitresNotes() {
  // With this access the two tabs are hidden by MAJOngletsNotes, so their captions need no update.
  if (!ConnexionCollaborateur().AccesClientComptaEntWeb()) {
    const int i = ComboBoxExNote->currentIndex();
    // The same numbering as the combo: index 3 gives "Note (N-2)".
    const std::string ex = i <= 0 ? "N" : i == 1 ? "N+1" : Format("N-%d", i - 1);
    PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetNoteCpt), QString::fromStdString("Note (" + ex + ")"));
    PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetNoteCalcul), QString::fromStdString("Note de calcul (" + ex + ")"));
  }
  // The captions are now up to date; until the flag is set again MAJImagesNotes redoes just the
  // note texts.
  MajStaticNoteTexte = false;
  MAJStaticTextNotes();
}

void TFrameOutilsRevGrandLivre::MAJImagesNotes() {
  const QIcon image = style()->standardIcon(QStyle::SP_FileDialogContentsView);
  for (const auto& [page, frame] : OngletsNotes()) {
    // Some frames hold a list of notes, others a single text; the cast tells which test applies. A
    // frame that is not connected gets no icon, even if the account has notes.
    const auto* liste = dynamic_cast<const TCadreNotesCompte*>(frame);
    const bool notes = frame->Connecte() && (liste != nullptr ? !liste->Notes().empty() : !frame->TexteNote().empty());
    PageControlNotes->setTabIcon(PageControlNotes->indexOf(page), notes ? image : QIcon());
  }
  // MAJTitresNotes ends with MAJStaticTextNotes, so the note texts are redone on both branches.
  if (MajStaticNoteTexte) MAJTitresNotes();
  else MAJStaticTextNotes();
  MAJCochesImpression();
}

// What happens depends on the frame left. The client note is posted and reread alone, without
// telling the host. The text and computed notes are posted, the host is told through SurAppelNote,
// and then every connected frame is reread. For the third parties' follow-up the host is told and
// nothing is posted here.
void TFrameOutilsRevGrandLivre::SortieFrameNote(TFrameNote& Frame) {
  if (&Frame == FrameNoteClientFinal) {
    if (Frame.Connecte()) Frame.Valider();
    MAJStaticTextNotes();
    if (Frame.Connecte()) Frame.Rafraichir();
    MAJImagesNotes();
    return;
  }
  if (&Frame != FrameNoteTiers) {
    // Posting comes before SurAppelNote, so that whatever the host reads back already includes the
    // note just typed.
    if (Frame.Connecte()) Frame.Valider();
    if (SurAppelNote) SurAppelNote(*this);
    RafraichirNotes();
    return;
  }
  if (SurAppelNote) SurAppelNote(*this);
}

// ---- Advanced mode -------------------------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::ValiderFiche() {
  if (CocherAvance()) ValiderNotes(true);
}

void TFrameOutilsRevGrandLivre::CheckBoxAvanceClick() {
  // A copy, so that the same account is used to the end even if one of the calls below changes
  // FCptCode.
  const std::string compte = FCptCode;
  if (!CocherAvance()) {
    // A note being typed is kept: disconnecting a frame closes its edit.
    ValiderNotes(false);
    ConnecterNotes(false);
  } else {
    if (ComboBoxExNote->count() == 0) ChargementComboBoxExNote();
    // In revision without several windows, an account whose note is already open gets no note
    // tabs, and its frames are not connected here; the information tabs still appear.
    if (FRevision && !FModeMultiFenetrage && NoteCompteOuverte(compte)) {
      MAJOngletsNotes(false, compte);
    } else {
      // The tabs first: ConnecterFramesNotes connects just the frames whose tab is visible.
      MAJOngletsNotes(true, compte);
      ConnecterFramesNotes(compte, true);
    }
  }
  // When the mode has just been unticked this call returns at once and the next one hides the
  // panel, so the same three calls serve both directions.
  ChargerInfosLigne(true);
  MAJOngletsInfos();
  MAJStaticTextNotes();
  if (CocherAvance()) {
    PanelNote->setMinimumHeight(0);
    // Gives 263 pixels to the notes and the rest to the entries, with at least 100: a height of
    // 800 is split 537 and 263. At a height of 300 the request is 100 and 263, which QSplitter
    // scales down to fit.
    SplitterInfoSup->setSizes({std::max(100, SplitterInfoSup->height() - 263), 263});
    MajStaticNoteTexte = true;
  }
}

void TFrameOutilsRevGrandLivre::ChargerInfosCompte() {
  // The line's windows: the analytic split for an account subject to it, the due dates on the N grid.
  BitBtnAnalytique->setEnabled(GrilleNActive() && CompteSoumisAnalytique(FCptCode));
  MAJBoutonEcheance();
  if (!CocherAvance()) return;
  if (!(FRevision && !FModeMultiFenetrage && NoteCompteOuverte(FCptCode))) {
    MAJOngletsNotes(true, FCptCode);
    ConnecterFramesNotes(FCptCode, true);
  }
  ChargerInfosLigne(true);
  MAJOngletsInfos();
}

void TFrameOutilsRevGrandLivre::MAJBoutonEcheance() {
  // The N grid's current line alone, on an account whose due dates are managed, when the host offers the button.
  const TLigneGLN* l = GrilleNActive() && (Donnees.IndexExercice < 2 || Donnees.EstComparatif()) ? LigneNCourante() : nullptr;
  // isVisibleTo asks whether the panel would show if the frame did, so the button is right even
  // while the frame itself is not on screen. The test of l comes before l->CPT_CODE is read.
  const bool actif = AffBtEcheancier && PanelEcheances->isVisibleTo(this) && l != nullptr &&
                     LignesSelectionnees(*DBGridLIGNE_ECRITURE).size() <= 1 && EcheancesGerees(l->CPT_CODE, true);
  XPBitBtnEcheance->setEnabled(actif);
  QFont f = XPBitBtnEcheance->font();
  // Bold tells that the line already has due dates. actif implies that l is not null, so the order
  // of the two operands matters.
  f.setBold(actif && LigneAvecEcheances(l->LE_CODE));
  XPBitBtnEcheance->setFont(f);
}

void TFrameOutilsRevGrandLivre::ChargerInfosLigne(bool Recharger) {
  if (!CocherAvance()) return;
  const TLigneGLN* n = LigneNCourante();
  // -1 stands for no current line. The display methods take a negative code as no filter, and then
  // list the rows of the whole account.
  const int32_t leCode = n != nullptr ? n->LE_CODE : -1;
  // True when the account or its data has changed, false when just the current line has moved.
  if (Recharger) {
    // The account's rows read once; moving in the grids only shows the line's.
    if (GrilleNActive()) ChargerAnalytique(FCptCode, leCode, true);
    else if (const TLigneGLNM1* a = LigneNM1Courante()) ChargerAnalytique(FCptCode, a->HLE_CODE, false);
    else ChargerAnalytique(FCptCode, -1, false);
    ChargerEcheances(FCptCode, leCode);
    ChargerTVAEncaissement(FCptCode, leCode);
  } else {
    if (GrilleNActive()) AfficherAnalytique(leCode, true);
    else if (const TLigneGLNM1* a = LigneNM1Courante()) AfficherAnalytique(a->HLE_CODE, false);
    else AfficherAnalytique(-1, false);
    AfficherEcheances(leCode);
    AfficherTVAEncaissement(leCode);
  }
  // Over every earlier exercise the caption names the line's.
  if (const TLigneGLNM1* a = GrilleNActive() ? nullptr : LigneNM1Courante(); a != nullptr && Donnees.EstTousExAnt() && a->HLE_DATE)
    PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetAnalytique),
                                 QString::fromStdString(Format("Analytique (N-%d)", IndiceExerciceDate(*a->HLE_DATE))));
  // Outside the Recharger test, since the entry information depends on the line and not on the
  // account's rows.
  MAJMemoInfo();
}

void TFrameOutilsRevGrandLivre::ChargerAnalytique(const std::string& Compte, int32_t LeCode, bool PeriodeN) {
  // Emptied first, so that no rows of the previous account remain when the mode is off.
  FLignesAnalytique.clear();
  FAnalytiqueCompte = false;
  if (CocherAvance()) {
    // Kept for MAJOngletsInfos, which shows the analytic tab according to it. That method must
    // therefore run after this one.
    FAnalytiqueCompte = !Compte.empty() && CompteAnalytique(Compte);
    std::string titre;
    FLignesAnalytique = ChargerAnalytiqueGL(Compte, Donnees, titre);
    // An empty title leaves the caption already in place.
    if (!titre.empty()) PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetAnalytique), QString::fromStdString(titre));
  }
  AfficherAnalytique(LeCode, PeriodeN);
}

void TFrameOutilsRevGrandLivre::AfficherAnalytique(int32_t LeCode, bool PeriodeN) {
  DBGridAnalytique->setRowCount(0);
  for (const TLigneAnalytiqueGL& l : FLignesAnalytique) {
    // Code and period must both match: for LeCode 52 on the N grid, a row with code 52 but
    // PERIODE_N false is skipped. With -1, rows of both periods are listed.
    if (LeCode >= 0 && (l.LE_CODE != LeCode || l.PERIODE_N != PeriodeN)) continue;
    const int r = DBGridAnalytique->rowCount();
    DBGridAnalytique->insertRow(r);
    DBGridAnalytique->setItem(r, 0, Cellule(l.ANA_N1));
    DBGridAnalytique->setItem(r, 1, Cellule(l.ANA_N2));
    DBGridAnalytique->setItem(r, 2, Cellule(l.ANA_N3));
    DBGridAnalytique->setItem(r, 3, Cellule(l.SEC_LIB));
    // A row without a first level shows an empty amount rather than a zero.
    DBGridAnalytique->setItem(r, 4, Cellule(l.ANA_N1.empty() ? std::string() : KELFormater::Nombre(l.MONTANT, ktcMonnetaire), true));
  }
  // The levels the dossier does not use in grey.
  const int32_t niveaux = NombreNiveauxAna();
  const QColor gris(192, 192, 192), clair(226, 226, 226);
  for (int r = 0; r < DBGridAnalytique->rowCount(); ++r) {
    // With one level both columns are dark grey, with two the second is light and the third dark,
    // with three both are light. The loop above has filled these cells for each row, so item()
    // does not return null.
    DBGridAnalytique->item(r, 1)->setBackground(niveaux < 2 ? gris : clair);
    DBGridAnalytique->item(r, 2)->setBackground(niveaux == 3 ? clair : gris);
  }
}

void TFrameOutilsRevGrandLivre::ChargerEcheances(const std::string& Compte, int32_t LeCode) {
  FEcheancesLigne.clear();
  // Read for a third party's account whichever grid is active; shown with the N grid only.
  if (CocherAvance() && EcheancesGerees(Compte, true)) FEcheancesLigne = ChargerEcheancesGL(Compte);
  AfficherEcheances(LeCode);
}

void TFrameOutilsRevGrandLivre::AfficherEcheances(int32_t LeCode) {
  DBGridEcheance->setRowCount(0);
  // Tested again here because the rows stay in memory when the user moves to the other grid; the
  // table is then left empty and nothing is read again on the way back.
  if (!EcheancesGerees(FCptCode, GrilleNActive())) return;
  const QIcon marque = style()->standardIcon(QStyle::SP_DialogApplyButton);
  for (const TEcheanceGL& e : FEcheancesLigne) {
    if (LeCode >= 0 && e.LE_CODE != LeCode) continue;
    const int r = DBGridEcheance->rowCount();
    DBGridEcheance->insertRow(r);
    // A date of 0 means none and is shown as an empty cell.
    DBGridEcheance->setItem(r, 0, Cellule(e.ECH_DATE != 0 ? DateToStr(e.ECH_DATE) : std::string()));
    DBGridEcheance->setItem(r, 1, Cellule(KELFormater::Nombre(e.ECH_MONTANT, ktcMonnetaire), true));
    DBGridEcheance->setItem(r, 2, Cellule(e.ECH_REGL));
    QTableWidgetItem* m = Cellule("");
    if (e.Reglee()) m->setIcon(marque);
    DBGridEcheance->setItem(r, 3, m);
  }
}

void TFrameOutilsRevGrandLivre::ChargerTVAEncaissement(const std::string& Compte, int32_t LeCode) {
  FLignesTVAEncais.clear();
  if (CocherAvance()) {
    std::string type;
    bool intra = false;
    // Fills type and intra for the account; the loading below needs both to pick its rows.
    TVACompte(Compte, type, intra);
    FLignesTVAEncais = ChargerTVAEncaissementGL(Donnees, Compte, type, intra);
  }
  AfficherTVAEncaissement(LeCode);
}

void TFrameOutilsRevGrandLivre::AfficherTVAEncaissement(int32_t LeCode) {
  DBGridTVAEncais->setRowCount(0);
  for (const TTVAEncaisGL& l : FLignesTVAEncais) {
    if (LeCode >= 0 && l.LE_CODE != LeCode) continue;
    const int r = DBGridTVAEncais->rowCount();
    DBGridTVAEncais->insertRow(r);
    // A row without an operation code shows its rate and amounts as empty cells, not as zeros.
    const bool montants = !l.OPERATION.empty();
    DBGridTVAEncais->setItem(r, 0, Cellule(l.OPERATION));
    DBGridTVAEncais->setItem(r, 1, Cellule(l.TVA_CODE));
    DBGridTVAEncais->setItem(r, 2, Cellule(montants ? KELFormater::Nombre(l.TVA_TAUX, ktcMonnetaire) : std::string(), true));
    DBGridTVAEncais->setItem(r, 3, Cellule(montants ? KELFormater::Nombre(l.LTE_MT, ktcMonnetaire) : std::string(), true));
    DBGridTVAEncais->setItem(r, 4, Cellule(montants ? l.MT_HT : std::string(), true));
  }
  // Follows the rows just displayed: a line without a VAT split offers to add one, a line with one
  // offers to change it.
  XPBitBtnTVAEncaiss->setText(DBGridTVAEncais->rowCount() > 0 ? "Modifier" : "Ajouter");
}

void TFrameOutilsRevGrandLivre::MAJOngletsInfos() {
  // The single place in these methods that hides the whole panel again: advanced mode off, or no
  // account.
  if (!CocherAvance() || FCptCode.empty()) {
    PanelNote->hide();
    return;
  }
  PanelNote->show();
  // Noted before the visibility changes, for the same reason as in MAJOngletsNotes.
  QWidget* active = PageControlNotes->currentWidget();
  const auto montrer = [this](QWidget* Page, bool Visible) { PageControlNotes->setTabVisible(PageControlNotes->indexOf(Page), Visible); };
  montrer(TabSheetAnalytique, FAnalytiqueCompte);
  // Depends on the active grid, so this method has to run again when the user changes grid, not
  // just when the account changes.
  montrer(TabSheetEcheance, EcheancesGerees(FCptCode, GrilleNActive()));
  const TLigneGLN* l = LigneNCourante();
  std::string type;
  bool intra = false;
  TVACompte(FCptCode, type, intra);
  // The tab needs the N grid, a current line whose JNL_NATURE is 3, and an account accepted by
  // TVAEncaissementApplicable. The test of l protects the read of its field.
  montrer(TabSheetTVAEncais, GrilleNActive() && l != nullptr && l->JNL_NATURE == 3 && TVAEncaissementApplicable(Donnees, FCptCode, type));
  montrer(TabSheetInfo, true);
  // The page in front is kept if it is still offered; otherwise the client note for the company's
  // web access, then the text note. If none of these is visible, the page chosen by Qt stays.
  if (active != nullptr && OngletVisible(active)) PageControlNotes->setCurrentWidget(active);
  else if (ConnexionCollaborateur().AccesClientComptaEntWeb() && OngletVisible(TabSheetNoteCptClientFinal))
    PageControlNotes->setCurrentWidget(TabSheetNoteCptClientFinal);
  else if (OngletVisible(TabSheetNoteCpt)) PageControlNotes->setCurrentWidget(TabSheetNoteCpt);
}

std::vector<std::string> TFrameOutilsRevGrandLivre::InfosSaisieValidationLigne() const {
  if (GrilleNActive()) {
    // Reads the line of whichever grid is active. Without a current line the result is an empty
    // list, which the memo shows as blank and the menu turns into a message.
    const TLigneGLN* l = Donnees.LignesN().empty() ? nullptr : LigneNCourante();
    return l != nullptr ? InfosSaisieValidation(InfosSaisieLigne(*l)) : std::vector<std::string>();
  }
  const TLigneGLNM1* l = LigneNM1Courante();
  return l != nullptr ? InfosSaisieValidation(InfosSaisieLigne(*l)) : std::vector<std::string>();
}

void TFrameOutilsRevGrandLivre::MAJMemoInfo() {
  if (!CocherAvance()) return;
  MemoInfo->clear();
  for (const std::string& l : InfosSaisieValidationLigne()) MemoInfo->appendPlainText(QString::fromStdString(l));
}

void TFrameOutilsRevGrandLivre::MenuItemGrilleInfoSaisieClick() {
  std::string texte;
  // The separator goes before every line but the first, so two lines give one line break and the
  // text does not end with one.
  for (const std::string& l : InfosSaisieValidationLigne()) texte += (texte.empty() ? "" : "\n") + l;
  KelMessageDlg::Afficher(texte.empty() ? "Aucune information de saisie ou validation" : texte, mtInformation, mbOKSeul);
}

void TFrameOutilsRevGrandLivre::PreparerMenuInfos() {
  // The menu entry follows the active grid: it is enabled as soon as that grid has at least one
  // row.
  MenuItemGrilleInfoSaisie->setEnabled(GrilleNActive() ? !Donnees.LignesN().empty() : !Donnees.LignesNM1().empty());
}

// ---- The line's windows ------------------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::BitBtnAnalytiqueClick() {
  if (Donnees.LignesN().empty()) return;
  // One analytic window at a time for the whole application, whichever frame opened it.
  if (avance_revision::FenetreVisible<TFormSaisieAna>()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie analytique est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning,
                            mbOKSeul);
    return;
  }
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  // A copy of the line, not the pointer: the rows may be reloaded while the window is open, and
  // the line's codes are needed afterwards.
  const TLigneGLN ligne = *courante;
  {
    // The flag object lives just for this block, so it and the generator are gone before the
    // analytic rows are reloaded.
    TDrapeauAvance enCours(TraitementAnaEnCours);
    TGenererEcriture generateur;
    generateur.ChargerEcriture(ligne.ECR_CODE, false);
    const int32_t position = avance_revision::PositionDansEcriture(generateur, ligne.LE_CODE);
    // A line no longer found in its entry gives -1 and no window opens; the reload below still
    // brings the display up to date.
    if (position >= 0) SaisirAnalytique(generateur, position, true);
  }
  // No result of the window is examined, so the rows are read again whether or not something was
  // changed. The tabs come next because they depend on what was read.
  ChargerAnalytique(FCptCode, ligne.LE_CODE, true);
  MAJOngletsInfos();
}

void TFrameOutilsRevGrandLivre::XPBitBtnEcheanceClick() {
  if (avance_revision::FenetreVisible<TFormSaisieEcheance>()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie d'échéance est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning,
                            mbOKSeul);
    return;
  }
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  const TLigneGLN ligne = *courante;
  // Declared outside the block so that the answer outlives the window and the generator, both
  // destroyed before anything is refreshed.
  int resultat = mrCancel;
  {
    TGenererEcriture generateur;
    generateur.ChargerEcriture(ligne.ECR_CODE, false);
    // Declared after the generator whose address it receives, so it is destroyed before it and its
    // pointer stays valid throughout.
    TFormSaisieEcheance f(this);
    f.GenererEcriture = &generateur;
    f.NumLgn = avance_revision::PositionDansEcriture(generateur, ligne.LE_CODE);
    f.AfficherReglement = true;
    TDrapeauAvance enCours(TraitementEchEnCours);
    resultat = f.ShowModal();
  }
  // Any answer other than OK leaves the display as it is, without a reload.
  if (resultat != mrOk) return;
  // This frame first, then its due dates, then the other windows. The line's code comes from the
  // copy, since the refresh may replace the rows.
  RafraichirAffichage(true);
  ChargerEcheances(FCptCode, ligne.LE_CODE);
  RafraichirAutresFenetresSiMultiFenetrage();
}

void TFrameOutilsRevGrandLivre::XPBitBtnTVAEncaissClick() {
  const TLigneGLN* courante = LigneNCourante();
  if (courante == nullptr) return;
  // Kept by value because ChargerEcrituresN below reloads the rows that courante points into.
  const int32_t leCode = courante->LE_CODE;
  const std::string& c = FCptCode;
  // rfind with position 0 tests just the start of the string. "C0012" and "419100" give
  // tedEncaissement, "F0012" and "401000" give tedDecaissement.
  const TTypeTVAEncaissDecaiss type = c.rfind('C', 0) == 0 || c.rfind("4191", 0) == 0 ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement;
  {
    TFormTVARepartEncais f(this);
    f.AfficherFeuille(leCode, true, false, type, false);
  }
  // Runs however the window was closed. The data are reloaded before the grid that shows them, and
  // the VAT rows are read last for the line that was current at the click.
  Donnees.ChargerEcrituresN();
  RemplirGrilleN();
  ChargerTVAEncaissement(FCptCode, leCode);
}

}  // namespace kel
