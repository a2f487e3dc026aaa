/*
 * Runs the main accounting window: a column of menu buttons beside an area that shows either one
 * docked form or the home panel with its figures, notes and tasks. The constructor publishes the
 * window through a file-wide pointer, which the docking and home functions read and the destructor
 * clears. Docking goes through AfficherFicheAncree, which first has FermerFicheAncree release the
 * current form and gives up if that form refuses to close. A release can in turn rebuild the forms
 * and call OuvrirRevision again, when the revision window asked for its dossier to be reopened.
 * Menu buttons, actions and the checked item share one index, so the order in which actions are
 * added matters.
 */
#include "ui/qt/menucompta/F_MenuCompta.h"

#include "ui/qt/KELInfosFenetre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/KELRichTextQt.h"
#include "ui/qt/menucompta/EditionsIntegrables.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

namespace {

// Null before the constructor's end and after the destruction of the window it names, so users of
// FormMenuCompta() must test it.
TFormMenuCompta* gFormMenuCompta = nullptr;
// The financial-figures frame of the home dashboard, shared while it shows.
QPointer<QWidget> gFrameFinanciers;

const char* const kCleFormRevision = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormRevision\\FrameTableauBord";

// The revision window's own setting "Afficher" of its dashboard frame (false when never written): when it
// shows its dashboard itself, the separate dashboard window is not opened.
bool FrameTableauBordAffichee() {
  // The setting may have been written as a number, as bytes or as text, so each form is read by
  // its own rule and an unknown type counts as false. The value's name is compared without regard
  // to case.
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, kCleFormRevision, valeurs)) return false;
  for (const TValeurRegistre& v : valeurs) {
    if (v.LigneBrute || UpperCase(v.Nom) != "AFFICHER") continue;
    switch (v.Type) {
      case TValeurRegistre::Entier: return v.Valeur != 0;
      case TValeurRegistre::Binaire:
        // One byte other than zero is enough: 00 00 01 00 reads as true and 00 00 00 00 as false,
        // as does an empty value.
        for (uint8_t o : v.Octets)
          if (o != 0) return true;
        return false;
      case TValeurRegistre::Chaine: return UpperCase(v.Texte) == "TRUE" || v.Texte == "1";
      default: return false;
    }
  }
  return false;
}

bool DroitDossier(const char* Fonction) {
  return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours());
}

// The two entry forms that keep Ctrl+M for themselves while docked.
bool EstFormeSaisie(const QWidget* Fiche) {
  // The forms are recognised by object name, not by type, so renaming one of them would give
  // Ctrl+M back to the main window while it is docked.
  const QString nom = Fiche->objectName();
  return nom == "FormSaisieEcr" || nom == "FormSaisieEcrGrille";
}

// The docked revision window closes itself only to have the dossier reopened: once its closing is over it is
// released as the menu's items release it, which reads that request.
class TFermetureRevisionAncree : public QObject {
public:
  // The object name is what FermetureRevisionAncree searches for; changing it in one place only
  // would create a new filter at every call, and removeEventFilter would then miss the installed
  // one.
  explicit TFermetureRevisionAncree(QObject* Parent) : QObject(Parent) { setObjectName("FermetureRevisionAncree"); }

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() == QEvent::Hide) {
      // Guarded, because the form may be destroyed before the deferred call runs.
      QPointer<QWidget> fiche = qobject_cast<QWidget*>(Objet);
      // Deferred to the event loop so that the form's own closing has returned before it is taken
      // out of the panel. The conditions are tested at that later moment: when FermerFicheAncree
      // itself closed the form, nothing is docked any more and the call does nothing. A form
      // detached into its own window fails the parent test and is left alone.
      QTimer::singleShot(0, this, [fiche] {
        TFormMenuCompta* m = FormMenuCompta();
        if (m && fiche && m->FicheAncree() == fiche && fiche->isHidden() && fiche->parentWidget() == m->PanelHote)
          FermerFicheAncree();
      });
    }
    // The event is only observed; returning true would keep the form from receiving it.
    return false;
  }
};

TFermetureRevisionAncree& FermetureRevisionAncree(TFormMenuCompta& M) {
  // Found by its name: the class has no meta-object of its own.
  QObject* f = M.findChild<QObject*>("FermetureRevisionAncree", Qt::FindDirectChildrenOnly);
  return f ? *static_cast<TFermetureRevisionAncree*>(f) : *new TFermetureRevisionAncree(&M);
}

