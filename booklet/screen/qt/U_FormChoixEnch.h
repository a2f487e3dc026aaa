// "Génération de plaquette": the booklet generation screen. The chain tree and the working list of selected
// states (booklet/screen/U_BibliothequeEnchainements.h), the model box with its save and load
// (U_ModelesChoixEnch.h), and "&Valider", which runs the generation (U_GenerationChoixEnch.h) into a
// preview window whose events the screen answers (stamps, booklet fields, the controls before printing).
//
// Keys: Enter runs "&Valider" (from the form-year box it moves to the chain tree), Esc closes, Ctrl+F8 asks
// for the total-modification password. On the chain tree, the space bar or a double click selects or deselects the node; "&Sélection"
// always adds the current state once more. On the list, Del takes the row out, F5 and F6 move it up and down
// (its context menu says so). The tree's context menu (the right button makes the node current)
// prints a state's or a chain's description and a chain's list ("TPED"), and opens the parameters of one of
// the firm's chains ("QPPE"), after which the library is read again with the list kept. Main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "booklet/screen/U_GenerationChoixEnch.h"
#include "booklet/screen/U_OuvertureChoixEnch.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "booklet/screen/U_ValeursForcees.h"
#include "ui/qt/TFicheBDD.h"

class QCheckBox;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kel {

class TBibliothequeEnchainements;
struct TCriteresPlaquette;
class TCChampDynamique;
class TFormDetailChoixEnch;
class TFormPrev;
class TGenerationED;
class TFrameSelectionSectionAna;
class TModificationFDP;
class TGenerationES;
class TKELMenuModule;
class TSelectionEtats;

class TFormChoixEnch : public TFicheBDD, private IReglagesModele, private IEcranGeneration {
  Q_OBJECT
public:
  explicit TFormChoixEnch(QWidget* Parent = nullptr);
  ~TFormChoixEnch() override;

  // The checks before the screen shows (the model kind, the balance): false when one fails, nothing shown.
  // Otherwise the screen is filled and shown modally (true); on leaving, the model is remembered. Automatic:
  // the firm's last used model is run at once without the screen (false with "Il n'y a aucun modèle de
  // plaquette en cours !" when there is none).
  // A docked screen (FenetreAncree) is filled and returns true at once, the host showing it; its closing
  // steps run once it stays hidden. Not docked, it cannot be made smaller than 950 by 778 pixels.
  bool AfficherFeuille(bool LancementModeleAuto = false);
  // For a host that docks the screen: the selection table opened when it is closed, its controls turned back
  // on when they were off (the grid then shows the table as it is); also at the end of the filling and when
  // the mouse wheel turns over the list. Quitte turns the table's controls off.
  void EntrerFChoixEnchAncree();
  void QuitteChoixEnchAncree();
  // After the screen is filled: when the dossier remembers a page the list holds, "Voulez-vous revenir à la
  // page :" and, on Yes, a run whose preview opens on it.
  void ProposerDernierePage();
  // The screen filled as it opens: the chain library, the model of the opening and its list.
  void Initialiser();
  // The header read again (the revision date, the code, the exercise, the name).
  void AfficherEnTete();

  TBibliothequeEnchainements& Bibliotheque() { return *FBibliotheque; }
  TSelectionEtats& Selection() { return *FSelection; }
  TModelesChoixEnch& Modeles() { return *FModeles; }
  TLancementGeneration& Lancement() { return *FLancement; }
  // The options of the run as the screen shows them.
  TOptionsGeneration OptionsGeneration() const;
  // The preview of the run under way, null outside it.
  TFormPrev* Apercu() const { return FApercu; }

  // The node's absolute index, -1 for none.
  static int IndiceNoeud(const QTreeWidgetItem* Noeud);
  static int ImageNoeud(const QTreeWidgetItem* Noeud);

