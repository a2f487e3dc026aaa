// The revision window "Révision" (class TFormBalance): the dossier's balance of the exercise under revision with
// its visas, the cycles and assistants tree with its cycle commands, and the revision ledger frame of the
// current account on its own page. The rules live in revision/workspace/; this window shows them and takes the
// user's keys and clicks. One window per process, made by its class name (FenetresRevision.h). Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/windows/qt/F_NoteTiers.h"
#include "revision/ledger/qt/F_NoteClientFinal.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/workspace/ArbreCycles.h"
#include "revision/workspace/ChampsBalance.h"
#include "revision/workspace/DessinBalance.h"
#include "revision/workspace/DocumentsCycle.h"
#include "revision/workspace/DocumentsGed.h"
#include "revision/workspace/EtatFenetreBalance.h"
#include "revision/workspace/FiltresBalance.h"
#include "revision/workspace/GuideBalance.h"
#include "revision/workspace/ListesNotesBalance.h"
#include "revision/workspace/OngletsCollectifs.h"
#include "revision/workspace/RechercheCompte.h"
#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/SituationBalance.h"
#include "revision/workspace/TriBalance.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/VisasBalance.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "yearend/ori/LstCptCreance.h"

namespace kel {

class TBoutonGED;
class TCModification;
class TGenerationES;
class TKELQuery;
class TModificationFDP;
class TPaniere;
class TPrevisualisation;

// The saved state of the window (AVANCEMENT of the dossier), as read at opening.
struct TAvancementBalance {
  bool Ligne = false;  // a saved row exists (AVA_DATE_BAL set)
  std::string CptCode, CycCode;
  std::string Collectif;
  int32_t AvaCptSolde = 0, AvaCptRev = 0, AvaCptSuper = 0, AvaGedFiltre = 0;
  bool AvaCptNonMouv = false;
  bool AvaTotalisation = false, AvaMasquerOri = false, AvaComparerFinEx = false, AvaEvitCycNonMouv = false;
  // Choices of panels this window does not show, written back at closing as they were read.
  bool AvaAvance = false, AvaGrQuest = false, AvaCptSuspens = false, AvaLettrage = false, AvaArreterDateRev = false;
};
TAvancementBalance LireAvancement();

// The visible columns from position 4 on ("O" shown, "N" hidden), older saved strings brought to the current
// length; a missing value gives the default.
std::string ColonnesBalanceVisibles(const std::string& Sauvegarde, bool Existe);

// What the revision window opens of the window libraries above it; filled at start-up. An empty entry: the
// command does nothing.
struct TServicesFenetresBalance {
  // "Initialisation de la révision", shown modally; its modal result.
  std::function<int(QWidget* Parent)> InitialisationRevision;
  // The multi-window ledger's change notices: a refresh subscribed under a code, then taken off by it.
  std::function<void(const std::string& Code, std::function<void()> Rafraichir)> AbonnerRafraichissementGL;
  std::function<void(const std::string& Code)> DesabonnerRafraichissementGL;
  // The reciprocal-accounts window, shown modally.
  std::function<void(QWidget* Parent)> ComptesReciproques;
};
void DefinirServicesFenetresBalance(TServicesFenetresBalance Services);
const TServicesFenetresBalance& ServicesFenetresBalance();

class TFormBalance : public TFicheBDD, public IFormBalance {
  Q_OBJECT
public:
  // Balance grid columns.
  enum TColonne {
    colCyc, colCompte, colLibelle, colNt, colNtMoins, colGED, colRv, colCollab, colSuperv, colDebitN, colCreditN,
    colSoldeN, colSoldeNM1, colVarNNM1, colPctNNM1, colSoldeNM2, colVarNM1NM2, colPctNM1NM2, colVarNNM2, colPctNNM2,
    colSoldeNP1, NbColonnes
  };

  explicit TFormBalance(QWidget* Parent = nullptr);
  ~TFormBalance() override;

  // ---- IFormBalance ----------------------------------------------------------------------------------------------
  void AfficherOngletBalance() override;
  // The balance page when the balance holds no line any more (after a visa or a transfer from the ledger page).
  void AfficherPageBalanceSiVide();
  // The ledger page's choices of lettering and revision date kept for the next visit and the saved state.
  void GarderChoixGrandLivre();
  void LancerModule(const std::string& Commande) override;
  bool RouvrirDossier() const override { return FRouvrirDossier; }