// Only a TFicheBDD carries the docked flag. Another widget can be docked all the same, but
// FicheEstAncree will answer false for it.
void MarquerAncree(QWidget* Fiche, bool Ancree) {
  if (auto* f = dynamic_cast<TFicheBDD*>(Fiche)) f->SetFenetreAncree(Ancree);
}

// Client-aligned in the host panel, without border or border icons.
void PlacerDansHote(TFormMenuCompta& M, QWidget* Fiche) {
  // Changing a widget's parent hides it in Qt, so callers show it again themselves.
  // AfficherFicheAncree relies on this to put its acceptance test between the docking and the
  // display.
  Fiche->setParent(M.PanelHote, Qt::Widget);
  M.PanelHote->layout()->addWidget(Fiche);
  MarquerAncree(Fiche, true);
}

// A window of its own again: system menu and maximize icons, sizeable border.
void SortirDeHote(TFormMenuCompta& M, QWidget* Fiche) {
  M.PanelHote->layout()->removeWidget(Fiche);
  // Without a parent the form is no longer destroyed along with the main window. The change hides
  // it, as in PlacerDansHote.
  Fiche->setParent(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  MarquerAncree(Fiche, false);
}

TKELTable* LigneDossierOuvert() {
  TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER();
  if (!dossiers || !dossiers->Active()) return nullptr;
  // The key is the cabinet followed by the dossier. The search moves the shared table onto the row
  // found, so callers can read or edit its fields straight away; they must handle a null result
  // when the table is closed or the row is missing.
  if (!dossiers->FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())})) return nullptr;
  return dossiers;
}

}  // namespace

namespace {
// The main window as the dossier layer sees it: its caption and its background picture.
class TFenetrePrincipaleMenu : public IFenetrePrincipale {
public:
  explicit TFenetrePrincipaleMenu(TFormMenuCompta& Menu) : FMenu(&Menu) {}
  void AppliquerTitre(const std::string& Titre) override {
    if (FMenu) FMenu->setWindowTitle(QString::fromStdString(Titre));
  }
  void ChargerImageFond(const std::string& Fichier) override {
    // The picture is loaded before anything is changed, so an unreadable file throws and leaves
    // the current background in place.
    QPixmap image;
    if (!image.load(QString::fromStdString(Fichier)))
      throw EGestion(Format("Impossible de charger l'image \"%s\" !", Fichier));
    if (FMenu) FMenu->ImageFond->setPixmap(image);
  }

private:
  // Guarded, as the dossier layer shares ownership of this object and may still hold it once the
  // window is gone; calls then have no effect on the window.
  QPointer<TFormMenuCompta> FMenu;
};
}  // namespace

