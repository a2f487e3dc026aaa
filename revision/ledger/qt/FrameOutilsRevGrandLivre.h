// The revision ledger frame of one account: the account area (label, options, period, comparison year, result,
// selection totals, quantity detail, the five-year balances grid), the entry grids of N (with N+1) and of the
// earlier exercises over the window-free ledger (revision/ledger/GrandLivreRevision.h), and the command column.
// It owns no window: its host places it and drives it through the properties below, set in the order the host
// needs, and asks TraitementEnCours before it closes. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
#include "revision/ledger/GrandLivreRevision.h"
#include "ui/TAttente.h"
#include "revision/ledger/InfosLigneGL.h"
#include "revision/ledger/LettrageGrandLivre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/ori/LstCptCreance.h"

namespace kel {

class TKELQuery;
class TKELTable;
class TFrameOutilsRevGrandLivre;
class TFormTrfImputation;
class TFormSelectionSomme;
class TFormVisuEcr;
class TFormVisuEcrHistorique;
class TFormModifLibelle;
class TBoutonGED;
class TPaniere;
class TFrameNote;
class TFrameNoteCpt;
class TFrameNoteCalcul;
class TFrameNoteTiers;
class TFrameNoteClientFinal;

enum TAffichageTableauSuppl : uint8_t { tatsTableauSoldeMultiLigne, tatsTableauQuantite };

using TNotificationGL = std::function<void(TFrameOutilsRevGrandLivre& Sender)>;

class TFrameOutilsRevGrandLivre : public TFrame {
  Q_OBJECT
public:
  // Column identities of the N grid (the initial positions); the earlier grid shares 0 to 21.
  enum TColonneN {
    colDate, colJnl, colPiece, colFacture, colLibelle, colNote, colDebit, colLettrage, colCredit, colGED, colSoldeCum,
    colCodeTVA, colRegl, colMonnaie, colTaux, colQte, colUnite, colQte2, colUnite2, colPrixUnit, colMontant,
    colMontantOrg, colSaisieLibre1, colVerif, colRapp, colSaisieLibre2, colEcrIVolta, NbColonnesN
  };
  // Earlier-grid identities from 22 on.
  enum TColonneNM1 { colNm1SaisieLibre1 = 22, colNm1SaisieLibre2 = 23, colNm1Rapp = 24, NbColonnesNM1 = 27 };

  explicit TFrameOutilsRevGrandLivre(QWidget* Parent = nullptr);
  ~TFrameOutilsRevGrandLivre() override;