  // ---- Widgets -----------------------------------------------------------------------------------------------
  QTabWidget* PageControlRevision;
  QWidget *TabSheetBalance, *TabSheetGrandLivre, *TabSheetGuideRev;
  QRadioButton *RadioCloture, *RadioRevision;  // "Arrêter la balance"
  QCheckBox *CheckBoxTotalisation, *CheckBoxComparerFinExAnt, *CheckBoxMasquerORI, *CheckBoxMasquerCycleNonMvt;
  QTreeWidget* TreeViewORI;
  QComboBox *ComboBoxCptSoldes, *ComboBoxCptRevises, *ComboBoxCptSupervises;
  QTableWidget* DBGridBALANCE;
  QLabel *LabelInfoCycleValide, *LabelInfoCycleSurvalide, *LabelAvertissement;
  QPushButton* BitBtnFermer;
  QMenu *PopupMenuBalance, *PopupMenuORI;
  QAction *MenuItemBasculerVisa, *MenuItemSuperviser, *MenuItemRafraichir, *MenuItemChoixDesColonnes;
  // Situation panel and header; the strip the band reduces to, its caption "Situation et Cycles de revision".
  QWidget* PanelGauche;
  QWidget* PanelReduction;
  QLabel* XLabelReductionMenu;
  QLabel *LabelResultat, *LabelMontantResultat;
  // The module header, shown only while the window is docked in the main window: "Révision au <date>", the
  // dossier's code, exercise and name (a click opens the dossier record), "(Révision au <date>)".
  QWidget* KELMenuModuleBalance;
  QLabel *LabelRevisionAu, *LabelExercice, *LabelDateRevision;
  // "Afficher le tableau de bord de révision": the dashboard shown beside the window, or brought forward; offered
  // outside company access to a dossier with active accounts.
  QPushButton* VirtualImageTableauDeBord = nullptr;
  void VirtualImageTableauDeBordClick();
  // The shape behind the revision date of the situation panel, the simulated entries to refresh, the balance at
  // the revision date.
  QWidget* ShapeDateRevision;
  QLabel* LabelPAR_REV_DATE;
  QLabel *ImageEcrSimu, *ImageSituation;
  // The loading band of the balance query and the label search's bar.
  QWidget *PanelChargement, *PanelProgressBar;
  QProgressBar *ProgressBarChargement, *ProgressBarRecherche;
  QProgressBar *ProgressBarRevises, *ProgressBarSupervises;
  QLabel *LabelPctRevises, *LabelPctSupervises;
  QPushButton *XPBitBtnControleCoherence, *XPBitBtnCtrlInventaire, *BitBtnInitRevision;  // "Ctrl cohérence...", "Ctrl inventaire..."
  QPushButton* BitBtnRevUX;  // "Assistants..."
  QAction* MenuItemEditionNoteClientFinal;                            // "Edition des notes client..."
  // Filters, collective tabs, quick search.
  QCheckBox* CheckBoxCompteNonMouv;
  QPushButton* XPBitBtnChoixAnneesNonMouv;  // "...": the years of the non-moved test
  QWidget *GroupBoxPositionnement, *GroupBoxComptes;
  QCheckBox* CheckBoxComptePtSuspens;  // "Uniquement point en suspens..."
  QTabBar *TabControlCollectif, *TabControlSousCollectif;
  QLineEdit* EditRacine;
  QPushButton *BitBtnPrecedent, *BitBtnSuivant;
  QLabel* StaticTextRecherche;
  QTimer *TimerRecherche, *TimerScroll;
  // The totals of a multiple selection: debit N, credit N, balance N, balance N-1, balance N-2.
  QWidget* PanelTotauxSelection;
  QLabel* LabelNbCptSel;
  std::array<QLabel*, 5> LabelsTotauxSelection{};
  // Their captions from the situation: N, N-1, N-2.
  std::array<QLabel*, 3> LabelsLibTotauxSelection{};
  TFrameOutilsRevGrandLivre* FrameOutilsRevGrandLivre;