TFormMenuCompta::TFormMenuCompta(QWidget* Parent) : QMainWindow(Parent) {
  setObjectName("FormMenuCompta");
  // The program's main form: the windows without a place of their own open on its screen.
  TKelMultiEcrans::DefinirFormePrincipale(this);
  setWindowTitle("Comptabilité");
  auto* centre = new QWidget(this);
  auto* ligne = new QHBoxLayout(centre);
  PanelMenu = new QWidget(centre);
  PanelMenu->setObjectName("PanelMenu");
  PanelMenu->setLayout(new QVBoxLayout);
  GroupeMenu = new QButtonGroup(this);
  GroupeMenu->setExclusive(true);
  ligne->addWidget(PanelMenu);

  auto* droite = new QWidget(centre);
  auto* pile = new QVBoxLayout(droite);
  PanelHote = new QWidget(droite);
  PanelHote->setObjectName("PanelHote");
  PanelHote->setLayout(new QVBoxLayout);
  PanelHote->layout()->setContentsMargins(0, 0, 0, 0);
  PanelHote->hide();
  PanelAccueil = new QWidget(droite);
  PanelAccueil->setObjectName("PanelAccueil");
  auto* accueil = new QVBoxLayout(PanelAccueil);
  LabelDateRevision = new QLabel(PanelAccueil);
  LabelDateRevisionBis = new QLabel(PanelAccueil);
  ImageTableauBord = new QLabel(PanelAccueil);
  RichEditObservations = new QTextEdit(PanelAccueil);
  CheckBoxAffichageObservations = new QCheckBox("Affichage à l'ouverture", PanelAccueil);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDateRevision, LabelDateRevisionBis, ImageTableauBord,
                                                    RichEditObservations, CheckBoxAffichageObservations})
    accueil->addWidget(w);
  ImageFond = new QLabel(droite);
  ImageFond->setObjectName("ImageFond");
  ImageFond->hide();
  LabelAccesEntreprise = new QLabel("Accès entreprise", droite);
  LabelAccesEntreprise->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{PanelHote, PanelAccueil, ImageFond, LabelAccesEntreprise})
    pile->addWidget(w);
  ligne->addWidget(droite, 1);
  setCentralWidget(centre);

  auto action = [this](const char* Texte, QKeySequence Raccourci = {}) {
    // The action is also added to the window itself, because a shortcut works only for an action
    // attached to a widget. Several of these have no menu button and would otherwise never answer
    // to their keys.
    auto* a = new QAction(QString::fromUtf8(Texte), this);
    a->setShortcut(Raccourci);
    addAction(a);
    return a;
  };
  ActionTableauBord = action("Tableau de Bord");
  ActionRevision = action("Révision des comptes");
  ActionQuitter = action("Quitter", QKeySequence("Ctrl+X"));
  ActionDeclarationTVA = action("Déclaration de la TVA", QKeySequence("Ctrl+D"));
  ActionSaisieGrille = action("Saisie en grille");
  ActionSaisieStandard = action("Saisie standard", QKeySequence("Ctrl+S"));
  ActionOuvrir = action("Ouvrir", QKeySequence("F3"));
  ActionMultiTraitements = action("Multi-traitements", QKeySequence("Ctrl+M"));
  ActionCabinet = action("Cabinet");
  ActionCabinet->setToolTip(QString::fromUtf8("Modifier les informations du cabinet."));
  ActionCabinet->setStatusTip(ActionCabinet->toolTip());
  ListeTaches = new QListWidget(PanelAccueil);
  ListeTaches->setObjectName("ListeTaches");
  accueil->addWidget(ListeTaches);
  // These two calls give the dashboard index 0 and the revision index 1; SetItemIndex(0) below
  // depends on that order.
  AjouterActionMenu(ActionTableauBord);
  AjouterActionMenu(ActionRevision);
  SetItemIndex(0);

  connect(ActionRevision, &QAction::triggered, this, [] { OuvrirRevision(); });
  connect(ActionDeclarationTVA, &QAction::triggered, this, [] { OuvrirDeclarationsTVA(); });
  connect(ActionCabinet, &QAction::triggered, this, [] { OuvrirCabinet(); });
  connect(CheckBoxAffichageObservations, &QCheckBox::clicked, this, [this] { AffichageObservationsClic(); });
  // Any change of text counts as an edit, including one made by code. ChargerObservations
  // therefore blocks the editor's signals while it fills it.
  connect(RichEditObservations, &QTextEdit::textChanged, this, [this] { ObservationsModifiees = true; });
  // Published last, once the panels and actions exist, since the free functions use them without
  // testing each one.
  gFormMenuCompta = this;
  DefinirFenetrePrincipale(std::make_shared<TFenetrePrincipaleMenu>(*this));
}

TFormMenuCompta::~TFormMenuCompta() {
  // A docked form belongs to the form registry, not to the main window's panels.
  if (QWidget* f = FicheAncree()) SortirDeHote(*this, f);
  // The frame is a child of the home panel and would go with it, but it is deleted here while the
  // window is still whole. Deleting through an empty QPointer does nothing.
  delete gFrameFinanciers.data();
  // If another main window has taken over the pointer, the shared state belongs to that one and is
  // left as it is.
  if (gFormMenuCompta == this) {
    LibererTableauDeBordRevision();
    gFormMenuCompta = nullptr;
    DefinirFenetrePrincipale(nullptr);
  }
}