  // ---- Widgets -------------------------------------------------------------------------------------------------
  QWidget* PanelCompte;  // account area
  QLabel* LabelCPT_CODE;
  QGroupBox* GroupBoxOptions;
  QComboBox *ComboBoxChoixExercice, *ComboBoxLettrage, *ComboBoxEcrVerif, *ComboBoxAnneeComparaison;
  QCheckBox* CheckBoxArreterDateRev;
  QLabel *LabelOrigine, *LabelExAnt, *LabelComparaison;
  QLineEdit *MaskEditDateDebut, *MaskEditDateFin;
  QLabel *LabelResultatTitre, *LabelResultat;
  QWidget* PanelTotalSel;
  QLabel *LabelTotalSolde, *LabelTotalQte, *LabelTotalPrixUnit, *LabelTotalDebit, *LabelTotalCredit;
  QLabel *LabelTitreQte, *LabelTitrePrixUnit;
  QWidget* PanelDetailQte;
  QLabel *LabelUnite1, *LabelUnite2, *LabelMontant1, *LabelMontant2, *LabelQte1, *LabelQte2, *LabelPrix1, *LabelPrix2;
  QLabel* LabelLignesSel;
  QWidget* PanelProgression;
  QLabel* LabelProgression;
  QProgressBar* ProgressBar;
  QTableWidget* StringGridSoldes;
  // Entries area.
  QSplitter* SplitterEcritures;
  QWidget *PanelEcrN, *PanelEcrNM1;
  QTableWidget *DBGridLIGNE_ECRITURE, *DBGridEcrNM1;
  QPushButton *PanelTronqueN, *PanelTronqueNmx10000, *PanelTronqueNmx50000;
  // Command column: each panel shown or hidden as a whole.
  QWidget *PanelNavigateur, *PanelChercher, *PanelVisuEcr, *PanelEditions, *PanelDocuments, *PanelOutilsRevision,
      *PanelAnalytique, *PanelEcheances, *PanelLettrage, *PanelRevision, *PanelSuperviser, *PanelGerer,
      *PanelMultiFenetrage, *PanelFermer;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier;  // navigator
  QPushButton* BitBtnVerifDeverif;                                              // revision tools
  QPushButton* BitBtnVisuEcr;  // in PanelVisuEcr
  QPushButton *BitBtnContrepartie, *BitBtnModifPiece, *XPBitBtnModifFact, *BitBtnModifLib,
      *BitBtnTrfImputation;  // entry actions, in the revision tools
  QPushButton *BitBtnReviser, *XPBitBtnSuperviser;                               // revision marks
  QLabel *ImageRevise, *ImageSup;                                                // account header pictures
  QPushButton* BitBtnListeORIAff;                                                // origin choice "..."
  QPushButton* BitBtnMultiFenetrage;  // "Afficher le mode grand-livre dans une fenêtre indépendante"
  QPushButton* BitBtnFermer;
  QCheckBox* CheckBoxAvance;
  // Tools popup of both grids.
  QMenu* PopupMenuOutils;
  // The items whose commands come with the entry actions, documents, lettering, notes and information tabs keep
  // their place and their show rules; they stay disabled until those commands are offered.
  QAction *MenuItemCollerEcriture, *MenuItemVisualiserFacture, *MenuItemOutilLiaisonCheminURL, *MenuItemOuvrirDocument,
      *MenuItemLierDocument, *MenuItemSupprimerLien, *MenuItemSupprimerDoc, *MenuItemCollerDoc;
  QAction *MenuItemVerif, *MenuItemVerifCompte, *MenuItemAnnulerVerifCompte;
  QAction *MenuItemLettrerJusquaLigne, *MenuItemTrfNotes, *MenuItemDocLierCpt, *MenuItemNoteEcriture, *MenuItemControleTVA,
      *MenuItemPlanComptable, *MenuItemCreerImmo, *MenuItemGrilleIntitule, *MenuItemGrilleInfoSaisie;
  QAction *MenuItemChoixColonnes, *MenuItemRafraichir;
  // Lettering ("&Lettrage..." and its menu, in PanelLettrage) and the account search (PanelChercher).
  QPushButton *CBoutonListeLettrage, *BitBtnChercher;
  QPushButton* BitBtnRechSomme;  // "Rec&h. ecr...", in the revision tools
  // Notes: the header's picture and count, "N&otes..." and its menu; "Trsf. &notes" in the revision tools.
  QLabel *ImageNote = nullptr, *LabelNbNoteCompte = nullptr;
  QPushButton *CBoutonListeNotes, *BitBtnTrfNotes;
  QMenu* PopupMenuNotes;
  QAction *MenuItemNoteCompte, *MenuItemNoteEcr;
  QMenu* PopupMenuLettrage;
  QAction *MenuItemLettrerSelec, *MenuItemDelettrerSelec, *MenuItemDelettrerGroupe, *MenuItemLettrerPartielSelec,
      *MenuItemDelettrerPartielSelec, *MenuItemLettrerManu, *MenuItemLettrerAuto;

  // The window-free ledger the frame shows.
  TGrandLivreRevision Donnees;

  // ---- Published properties ------------------------------------------------------------------------------------
  bool Revision() const;
  void SetRevision(bool Valeur);
  bool VisuEcr() const { return FVisuEcr; }
  void SetVisuEcr(bool Valeur);
  const std::string& CptCode() const { return FCptCode; }
  // Opens the account: EGestion "Aucun mouvement pour le compte "%s" !" without a balance row (no account kept).
  void SetCptCode(const std::string& Valeur);
  // The host's balance query (its movements named BAL_DEBIT_N ...), or none: the frame's account cursor
  // (DataSourceBALANCE) is that query, none in revision mode, else the frame's own TableBALANCE.
  TKELQuery* RequeteBalance() const { return FRequeteBalance; }
  void SetRequeteBalance(TKELQuery* Valeur);
  // The account cursor; its data change loads the cursor's account.
  TDataSource DataSourceBALANCE;
  // BALANCE in account-category order, filtered to client and supplier accounts unless AfficherTousLesComptes;
  // opened by OuvrirTables while it is the cursor.
  std::unique_ptr<TKELTable> TableBALANCE;
  TNotificationGL SurReviserEvnt, SurSuperviserEvnt, SurTrfImputation, SurAppelNote, SurChangementResultat,
      SurMajVisaCycle, SurFermetureMultiFenetrage, SurRafraichirAutreFenetres;
  void SetEcheancier(bool Valeur);
  void SetAnalytique(bool Valeur);
  bool LettrageDispo() const;
  void SetLettrageDispo(bool Valeur);
  void SetDateBalance(TDateBalance Valeur);
  bool ComparerFinExAnt = false;
  // The host's doubtful-receivable list (the host keeps it), or none.
  const TLstCptCreance* LstCptCreance = nullptr;
  bool AffBtEcheancier = true;
  bool AutoriserCollerEcr() const { return FAutoriserCollerEcr; }
  void SetAutoriserCollerEcr(bool Valeur) { FAutoriserCollerEcr = Valeur; }
  bool TableauBord = false;
  bool EviterCptSolde = false;
  bool PassageInterroGL = false;
  bool AffCocheAvance() const;
  void SetAffCocheAvance(bool Valeur);
  bool CocherAvance() const { return CheckBoxAvance->isChecked(); }
  void SetCocherAvance(bool Valeur);
  bool ArreterDateRev() const { return CheckBoxArreterDateRev->isChecked(); }
  void SetArreterDateRev(bool Valeur);
  bool Lettrage() const;
  void SetLettrage(bool Valeur);
  void SetSelectionLigne(bool Valeur);
  bool SelectionLigne() const { return FSelectionLigne; }
  // LE_CODE of the current N line in selection mode with the N grid active, else -1.
  int32_t LeCode() const;
  const std::vector<int32_t>& ListeLeCodeSelect() const { return FListeLeCodeSelect; }
  Currency SoldeSelect() const;
  bool EcrSimuExist() const { return Donnees.EcrSimuExist(); }
  void SetEcrSimuExist(bool Valeur) { Donnees.SetEcrSimuExist(Valeur); }
  int32_t IndexExNote = 0;
  // The exercise of notes chosen by a host (the item of ComboBoxExNote, the choice filled first when empty),
  // without reconnecting the note frames.
  void SetIndexExNote(int32_t Index);
  bool ModeMultiFenetrage() const { return FModeMultiFenetrage; }
  void SetModeMultiFenetrage(bool Valeur);
  bool TraitementEnCours() const { return !MessageTraitementEnCours().empty(); }
  std::string MessageTraitementEnCours() const;
  bool MajStaticNoteTexte = true;