  QTreeWidget* TreeViewEnch = nullptr;
  // The extra states of the current "Etats supplémentaires" node, shown only when it has some, right of the
  // splitter; the panel's width is remembered between 150 and 350 pixels (at each opening and as the splitter
  // moves) and given back to it when it shows again and when the screen closes.
  QTreeWidget* TreeViewSupp = nullptr;
  QSplitter* SplitterEtatDetail = nullptr;
  int SauvTailleEtatDetail() const { return FSauvTailleEtatDetail; }
  static int LimiterTailleEtatDetail(int Largeur);
  // The current state's comment, read only.
  QPlainTextEdit* MemoCommentaire = nullptr;
  QTableWidget* GridSelection = nullptr;
  QPushButton* BitBtnSelection = nullptr;
  QPushButton* BitBtnRetirer = nullptr;
  QPushButton* BitBtnRetirerTout = nullptr;
  // "Rechercher..." ("QGRE"): "Base standard" and "Base personnalisée" offer their states to tick.
  QPushButton* BitBtnRechercher = nullptr;
  QAction* ActionRechercheStandard = nullptr;
  QAction* ActionRecherchePerso = nullptr;
  QPushButton* BitBtnMonter = nullptr;
  QPushButton* BitBtnDescendre = nullptr;
  QComboBox* ComboModele = nullptr;
  QPushButton* BitBtnNouveau = nullptr;
  // "Liste": "Modèle Dossier" and "Modèle Cabinet" open the models window of that kind.
  QPushButton* BitBtnListe = nullptr;
  QAction* ActionModeleDossier = nullptr;
  QAction* ActionModeleCabinet = nullptr;
  QLabel* LabelCabinet = nullptr;  // "(Cabinet)" for a firm model
  QPushButton* BitBtnEnregistrer = nullptr;
  // "Avancé..." ("QGAV"): the selection detail on the list in use, for a dossier model; its options (firm name,
  // money display, style, language) go with the screen's into the models and the runs.
  QPushButton* BitBtnAvance = nullptr;
  TFormDetailChoixEnch* FormDetailChoixEnch = nullptr;
  void Avance();
  // The options panel, by the names a model's lines give them. Periods 1 to 5 (the boxes from 2).
  std::array<QCheckBox*, 6> CheckBoxPeriode{};
  std::array<QLineEdit*, 6> MaskEditPerDeb{}, MaskEditPerFin{};
  QLineEdit* EditMillesime = nullptr;          // "Millésime Cerfa"
  QLabel* LabelAvertissementMillesime = nullptr;
  QCheckBox* CheckBoxProratiser = nullptr;     // "Proratiser sur"
  QSpinBox* EditNbMois = nullptr;
  QCheckBox* CheckBoxCentrGen = nullptr;       // "Centraliser les cptes généraux"
  QCheckBox* CheckBoxDetailCtrls = nullptr;    // "Afficher tous les contrôles"
  QLineEdit* EditRegroup = nullptr;            // "Regroupement "
  QPushButton* BtnRegroup = nullptr;
  QCheckBox* CheckBoxSommaire = nullptr;       // "Page de garde"
  QComboBox* ComboBoxSommaire = nullptr;
  QCheckBox* CheckBoxSommaire2 = nullptr;      // "Sommaire"
  QComboBox* ComboBoxSommaire2 = nullptr;
  QComboBox* ComboBoxMission = nullptr;
  // "Comptabilité analytique " and its sections, shown only for a dossier that keeps analytic accounting.
  QCheckBox* CheckBoxAnalytique = nullptr;
  TFrameSelectionSectionAna* FrameSelectionSectionAna = nullptr;
  // The periods as the dossier's exercises give them (period 1, then the boxes of the previous years kept).
  void InitialiserPeriodes();
  QPushButton* BitBtnValider = nullptr;
  QPushButton* BitBtnFermer = nullptr;
  // The launches of other modules (booklet/screen/U_LancementsChoixEnch.h), each shown only where the program
  // installs it. "EDI-TDFC..." ("CEDI"): the tax-package filing of every state of the dossier's models (a period
  // 1 that is not the exercise asked first), the model saved before and loaded again after. "Ctrl cohérence..."
  // ("RCTH"): the balance coherence control, the model saved before and loaded again after.
  QPushButton* BitBtnEDITDFC = nullptr;
  QPushButton* BitBtnCtrlCoherence = nullptr;
  void LancerEDITDFC();
  void ControleCoherence();
  // The header: "Génération de la plaquette", "(Révision au ...)", the dossier code, the exercise and name. A
  // click on the code or the name opens the dossier's card (not on a dossier locked for accounting), then the
  // header is read again.
  QLabel* LabelTitre = nullptr;
  // The module band "Génération de la plaquette", shown only while the screen is docked in a host.
  TKELMenuModule* KELMenuModulePlaq = nullptr;
  QLabel* LabelRevision = nullptr;
  QLabel* LabelDossier = nullptr;
  QLabel* LabelExercice = nullptr;
  QLabel* LabelNomDossier = nullptr;
  void OuvrirFicheDossier();
  // "Afficher tous les régimes" ("QGTR") and "Uniquement les états perso." ("QGEP") read the library again, its
  // states too, the list emptied, then the current model again.
  QCheckBox* CheckBoxTousRegimes = nullptr;
  QCheckBox* CheckBoxEtatsPerso = nullptr;
  // The chain tree's context menu, its entries shown for the current node by PreparerMenuArbre.
  QMenu* MenuArbre = nullptr;
  QAction* ActionSelection = nullptr;
  // "Editeur..." ("TPED", a state node): the state's layout in the layout editor; the list's menu has the same
  // for its current row ("<label> [<code>]...").
  QAction* ActionEditeur = nullptr;
  QAction* ActionEditeurListe = nullptr;
  void OuvrirEditeur(const std::string& EtaCode);
  QAction* ActionDescription = nullptr;
  QAction* ActionListeEnch = nullptr;
  QAction* ActionParamEnch = nullptr;
  void PreparerMenuArbre();
  // The rights read at the opening.
  TDroitsChoixEnch Droits;

