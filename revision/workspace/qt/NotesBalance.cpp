// The account notes panel of the revision window (see F_Balance.h): under the balance grid, shown by "Avancé",
// four sub-tabs that follow the current account ("Notes", "Notes de calcul", "Note client", "Suivi de tiers"),
// the note exercise, the two print options of the account, and the lists of accounts with notes the grid paints.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/ConnexionCollaborateur.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "data/U_KELQuery.h"
#include "revision/ledger/EditionsGrandLivre.h"
#include "revision/workspace/qt/F_Balance.h"

#include <QSignalBlocker>

namespace kel {

namespace {

// Builds the notes panel under the balance grid and keeps its four frames on the account of the
// current row. A row move, a tick of "Avancé" or another note exercise follows one sequence:
// ValiderNotesCompte saves what is pending, AfficherOngletsNotes chooses the tabs, then
// PositionnerNotes points the frames at the account. The save comes first because the frames still
// hold the account or exercise being left. ListesNotes holds the accounts with notes, and
// Marqueurs is refilled from it whenever it changes, for the grid to paint.
constexpr int HauteurPanneauNotes = 263;

// A null, closed or empty query gives an empty code, so callers can pass the query without testing
// it first. The code is trimmed so that comparisons with the code held by a frame do not depend on
// padding.
std::string CodeCourant(TKELQuery* Q) {
  return Q && Q->Active() && !Q->IsEmpty() ? Trim(Q->FieldByName("CPT_CODE").AsString()) : std::string();
}

// The entry into and exit from the client and follow-up memos, handed to the window.
class TFiltreMemosNotes : public QObject {
public:
  TFiltreMemosNotes(QObject* Parent, std::function<void(bool)> Entree, std::function<void(bool)> Sortie)
      : QObject(Parent), FEntree(std::move(Entree)), FSortie(std::move(Sortie)) {}
  // To be set before the filter is installed: as long as it is null, no memo matches it and both
  // would be reported as the follow-up memo.
  QWidget* MemoClient = nullptr;

protected:
  // One filter serves both memos: the callbacks receive true for the client memo and false for the
  // other. Returning false lets the memo handle its focus event as usual.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() == QEvent::FocusIn) FEntree(Objet == MemoClient);
    else if (Event->type() == QEvent::FocusOut) FSortie(Objet == MemoClient);
    return false;
  }

private:
  std::function<void(bool)> FEntree, FSortie;
};

}  // namespace