  // ---- Operations ------------------------------------------------------------------------------------------------
  void OuvrirTables();
  void FermerTables();
  // Pending notes stored: those of the advanced mode's note frames.
  void ValiderFiche();
  // The account loaded again as for a cursor move.
  void SimulerDataSourceBALANCEDataChange();
  // Multi-selections cleared, the account reloaded; in revision mode SurChangementResultat.
  void RafraichirAffichage(bool RafEcheance);
  void RafraichirTableEcheance() {}
  void RafraichirAutresFenetresSiMultiFenetrage();
  // Every line of the grid that has the focus (the N grid when neither has).
  void ToutSelectionnerGrille();
  int32_t RetournerIndexComboBoxChoixExSansAnneeAnt() const { return Donnees.RetournerIndexComboBoxChoixExSansAnneeAnt(); }
  // The account's balance and lines read again (the cursor put back on the account).
  void Rafraichir();
  // "Rafraîchir" (F5): the notes too with "Avancé", then Rafraichir, the chart table, the due dates, the note count
  // and the account's document picture.
  void MenuItemRafraichirClick();
  // Navigator: the first, previous, next or last row of the account cursor (Shift+F7, F7, F8, Shift+F8).
  enum TNavigation { navPremier, navPrecedent, navSuivant, navDernier };
  void Naviguer(TNavigation Sens);

  // ---- Revision marks and verification -------------------------------------------------------------------------
  // The marks of an account (the host's balance grid calls them for its rows too).
  void ReviserCompte(const std::string& Compte, bool Reviser, bool NP1);
  void SuperviserCompte(const std::string& Compte, bool Superviser, bool NP1);
  // "&Réviser", "&Superviser": the current cursor row marked, then the next account.
  void BitBtnReviserClick();
  void XPBitBtnSuperviserClick();
  // The pictures of the account header from the cursor row, Revise/Supervise saying a mark was just written.
  void MAJImagesVisas(bool Revise, bool Supervise);
  // "&Vérifier" ("Marquer comme vérifié l'écriture"): the selected lines' entries, as the current line's decides.
  void BitBtnVerifDeverifClick();
  void MAJBoutonVerif();
  // The whole account verified, or its verification taken back, after a Yes.
  void VerifierCompte(bool Verifier);
  void MAJLibelleOrigine();
  // A copy item of the tools popup (index in TableCopiesORI): the current N line into its assistant, after the
  // revision journal check ("Le journal de révision n'est pas renseigné !").
  void CopierEcritureDansORI(size_t Index);
  // The tools popup's opening: the items shown and enabled for the current line, the line's copy items.
  void PreparerMenuOutils();
  // The multi-window button: the manager takes the frame's view settings; in multi-window mode the account
  // chooser opens on the next account and the chosen one gets a new window, otherwise the current account's
  // window is opened or brought forward.
  void BitBtnMultiFenetrageClick();
  // "...": the origins to show chosen in their window; a change reloads as the other filters do.
  void BitBtnListeORIAffClick();