int TFormMenuCompta::AjouterActionMenu(QAction* Action) {
  auto* b = new QPushButton(Action->text(), PanelMenu);
  b->setCheckable(true);
  PanelMenu->layout()->addWidget(b);
  // Taken before the action is stored, so it is the position the action is about to get. The
  // button receives the same number as its group id, which lets ItemIndex and IndexAction be
  // compared directly.
  const int index = static_cast<int>(FActionsMenu.size());
  GroupeMenu->addButton(b, index);
  FActionsMenu.push_back(Action);
  connect(b, &QPushButton::clicked, Action, &QAction::trigger);
  return index;
}

int TFormMenuCompta::IndexAction(const QAction* Action) const {
  for (size_t i = 0; i < FActionsMenu.size(); ++i)
    if (FActionsMenu[i] == Action) return static_cast<int>(i);
  return -1;
}

// Gives -1 when no button is checked, the same value as IndexAction gives for an action without a
// button. Code comparing the two has to rule out -1 first, as FermerFicheAncree does.
int TFormMenuCompta::ItemIndex() const { return GroupeMenu->checkedId(); }

void TFormMenuCompta::SetItemIndex(int Index) {
  if (QAbstractButton* b = GroupeMenu->button(Index)) {
    b->setChecked(true);
    return;
  }
  // No item: none checked.
  if (QAbstractButton* b = GroupeMenu->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for that one change.
    GroupeMenu->setExclusive(false);
    b->setChecked(false);
    GroupeMenu->setExclusive(true);
  }
}

QAbstractButton* TFormMenuCompta::BoutonMenu(int Index) const { return GroupeMenu->button(Index); }

void TFormMenuCompta::AffichageObservationsClic() {
  // Marked before the row is looked up, so the change remains noted even when no dossier row can
  // be written now.
  ObservationsModifiees = true;
  TKELTable* dossier = LigneDossierOuvert();
  if (!dossier) return;
  const bool afficher = CheckBoxAffichageObservations->isChecked();
  dossier->Edit();
  dossier->FieldByName("DOS_AFF_OBS").SetAsBoolean(afficher);
  ObservationsAffichees = afficher;
  dossier->Post();
}

void TFormMenuCompta::ChargerTaches() {
  // The list is rebuilt from nothing, which lets OuvrirRevision call this at each opening without
  // doubling the tasks.
  ListeTaches->clear();
  auto taches = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TA_CODE, TA_SUJET, TA_TERMINE FROM TACHE ORDER BY TA_CODE");
  for (; !taches->Eof(); taches->Next()) {
    auto* item = new QListWidgetItem(QString::fromStdString(taches->FieldByName("TA_SUJET").AsString()), ListeTaches);
    // The task's code travels with the item under UserRole, so the row can be traced back to its
    // record without relying on its subject.
    item->setData(Qt::UserRole, taches->FieldByName("TA_CODE").AsInteger());
    item->setCheckState(taches->FieldByName("TA_TERMINE").AsBoolean() ? Qt::Checked : Qt::Unchecked);
  }
}

TFormMenuCompta* FormMenuCompta() { return gFormMenuCompta; }

bool FicheEstAncree(const QWidget* Fiche) {
  const auto* f = dynamic_cast<const TFicheBDD*>(Fiche);
  return f && f->FenetreAncree();
}

int IndexActionMenu(QAction* Action) {
  TFormMenuCompta* m = FormMenuCompta();
  return m && Action ? m->IndexAction(Action) : -1;
}

// Returns true only when the form is docked at the end. Accepter, when given, runs with the form
// already placed in the panel but not yet shown; a refusal undoes the docking.
bool AfficherFicheAncree(QWidget* Fiche, QAction* Action, TAccepterFicheAncree Accepter) {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !Fiche) return false;
  if (m->FicheAncree() == Fiche) return true;
  // The current form may refuse to close: the new one is then not docked and nothing changes.
  if (!FermerFicheAncree()) return false;
  m->PanelAccueil->hide();
  // The docked form gets these keys for its own use. FermerFicheAncree gives them back, so a
  // shortcut added to this list needs its counterpart there.
  for (QAction* a : {m->ActionQuitter, m->ActionDeclarationTVA, m->ActionSaisieGrille, m->ActionSaisieStandard, m->ActionOuvrir})
    a->setShortcut({});
  m->SetFicheAncree(Fiche);
  // Its activation runs as the docking starts: a form placed in a window already active is told no other way.
  QEvent activation(QEvent::WindowActivate);
  QCoreApplication::sendEvent(Fiche, &activation);
  PlacerDansHote(*m, Fiche);
  if (dynamic_cast<IFormBalance*>(Fiche)) Fiche->installEventFilter(&FermetureRevisionAncree(*m));
  m->ActionMultiTraitements->setShortcut(EstFormeSaisie(Fiche) ? QKeySequence() : QKeySequence("Ctrl+M"));
  // An action without a button, or none at all, gives -1, and the menu then shows no item checked.
  m->SetItemIndex(IndexActionMenu(Action));
  m->PanelHote->show();
  m->LabelAccesEntreprise->setVisible(m->ModeAccesEntreprise);
  if (!Accepter || Accepter()) {
    Fiche->show();
    return true;
  }
  // The form has not been shown, so no close query is put to it: this goes straight to restoring
  // the panel, the menu item and the shortcuts.
  FermerFicheAncree();
  return false;
}