// Moves the existing grid into a splitter that takes over its place in the layout: with the grid
// at index 2, the splitter goes to 2 and the "Avancé" box to 3. The box stays outside PanelAvance,
// since it must remain reachable while the panel is hidden.
void TFormBalance::CreerPanneauNotes() {
  // The balance page must already have a QVBoxLayout with the grid in it; both the position and
  // the insertions below depend on it.
  auto* b = qobject_cast<QVBoxLayout*>(TabSheetBalance->layout());
  const int position = b->indexOf(DBGridBALANCE);
  b->removeWidget(DBGridBALANCE);
  SplitterAvance = new QSplitter(Qt::Vertical, TabSheetBalance);
  SplitterAvance->setObjectName("SplitterAvance");
  SplitterAvance->setChildrenCollapsible(false);
  SplitterAvance->addWidget(DBGridBALANCE);
  PanelAvance = new QWidget(SplitterAvance);
  PanelAvance->setObjectName("PanelAvance");
  SplitterAvance->addWidget(PanelAvance);
  b->insertWidget(position, SplitterAvance, 1);
  CheckBoxAvance = new QCheckBox(QString::fromUtf8("Avancé"), TabSheetBalance);
  CheckBoxAvance->setObjectName("CheckBoxAvance");
  b->insertWidget(position + 1, CheckBoxAvance);

  auto* p = new QVBoxLayout(PanelAvance);
  p->setContentsMargins(0, 0, 0, 0);
  auto* options = new QHBoxLayout;
  LabelExerciceNote = new QLabel("Exercice note", PanelAvance);
  ComboBoxExerciceNote = new QComboBox(PanelAvance);
  ComboBoxExerciceNote->setObjectName("ComboBoxExerciceNote");
  CheckBoxImprimerGL = new QCheckBox("Imprimer le grand livre", PanelAvance);
  CheckBoxImprimerGL->setObjectName("CheckBoxImprimerGL");
  CheckBoxImprimerGL->setToolTip(QString::fromUtf8("Permet dans l'édition des notes de compte d'afficher le grand livre"));
  CheckBoxImpSeulEcrNonLettr = new QCheckBox(QString::fromUtf8("Seulement les écritures non lettrées"), PanelAvance);
  CheckBoxImpSeulEcrNonLettr->setObjectName("CheckBoxImpSeulEcrNonLettr");
  ProgressBarNotes = new QProgressBar(PanelAvance);
  ProgressBarNotes->setObjectName("ProgressBarNotes");
  ProgressBarNotes->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelExerciceNote, ComboBoxExerciceNote, CheckBoxImprimerGL, CheckBoxImpSeulEcrNonLettr})
    options->addWidget(w);
  options->addStretch(1);
  options->addWidget(ProgressBarNotes);
  p->addLayout(options);
  PageControlNotes = new QTabWidget(PanelAvance);
  PageControlNotes->setObjectName("PageControlNotes");
  // The page and the frame are created without a parent; the layout and addTab give them one, so
  // Qt deletes them along with the tab widget.
  const auto onglet = [this](QWidget* Cadre, const char* Nom, const char* Titre) {
    auto* page = new QWidget;
    page->setObjectName(Nom);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Cadre);
    PageControlNotes->addTab(page, QString::fromUtf8(Titre));
    return page;
  };
  FrameNoteCpt = new TFrameNoteCpt;
  FrameNoteCpt->setObjectName("FrameNoteCpt");
  FrameNteCalcul = new TFrameNoteCalcul;
  FrameNteCalcul->setObjectName("FrameNteCalcul");
  FrameNoteClientFinal = new TFrameNoteClientFinal;
  FrameNoteTiers = new TFrameNoteTiers;
  // The titles of the two grid tabs are starting values: AfficherEtatOngletsNotes rewrites them
  // with the note exercise chosen.
  TabSheetNotes = onglet(FrameNoteCpt, "TabSheetNotes", "Note (N)");
  TabSheetNotesCalcul = onglet(FrameNteCalcul, "TabSheetNotesCalcul", "Note de calcul (N)");
  TabSheetNoteClient = onglet(FrameNoteClientFinal, "TabSheetNoteClient", "Note client");
  TabSheetSuiviTiers = onglet(FrameNoteTiers, "TabSheetSuiviTiers", "Suivi de tiers");
  p->addWidget(PageControlNotes, 1);
  PanelAvance->setFixedHeight(HauteurPanneauNotes);
  PanelAvance->setVisible(false);
  // Needs the four frames and their tabs to exist. It also leaves VisibiliteFramesNotes false, the
  // state in which saving and refreshing the notes do nothing.
  MasquerFramesNotes();

  FrameNoteCpt->SurValidation = [this] { ChargerListesNotes(); };
  FrameNteCalcul->SurValidation = [this] { ChargerListesNotes(); };
  // clicked and activated answer the user alone, so boxes and lists set by code do not run these
  // handlers. currentChanged, by contrast, also fires when the code changes the tab, hence the
  // tests in PageControlAvanceChange.
  connect(CheckBoxAvance, &QCheckBox::clicked, this, [this] { CheckBoxAvanceClick(); });
  connect(ComboBoxExerciceNote, &QComboBox::activated, this, [this] { ComboBoxExerciceNoteChange(); });
  connect(CheckBoxImprimerGL, &QCheckBox::clicked, this, [this] { CheckBoxImprimerGLClick(); });
  connect(CheckBoxImpSeulEcrNonLettr, &QCheckBox::clicked, this, [this] { CheckBoxImpSeulEcrNonLettrClick(); });
  connect(PageControlNotes, &QTabWidget::currentChanged, this, [this](int Index) { PageControlAvanceChange(Index); });
  // After the balance grid's own handler has moved the query.
  connect(DBGridBALANCE, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    // While the grid is being filled or the window loads, the current cell moves without the user,
    // and the notes must not follow it. A negative row means that no cell is current.
    if (FRemplissage || Chargement || Ligne < 0) return;
    ApresDeplacementNotes();
  });
  // Leaving the balance page saves the pending edits; coming back reloads what the other pages may have changed.
  connect(PageControlRevision, &QTabWidget::currentChanged, this, [this] {
    // A change refused for the note kept in edition leaves the notes as they are.
    if (FPageRefusee) {
      // The flag serves once: cleared here, it lets the next page change save or refresh as usual.
      FPageRefusee = false;
      return;
    }
    if (PageControlRevision->currentWidget() == TabSheetBalance) RafraichirNotesCompte();
    else ValiderNotesCompte();
  });
  // The pending edits are saved before the window's state goes.
  connect(this, &QDialog::finished, this, [this] { ValiderNotesCompte(); });
  auto* filtre = new TFiltreMemosNotes(this, [this](bool Client) { FrameNoteEntree(Client); },
                                       [this](bool Client) { FrameNoteSortie(Client); });
  filtre->MemoClient = FrameNoteClientFinal->Memo;
  for (QWidget* memo : {static_cast<QWidget*>(FrameNoteClientFinal->Memo), static_cast<QWidget*>(FrameNoteTiers->Memo)})
    memo->installEventFilter(filtre);
}

