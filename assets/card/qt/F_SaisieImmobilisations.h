// "Gestion des immobilisations" on Qt 6 Widgets: the asset card, in which a user creates, reads, changes and
// deletes the assets of the open dossier, one row of the fixed-asset module's shared IMMOBILISATIONS table at a
// time, on seven pages ("Signalétique", "Valeurs", "Economique", "Fiscal", "Options", "Historique", "Notes") beside
// a command panel. Its handlers on the shared table are attached while it is shown and detached whenever another
// window edits that table (the disposals, a manual plan) and when it closes. The rules are
// assets/card/SaisieImmobilisations.h's. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/card/SaisieImmobilisations.h"
#include "assets/maintenance/qt/F_EclatementImmo.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
#include "revision/qt/FicheNotesCompte.h"

namespace kel {

class TDBCheckBox;
class TDBComboBox;
class TDBGrid;
class TDBEdit;
class TDBEditMonnaie;
class TDBEditMonnaieCalc;
class TDBNavigator;
class TDBRadioGroup;
class TFormAjoutImmo;
class TKELTable;
class TBoutonGED;
class TMenuGEDFiche;

class TFormSaisieImmobilisations : public TFicheNotesCompte {
  Q_OBJECT
public:
  explicit TFormSaisieImmobilisations(QWidget* Parent = nullptr);
  ~TFormSaisieImmobilisations() override;

  // ---- Presets of a creation, set by the caller before the card is shown ----
  TDateTime DateImmo = 0;
  Currency BaseImmo;
  std::string CompteImmo, LibelleImmo, LibelleFourImmo, CodeTVA;
  Currency MontantTVAImmo;
  int32_t DaaID = -1;
  bool ModeAjouter = false;
  bool AppelExterne = false;
  bool AjoutDirectImmo = false;
  bool AjoutParDate = false;
  // Owned by the caller: receives each created number the user agrees to link to the caller's document.
  TStringList* ListeImmoALierDoc = nullptr;

  // Shows the card modally on the asset; EGestion "Immobilisation "%s" non trouvé !" for a number not found
  // without direct add (with it, the number dialog opens when the card shows) nor preset creation (ModeAjouter).
  void AfficherFeuille(const std::string& NumeroImmo, bool AjoutDirect, int32_t Focus);
  // The number dialog with a proposed number; true when a row was appended with the number typed.
  bool DemanderNumero(const std::string& Propose);
  // The card's handlers on the shared table, attached while it works on it.
  void BrancherEvenements();
  void DebrancherEvenements();
  bool Branche() const { return FBranche; }

  // ---- Commands ----
  void AjouterParCode();
  void AjouterParDate();
  void AjouterComposant();
  void SupprimerImmo();
  void AnnulerImmo();
  void GestionSorties();
  void ConvertirEuros();
  void Dissocier();
  void AssocierStructure();
  void EnvoyerVersNotesCompte();
  void Eclater(TTypeAffichage Mode);
  void Decomposer(TDecompMethode Mode);
  void VirementPosteAPoste();
  // The allowance statements' and the disposals statement's windows, on the current asset.
  void EditionListe();
  void EditionPlan();
  void EditionDotations();
  void EditionSorties();
  // The manual plan of the page (economic or fiscal).
  void SaisirPlan(bool Fiscal);