// Returns false only when the form refused to close, in which case nothing has been changed yet.
// With no main window or no docked form there is nothing to refuse and the result is true.
bool FermerFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return true;
  // Guarded, because closing may destroy the form; the steps below run only if it still exists.
  QPointer<QWidget> f = m->FicheAncree();
  // A shown form closes as by any other way out: its close query, then its closing steps (what it saves of its
  // notes and settings), either of which may keep it docked.
  if (f && f->isVisible() && !f->close()) return false;
  // Read before the next line moves the menu back to the dashboard, after which the answer would
  // be lost.
  const bool revision = m->ItemIndex() >= 0 && m->ItemIndex() == IndexActionMenu(m->ActionRevision);
  m->SetItemIndex(IndexActionMenu(m->ActionTableauBord));
  if (f) {
    // Removed before the form is hidden or moved, so that these steps do not schedule another
    // release.
    f->removeEventFilter(&FermetureRevisionAncree(*m));
    if (f->isVisible()) f->hide();
    SortirDeHote(*m, f);
    m->SetFicheAncree(nullptr);
    TKELTable::ViderTableTMPSurFenetreAncree();
    m->PanelHote->hide();
    m->ActionQuitter->setShortcut(QKeySequence("Ctrl+X"));
    m->ActionDeclarationTVA->setShortcut(QKeySequence("Ctrl+D"));
    // Ctrl+S follows the dossier's entry mode: with mode 1 it goes to the grid entry, otherwise,
    // or with no dossier open, to the standard entry. The other action is left without a shortcut
    // so that the key is never ambiguous.
    const bool grille = DossierOuvert() && ModeSaisieDossier() == 1;
    m->ActionSaisieGrille->setShortcut(grille ? QKeySequence("Ctrl+S") : QKeySequence());
    m->ActionSaisieStandard->setShortcut(grille ? QKeySequence() : QKeySequence("Ctrl+S"));
    m->ActionOuvrir->setShortcut(QKeySequence("F3"));
  }
  if (!revision) return true;
  // The revision window asked for the dossier to be reopened (the corporate tax of an integrated group's parent,
  // the business tax of a group's member or parent went through the group's other dossiers): its windows and
  // editions are made again over the fresh data.
  const auto* balance = dynamic_cast<const IFormBalance*>(FenetreExistante("TFormBalance"));
  if (balance && balance->RouvrirDossier()) {
    // The docked form has just been released, so it is not closed again, and the editions list is
    // kept: the next call adds only the classes missing from it.
    ReinitialiserFiches(false, false);
    EnregistrerEditionsIntegrables();
    // This does not loop: nothing is docked now and the checked item is the dashboard, so the
    // nested FermerFicheAncree returns before reaching this test.
    OuvrirRevision();
  }
  return true;
}

void LibererFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (m && m->FicheAncree()) FermerFicheAncree();
}

// The form leaves the panel but remains the window's current docked form, which is how AncrerFiche
// finds it again and how FermerFicheAncree can still close it.
void DetacherFicheAncree() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !m->FicheAncree()) return;
  // A window of its own as it was in the panel: shown when it was shown.
  const bool montree = !m->FicheAncree()->isHidden();
  SortirDeHote(*m, m->FicheAncree());
  m->FicheAncree()->setVisible(montree);
}