// An empty list has index -1, which is brought back to 0, the exercise N. Index 1 is N+1 and index
// 2 the first earlier exercise.
int32_t TFormBalance::ExerciceNote() const { return ExerciceNoteChoix(std::max(0, ComboBoxExerciceNote->currentIndex())); }

// The two note grids decide alone: an account with just a client note or a follow-up memo has
// nothing to print here.
bool TFormBalance::NotesAImprimer() const { return !FrameNoteCpt->Notes().empty() || !FrameNteCalcul->Notes().empty(); }

void TFormBalance::ChargerNotesNM1() {
  // The qualifier is needed: inside the class the method of the same name hides the free function.
  kel::ChargerNotesNM1(ListesNotes);
  // The note exercises: N, N+1, then each earlier exercise the dossier knows.
  const int index = ComboBoxExerciceNote->currentIndex();
  // Clearing loses the choice, so it is read before and put back if it still exists. The first
  // earlier exercise (i = 1) lands at index 2, hence the label for i + 1. The loop stops at the
  // first exercise without a start date: with two earlier exercises the list has 4 entries, and a
  // former index of 5 falls back to 0, that is N.
  ComboBoxExerciceNote->clear();
  ComboBoxExerciceNote->addItems({"N", "N+1"});
  for (int i = 1; i <= 9 && DebutExerciceNMoins(i) != 0; ++i) ComboBoxExerciceNote->addItem(QString::fromStdString(LibelleExerciceNote(i + 1)));
  ComboBoxExerciceNote->setCurrentIndex(index >= 0 && index < ComboBoxExerciceNote->count() ? index : 0);
  RemplirMarqueursNotes(ListesNotes, !SuffixeChamp.empty(), Marqueurs);
}

// The markers are rebuilt before the row is painted, or it would show the former ones. Record
// numbers start at 1 and grid rows at 0: record 5 is row 4. The row is also checked against the
// grid's count, as the grid may hold fewer rows than the query.
void TFormBalance::ChargerListesNotes() {
  kel::ChargerListesNotes(ListesNotes);
  RemplirMarqueursNotes(ListesNotes, !SuffixeChamp.empty(), Marqueurs);
  // The current row painted again with its markers (a new query fills the whole grid itself).
  if (!FRemplissage && QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() &&
      QueryBALANCE->RecNo() - 1 < DBGridBALANCE->rowCount())
    RepeindreLigne(QueryBALANCE->RecNo() - 1);
  AfficherEtatOngletsNotes();
}

// Any pending edit must be saved before this call: once VisibiliteFramesNotes is false,
// ValiderNotesCompte returns at once. ConnecterNotes(true) shows the frames again.
void TFormBalance::MasquerFramesNotes() {
  for (QWidget* f : std::initializer_list<QWidget*>{FrameNoteCpt, FrameNteCalcul, FrameNoteClientFinal, FrameNoteTiers}) f->setVisible(false);
  VisibiliteFramesNotes = false;
  for (int i = 0; i < PageControlNotes->count(); ++i) PageControlNotes->setTabIcon(i, QIcon());
}