  // ---- Controls ----
  TDBNavigator* Navigateur;
  QPushButton *BitBtnChercher, *XPBitBtnAjouter, *BitBtnSupprimer, *BitBtnAnnuler, *BitBtnSortie,
      *XPBitBtnConversion, *BitBtnFermer;
  // Split or decomposition (its caption after the asset) and its list; transfer; change of method.
  QPushButton *BitBtnEclatement, *BitBtnVirementsPaP, *XPBitBtnChmtMethode;
  QToolButton* BitBtnListeEclatement;
  QMenu* MenuEclatement;
  QAction *ActionDecomposition, *ActionEclatement, *ActionDuplication;
  QMenu* MenuAjouter;
  QAction *ActionParCode, *ActionParDate, *ActionComposant, *ActionTransfert;
  // "Editions": the prints of the current asset.
  QToolButton* CBoutonListeEditions;
  QMenu* MenuEditions;
  QAction *ActionEditionListe, *ActionEditionPlan, *ActionEditionDotations, *ActionEditionSorties;
  QLabel* StaticTextDerNum;
  // The asset's document in the store (IM_DAA_ID, DOC_INCLUS_DA): the button and the card's own menu on it.
  TMenuGEDFiche* DocumentGED;
  TBoutonGED* BoutonGED;
  QMenu* PopupMenuGED;
  QAction *MenuItemOuvrirDoc, *MenuItemLierDoc, *MenuItemSupprimerLien, *MenuItemOuvrirGED, *MenuItemAjouterDA;
  QTabWidget* PageControlImmo;
  // Signalétique
  TDBEdit *DBEditIM_NUM, *DBEditIM_LIB, *DBEditIM_FOUR, *DBEditIM_DATE, *DBEditIM_REG, *DBEditIM_SEC;
  TDBEditMonnaie* DBEditIM_QTE;
  QLabel *LabelDejaSortie, *LabelRestante, *LabelStructure, *LabelComposants, *LabelGroupe;
  // The labels of the grouping and section codes beside their edits, and their choosers.
  QLabel *LabelRegroupement, *LabelSection;
  QPushButton *BitBtnChoixRegroupement, *BitBtnChoixSection;
  QPushButton *BitBtnDissocier, *BitBtnAssocier;
  // The five account edits: IM_NPCI, IM_NPCA, IM_NPCD, IM_NPCC, IM_NPCDEP.
  std::vector<QLineEdit*> EditsComptes;
  // Their "..." choosers, on the accounts under "2", "2", "68", "675" and "29".
  std::vector<QPushButton*> BoutonsChoixComptes;
  TDBCheckBox *DBCheckBoxIM_NEG, *DBCheckBoxIM_PREV, *DBCheckBoxIM_30PCTS;
  // Valeurs
  TDBRadioGroup* DBRadioGroupOrigine;
  TDBEditMonnaie *DBEditIM_VAL, *DBEditIM_TVA, *DBEditIM_VENALE, *DBEditIM_USAGE, *DBEditIM_RESIDUELLE;
  QLabel *LabelPivot, *LabelActuelle;
  QComboBox* ComboBoxTVA;
  TDBRadioGroup* DBRadioGroupMonnaie;
  // The economic and fiscal pages.
  struct TPagePlan {
    bool Fiscal = false;
    TDBRadioGroup* Mode = nullptr;
    TDBEditMonnaie *Base = nullptr, *Ampra = nullptr, *AmpraDeprec = nullptr;
    QLabel* LabelVNC = nullptr;
    QLabel* LabelDateDebut = nullptr;
    TDBEdit* DateDebut = nullptr;
    QWidget* GroupeDuree = nullptr;
    QLineEdit *Annee = nullptr, *Mois = nullptr;
    QStackedWidget* SousPages = nullptr;
    QLabel *LabelCoeff = nullptr, *LabelTaux = nullptr;
    TDBEdit *Coeff = nullptr, *Taux = nullptr;
    QPushButton* Tx = nullptr;
    TDBComboBox* UO = nullptr;
    QLabel *LabelTotal = nullptr, *LabelAnnuel = nullptr;
    TDBEditMonnaie *Total = nullptr, *Annuel = nullptr;
    TDBEditMonnaieCalc* Prat = nullptr;
    TDBCheckBox* Repeter = nullptr;
    QPushButton *SaisirPlan = nullptr, *EditionPlan = nullptr, *AnnulerPlan = nullptr;
  };
  TPagePlan Eco, Fis;
  QPushButton* BitBtnDupliquerEcoFis;
  // The fiscal page's minimum allowance.
  QCheckBox* CheckBoxDotationMinimale = nullptr;
  QLabel* LabelMontantDotation = nullptr;
  TDBEditMonnaie* DBEditIM_MTDOT_FIS = nullptr;
  // Options: the minimal depreciation amount.
  TDBCheckBox* DBCheckBoxIM_CODEAMOR = nullptr;
  TDBEditMonnaie* DBEditIM_MTMINI = nullptr;
  // Options
  QTabWidget* PageControlOptions;
  TDBCheckBox* DBCheckBoxVehicule;
  QWidget* PanelVehicule;
  TDBEdit *DBEditIM_VEH_DATE, *DBEditIM_CO2;
  TDBCheckBox* DBCheckBoxIM_SOUMIS_TVS;
  QLabel* LabelStatutTVS;
  // Shown when no row of the caps gives the vehicle's ceiling.
  QLabel* LabelSansPlafond = nullptr;
  QPushButton *BitBtnChoixVehicule, *BitBtnRAZVehicule;
  // With the dossier's revision base open, the linked company-vehicle record in place of the plain fields: its
  // registration, make, kind, CO2 and first registration, and the excess-depreciation box (IM_VEH_EXCE "O"/"N").
  QWidget* PanelVehiculeLie;
  QLabel *LabelImmatriculation, *LabelMarque, *LabelGenre, *LabelCO2Lie, *LabelDateLie;
  QCheckBox* CheckBoxVehExce;
  QWidget* GroupBoxSurAmort;
  QWidget* GroupBoxForcerSurAmort;
  QPushButton* BitBtnForcerSurAmort;
  QCheckBox* CheckBoxSurAmort;
  // The over-depreciation rate (IM_SURAMORT_TX), chosen among the rates the measure knows.
  TDBComboBox* ComboBoxSurAmortTaux;
  QPushButton* BitBtnEditionSurAmort;
  // Opens the public help document of the over-depreciation.
  QPushButton* ImageAideSurAmort;
  // The subsidies tab, offered with the right "RSUB" on an open revision base.
  QTableWidget* GrilleSubventions = nullptr;
  // The analytic tab, offered when the dossier keeps analytic accounting: none, a distribution key or sections.
  QWidget* OngletAnalytique = nullptr;
  QRadioButton *RadioAnaAucun = nullptr, *RadioAnaCle = nullptr, *RadioAnaSections = nullptr;
  QWidget *PanelCle = nullptr, *PanelSections = nullptr;
  TDBEdit* DBEditCR_CODE = nullptr;
  QLabel* LabelCle = nullptr;
  QPushButton *BitBtnChoixCle = nullptr, *BitBtnRechSection = nullptr, *BitBtnEffacerSection = nullptr;
  TDBEdit* DBEditSections[3] = {nullptr, nullptr, nullptr};
  QLabel* LabelsNiveaux[3] = {nullptr, nullptr, nullptr};
  // Historique
  QTabWidget* PageControlHistorique;
  QTableWidget* GrilleSorties;
  QLabel* LabelDecomposition = nullptr;
  QTabWidget* PageControlDecomposition = nullptr;
  QLabel *LabelModeDecompEco = nullptr, *LabelModeDecompFis = nullptr, *LabelMethodeDecompEco = nullptr,
         *LabelMethodeDecompFis = nullptr;
  TDBCheckBox* DBCheckBoxIM_DECOMP_FIS = nullptr;
  // The pre-decomposition values' controls, editable only while the history is unlocked.
  std::vector<QWidget*> ChampsDecomposition;
  TDBGrid* GrilleDotations = nullptr;
  QAction* ActionArchiveVersNotes = nullptr;
  // Ctrl and the reserved key unlock the history for a correction; showing the card or changing page locks it.
  void DeverrouillerHistorique(bool Deverrouiller);
  bool HistoriqueDeverrouille() const { return FHistoriqueDeverrouille; }
  // Notes
  QPlainTextEdit* MemoNotes;
  QTabBar* TabBarDestinataires;
  QMenu* PopupNotes;
  QAction* ActionNotesCompte = nullptr;