void AncrerFiche() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m || !m->FicheAncree()) return;
  const bool montree = !m->FicheAncree()->isHidden();
  PlacerDansHote(*m, m->FicheAncree());
  m->FicheAncree()->setVisible(montree);
}

void ChargerObservations() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  TKELTable* dossier = LigneDossierOuvert();
  if (!dossier) throw EGestion(Format("Dossier \"%s%s\" non trouvé !", CodeCabinetEnCours(), CodeDossierEnCours()));
  std::string obs = dossier->FieldByName("DOS_OBS").AsString();
  // One trailing null character is dropped, so "abc\0" becomes "abc" before the text is formatted.
  if (!obs.empty() && obs.back() == '\0') obs.pop_back();
  {
    const QSignalBlocker bloque(m->RichEditObservations);
    KELRichTextQt::ChargerRichEdit(KELMemo::Formater(obs), *m->RichEditObservations);
  }
  const bool afficher = dossier->FieldByName("DOS_AFF_OBS").AsBoolean();
  const QSignalBlocker bloque(m->CheckBoxAffichageObservations);
  m->CheckBoxAffichageObservations->setChecked(afficher);
}

void AfficherDateRevision() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  const TDateTime date = DateRevision();
  // A date of zero stands for no revision date; the second label shows the same text in brackets
  // otherwise, for example "(Révision au 31/12/2020)" where dates are written that way.
  if (date != 0) {
    const QString texte = QString::fromStdString("Révision au " + DateToStr(date));
    m->LabelDateRevision->setText(texte);
    m->LabelDateRevisionBis->setText("(" + texte + ")");
  } else {
    m->LabelDateRevision->setText("Pas de date de révision");
    m->LabelDateRevisionBis->setText("Pas de date de révision");
  }
}

void OuvrirRevision() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  m->RevisionOuverte = true;
  if (!VerifierDossierNonBloque(true, true)) return;
  // Both values are noted before the revision window opens, as a command run in it may change
  // them. They are compared afterwards, and the home panel is redrawn only if one differs.
  const bool tableauBord = TableauDeBordAffiche();
  const TDateTime dateRevision = DateRevision();
  QWidget* fenetre = FenetreParClasse("TFormBalance");
  auto* balance = dynamic_cast<IFormBalance*>(fenetre);
  if (!balance) {
    KELLog::Ecrire("OuvrirRevision", "Classe non enregistrée : TFormBalance");
    KelMessageDlg::Afficher("La révision des comptes n'est pas disponible dans ce programme.", mtWarning, mbOKSeul);
    return;
  }
  balance->AfficherOngletBalance();
  // The form docked before may refuse to close: the revision window then stays out and runs nothing.
  if (!AfficherFicheAncree(fenetre, m->ActionRevision)) return;
  if (m->CommandeEnAttente) {
    // The command is taken out and the flag lowered before it runs, so it is used once even if the
    // module comes back to this function.
    m->CommandeEnAttente = false;
    const std::string commande = std::move(m->Commande);
    m->Commande.clear();
    balance->LancerModule(commande);
  }
  if (tableauBord != TableauDeBordAffiche() || dateRevision != DateRevision()) AfficherTableauAccueil();
  m->ChargerTaches();
  // The separate dashboard opens only if the revision window does not show its own, the user has
  // the right for it, and the connection is not a client's web access.
  if (!FrameTableauBordAffichee() && DroitDossier("CREV") && !ConnexionCollaborateur().AccesClientComptaEntWeb()) {
    if (QWidget* tableau = FenetreParClasse("TFormTableauDeBordRevision")) {
      if (tableau->isVisible()) {
        tableau->raise();
        tableau->activateWindow();
        tableau->setFocus();
      } else {
        tableau->show();
      }
    } else {
      KELLog::Ecrire("OuvrirRevision", "Classe non enregistrée : TFormTableauDeBordRevision");
    }
  }
  ChargerObservations();
  AfficherDateRevision();
}

void OuvrirDeclarationsTVA() {
  if (!DossierOuvert()) return;
  // A window of this class that is not a QDialog gives null too and ends in the same message,
  // since ExecuterModal needs a dialog.
  auto* fenetre = qobject_cast<QDialog*>(FenetreParClasse("TFormAssistantTVA"));
  if (!fenetre) {
    KELLog::Ecrire("OuvrirDeclarationsTVA", "Classe non enregistrée : TFormAssistantTVA");
    KelMessageDlg::Afficher("Les déclarations de TVA ne sont pas disponibles dans ce programme.", mtWarning, mbOKSeul);
    return;
  }
  ExecuterModal(*fenetre);
}

