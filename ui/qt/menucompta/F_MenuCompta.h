// The accounting program's main window as the other windows reach it: the one working form docked in its
// host panel beside the left menu (the revision window, an entry form ...), the home panel and its background,
// the dossier's observations and revision date, and the shortcuts that move between the docked form and the
// menu, the revision window (made by its class name, FenetresRevision.h) and the home dashboard. The operations below act on the process's main window (FormMenuCompta(), null when the program has
// none: each is then a no-op) and are called by the main window itself, the entry forms (which undock their
// form while their basket entry is shown), the entry validation and the dossier parameters. The menu ribbon
// is not here. Main thread only.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <string>
#include <vector>

namespace kel {

class TFormMenuCompta : public QMainWindow {
  Q_OBJECT
public:
  // The process's main window from construction to destruction (one at a time).
  explicit TFormMenuCompta(QWidget* Parent = nullptr);
  ~TFormMenuCompta() override;

  // ---- The left menu: one checkable button per action, in order ----
  // Adds an item for the action (its text on the button); its index.
  int AjouterActionMenu(QAction* Action);
  int ItemIndex() const;
  void SetItemIndex(int Index);
  QAbstractButton* BoutonMenu(int Index) const;
  int IndexAction(const QAction* Action) const;

  // ---- Parts ----
  QButtonGroup* GroupeMenu;
  QWidget* PanelMenu;
  QWidget* PanelHote;       // receives the docked form
  QWidget* PanelAccueil;    // the home dashboard
  QLabel* ImageFond;        // shown instead of the home panel
  QLabel* LabelDateRevision;
  QLabel* LabelDateRevisionBis;
  QTextEdit* RichEditObservations;
  QCheckBox* CheckBoxAffichageObservations;
  QLabel* ImageTableauBord;
  QLabel* LabelAccesEntreprise;  // the company-access indicator
  QAction* ActionTableauBord;
  QAction* ActionRevision;
  QAction* ActionQuitter;
  QAction* ActionDeclarationTVA;
  QAction* ActionSaisieGrille;
  QAction* ActionSaisieStandard;
  QAction* ActionOuvrir;
  QAction* ActionMultiTraitements;
  // "Cabinet" (hint "Modifier les informations du cabinet."): OuvrirCabinet.
  QAction* ActionCabinet;
  QListWidget* ListeTaches;  // the dossier's to-do list (TACHE)

  // ---- Flags ----
  bool RevisionOuverte = false;
  bool ObservationsModifiees = false;
  bool ObservationsAffichees = false;
  // A command the revision window is to run once opened.
  bool CommandeEnAttente = false;
  std::string Commande;

  // The docked form (null when none).
  QWidget* FicheAncree() const { return FFicheAncree.data(); }
  void SetFicheAncree(QWidget* Fiche) { FFicheAncree = Fiche; }

  // Whether the home dashboard shows (the image's "shown" icon).
  bool TableauAccueilAffiche = false;

  // Reloads the to-do list from the dossier's TACHE, in creation order; a done task is ticked.
  void ChargerTaches();

  // The box "Affichage à l'ouverture" clicked: written to the open dossier's row of DOSSIER.
  void AffichageObservationsClic();

  // Company-access mode, in which the indicator shows (the company's own access).
  bool ModeAccesEntreprise = false;

private:
  QPointer<QWidget> FFicheAncree;
  std::vector<QAction*> FActionsMenu;
};

// The process's main window, null when there is none.
TFormMenuCompta* FormMenuCompta();

// An acceptance asked once the form is docked, before it shows: false releases it again.
using TAccepterFicheAncree = std::function<bool()>;

// Docks Fiche in the main window with the menu item of Action selected; nothing when it is already the docked
// form. The current docked form is closed and released first (its close query or its closing steps may refuse:
// Fiche is then not docked and false comes back). True when Fiche is docked and shown.
bool AfficherFicheAncree(QWidget* Fiche, QAction* Action, TAccepterFicheAncree Accepter = {});
// Closes the docked form as any way out closes it (its close query, then its closing steps, either of which may
// keep it) and releases it: true when no form stays docked.
bool FermerFicheAncree();
// FermerFicheAncree when a form is docked.
void LibererFicheAncree();
// Takes the docked form out of the main window as a window of its own; it stays the docked form.
void DetacherFicheAncree();
// Puts the docked form back into the host panel.
void AncrerFiche();
// The index of the left-menu item whose action is Action, -1 when none.
int IndexActionMenu(QAction* Action);
// Loads DOS_OBS and DOS_AFF_OBS of the open dossier; EGestion "Dossier "<firm><dossier>" non trouvé !".
void ChargerObservations();
// Fills the two revision-date labels from the open dossier's revision date.
void AfficherDateRevision();
// Docks the revision window ("TFormBalance") with the revision item, runs a pending command there, then opens
// the revision dashboard window when the user's settings and rights ask for it, and loads the observations
// and the revision date. Nothing but the flag when the dossier is locked; a message when the program has no
// revision window.
void OuvrirRevision();
// "Déclaration de la TVA": the VAT return assistant ("TFormAssistantTVA", made by its class name), shown modally
// on the open dossier; a message when the program has no such window.
void OuvrirDeclarationsTVA();
// "Cabinet": with the collaborator's right "TCAB" on the open dossier, the firm record window on the open firm,
// shown modally, its "&Paramètres..." opening the firm's accounting parameters. The window is the one the program
// gives at start-up (DefinirFicheCabinet); a message when it gives none.
void OuvrirCabinet();
void DefinirFicheCabinet(std::function<void()> Afficher);
bool FicheCabinetInstallee();
// Shows the home dashboard and its financial figures when the dossier and the user ask for it, else the
// background.
void AfficherTableauAccueil();
// Frees every form of the form registry (closing the docked one first when asked) and empties the register of
// integrable editions when asked.
void ReinitialiserFiches(bool FermerFiche, bool ViderEditions);

// Whether a form's anchored flag is set (the data forms carry one; other widgets answer false).
bool FicheEstAncree(const QWidget* Fiche);

}  // namespace kel