  // ---- State -----------------------------------------------------------------------------------------------------
  std::unique_ptr<TKELQuery> QueryBALANCE;
  TSelectionBalance Selection;
  TVisasBalance Visas;
  TMarqueursComptes Marqueurs;  // filled by the notes and documents (none yet)
  TLstTotal LstTotal;
  // The collective lines' earlier years, read on the first need after each load of the balance.
  TAnterioriteCollectifs AnterioriteCol;
  std::unique_ptr<TLstCptCreance> LstCptCreance;
  TAvancementBalance Avancement;
  bool Chargement = false;
  std::string SuffixeChamp;
  // The "Colonnes" string applied at opening.
  std::string ColonnesAppliquees;
  TTriBalance Tri;
  TAnneesNonMouvement AnneesNonMouv{true, true, true};
  std::string CollectifEnCours = OngletTous;
  std::string AncienCollectif;  // the collective shown before a tab change, while the change runs
  // The cycles with movements the tree was last built on while "Masquer les cycles sans comptes mouv..." was
  // checked.
  std::set<std::string> LstCyclesMouv;
  // The current-exercise columns of the situation (captions of the totals panel, fields of the prints).
  TColonnesSituation ColonnesSit;
  TOngletsCollectifs Onglets;
  std::map<std::string, TCompteCollectif> ComptesCollectifs;
  TRechercheCompte Recherche;
  bool NePasEffacerRecherche = false;
  bool ExerciceNm1Existe = false;
  // Up or Down held on the grid, or the wheel turning: the notes wait for the key's release or the wheel's stop.
  bool AppuiFleche = false;
  // The visible account-notes windows and rich-text editors when the window was last left.
  int NbFenetreNoteCompte = 0, NbFenetreNoteCycle = 0, NbFenetreNoteDestinataire = 0;
  void FormActivate();
  void FormDeactivate();
  // The recipients' note tabs under the grid: one per recipient of the firm (its code in DnCodes, same order),
  // marked when the recipient has a note for the exercise under revision (LstNoteDestinataire, read for the
  // suffix DernierSuffixeUtilise); a click opens that note.
  QTabBar* TabControlAppelNote = nullptr;
  std::vector<std::string> DnCodes;
  std::set<std::string> LstNoteDestinataire;
  std::string DernierSuffixeUtilise;
  // "P1" when the revision date lies after the exercise end, else empty.
  static std::string SuffixeChampNote();
  void ChargerDestinatairesNotes();
  void ChargerOngletsDestinataires();
  void TabControlAppelNoteGetImageIndex();
  void TabControlAppelNoteChange(int Index);
  // The header's dossier label clicked: the dossier record, then the header again.
  void LabelRSAncClick();
  // The account the guide page last chose, shown when the balance page comes back.
  std::string RechCompteGuideRev;
  // The movable columns' ids in their shown order (from position 4).
  std::vector<int32_t> OrdreColonnesAppliquees;
  // The information report of an unexpected state (default: TErreurInattendue::EnvoyerInformation).
  std::function<void(const std::string&)> InformerErreur;

  // ---- Operations ------------------------------------------------------------------------------------------------
  // The opening sequence (run at the first showing, in a wait window).
  void OuvrirRevision();
  // Rebuilds and reopens the balance when its statement changed, or when forced.
  void ChangementFiltre(bool ForcerRafraichir);
  // The letter of the selected cycle, "*" for "Tous", empty for an empty tree.
  std::string CycleSelectionne() const;
  // R, Shift+R (Clavier with Viser), the menu's toggle (not Clavier).
  void BasculerVisaRevision(bool Clavier, bool Viser);
  void BasculerVisaSupervision(bool Clavier, bool Viser);
  // A mass command of the cycles tree (its question first).
  void CommandeCycle(TCommandeCycle Commande);
  // The ledger page on the current account; "Aucun compte à afficher !" on a line that is no account.
  void AfficherPageGrandLivre();
  // The tree made again, the selected cycle kept (opened as it was) when it is still there.
  void ReconstruireArbreCycles();
  // The tree built again on "Tous", the balance of every cycle reloaded when asked.
  void ConstruireArbre(bool RechargerGrille);
  // The tree's nodes built, its change events held (FArbreEnConstruction left set for the caller).
  void RemplirArbreCycles();
  void RafraichirNoeudsCycles();
  // The assistant or document of the node (its double-click).
  void OuvrirNoeud(QTreeWidgetItem* Noeud);
  // The line kind of the current query row.
  TTypeLigneBalance TypeLigneCourante();