// With Afficher false the four tabs go. Otherwise each has its own condition: web client access
// loses both note grids, client access loses the calculation notes, and the follow-up tab needs a
// third-party account. To be called before PositionnerNotes, which skips a note grid whose tab is
// hidden.
void TFormBalance::AfficherOngletsNotes(bool Afficher) {
  const bool entreprise = Visas.AccesEntreprise || DataModuleBDDCommun().ModeAccesClient();
  const bool webClient = ConnexionCollaborateur().AccesClientComptaEntWeb();
  const std::string compte = CodeCourant(QueryBALANCE.get());
  const bool notes = Afficher && !webClient;
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNotes), notes);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNoteClient), Afficher && entreprise);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetSuiviTiers), Afficher && EstCompteTiers(compte));
  // The ledger print option goes with indexes 0 and 1, N and N+1; choosing an earlier exercise
  // hides it.
  CheckBoxImprimerGL->setVisible(notes && ComboBoxExerciceNote->currentIndex() <= 1);
  PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetNotesCalcul),
                                  notes && !DataModuleBDDCommun().ModeAccesClient());
  ComboBoxExerciceNote->setVisible(notes);
  LabelExerciceNote->setVisible(notes);
  // isVisibleTo asks whether the box would show if the panel did. isVisible would answer false
  // here when "Avancé" has just been ticked, because CheckBoxAvanceClick shows the panel after
  // this call.
  CheckBoxImpSeulEcrNonLettr->setVisible(CheckBoxImprimerGL->isVisibleTo(PanelAvance));
}

// Brings the icons, the titles and the ledger box in line with what the frames now contain, so it
// is called after each load, save or change of account.
void TFormBalance::AfficherEtatOngletsNotes() {
  if (!VisibiliteFramesNotes) return;
  const QIcon note = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  const auto image = [&](QWidget* Page, bool Contenu) { PageControlNotes->setTabIcon(PageControlNotes->indexOf(Page), Contenu ? note : QIcon()); };
  image(TabSheetNotes, !FrameNoteCpt->Notes().empty());
  image(TabSheetNotesCalcul, !FrameNteCalcul->Notes().empty());
  // A memo of blanks holds no note (its validation deletes it).
  image(TabSheetNoteClient, !Trim(FrameNoteClientFinal->TexteNote()).empty());
  image(TabSheetSuiviTiers, !Trim(FrameNoteTiers->TexteNote()).empty());
  const std::string libelle = LibelleExerciceNote(std::max(0, ComboBoxExerciceNote->currentIndex()));
  PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetNotes), QString::fromStdString("Note (" + libelle + ")"));
  PageControlNotes->setTabText(PageControlNotes->indexOf(TabSheetNotesCalcul), QString::fromStdString("Note de calcul (" + libelle + ")"));
  // Unticking by code does not emit clicked: the display changes, but CheckBoxImprimerGLClick does
  // not run and the stored option is left as it is.
  if (!NotesAImprimer()) CheckBoxImprimerGL->setChecked(false);
  CheckBoxImprimerGL->setEnabled(NotesAImprimer() && VerifierDossierNonBloque(true, true));
  if (!CheckBoxImprimerGL->isEnabled()) CheckBoxImprimerGL->setChecked(false);
}