  // ---- Lettering ------------------------------------------------------------------------------------------------
  // The lettering menu's opening: the rights, then the entries the selection of grid N offers.
  void PopupMenuLettragePopup();
  // One lettering action (A automatic window, M manual window, S, P, D, E on the selected lines with the
  // counterpart line LeCodeContrepartie when not -1); the grid comes back to the former line, or to the next
  // one still shown.
  void ExecuterLettrage(char Action, int32_t LeCodeContrepartie, TDateTime DateContrepartie, const std::string& CodePartiel);
  // "Lettrer les lignes sélectionnées": a balance within the tolerance goes through a counterpart entry first.
  void MenuItemLettrerSelecClick();
  // "Délettrer le groupe X", after a Yes.
  void MenuItemDelettrerGroupeClick();
  // "Lettrer jusqu'à la ligne en cours".
  void MenuItemLettrerJusquaLigneClick();
  // "&Chercher...": the account chooser, on the host's balance in revision mode, else on every account of the
  // balance, the chosen one found in TableBALANCE (EGestion "Compte "%s" non trouvé !").
  void BitBtnChercherClick();
  // ---- Notes --------------------------------------------------------------------------------------------------
  // The header's note count of the account for the exercise chosen.
  void MAJStaticTextNotes();
  // "N&ote de compte..." ("N&ote client..." for a company user): the account's notes window.
  void MenuItemNoteCompteClick();
  // "Note de pièce..." / "Note de ligne d'écriture...": the note of the active grid's entry or line.
  void MenuItemNoteEcrClick();
  // "Trsf. &notes": the selected lines of the active grid into computed notes of the account.
  void BitBtnTrfNotesClick();
  // "Rec&h. ecr...": the amount search from the selection's amount; the account chosen there is shown, else the
  // grid comes back to its line.
  void BitBtnRechSommeClick();
  std::unique_ptr<TFormSelectionSomme> FormSelectionSommeRev;
  // The analysis of the last opening of the lettering menu.
  const TAnalyseLettrage& AnalyseLettrage() const { return FAnalyseLettrage; }

  // ---- Entry actions ----------------------------------------------------------------------------------------------
  // "&Modif. pièce..." (Facture false) and "&Modif. n° &fact...": after the locks, a new number for the selected
  // lines (their whole entry outside slip journals), then the N lines reloaded.
  void BitBtnModifPieceClick(bool Facture);
  // "Ne pas contrôler cette écriture dans l'DAZ de TVA".
  void MenuItemControleTVAClick();
  // "&Trsf. d'imput.": the selected lines (none lettered) to another account in the transfer window.
  void BitBtnTrfImputationClick();
  // "Contre&p...": the counterpart window on the selection's amount and common label.
  void BitBtnContrepartieClick();
  // "Coller..." (Ctrl+V): the copied entries pasted at once into the current line's journal.
  void MenuItemCollerEcritureClick();
  // "Modif. li&b....": a new label for the selected lines in the label window.
  void BitBtnModifLibClick();
  // "Vis&u. ecr...": the entry of the active grid's line, one view at a time (any entry view on screen counts);
  // a change made in it reloads the ledger on the same line, else its neighbour.
  void BitBtnVisuEcrClick();
  // The entry action windows the frame keeps (created at their first use).
  std::unique_ptr<TFormVisuEcr> FormVisuEcrRev;
  std::unique_ptr<TFormVisuEcrHistorique> FormVisuEcrHisto;
  std::unique_ptr<TFormTrfImputation> FormTrfImputation;
  std::unique_ptr<TFormModifLibelle> FormModifLibelle;
  // "S&aisie ecr..." (F10; Ctrl+S in the ledger window): the entry window of the dossier's entry mode on the
  // revision journal, then the ledger reloaded; an account the entry made balanced in a host that hides them
  // gives way to its neighbour.
  QPushButton* BitBtnSaisie;
  void BitBtnSaisieClick();
  // The account of the cursor's next row, or of the previous one on the last row, the cursor left where it was
  // and the account not reloaded; empty without cursor.
  std::string CompteVoisin();
  // Both grids' selections and the lines remembered for shift-clicks cleared.
  void EffacerSelections();
  // The N grid's rows of the last click and of the one before it (-1 for none): a shift-click selects from the
  // one before to the one clicked.
  int IndexGrilleEnCours = -1, IndexGrillePrecedent = -1;

  // ---- Documents ------------------------------------------------------------------------------------------------
  // The document button (offered with the document store), "Voir facture..." and the account's document picture.
  TBoutonGED* BoutonGED;
  QPushButton* XPSpeedButtonVoirFactures;
  QLabel* ImageDocCompte;
  // The document basket's navigator while "Voir facture..." is down.
  std::shared_ptr<TPaniere> VoirFactures;
  // The button's preparation for the active grid's line before its menu shows.
  void BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh);
  // Document DaaId linked to the active grid's selected lines (or its current one), -1 unlinking; the lines reloaded.
  void AffecterDocumentLignes(int32_t DaaId);
  // The navigator on the document of the grid's current line (0 without one).
  void AfficherFactureLigne(bool GrilleN);
  void XPSpeedButtonVoirFacturesClick(bool Enfonce);
  // "Ajout du document lié sur le compte".
  void MenuItemDocLierCptClick();
  // "Visualiser la facture dans TORVIK...": a refusal shows TORVIK's message and number.
  void MenuItemVisualiserFactureClick();
  // "Visualiser le document lié à l'écriture...": the entry's address, else the line's, opened by the system.
  void MenuItemOutilLiaisonCheminURLClick();
  // The account's documents window (the picture's click; the manage menu's "Documents GED du compte...").
  void AfficherDocumentsCompte();
  // The picture shown when the account has documents, its hint counting them.
  void MAJImageDocCompte();
  // The document reference of the grid's current line (LE_GED, else ECR_GED).
  std::string ReferenceDocumentLigne(bool GrilleN) const;