  // Situation panel.
  void RadioGroupSituationClick();
  void RafraichirSituation();
  void AfficherProgressionVisas();
  // The balance query reopened from outside the window's loading (the ledger page's refreshes).
  void QueryBALANCEBeforeOpen();
  void QueryBALANCEAfterOpen();
  // The shape of the revision date in the N+1 colour when the revision is after the exercise end.
  void ColorerDateRevision();
  // The N, N+1, N-1 and N-2 balance columns for the situation (2 the revision date, else the closing date).
  void AfficherColonnesSituation(int32_t Situation);
  // "...": the years an account must not have moved in, then the non-moved filter applied again.
  void XPBitBtnChoixAnneesNonMouvClick();
  // The search and filter controls enabled or not together.
  void ActiverFiltres(bool Actif);
  // The refresh the multi-window ledger asks when another ledger window changed data.
  void RafraichirBalance();
  // The balance coherence control up to the situation's date (none without a situation), notes saved around it.
  void XPBitBtnControleCoherenceClick();
  // The inventory-work control window, then the cycles, notes, counters and balance brought up to date.
  void XPBitBtnCtrlInventaireClick();
  // "Initialisation...": refused while other users work in the dossier; after the window, the periodic charges
  // starting after the new date unticked when the revision left N+1, and the window set on the new date.
  void BitBtnInitRevisionClick();
  // The client-note print chooser, modal.
  void MenuItemEditionNoteClientFinalClick();
  // "Assistants...": the outside revision assistants on the selected cycle ("B" for all cycles); the cycle they
  // hand back is selected, the first node again when all cycles were.
  void BitBtnRevUXClick();
  // "...": the assistants always shown, chosen in their window, then the tree again.
  QPushButton* BitBtnListeORIAff = nullptr;
  void BitBtnListeORIAffClick();

  // ---- Commands of the balance popup (CommandesBalance.cpp) ----------------------------------------------------
  QAction *MenuItemSaisieEcritures = nullptr, *MenuItemCollerEcriture = nullptr, *MenuItemNotesSurLeCompte = nullptr,
          *MenuItemRevisionGrandLivre = nullptr, *MenuItemPlanComptable = nullptr, *MenuItemModificationIntitule = nullptr,
          *MenuItemTransfertCompte = nullptr, *MenuItemVentilationAnalytique = nullptr, *MenuItemPlaquette = nullptr,
          *MenuItemDernierModelePlaq = nullptr;
  // The note exercise forced for the next "Notes sur le compte..." (-1: none).
  int32_t ExerciceNoteParam = -1;
  // The grid column last clicked.
  int ColEnCours = 0;
  void CreerCommandesBalance();
  // "Saisie des écritures... (F10 ou Ctrl+S)": the grid or standard entry window on the revision journal.
  void MenuItemSaisieEcrituresClick();
  // "Coller...": the clipboard's entries pasted at once (the current ledger line's journal on the ledger page).
  void MenuItemCollerEcritureClick();
  void MenuItemNotesSurLeCompteClick();
  // The grid's double click on a column: a collective's tab, the documents, the notes (N or the earlier
  // exercise), else the ledger page; nothing on a total.
  void DBGridBALANCEDblClick(int Colonne);
  void MenuItemPlanComptableClick();
  // "Documents G.E.D. sur le compte..." (Ctrl+D, the "G." column): the account's documents, then the balance
  // on the account the window ended on and the document marks read again.
  void OuvrirDocumentsCompte();
  void MenuItemModificationIntituleClick();
  // Right "CCOR", account lines: the transfer window, then the balance on the neighbour when settled accounts
  // are avoided.
  void MenuItemTransfertCompteClick();
  void MenuItemVentilationAnalytiqueClick();
  // Right "QGEN": the booklet's chain choice (the last model at once with Dernier); never for the parent of an
  // integrated group.
  void MenuItemPlaquetteClick(bool Dernier);
  // ---- Entries opening other windows (AutresFenetresBalance.cpp) -----------------------------------------------
  QMenu *MenuEditions = nullptr, *MenuControles = nullptr;
  QAction *MenuItemRechercheEcriture = nullptr, *MenuItemDocSurLeCompte = nullptr, *MenuItemRevisionGLMultiFenetrage = nullptr,
          *MenuItemNoteCycle = nullptr, *MenuItemRevisionAnalytique = nullptr, *MenuItemEditionBalance = nullptr,
          *MenuItemEditionGL = nullptr, *MenuItemEditionBalanceAge = nullptr, *MenuItemJournalTransfert = nullptr,
          *MenuItemCAQuotidien = nullptr, *MenuItemChiffresClefs = nullptr, *MenuItemTSIG = nullptr, *MenuItemBilan = nullptr,
          *MenuItemCptResultat = nullptr, *MenuItemControleCoherence = nullptr, *MenuItemControlesComptes = nullptr,
          *MenuItemControlePiece = nullptr, *MenuItemEditionCollectifs = nullptr, *MenuItemListeNotes = nullptr,
          *MenuItemListePtSuspens = nullptr, *MenuItemEditionNoteCycle = nullptr, *MenuItemEditionNote = nullptr,
          *MenuItemEditionFeuillesTravail = nullptr, *MenuItemCptReciproque = nullptr, *MenuItemObservationDossier = nullptr;
  void CreerMenusAutresFenetres();
  // The rights and lines that show and enable those entries (with the popup's own).
  void PopupMenuAutresFenetres();
  // "Recherche d'écritures..." (Ctrl+H): the entry search in selection mode; the account it ends on shown, or
  // the warning and the starting account when the balance does not hold it.
  void MenuItemRechercheEcritureClick();
  // An independent ledger window on the account line, with the window's view settings.
  void MenuItemRevisionGLMultiFenetrageClick();
  // The selected cycle's note (N, or N+1 for a revision after the exercise end).
  void MenuItemNoteCycleClick();
  void MenuItemRevisionAnalytiqueClick();
  // "Liste des notes de compte..." and "Liste des points en suspens...": the notes recap on the selected cycle,
  // N unless the revision lies after the exercise end, this window as its caller (it positions the balance).
  void OuvrirRecapNotes(bool PtSuspens);
  // Right "CENT": the cycle notes print chooser; the notes lists chooser.
  void MenuItemEditionNoteCycleClick();
  void MenuItemEditionNoteClick();
  // The worksheets of the selected cycle.
  void MenuItemEditionFeuillesTravailClick();
  // Right "RCRQ": the reciprocal accounts. Right "TDOS": the open dossier's record, its observations only.
  void MenuItemCptReciproqueClick();
  void MenuItemObservationDossierClick();
  // ---- Cycle documents of the tree ------------------------------------------------------------------------------
  // The document's node under its cycle (none when the cycle is hidden).
  QTreeWidgetItem* AjouterNoeudDocumentCycle(const TDocumentCycle& D);
  QTreeWidgetItem* NoeudDocumentCycle(int32_t DocCode) const;
  // "Ajouter un ou plusieurs documents déjà dans KEL GED...": the store's choice linked to the selected cycle.
  void MenuItemAjouterDocCycleGedClick();
  // "Ajouter un document externe...": the file or new store document chosen in "Ajout d'un document" linked to
  // the selected cycle, its node added.
  void MenuItemAjouterDocCycleExtClick();
  // "Renommer le document externe...": "Renommer le document" / "Nouveau nom"; a refusal keeps file, row and
  // node.
  void MenuItemRenommerDocCycleExtClick(int32_t DocCode);
  // "Ajouter un document à partir d'un modéle de KEL GED...": a store document made from a model, linked to the
  // selected cycle.
  void MenuItemAjouterDocCycleModeleGedClick();
  // "Supprimer le lien avec ce document": the link, then on request the dossier folder's file.
  void MenuItemSupprimerLienDocCycleClick(int32_t DocCode);
  // "Supprimer ce document de KEL GED...": the store document deleted with its link.
  void MenuItemSupprimerDocCycleGedClick(int32_t DocCode);
  // The cycles tree's popup for the current node: every entry, offered or not by the node's kind.
  void PreparerMenuORI();
  // "Inclure au dossier annuel" turned over; a store document taken out may lose its link on request.
  void MenuItemAjouterAuDA_ORIClick(int32_t DocCode);
  // Right "CCOL": the print of the collectives at the situation's date.
  void MenuItemEditionCollectifsClick();