  // What the current row shows, loaded again (after scroll, after a rule wrote into it).
  void ChargerLigne();
  int32_t NombreComposant() const { return FNombreComposant; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  TKELTable& Immo() const;
  // The keypad's point typed as the decimal separator in the plain edits of numeric columns.
  QObject* PointDecimal();
  QObject* FPointDecimal = nullptr;
  template <typename T> T* Lier(T* Controle, const char* Champ);
  void ConstruirePagePlan(TPagePlan& P, QWidget* Page);
  QWidget* ConstruireSignaletique();
  QWidget* ConstruireValeurs();
  QWidget* ConstruireOptions();
  QWidget* ConstruireHistorique();
  QWidget* ConstruireNotes();
  void RafraichirControles();
  void AvantEnregistrement(TMemTable& Table);
  void ApresEnregistrement(TMemTable& Table);
  void RegenererPlansUO(TMemTable& Table);
  void MemoriserValeurs();
  void ApresInsertion(TMemTable& Table);
  void Activation();
  void AppliquerPrereglages();
  bool QuitterCard();
  void Focaliser(const TEchecSaisieImmo& Echec);
  // The page and field a caller asked for by its code (99 none, unknown codes nothing).
  void PositionnerFocus(int32_t Code);
  void AfficherDernierNumero();
  void AfficherQuantites();
  void AfficherValeurs();
  void AfficherStructure();
  void AfficherVehicule();
  void AfficherVehiculeLie(int32_t CodeVehicule);
  void InitialiserAnalytique();
  void ChoisirTypeAnalytique(int Type);
  void AfficherAnalytique();
  QWidget* ConstruireAnalytique(QWidget* Parent);
  void AfficherSurAmortissement();
  // "Edition du plan d'amortissement..." of a plan page, and the 40 % box's "Edition" (the follow-up print).
  void EditionPlanPage(TPagePlan& P);
  void EditionSurAmortissement();
  void AfficherHistorique();
  void AfficherModeDecomposition();
  // The memo's text with the line breaks of the stored notes ("\r\n"), which the memo shows as single breaks.
  std::string TexteNotes() const;
  void ArchiveVersNotes();
  void RemplirListeTVA();
  void SelectionnerCodeTVA();
  void CalculerTVA();
  void QuitterDate();
  void QuitterValeur();
  void QuitterCompte(size_t Indice);
  void ChoisirCompte(size_t Indice);
  void ChangementMode(TPagePlan& P, const std::string& Mode);
  void AfficherPanneauPlan(TPagePlan& P);
  void QuitterDuree(TPagePlan& P, QLineEdit* Edit);
  void RafraichirTaux(TPagePlan& P);
  void DupliquerEcoFis();
  void AfficherMarquesPlanManuel(TPagePlan& P);
  void VerifierAmortissement(TPagePlan& P);
  void DotationMinimale();
  void QuitterDateDebut(TPagePlan& P);
  void AfficherMontantMinimal();
  void RemplirGrilleSubventions();
  void OuvrirSubvention(int Ligne);
  void AfficherCodes();
  void QuitterCode(bool Section);
  void ChoisirCode(bool Section);
  void AfficherBoutonEclatement();
  void LancerFenetre(const std::function<void(const std::string& Numero)>& Fenetre);
  void ChargerUnitesOeuvre();
  void EnEdition();
  void Poster();
  bool EnSaisie() const;

  std::unique_ptr<TFormAjoutImmo> FAjoutImmo;
  std::vector<std::function<void()>> FAffichages;
  bool FBranche = false;
  bool FConstruite = false;
  TMemTable::TDataSetNotifyEvent FAvantPostModule, FApresPostModule, FApresScrollModule, FApresInsertModule,
      FAvantInsertArchive;
  bool ModeBoucleAjout = false;
  bool ModeOuverture = false;
  bool ChargeControlesNonBDD = false;
  // A code's leaving is being handled (its message or its window may be open): the card losing the activation to
  // them is no second leaving.
  bool FQuitterCodeEnCours = false;
  // The code edit's last focus-out was the card losing the activation (another window, a message) or a popup.
  bool FCodeSortieSansDeplacement = false;
  int32_t GestionFocus = 99;
  TEnregStructure StructImmoAjout;
  bool ForcerSurAmort = false;
  Currency ValeurChampEnter;
  TDateTime FDateParDate = 0;
  int32_t FNombreComposant = 0;
  std::vector<std::string> ListeCodeTVA;
  // The subsidies tab is offered (the right "RSUB" on an open revision base) / analytic accounting is on.
  bool FSubventions = false;
  bool FHistoriqueDeverrouille = false;
  TDataSource SourceArchive;
  bool ParamAnalytique = false;
  // A value that drives the units-of-production plan was typed since the row was loaded.
  bool UOEcoModifie = false, UOFisModifie = false;
  TValeursDPIImmo FValeursDPI;
  TValeursSubventionsImmo FValeursSubventions;
};

// Gives the disposals list the card it opens when the register holds no asset and the user wants to create one:
// a card in direct add, the number asked first. Every card fills it when it is built, so the disposals list
// reaches the card in any run that has one; the program may call it at start-up.
void InstallerFicheCreationImmo();

// The window of the transfer of assets in progress that the card's "Transfert Immobilisation en cours" opens
// modally. It belongs to the year-end windows, above this library, which fill it at start-up; without it the
// entry stays hidden. nullptr takes it back.
using TOuvrirTransfertImmoEnCours = std::function<void(QWidget* Parent)>;
void DefinirTransfertImmoEnCours(TOuvrirTransfertImmoEnCours Ouvrir);
bool TransfertImmoEnCoursInstalle();

// The passenger-vehicle record window the "..." of the linked vehicle opens on Vehicule (its TVTS_CODE, 0 for none):
// true, Vehicule holding the vehicle validated, on a choice. It belongs to the vehicle-tax windows, above this
// library, which fill it at start-up; without it the "..." stays disabled. nullptr takes it back.
using TChoisirVehiculeImmo = std::function<bool(QWidget* Parent, int32_t& Vehicule)>;
void DefinirChoixVehiculeImmo(TChoisirVehiculeImmo Choisir);
bool ChoixVehiculeImmoInstalle();

// The card opened on a new asset preset from a line Ligne (an entry's, a ledger's, a year-end work's: its Date,
// Base, MontantTVA, Compte, Libelle, LibelleFournisseur, CodeTVA and DaaId), its number asked first; the numbers of
// the assets created go into Crees when given.
template <class TLigne>
void SaisirImmobilisationPreremplie(QWidget* Parent, const TLigne& Ligne, TStringList* Crees = nullptr) {
  TFormSaisieImmobilisations fiche(Parent);
  fiche.DateImmo = Ligne.Date;
  fiche.BaseImmo = Ligne.Base;
  fiche.MontantTVAImmo = Ligne.MontantTVA;
  fiche.CompteImmo = Ligne.Compte;
  fiche.LibelleImmo = Ligne.Libelle;
  fiche.LibelleFourImmo = Ligne.LibelleFournisseur;
  fiche.CodeTVA = Ligne.CodeTVA;
  fiche.DaaID = Ligne.DaaId;
  fiche.ListeImmoALierDoc = Crees;
  fiche.ModeAjouter = true;
  fiche.AppelExterne = true;
  fiche.AfficherFeuille("", false, 99);
}

}  // namespace kel