// Connects the frames to the account. The tabs are hidden in the meantime, so that the user does
// not see frames on different accounts.
void TFormBalance::PositionnerNotes(const std::string& Compte) {
  const int32_t e = ExerciceNote();
  PageControlNotes->setVisible(false);
  const auto cadre = [&](TCadreNotesCompte& F, QWidget* Page) {
    if (!PageControlNotes->isTabVisible(PageControlNotes->indexOf(Page))) return;
    // A frame is disconnected before it takes another account or exercise. When both are
    // unchanged, it just reads its notes again, provided there is an account.
    if (F.CptCode() != Compte || F.Exercice() != e) {
      F.Connecter(false);
      F.ConnecterCompte(Compte, e);
    } else if (!Compte.empty()) {
      F.Rafraichir();
    }
  };
  cadre(*FrameNoteCpt, TabSheetNotes);
  cadre(*FrameNteCalcul, TabSheetNotesCalcul);
  // The two memo frames depend on the account alone: going from N to N-1 on the same account
  // reconnects the note grids and leaves the memos untouched.
  if ((Visas.AccesEntreprise || DataModuleBDDCommun().ModeAccesClient()) && FrameNoteClientFinal->CptCode() != Compte) {
    FrameNoteClientFinal->Connecter(false);
    FrameNoteClientFinal->SetCptCode(Compte);
    FrameNoteClientFinal->Connecter(true);
  }
  if (EstCompteTiers(Compte) && FrameNoteTiers->CptCode() != Compte) {
    FrameNoteTiers->Connecter(false);
    FrameNoteTiers->SetCptCode(Compte);
    FrameNoteTiers->Connecter(true);
  }
  PageControlNotes->setVisible(true);
  ConnecterNotes(true);
  AfficherEtatOngletsNotes();
}

// The flag keeps a call from starting inside another one; FrameNoteSortie sets it too, to hold
// back connections while a memo loses the focus.
void TFormBalance::ConnecterNotes(bool Connecter) {
  if (ConnecterNotesEnCours) return;
  ConnecterNotesEnCours = true;
  if (Connecter && !VisibiliteFramesNotes) {
    for (QWidget* f : std::initializer_list<QWidget*>{FrameNoteCpt, FrameNteCalcul, FrameNoteClientFinal, FrameNoteTiers}) f->setVisible(true);
    VisibiliteFramesNotes = true;
  }
  if (!Connecter) {
    // Disconnecting concerns the two memo frames. The note grids keep their account, which
    // PositionnerNotes compares on the next move.
    for (TNoteCompte* f : std::initializer_list<TNoteCompte*>{FrameNoteClientFinal, FrameNoteTiers})
      if (f->Connecte()) f->Connecter(false);
  } else {
    // Two frames of two steps each: the bar goes 0, 2, 4, whether or not a frame had to be
    // connected. It is shown only if the window itself is visible.
    ProgressBarNotes->setMaximum(4);
    ProgressBarNotes->setValue(0);
    ProgressBarNotes->setVisible(isVisible());
    const auto visible = [this](QWidget* Page) { return PageControlNotes->isTabVisible(PageControlNotes->indexOf(Page)); };
    for (auto [cadre, page] : {std::pair<TNoteCompte*, QWidget*>{FrameNoteClientFinal, TabSheetNoteClient}, {FrameNoteTiers, TabSheetSuiviTiers}}) {
      if (visible(page) && !cadre->Connecte() && !cadre->CptCode().empty()) cadre->Connecter(true);
      ProgressBarNotes->setValue(ProgressBarNotes->value() + 2);
    }
    ProgressBarNotes->setVisible(false);
  }
  ConnecterNotesEnCours = false;
}

// Saves the frame of the current tab, then the other memo frames that are connected. It does
// nothing before the panel is built or while the frames are hidden.
void TFormBalance::ValiderNotesCompte() {
  if (PageControlNotes == nullptr || !VisibiliteFramesNotes) return;
  QWidget* page = PageControlNotes->currentWidget();
  TFrameNote* cadre = page == TabSheetNotes ? static_cast<TFrameNote*>(FrameNoteCpt)
                      : page == TabSheetNotesCalcul ? static_cast<TFrameNote*>(FrameNteCalcul)
                      : page == TabSheetNoteClient ? static_cast<TFrameNote*>(FrameNoteClientFinal)
                                                   : static_cast<TFrameNote*>(FrameNoteTiers);
  // The memos of the client and follow-up notes are kept by their own frame whichever tab is shown.
  bool enregistre = cadre->Valider();
  // Valider stands on the left of the "or" so that it runs for each frame: the other way round, a
  // first successful save would skip the next one. The lists are read again only if something was
  // saved.
  for (TFrameNote* f : {static_cast<TFrameNote*>(FrameNoteClientFinal), static_cast<TFrameNote*>(FrameNoteTiers)})
    if (f != cadre && f->Connecte()) enregistre = f->Valider() || enregistre;
  if (enregistre) ChargerListesNotes();
  AfficherEtatOngletsNotes();
}