  // ---- Guide page ("Guide de révision"; PageGuideBalance.cpp) --------------------------------------------------
  // Guide grid columns (0 is left empty).
  enum TColonneGuide {
    colGrCycle = 1, colGrChapitre, colGrCompte, colGrQuestion, colGrTexte, colGrVisa, colGrReponse, colGrCollab,
    colGrDocument, colGrBiblio, colGrDestinataire, colGrCode, NbColonnesGuide
  };
  QTableWidget* StringGridGuidRev = nullptr;
  QLabel *StaticTextNumQuestGR = nullptr, *StaticTextNbQuestAffGR = nullptr, *StaticTextNbQuestCycleGR = nullptr,
         *StaticTextNbQuestTotalGR = nullptr;
  QRadioButton *RadioTriCompte = nullptr, *RadioTriQuestion = nullptr;  // "Tri : "
  QCheckBox* CheckBoxEviterQuestion = nullptr;
  QPushButton *BitBtnGenGuidRev = nullptr, *BitBtnEditerGR = nullptr;  // "&Générer...", "&Edition..."
  QMenu* PopupMenuGuidRev = nullptr;
  QAction *MenuItemAfficherQuestion = nullptr, *MenuItemRepondreOui = nullptr, *MenuItemRepondreNon = nullptr,
          *MenuItemRepondreSO = nullptr, *MenuItemRepondreD = nullptr;
  // The rows shown and the counters of the last load.
  TGuideBalance GuideAffiche;
  int32_t NBQuestionNonFiltre = 0;
  std::set<int32_t> QuestionsAvecDocuments;
  // Entering the page: the guide loaded, or its generation proposed.
  void EntrerPageGuide();
  void TabSheetGuideRevShow();
  void ChargerGuideRevision();
  // 0 opens the question in the guide window; 'O', 'N', 'S', 'R' record that answer on the current row.
  void RepondreQuestion(char Reponse);
  void SelectionnerQuestion(int32_t GrCode);
  void PopupMenuGuidRevPopup();
  void StringGridGuidRevDblClick(int Colonne);
  void BitBtnGenGuidRevClick();
  void BitBtnEditerGRClick();
  // The sort stored in the guide's settings, then the grid reloaded.
  void RadioGroupTriClick();
  // The GR_CODE of the current guide row, 0 without.
  int32_t GrCodeCourant() const;