  // ---- Advanced mode ----------------------------------------------------------------------------------------------
  // The lower panel ("Avancé"): the exercise of notes, the account's note frames and the current line's
  // information tabs.
  QSplitter* SplitterInfoSup;
  QWidget *PanelNote, *PanelExNote;
  QComboBox* ComboBoxExNote;
  QTabWidget* PageControlNotes;
  QWidget *TabSheetNoteCpt, *TabSheetNoteCalcul, *TabSheetNoteCptClientFinal, *TabSheetNoteTiers, *TabSheetAnalytique,
      *TabSheetEcheance, *TabSheetTVAEncais, *TabSheetInfo;
  TFrameNoteCpt* FrameNoteCpt = nullptr;
  TFrameNoteCalcul* FrameNoteCalcul = nullptr;
  TFrameNoteClientFinal* FrameNoteClientFinal;
  // The account's print-with-notes options beside the exercise of notes ("N" and "N+1" only, not in company
  // access): the ledger printed with the notes, only its unlettered lines.
  QCheckBox *CheckBoxImprimerGL, *CheckBoxImpSeulEcrNonLettr;
  TFrameNoteTiers* FrameNoteTiers;
  QTableWidget *DBGridAnalytique = nullptr, *DBGridEcheance = nullptr, *DBGridTVAEncais = nullptr;
  // What the analytic grid's "Libellé de la section" and the VAT grid's "Code opération" leave to the grid's
  // frame and scroll bar when they take the grid's width less the other columns.
  static constexpr int MargeColonnesInfos = 36;
  QPlainTextEdit* MemoInfo;
  QPushButton *BitBtnAnalytique, *XPBitBtnEcheance, *XPBitBtnTVAEncaiss;
  void CheckBoxAvanceClick();
  // The notes' exercise offset of ComboBoxExNote: "N" 0, "N+1" 10, "N-k" k.
  int32_t ExerciceNotes() const;
  // "N", "N+1", then each earlier exercise the dossier knows; N+1 chosen when the revision date is past N.
  void ChargementComboBoxExNote();
  // After a user's change of the exercise choice: the same item of the exercise of notes when it has one, else
  // N or N+1 for the comparison, N-1 for every earlier exercise (the frames follow with the account's reload).
  void SuivreExerciceNotes();
  // The note frames of the visible tabs posted.
  void ValiderNotes(bool MettreAJourImage);
  // The frames brought to the state asked (those of hidden tabs are only disconnected): nothing shown when none
  // changes; in place with ProgressBarConnecteNote while the frame has the focus and its note panel shows, else in
  // the wait window AttenteConnecterNote.
  void ConnecterNotes(bool Connecter);
  QProgressBar* ProgressBarConnecteNote;
  std::unique_ptr<TAttente> AttenteConnecterNote;
  // The text or computed notes' tab is active and its frame's edit was kept after a validation question
  // (NoteEchap): the account is not left.
  bool NoteEnEchap() const;
  // A click released on the text or computed notes' frame or one of its controls: the print boxes brought up to
  // date once the click has been served.
  void FrameCalculClick(QObject* Objet);
  void RafraichirNotes();
  // The frames attached to the account and the exercise of notes (the former account's notes posted first).
  void ConnecterFramesNotes(const std::string& Compte, bool Valider);
  void MAJOngletsNotes(bool Afficher, const std::string& Compte);
  // The tab images and captions, the header's count.
  void MAJImagesNotes();
  // The print boxes from the account's stored options: enabled only while the account has text or computed
  // notes of the exercise of notes, both unticked otherwise (N and N+1 only).
  void MAJCochesImpression();
  // Ticking refuses an account without notes; each click stores its option, "Imprimer le grand livre" going
  // off clearing the other.
  void CheckBoxImprimerGLClick();
  void CheckBoxImpSeulEcrNonLettrClick();
  // The hosts' activation: the inline notes back (unless a notes window of the account is open in multi-window
  // mode) and refreshed, the header's count, SurAppelNote.
  void RafraichirAffichageNoteCompte();
  // The line's tabs loaded for the account: nothing while advanced mode is off; LeCode -1 keeps every line.
  void ChargerAnalytique(const std::string& Compte, int32_t LeCode, bool PeriodeN);
  void ChargerEcheances(const std::string& Compte, int32_t LeCode);
  void ChargerTVAEncaissement(const std::string& Compte, int32_t LeCode);
  void MAJOngletsInfos();
  void MAJMemoInfo();
  // "Informations de saisie et validation".
  void MenuItemGrilleInfoSaisieClick();
  // "Anal&ytique...", "Echéances...", the VAT tab's "Modifier" / "Ajouter".
  void BitBtnAnalytiqueClick();
  void XPBitBtnEcheanceClick();
  void XPBitBtnTVAEncaissClick();