// A frame without a connection has nothing to read again and is passed over; the tab icons are
// then redone from the refreshed contents.
void TFormBalance::RafraichirNotesCompte() {
  if (!CheckBoxAvance->isChecked() || !VisibiliteFramesNotes) return;
  for (TFrameNote* f : {static_cast<TFrameNote*>(FrameNoteCpt), static_cast<TFrameNote*>(FrameNteCalcul),
                        static_cast<TFrameNote*>(FrameNoteClientFinal), static_cast<TFrameNote*>(FrameNoteTiers)})
    if (f->Connecte()) f->Rafraichir();
  AfficherEtatOngletsNotes();
}

void TFormBalance::CheckBoxAvanceClick() {
  if (Chargement) return;
  const bool coche = CheckBoxAvance->isChecked();
  if (PageControlRevision->currentWidget() == TabSheetBalance) {
    const TTypeLigneBalance type = TypeLigneCourante();
    const std::string compte = CodeCourant(QueryBALANCE.get());
    // Total and collective rows bear no notes of their own. The pending edits are saved before the
    // frames are hidden, as hidden frames are no longer saved.
    if (EstLigneTotal(type) || type == tlbCollectif) {
      ValiderNotesCompte();
      PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetSuiviTiers), false);
      ConnecterNotes(false);
      if (coche) MasquerFramesNotes();
    } else if (coche) {
      if (NoteCompteOuverte(compte)) {
        AfficherOngletsNotes(false);
      } else {
        AfficherOngletsNotes(true);
        PositionnerNotes(compte);
      }
    } else {
      // Closing the panel saves first and disconnects the memos afterwards, since
      // ValiderNotesCompte passes over a memo frame that is neither current nor connected.
      if (!NoteCompteOuverte(compte)) {
        ValiderNotesCompte();
        PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetSuiviTiers), false);
      }
      ConnecterNotes(false);
    }
  }
  // From here on the work is done whichever page is current: the state is kept in Avancement, and
  // the tools of the ledger page receive it when that page is shown.
  PanelAvance->setVisible(coche);
  Avancement.AvaAvance = coche;
  MettreEnPlaceOptionsImpression();
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) FrameOutilsRevGrandLivre->SetCocherAvance(coche);
}