  // ---- Documents page ("KEL GED"; PageDocumentsBalance.cpp) ---------------------------------------------------
  enum TColonneGed { colGedCode, colGedCycle, colGedAuteur, colGedExercice, colGedDate, colGedDocument, colGedPlan, NbColonnesGed };
  // A cell's green break line when sorted on the plan path: 1 at its top, 2 at its bottom.
  static constexpr int RoleRuptureGed = Qt::UserRole + 20;
  QWidget* TabSheetGed = nullptr;
  QTableWidget* DBGridGed = nullptr;
  QWidget* PanelTreeViewGed = nullptr;  // "Plans de classement"
  QTreeWidget* TreeViewGed = nullptr;
  std::array<QRadioButton*, 3> RadiosGED{};  // "Filtrer les documents par exercices"
  QPushButton *ImageFermer = nullptr, *BitBtnAffArbo = nullptr, *XPBitBtnRafraichir = nullptr, *XPBitBtnAjoutDA = nullptr,
              *XPSpeedButtonVoirFactures = nullptr, *ImageLegendeGED = nullptr;
  TBoutonGED* BoutonGED = nullptr;
  QMenu* PopupMenuGed = nullptr;
  QAction *MenuItemOuvrirDocument = nullptr, *MenuItemAjouterDocument = nullptr, *MenuItemSupprimerDocument = nullptr,
          *MenuItemDocora = nullptr, *MenuItemGEDAjouterDA = nullptr, *MenuItemGEDAjouterLienDoc = nullptr,
          *MenuItemVisuEcr = nullptr;
  // Every document loaded, and those the filters keep in the grid's order.
  std::vector<TDocumentGed> DocumentsGed;
  std::vector<const TDocumentGed*> DocumentsGedAffiches;
  std::vector<int32_t> PlansGedAutorisesCharges;
  TTriGed TriGed = tgCycle;
  bool TriGedDescendant = false;
  bool BtnAjoutDA_Autorise = true;
  int NumNoeudEnCours = -1;
  std::shared_ptr<TPaniere> VoirFactures;
  void EntrerPageDocuments();
  // The documents read again from the store, then filtered.
  void ChargerDocumentsGedPage();
  // The selected cycle and exercise filter (the tree rebuilt and its node applied when shown).
  void FiltrerDocumentsCycle();
  void FiltrerDocumentsGedPage(int32_t ArbogedId);
  void ConstruireArbreGed();
  void AfficherArborescence(bool Visible);
  void TrierDocumentsGedPage(TTriGed Tri, bool Descendant);
  void DBGridGedTitleClick(int Colonne);
  // The last data column shown takes the grid's width less the other data columns and 40.
  void PanelDbGridGedResize();
  const TDocumentGed* DocumentGedCourant() const;
  // "Inclure au &D.A." / "Retirer du &D.A." by the current document's link to the selected cycle.
  void ActualiserBoutonAjoutDA();
  void XPBitBtnAjoutDAClick();
  void MenuItemGEDAjouterLienDocClick();
  // "Visualiser l'écriture...": the entry the current document is linked to, read-only.
  void MenuItemVisuEcrClick();
  void PopupMenuGedPopup();
  void XPBitBtnRafraichirClick();
  void XPSpeedButtonVoirFacturesClick(bool Enfonce);
  // The legend of the rows' colours, modal.
  void ImageLegendeGEDClick();