  bool GrilleNActive() const;
  bool GrilleNM1Active() const { return !GrilleNActive(); }
  // Makes the N grid (true) or the earlier grid the active one on "Comparatif N/N-x".
  void ActiverGrille(bool GrilleN);
  void CalculerTotauxSelection(bool GrilleN);
  // The table switch picture beside the totals (an account with quantities, two lines or more selected): swaps
  // the multi-line balance table and the quantity table.
  QLabel* ImageBasculeTableau = nullptr;
  void BasculerTableauSuppl();
  // "Vis&u. ecr..." (VisuEcr and lines), "Trsf. &notes" and "Note de pièce..." (lines) on the active grid.
  void MAJBoutonsLignes();

  // ---- Prints, manage menu, asset ---------------------------------------------------------------------------
  // "&Editions" and its menu, "Gérer" and its menu (EditionsRevGrandLivre.cpp).
  QPushButton *CBoutonListeEdition = nullptr, *CBoutonListeGerer = nullptr;
  QMenu *PopupMenuEdition = nullptr, *PopupMenuGerer = nullptr;
  QAction *MenuItemGLGeneral = nullptr, *MenuItemGLAnalytique = nullptr, *MenuItemGLQuantite = nullptr,
          *MenuItemGLMultiDevises = nullptr, *MenuItemEcheancier = nullptr, *MenuItemRelance = nullptr;
  QAction *MenuItemPC = nullptr, *MenuItemIntitule = nullptr, *MenuItemTiers = nullptr, *MenuItemDocGEDCompte = nullptr;
  // Each print of the current account with the frame's exercise, lettering and revision date; a print whose
  // window is on screen says so and opens nothing.
  void MenuItemGLGeneralClick();
  void MenuItemGLAnalytiqueClick();
  void MenuItemGLQuantiteClick();
  void MenuItemGLMultiDevisesClick();
  void MenuItemEcheancierClick();
  void MenuItemRelanceClick();
  // The print menu for the account shown: the due-date schedule for clients and suppliers, reminders for
  // clients, multi-currency with the right "CEGL", quantities for an account carrying them, the analytic ledger
  // enabled for an analytic account; "&Editions" drops the menu only when one of them is offered, otherwise it
  // opens the general ledger at once.
  void MAJMenuEditions();
  void CBoutonListeEditionClick();
  // One print's window of class W at a time: Message shown (false) while one is on screen or being shown (its
  // flag EnCours); otherwise Ouvrir shows it with EnCours up (true). With the progress box ticked, AvecNotes
  // saves the notes before and reads them again after.
  template <class W, class F>
  bool OuvrirEdition(bool& EnCours, const char* Message, bool AvecNotes, F Ouvrir);
  // The manage menu's opening: "Tiers..." enabled when a third party card applies to the account (its picture
  // saying whether the account has one yet).
  void PopupMenuGererPopup();
  // The right to the chart of accounts ("CPCC" or "CPLC").
  static bool DroitPlanComptable();
  // "Plan Comptable..." (F4): with the host's balance or in multi-window mode, and the right "CPCC" or "CPLC",
  // the chart of accounts on the account, then the balance back on the chart's current account.
  void MenuItemPCClick();
  // The general ledger previewed with the selection's saved settings, without its window (the menu's entry
  // shown and enabled).
  void EditionGLSansEcran();
  // "Intitulé...": the account window on the account (EGestion "Compte "%s" non trouvé !" when it is gone), then
  // the balance refreshed on the account.
  void MenuItemIntituleClick();
  // "Tiers...": the account's third party card.
  void MenuItemTiersClick();
  // "Créer une immobilisation....": the asset card in add mode, preset from the current N line and its entry.
  void MenuItemCreerImmoClick();

  // ---- Columns ---------------------------------------------------------------------------------------------------
  // Shown columns from the per-user registry, ordered, and the forced hides.
  void AppliquerColonnes();
  // The stored order, on both grids (their visibility is AppliquerColonnes' part).
  void OrdonnerColonnes();
  // "Choix des colonnes...".
  void ChoisirColonnes();
  // Positions of the movable columns (visual index in the N grid), by identity.
  int32_t PositionColonne(int32_t Identite) const;
  // Quantity management is on and the account carries quantities.
  bool QuantitesCompte() const;
  // The key the column chooser writes.
  static std::string CleRegistreColonnes();