// Follows the grid's current row. While AppuiFleche is set the frames stay where they are, but the
// print options and CptNoteOrigine still follow the row.
void TFormBalance::ApresDeplacementNotes() {
  if (CheckBoxAvance == nullptr || !QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const std::string compte = CodeCourant(QueryBALANCE.get());
  if (CheckBoxAvance->isChecked() && !AppuiFleche && PageControlRevision->currentWidget() == TabSheetBalance) {
    const TTypeLigneBalance type = TypeLigneCourante();
    if (EstLigneTotal(type) || type == tlbCollectif) {
      // Same order as for the panel's box: save, then hide.
      ValiderNotesCompte();
      MasquerFramesNotes();
      PageControlNotes->setTabVisible(PageControlNotes->indexOf(TabSheetSuiviTiers), false);
    } else if (NoteCompteOuverte(compte)) {
      AfficherOngletsNotes(false);
    } else {
      ValiderNotesCompte();
      AfficherOngletsNotes(true);
      PositionnerNotes(compte);
    }
  }
  MettreEnPlaceOptionsImpression();
  CptNoteOrigine = compte;
}

void TFormBalance::ComboBoxExerciceNoteChange() {
  if (PageControlRevision->currentWidget() != TabSheetBalance || !QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const TTypeLigneBalance type = TypeLigneCourante();
  if (EstLigneTotal(type) || type == tlbCollectif) return;
  const std::string compte = CodeCourant(QueryBALANCE.get());
  if (NoteCompteOuverte(compte)) {
    AfficherOngletsNotes(false);
    return;
  }
  // The list already shows the new exercise while the frames still hold the former one, so this
  // saves the edits where they were typed. PositionnerNotes then sees that the exercise differs
  // and reconnects the grids. The tabs are set again because the ledger option depends on the
  // index.
  ValiderNotesCompte();
  AfficherOngletsNotes(true);
  PositionnerNotes(compte);
}

void TFormBalance::MettreEnPlaceOptionsImpression() {
  const std::string compte = CodeCourant(QueryBALANCE.get());
  const TTypeLigneBalance type = TypeLigneCourante();
  // The boxes are about to show stored options, which must not pass for a choice of the user.
  const QSignalBlocker b1(CheckBoxImprimerGL), b2(CheckBoxImpSeulEcrNonLettr);
  if (compte.empty() || EstLigneTotal(type) || type == tlbCollectif) {
    for (QCheckBox* c : {CheckBoxImprimerGL, CheckBoxImpSeulEcrNonLettr}) {
      c->setEnabled(false);
      c->setChecked(false);
    }
    ComboBoxExerciceNote->setEnabled(false);
    return;
  }
  // The options are read only when the ledger box can be used. The second box needs both the
  // ledger print and an account open to lettering: with ImpGL false it is greyed, even if
  // Lettrable is true.
  CheckBoxImprimerGL->setEnabled(VisibiliteFramesNotes && NotesAImprimer() && VerifierDossierNonBloque(true, true));
  if (CheckBoxImprimerGL->isEnabled()) {
    const TOptionsImpressionGL o = LireOptionsImpressionGL(compte);
    CheckBoxImprimerGL->setChecked(o.ImpGL);
    CheckBoxImpSeulEcrNonLettr->setChecked(o.SeulEcrNonLet);
    CheckBoxImpSeulEcrNonLettr->setEnabled(o.ImpGL && o.Lettrable);
  } else {
    CheckBoxImprimerGL->setChecked(false);
    CheckBoxImpSeulEcrNonLettr->setChecked(false);
    CheckBoxImpSeulEcrNonLettr->setEnabled(false);
  }
  ComboBoxExerciceNote->setEnabled(true);
}

void TFormBalance::CheckBoxImprimerGLClick() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const std::string compte = CodeCourant(QueryBALANCE.get());
  // A refused tick is taken back and the method goes on: the state is read again from the box
  // below, so "FALSE" is what gets stored.
  if (CheckBoxImprimerGL->isChecked() && !CompteAvecNotesImprimables(compte, ExerciceNote())) {
    const QSignalBlocker b(CheckBoxImprimerGL);
    CheckBoxImprimerGL->setChecked(false);
    KelMessageDlg::Afficher("Vous ne pouvez pas définir un compte sans note comme imprimable !", mtWarning, mbOKSeul);
  }
  const bool imprimer = CheckBoxImprimerGL->isChecked();
  UpdateCochesImpGL(compte, imprimer ? "TRUE" : "FALSE", "");
  // Read back for Lettrable, which decides with the tick whether the second box can be used.
  const TOptionsImpressionGL o = LireOptionsImpressionGL(compte);
  const QSignalBlocker b(CheckBoxImpSeulEcrNonLettr);
  CheckBoxImpSeulEcrNonLettr->setEnabled(imprimer && o.Lettrable);
  if (!imprimer) CheckBoxImpSeulEcrNonLettr->setChecked(false);
}

void TFormBalance::CheckBoxImpSeulEcrNonLettrClick() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const std::string compte = CodeCourant(QueryBALANCE.get());
  // As for the ledger box, a refused tick is undone and then stored as "FALSE". The test here
  // looks at the notes loaded in the two grids.
  if (CheckBoxImpSeulEcrNonLettr->isChecked() && !NotesAImprimer()) {
    const QSignalBlocker b(CheckBoxImpSeulEcrNonLettr);
    CheckBoxImpSeulEcrNonLettr->setChecked(false);
    KelMessageDlg::Afficher("Vous ne pouvez pas définir une note vide comme imprimable !", mtWarning, mbOKSeul);
  }
  UpdateCochesImpGL(compte, "", CheckBoxImpSeulEcrNonLettr->isChecked() ? "TRUE" : "FALSE");
}

void TFormBalance::FrameNoteEntree(bool Client) {
  TFrameNote& f = Client ? static_cast<TFrameNote&>(*FrameNoteClientFinal) : static_cast<TFrameNote&>(*FrameNoteTiers);
  // True when the memo is blank on entry, spaces included; FrameNoteSortie compares it with the
  // state on exit.
  EtatFrameEntree = f.Memo->toPlainText().trimmed().isEmpty();
}