namespace {
std::function<void()>& FicheCabinet() {
  // Created at first use, so the record can be installed at any point of the start-up, whatever
  // the order in which files are initialised.
  static std::function<void()> fiche;
  return fiche;
}
}  // namespace

// Replaces the function installed before; an empty one uninstalls it, and OuvrirCabinet then shows
// its message.
void DefinirFicheCabinet(std::function<void()> Afficher) { FicheCabinet() = std::move(Afficher); }

bool FicheCabinetInstallee() { return static_cast<bool>(FicheCabinet()); }

void OuvrirCabinet() {
  // The right is tested first, so a user without it gets no message at all, not even that the
  // record is unavailable.
  if (!DroitDossier("TCAB")) return;
  if (!FicheCabinet()) {
    KelMessageDlg::Afficher("La fiche du cabinet n'est pas disponible dans ce programme.", mtWarning, mbOKSeul);
    return;
  }
  // A copy: the window may run a while, and the record stays whatever is installed meanwhile.
  const std::function<void()> afficher = FicheCabinet();
  afficher();
}

void AfficherTableauAccueil() {
  TFormMenuCompta* m = FormMenuCompta();
  if (!m) return;
  if (TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE(); parametre && parametre->Active())
    KELBdd::RafraichirTables({parametre});
  // The conditions are tested from left to right and stop at the first that fails, so the accounts
  // and the user's right are looked at only when neither parameter is present and the dashboard is
  // turned on.
  const bool afficher = !KELParametre::Existe("/SAISIEPANIERE") && !KELParametre::Existe("/KELFACT") &&
                        TableauDeBordAffiche() && TMajBalance().DossierAvecCompteActif() && DroitDossier("CPCC");
  m->TableauAccueilAffiche = afficher;
  m->ImageTableauBord->setPixmap(m->style()->standardPixmap(afficher ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
  if (!afficher) {
    m->ImageFond->show();
    m->PanelAccueil->hide();
    // Destroying the frame also empties the guarded pointer, so the next display creates a new one
    // instead of refreshing this one.
    delete gFrameFinanciers.data();
    return;
  }
  m->ImageFond->hide();
  m->PanelAccueil->show();
  ITableauDeBordRevision* donnees = TableauDeBordRevision();
  if (donnees) donnees->LancerRecuperationFrameFinanciere();
  // An empty pointer gives a null cast and falls through to the creation below. An existing frame
  // is refreshed in full or for its pending items alone, according to the data module's flag.
  if (auto* frame = dynamic_cast<IFrameFinanciersSynthetiques*>(gFrameFinanciers.data())) {
    if (DataModuleBDDCompta().RafraichirTableauAccueil)
      frame->Rafraichir();
    else
      frame->RafraichirPtSuspens();
    return;
  }
  QWidget* nouveau = CreerFenetreParClasse("TFrameFinanciersSynthetiques");
  auto* frame = dynamic_cast<IFrameFinanciersSynthetiques*>(nouveau);
  if (!frame) {
    // The home panel keeps its observations and tasks without the figures.
    delete nouveau;
    KELLog::Ecrire("AfficherTableauAccueil", "Classe non enregistrée : TFrameFinanciersSynthetiques");
    return;
  }
  gFrameFinanciers = nouveau;
  // The data source, possibly null, and the calling context are set before Charger, and the frame
  // is shown only once loaded. The new parent owns it from then on.
  frame->SetTableauBord(donnees);
  frame->SetDepuisMenuCompta(true);
  nouveau->setParent(m->PanelAccueil);
  nouveau->move(0, 0);
  frame->Charger();
  nouveau->show();
}

void ReinitialiserFiches(bool FermerFiche, bool ViderEditions) {
  // The docked form is released before the registry destroys its forms, so it leaves the panel by
  // its normal closing path. FermerFicheAncree passes false here because it has already done so.
  if (FermerFiche) LibererFicheAncree();
  CreerFiches().DetruireFiches();
  if (ViderEditions) ListeIntegrationQR().Vider();
}

}  // namespace kel