  // ---- State -------------------------------------------------------------------------------------------------
  // The processing flags: an action is running.
  bool OperationGEDEnCours = false, TraitementVisuEnCours = false, TraitementChercherEnCours = false,
       TraitementAnaEnCours = false, TraitementEchEnCours = false, TraitementContrepartieEnCours = false,
       TraitementLetManuEnCours = false, TraitementLetAutoEnCours = false, TraitementSaisieEnCours = false,
       TraitementRechercheEcrEnCours = false, TraitementTrfImputEnCours = false, TraitementModifLibEnCours = false,
       TraitementEditionGLEnCours = false, TraitementEditionGLAnaEnCours = false, TraitementEditionGLQteEnCours = false,
       TraitementEditionGLMDEnCours = false, TraitementEditionEchEnCours = false, TraitementEditionRelanceEnCours = false,
       TraitementCollageEnCours = false, TraitementModifPieceEnCours = false, TraitementTiersEnCours = false,
       TraitementDocGedEnCours = false, TraitementTrfNoteEnCours = false, TraitementDeletEnCours = false;
  bool AfficherTousLesComptes = false;  // right "CPCC"
  // The dossier is not under a partial lock (asked silently at creation): the analytic and due-date panels and
  // "Trsf. &notes" are offered only then.
  bool DossierLibre = true;
  bool AutoriserTrfImputation = false;  // right "CCOR"
  bool LorvaneInstaller = false;        // the scanning program TORVIK is installed (LorvaneInstalle)
  bool ModeGLActif = false;
  bool PanelTotalSelDispo = false;
  TAffichageTableauSuppl AffichageTableauSuppl = tatsTableauSoldeMultiLigne;
  int32_t TriEnCours = 0, TriEnCoursNM1 = 0;
  int32_t ColEnCours = 0;
  int32_t NombreLigneSelectionneN = 0, NombreLigneSelectionneNM1 = 0;
  // Dossier currency word in the debit and credit titles (multi-currency dossiers).
  std::string MotMonnaie;

protected:
  void focusInEvent(QFocusEvent* Event) override;
  // The focus entering the frame from elsewhere in its window: the account's document picture and its hint read
  // again; leaving it for another control of the window: an open invoice viewer closed.
  void EntreeFrame();
  void SortieFrame();
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void CreerZoneCompte();
  void CreerZoneEcritures();
  void CreerColonneCommandes();
  void CreerGrilles();
  void ChargerChoixExercice(bool Preselection);
  void AfficherChoixExercice();
  void ChargerCompte();
  void DataSourceBALANCEDataChange();
  // The cursor's dataset, or null when it is closed or detached.
  TMemTable* Curseur() const;
  void ApresMarque(bool Revise);
  void ApresVerification();
  void ComboBoxEcrVerifChange();
  int32_t EcrCodeLigneCourante() const;
  bool EcritureVerifiee(int32_t EcrCode) const;
  void ActiverBoutonsRevision();
  void AjouterCopiesORI();
  const TLigneGLN* LigneNCourante() const;
  void CreerOutilsRevision();
  void CreerLettrage();
  // Every account of the balance with its label and balances N and N+1, in category and code order, for the
  // account choosers.
  std::unique_ptr<TKELQuery> RequeteComptesRecherche() const;
  void CreerActionsEcriture();
  void CreerSaisie();
  void CreerDocuments();
  // The tools popup's document items from the document button's menu.
  void PreparerMenuDocuments();
  void SuivreDocumentLigne(bool GrilleN);
  // The account loaded: its document picture, the button and the viewer on the current line.
  void MAJDocumentsCompte();
  // The double click on the document column: the store's document, the scanning program's invoice or the linked
  // address; false when the line has none of them.
  bool DoubleClicDocument(bool GrilleN);
  const TLigneGLNM1* LigneNM1Courante() const;
  void CreerAvance();
  void PreparerMenuInfos();
  void ChargerInfosCompte();
  // "Echéances..." on the N grid's current line: enabled when the host offers it (AffBtEcheancier), its panel shows,
  // at most one line is selected and the account's due dates are managed; bold while the line has due dates.
  void MAJBoutonEcheance();
  // The line's tabs: the account's rows read again (Recharger) or only the line's shown from them.
  void ChargerInfosLigne(bool Recharger);
  void AfficherAnalytique(int32_t LeCode, bool PeriodeN);
  void AfficherEcheances(int32_t LeCode);
  void AfficherTVAEncaissement(int32_t LeCode);
  std::vector<TLigneAnalytiqueGL> FLignesAnalytique;
  std::vector<TEcheanceGL> FEcheancesLigne;
  std::vector<TTVAEncaisGL> FLignesTVAEncais;
  void MAJTitresNotes();
  // The exercise of notes is "N" or "N+1": the only ones whose notes print with the ledger.
  bool ExerciceNotesImprimable() const;
  // The print boxes shown with the note tabs, on N or N+1, outside company access.
  void MAJVisibiliteCochesImpression(bool Afficher);
  // The client note tab applies: a company user, or the commons in client access.
  static bool NoteClientApplicable();
  void SortieFrameNote(TFrameNote& Frame);
  std::vector<std::pair<QWidget*, TFrameNote*>> OngletsNotes() const;
  bool OngletVisible(QWidget* Page) const;
  std::vector<std::string> InfosSaisieValidationLigne() const;
  bool FChargementExNote = false;
  // Dropped with the frame's members, before its children go: their focus changes then reach no handler.
  struct TConnexionQt {
    QMetaObject::Connection Connexion;
    ~TConnexionQt() { QObject::disconnect(Connexion); }
  } FConnexionSortieNotes;
  bool FAnalytiqueCompte = false;
  // The host's query, moved off CompteAvant after a reload, put on Repli (a partial match) instead.
  void LocaliserCompteDeRepli(const std::string& CompteAvant, const std::string& Repli);
  void CreerNotes();
  void CreerEditions();
  void PreparerMenuOutilsEditions();
  void PopupMenuNotesPopup();
  QHBoxLayout* FEnteteCompte = nullptr;
  // Enabled when the account is letterable in the chart.
  void ActiverBoutonLettrage();
  // The selected N lines, or the current one without selection.
  std::vector<const TLigneGLN*> LignesNSelectionneesOuCourante() const;
  // The N grid back on the first of Codes still shown, else on its first line.
  void RevenirALaLigne(const std::vector<int32_t>& Codes);
  // The account the lettering window ended on, found in the balance it belongs to.
  void LocaliserCompte(const std::string& Compte);
  TAnalyseLettrage FAnalyseLettrage;
  void ComboBoxChoixExerciceChange(bool Utilisateur);
  void ComboBoxLettrageChange();
  void ValiderPeriode(QLineEdit* Edit);
  void DisposerGrillesEcritures();
  void AfficherPeriode();
  void AfficherChoixLettrage();
  void AfficherTableauSoldes();
  void AfficherResultat();
  void AfficherEcritures(bool Recharger);
  void RemplirGrilleN();
  // Marge: the 4 pixels a load adds to the piece and invoice columns; a re-sort by title gives them exactly the widest
  // text.
  void RemplirGrilleNM1(bool Marge = true);
  // Modifier run on the exercise's lines, which are read again and shown after it, whether it ends or fails (the
  // lines changed before a failure show; the failure goes on).
  void ModifierLignesN(const std::function<void()>& Modifier);
  void AfficherTitresNM1();
  void AfficherTroncatures();
  void TitreNClique(int Identite);
  void TitreNM1Clique(int Identite);
  void DimensionnerLibelles();
  void AfficherLignesSel(int Nombre);
  void AfficherDetailQuantite(const std::vector<int>& Lignes, bool GrilleN);
  std::vector<int> LignesSelectionnees(const QTableWidget& Grille) const;
  void Progression(const std::string& Texte, int Maximum);
  void FinProgression();