  // ---- The anti-money-laundering questionnaire and the window's preview (QuestionnaireLCBBalance.cpp) --------
  QAction* MenuItemAntiBlanchiment = nullptr;  // "Lutte anti-blanchiment - Questionnaire...", right "QGEN"
  std::unique_ptr<TPrevisualisation> Previsualisation;
  std::unique_ptr<TModificationFDP> ModificationFDPBlanchi;
  std::unique_ptr<TGenerationES> GenES;
  // The beneficiary pages' numbers in the order added, and the place of the next one loaded.
  std::vector<std::string> ListeBeneficiaire;
  int32_t IndiceBeneficiaire = 0;
  bool ExcelConnecte = false;
  // A personal copy of a standard comment file was made for its editing.
  bool FichierCommentaireTmp = false;
  // The preview, its page-background filling and the grouping engine, made at the first use with their events.
  void CreerApercuBalance();
  void MenuItemAntiBlanchimentClick();
  // The statements listed, their groupings computed, the preview shown (modal).
  void PrevisualiserQuestionnaireLCB();
  // "Examen de conformité fiscale (ECF)": its six pages of the newest forms' year, previewed.
  QAction* MenuItemExamenConformite = nullptr;
  void MenuItemExamenConformiteClick();
  // "Dossier annuel..." (right "REDA"): the notes saved, the annual file's selection on the cycle (empty for all),
  // the notes reloaded after it, whatever happened.
  QAction* MenuItemDossierAnnuel = nullptr;
  void OuvrirDossierAnnuel(const std::string& Cycle);
  // The filled sheet's modified fields stored, then its dynamic calculations given to the engine.
  void ModificationFDPBlanchiSurRafraichissement(TCModification& Feuille);

  // After a command that may have changed entries or accounts: notes, collectives, counters, balance, situation.
  void RafraichirApresCommande(bool Notes);
  // The "Notes" or "Notes de calcul" frame of the shown page (the window's panel on the balance page with
  // "Avancé", the ledger frame's with its own "Avancé"), or null; Modifiable: its note exercise is N or N+1.
  TCadreNotesCompte* CadreNotesActif(bool* Modifiable = nullptr) const;
  // Ctrl+Alt+A, M, S: a note added, changed or deleted in that frame (N or N+1 only).
  bool CommandeNoteClavier(int Touche);  // false when the shown page has no note to edit by key
  // Ctrl+V outside the search field: true when it was taken.
  bool CollerClavier();
  // The popup's entries shown by the collaborator's rights.
  void PopupMenuBalancePopup();
  // A filter control changed: the balance keeps the current account, else the nearest that passes.
  void AppliquerFiltreCompte(TControleFiltre Controle);
  // Sort and class totals.
  void DBGridBALANCETitleClick(int Colonne);
  void CheckBoxTotalisationClick();
  // The totals of the selected account and collective lines, shown for more than one.
  void AfficherTotauxSelection();
  // The current class or sub-class total: 1 unfolded, 2 folded, 3 toggled.
  void ReplierTotal(int Mode);
  // Collective tabs.
  void ConstruireOngletsCollectifs();
  void SelectionnerCollectif(const std::string& Nom, bool Refiltrer, bool ReconstruireSousOnglets);
  void ChangerOngletCollectif(const std::string& Nom);
  // Quick search.
  void EditRacineChange();
  void TimerRechercheTimer();
  void EffacerRecherche(bool EffacerSaisie);
  void AfficherResultatRecherche(int32_t Index);
  bool PositionnerCompte(const std::string& Compte, bool Partiel);
  bool LocaliserCompte(const std::string& Compte, bool Partiel);
  void TimerScrollTimer();
  // Refreshes.
  void MenuItemRafraichirClick();
  // Asked by the notes recap: shows that account when the window takes input.
  void RafraichirSiDispo(const std::string& Compte);
  void ChargerOrdreColonnes();
  // "Choix des colonnes...": the chooser, then the stored order; the documents column only when allowed.
  void MenuItemChoixDesColonnesClick();
  // The left band reduced or shown.
  void ReduireBandeau(bool Reduire);