  // Ctrl+F8: "Autorisation modification totale"; the right password turns the mode on, or off again.
  void ModificationTotale();
  const TModeModificationTotale& ModeModificationTotale() const { return FModeTotal; }
  // The preview's form-filling window: the values typed into fields tied to an extra-accounting code are
  // kept as the dossier's forced values when it saves; when it closes after saving, the cancelled zones are
  // deleted and the engine runs again (also in the total-modification mode, whose interactive fields are all
  // typed).
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  // The filling window's right-button menu on a field: "Annuler la saisie forcée (exercice et antérieurs)..."
  // (a typed field only) and "Détail du calcul F9..."; and the window's own menu ("&Commandes", "?").
  QMenu* PopupMenuClickDroitRubrique = nullptr;
  QAction* ActionAnnulerSaisie = nullptr;
  QAction* ActionDetailCalcul = nullptr;
  QMenuBar* MainMenuModifFDP = nullptr;
  // The field's forced value cancelled once confirmed: the field reset, its key kept for the window's
  // closing, the calculations done again.
  void AnnulerSaisieForcee(TCChampDynamique& Champ);
  // "Visualisation du détail du calcul" of a field of the preview's current state (double click, F9, menus).
  void DetailCalcul(TCChampDynamique& Champ);

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  // Enter: in the form-year box the chain tree takes the focus, elsewhere "&Valider"; Ctrl+F8 the
  // total-modification prompt; Esc closes.
  void keyPressEvent(QKeyEvent* Evenement) override;
  // A docked screen closes when it stays hidden, not when its host moves it (between its panel and a window of
  // its own), which hides it on the way: its closing steps wait for the event loop (or its destruction).
  void hideEvent(QHideEvent* Evenement) override;

private:
  void RemplirArbre();
  void ActualiserImages();
  void RemplirSelection(int LigneCourante);
  void RemplirModeles();
  void PositionnerTable();
  // Space or double click; Menu: "&Sélection", which always adds a state once more.
  void Basculer(QTreeWidgetItem* Noeud, bool Menu);
  void Retirer();
  // The current node's chain code (a state's or an extra-states node's chain), empty for none.
  std::string EnchainementNoeud(const QTreeWidgetItem* Noeud) const;
  void ImprimerDescription();
  void ImprimerListeEnch();
  void ParametrerEnchainement();
  void Deplacer(int Pas);
  void ChargerModeleChoisi(int Index);
  void Nouveau();
  void ChoisirDansListe(bool ModeleDossier);
  void ReconstruireBibliotheque();
  // The library loaded again on those criteria under its wait window (the list's state "reload"), then the
  // current model when there is one; a failure is said, the screen then shows what is left.
  void ChargerBibliothequeEtModele(const TCriteresPlaquette& Criteres);
  // The model loaded into the screen, the options' handlers quiet meanwhile; a model that cannot be read is said
  // (false).
  bool ChargerModeleEcran(int32_t Code);
  // The library read again, the list kept as it is.
  void RelireBibliotheque();
  void Rechercher(bool BasePerso);
  // Ticked: the sections chosen, the grouping emptied and disabled; unticked the other way round.
  void CocherAnalytique(bool Coche);
  // The chain tree's current node: its comment, and the extra states of an "Etats supplémentaires" node.
  void NoeudCourant(QTreeWidgetItem* Noeud);
  void RemplirSupplementaires();
  void ActualiserImagesSupplementaires();
  void BasculerSupplementaire(QTreeWidgetItem* Noeud);
  void Enregistrer();
  void Valider();
  void CocherPeriode(int Numero, bool Coche);
  // A date box left: "Date incorrecte !" and back to it; the end of period 1 bold on the revision date.
  bool ControlerDate(QLineEdit* Edit);
  void MarquerDateRevision();
  void ChangerMillesime();
  bool ControlerRegroupement();
  void ChoisirRegroupement();
  void RemplirListesOptions();
  TPeriode Periode(int Numero) const;
  std::string FMillesimeCharge;
  TModeModificationTotale FModeTotal;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  TStringList FZonesAnnulees;
  void BrancherModificationFDP();
  void BrancherMenusModificationFDP();
  // The field the right-button menu was opened on.
  TCChampDynamique* FChampMenu = nullptr;
  std::unique_ptr<TGenerationED> FGenerationED;
  // The documents of the preview under way.
  const TDocumentsPlaquette* FDocuments = nullptr;