void TFormBalance::FrameNoteSortie(bool Client) {
  TFrameNote& f = Client ? static_cast<TFrameNote&>(*FrameNoteClientFinal) : static_cast<TFrameNote&>(*FrameNoteTiers);
  // No connection while the frame leaves.
  const bool enCours = ConnecterNotesEnCours;
  // The former value is put back at the end rather than false, so that a connection already
  // running keeps its own lock.
  ConnecterNotesEnCours = true;
  // Only the client note is saved on exit; the follow-up memo waits for a change of tab or for
  // ValiderNotesCompte.
  if (Client) f.Valider();
  // The list changes only when the memo went from blank to filled or back. Entered blank and left
  // with text, the account is added; entered with text and left blank, it is removed; a text
  // merely corrected changes nothing.
  const bool vide = f.Memo->toPlainText().trimmed().isEmpty();
  if (vide != EtatFrameEntree)
    MajListeCompte(Client ? ListesNotes.NoteCompteClientFinal : ListesNotes.CptNoteTiers, f.CptCode(), !vide);
  ConnecterNotesEnCours = enCours;
  // The lists as just changed: the follow-up note is not saved yet, reading the notes again would lose its marker.
  RemplirMarqueursNotes(ListesNotes, !SuffixeChamp.empty(), Marqueurs);
  AfficherEtatOngletsNotes();
  if (QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && QueryBALANCE->RecNo() - 1 < DBGridBALANCE->rowCount())
    RepeindreLigne(QueryBALANCE->RecNo() - 1);
}

void TFormBalance::PageControlAvanceChange(int Index) {
  // The index of the tab being left; widget gives null for an index out of range, and the saving
  // part is then skipped.
  QWidget* quittee = PageControlNotes->widget(FPageNotesPrecedente);
  // Leaving a notes grid whose note the user chose to go on editing: the tab stays.
  if (quittee != nullptr && Index != FPageNotesPrecedente && CheckBoxAvance->isChecked()) {
    TCadreNotesCompte* cadre = quittee == TabSheetNotes ? static_cast<TCadreNotesCompte*>(FrameNoteCpt)
                               : quittee == TabSheetNotesCalcul ? static_cast<TCadreNotesCompte*>(FrameNteCalcul)
                                                                : nullptr;
    if (cadre != nullptr && cadre->EnEdition()) {
      // Cleared first, so that after Valider it tells of this attempt and not of an earlier one.
      cadre->NoteEchap = false;
      if (!cadre->Valider() && cadre->NoteEchap) {
        cadre->NoteEchap = false;
        // Without the blocker, going back to the former tab would enter this method again.
        // FPageNotesPrecedente is not updated on this path, since the tab has not really changed.
        const QSignalBlocker b(PageControlNotes);
        PageControlNotes->setCurrentIndex(FPageNotesPrecedente);
        return;
      }
    } else if (quittee == TabSheetNoteClient) {
      FrameNoteClientFinal->Valider();
    } else if (quittee == TabSheetSuiviTiers) {
      FrameNoteTiers->Valider();
    }
    // Leaving the panel's page: the accounts bearing notes as they are now.
    ChargerListesNotes();
  }
  FPageNotesPrecedente = Index;
  // The note exercise goes with the notes grids only.
  QWidget* page = PageControlNotes->widget(Index);
  const bool grille = page == TabSheetNotes || page == TabSheetNotesCalcul;
  ComboBoxExerciceNote->setVisible(grille && CheckBoxAvance->isChecked());
  LabelExerciceNote->setVisible(grille && CheckBoxAvance->isChecked());
  if (!CheckBoxAvance->isChecked()) return;
  // The tab now shown may hold a memo frame that is not connected yet.
  ConnecterNotes(true);
  // The focus goes to the note grid for an account row only, and only if the grid can take it.
  if (grille && QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && TypeLigneCourante() == tlbCompte) {
    QWidget* g = page == TabSheetNotes ? FrameNoteCpt->GridNotes : FrameNteCalcul->GridNotes;  // the grid of the page
    if (g->isVisible() && g->isEnabled()) g->setFocus();
  }
}

}  // namespace kel