  // ---- Account notes panel ("Avancé", under the balance grid; NotesBalance.cpp) -------------------------------
  QCheckBox* CheckBoxAvance = nullptr;
  QSplitter* SplitterAvance = nullptr;
  QWidget* PanelAvance = nullptr;
  QTabWidget* PageControlNotes = nullptr;
  QWidget *TabSheetNotes = nullptr, *TabSheetNotesCalcul = nullptr, *TabSheetNoteClient = nullptr, *TabSheetSuiviTiers = nullptr;
  TFrameNoteCpt* FrameNoteCpt = nullptr;
  TFrameNoteCalcul* FrameNteCalcul = nullptr;
  TFrameNoteClientFinal* FrameNoteClientFinal = nullptr;
  TFrameNoteTiers* FrameNoteTiers = nullptr;
  QComboBox* ComboBoxExerciceNote = nullptr;
  QLabel* LabelExerciceNote = nullptr;
  QCheckBox *CheckBoxImprimerGL = nullptr, *CheckBoxImpSeulEcrNonLettr = nullptr;
  QProgressBar* ProgressBarNotes = nullptr;
  // The accounts with notes the grid paints (Marqueurs) and filters.
  TListesNotesBalance ListesNotes;
  bool VisibiliteFramesNotes = false, ConnecterNotesEnCours = false, EtatFrameEntree = false;
  std::string CptNoteOrigine;
  void CheckBoxAvanceClick();
  void ComboBoxExerciceNoteChange();
  void CheckBoxImprimerGLClick();
  void CheckBoxImpSeulEcrNonLettrClick();
  // The panel follows the balance's current row.
  void ApresDeplacementNotes();
  // Pending note edits saved (before the account changes, another window opens or the window closes).
  void ValiderNotesCompte();
  void RafraichirNotesCompte();
  void ChargerListesNotes();
  void ChargerNotesNM1();
  void PositionnerNotes(const std::string& Compte);
  void ConnecterNotes(bool Connecter);
  void AfficherOngletsNotes(bool Afficher);
  void AfficherEtatOngletsNotes();
  void MasquerFramesNotes();
  // The client (Client) or follow-up memo entered and left.
  void FrameNoteEntree(bool Client);
  void FrameNoteSortie(bool Client);
  // A sub-page of the panel shown: leaving a notes grid whose edit the user kept (Cancel to the question) is
  // refused; leaving the client or follow-up note saves it; the note exercise shows on the notes grids only.
  void PageControlAvanceChange(int Index);

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  bool event(QEvent* Event) override;

private:
  void CreerControles();
  void AfficherEntete();
  void RemplirGrille();
  void RepeindreLigne(int Ligne);
  void AfficherEtatValidation();
  void PositionnerGrille();
  void ArbreChange();
  void DeplacerApresVisa();
  TVisaLigne VisaLigneCourante();
  TContexteCycle ContexteCycle() const;
  bool Confirmer(const std::string& Question);
  void Avertir(const std::string& Texte);
  void SelectionnerCycle(const std::string& Cycle);
  void SurChangementPage(int Index);
  void RevenirCompteGuide();
  // The notes grid of the page left holds an edit the user chose to keep: the page change is refused.
  bool NoteGardeeSurLaPage(QWidget* Page);
  TLigneFiltre LigneFiltreCourante();
  TChampsCalculesBalance ChampsCalcules(TTypeLigneBalance Type, const TLigneChampsBalance& Lc, bool& Creance);
  void FiltrerEnregistrements();
  void RefiltrerEnregistrements();
  std::string ChampColonne(int Colonne) const;
  void ChargerTotauxAnterieursFenetre();
  void FermerFenetre();
  void CreerPanneauNotes();
  void CreerPageGuide();
  void CreerPageDocuments();
  void ApresDeplacementGed();
  // The node's image for the document's row.
  void ImageNoeudDocumentCycle(QTreeWidgetItem* Noeud, const TDocumentCycle& D);
  void RemplirLigneGuide(int Ligne, const TQuestionGuideBalance& Q);
  void StringGridGuidRevSelectCell(int Ligne);
  void MettreEnPlaceOptionsImpression();
  bool NotesAImprimer() const;
  int32_t ExerciceNote() const;

  // The customer and supplier class totals carried into those of 40, 41 and 4.
  struct {
    Currency FournN, FournNP1, ClientN, ClientNP1;
  } FReports;
  bool FRouvrirDossier = false;
  bool FOuvert = false;
  bool FRemplissage = false;
  bool FArbreEnConstruction = false;
  bool FOuvertureBalance = false;  // the balance query opened by ChangementFiltre
  std::string FFiltreAffichagePrecedent;
  std::string FCycleAvantChangement = "*";
  int FPagePrecedente = 0;
  bool FPageRefusee = false;
  bool FServeur = false;
  bool FFerme = false;
  bool FRemplissageOnglets = false;
  int FPageNotesPrecedente = 0;
};

}  // namespace kel