  // The model's option lines.
  std::vector<std::pair<std::string, std::string>> Reglages() const override;
  void Appliquer(const std::string& Nom, const std::string& Valeur) override;
  void PeriodesChargees(bool PeriodesDuModele) override;
  // The run's windows.
  void Avertir(const std::string& Message) override;
  void ControlerComptes() override;
  bool AfficherErreurs(const TStringList& Lignes, bool Continuable) override;
  bool AfficherControles(const TResultatControlesPlaquette& Resultat) override;
  bool Previsualiser(const TDocumentsPlaquette& Documents, bool Positionner, std::string& DernierDocument) override;
  void GenerationTerminee() override;

  // The steps of each closing: the model remembered, the extra states' panel given its width back.
  void TerminerAffichage();
  // A docked screen filled and not closed yet.
  bool FAfficheeAncree = false;
  void FermerSiCachee();

  // The launches: their buttons' signals; the buttons shown for the rights and what is installed; the
  // preview's "Groupe...", "Ctrl. EDI modèle", "Ctrl. EDI état" and "Révision".
  void BrancherLancements();
  void ActualiserLancements();
  void BrancherLancementsApercu(TFormPrev& Prev, const TDocumentsPlaquette& Documents);
  void ControleEDI(TFormPrev& Prev, const TDocumentsPlaquette& Documents, bool Modele);
  void GererSocietesMembres(TFormPrev& Prev);
  // The selection table declared and read again; the current model loaded again into the screen.
  void RouvrirTables();
  void RechargerModeleEnCours();

  std::unique_ptr<TBibliothequeEnchainements> FBibliotheque;
  std::unique_ptr<TSelectionEtats> FSelection;
  std::unique_ptr<TModelesChoixEnch> FModeles;
  std::unique_ptr<TGenerationES> FGeneration;
  std::unique_ptr<TLancementGeneration> FLancement;
  TFormPrev* FApercu = nullptr;
  bool FRemplissage = false;
  // A box's check on leaving is under way.
  bool FControleSortie = false;
  int FSauvTailleEtatDetail = 150;
  // The dossier's mission in the mission list, 0 for none.
  int FIndexMissionDossier = 0;
};

}  // namespace kel