  std::string FCptCode;
  TKELQuery* FRequeteBalance = nullptr;
  bool FDataChangeSuspendu = false;
  bool FVisuEcr = true;
  bool FAutoriserCollerEcr = false;
  bool FSelectionLigne = false;
  bool FModeMultiFenetrage = false;
  bool FRevision = false;
  bool FGrilleActiveN = true;
  bool FChargement = false;
  std::vector<int32_t> FListeLeCodeSelect;
  std::vector<int> FSelectionPrecedenteN, FSelectionPrecedenteNM1;
  Currency FSoldeTotalSel;
};

// The colour of an N line (the selection aside): validated, held, web-integrated, N+1 (alternating), normal
// (alternating); NumeroEnreg counts from 1.
TColor CouleurFondLigneN(const TLigneGLN& Ligne, int NumeroEnreg, TDateTime FinExercice);
// The earlier-grid colour of a line: by exercise parity in the all-earlier view sorted by date, else alternating.
TColor CouleurFondLigneNM1(const TLigneGLNM1& Ligne, int NumeroEnreg, bool ParExercice);
// A quantity with its unit's decimals when it is a whole number and the unit has some.
std::string TexteQuantite(double Quantite, int32_t Decimales);

namespace outils_revision {
// The window class (made by name) of the assistant the copy item Index of TableCopiesORI copies into.
const char* ClasseAssistantCopie(size_t Index);
}  // namespace outils_revision

// The entry window on the dossier's revision journal, shown modally over Parent in the dossier's entry mode: the
// grid (told the revision calls it) or the entry form.
void SaisirEcrituresRevision(QWidget* Parent);

// Fenetre, the window holding Outils: its close refused, after the frame's message, while an action of the frame
// still runs; the events of the frame's widgets filtered by it.
void HebergerOutilsGrandLivre(TKELFormAbstraite& Fenetre, TFrameOutilsRevGrandLivre& Outils);

}  // namespace kel
