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
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/card/SaisieImmobilisations.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"
#include "revision/qt/FicheNotesCompte.h"

namespace kel {

class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBEditMonnaie;
class TDBEditMonnaieCalc;
class TDBNavigator;
class TDBRadioGroup;
class TFormAjoutImmo;
class TKELTable;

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
  // without direct add (with it, the number dialog opens when the card shows).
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
  void EnvoyerVersNotesCompte();
  // The manual plan of the page (economic or fiscal).
  void SaisirPlan(bool Fiscal);

  // ---- Controls ----
  TDBNavigator* Navigateur;
  QPushButton *BitBtnChercher, *XPBitBtnAjouter, *BitBtnSupprimer, *BitBtnAnnuler, *BitBtnSortie,
      *XPBitBtnConversion, *BitBtnFermer;
  QMenu* MenuAjouter;
  QAction *ActionParCode, *ActionParDate, *ActionComposant, *ActionTransfert;
  QLabel* StaticTextDerNum;
  QTabWidget* PageControlImmo;
  // Signalétique
  TDBEdit *DBEditIM_NUM, *DBEditIM_LIB, *DBEditIM_FOUR, *DBEditIM_DATE, *DBEditIM_REG, *DBEditIM_SEC;
  TDBEditMonnaie* DBEditIM_QTE;
  QLabel *LabelDejaSortie, *LabelRestante, *LabelStructure, *LabelComposants, *LabelGroupe;
  QPushButton* BitBtnDissocier;
  // The five account edits: IM_NPCI, IM_NPCA, IM_NPCD, IM_NPCC, IM_NPCDEP.
  std::vector<QLineEdit*> EditsComptes;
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
    QPushButton *SaisirPlan = nullptr, *EditionPlan = nullptr;
  };
  TPagePlan Eco, Fis;
  QPushButton* BitBtnDupliquerEcoFis;
  // Options
  QTabWidget* PageControlOptions;
  TDBCheckBox* DBCheckBoxVehicule;
  QWidget* PanelVehicule;
  TDBEdit *DBEditIM_VEH_DATE, *DBEditIM_CO2;
  TDBCheckBox* DBCheckBoxIM_SOUMIS_TVS;
  QLabel* LabelStatutTVS;
  QPushButton *BitBtnChoixVehicule, *BitBtnRAZVehicule;
  QWidget* GroupBoxSurAmort;
  QWidget* GroupBoxForcerSurAmort;
  QPushButton* BitBtnForcerSurAmort;
  // Historique
  QTabWidget* PageControlHistorique;
  QTableWidget* GrilleSorties;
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

private:
  TKELTable& Immo() const;
  template <typename T> T* Lier(T* Controle, const char* Champ);
  void ConstruirePagePlan(TPagePlan& P, QWidget* Page);
  QWidget* ConstruireSignaletique();
  QWidget* ConstruireValeurs();
  QWidget* ConstruireOptions();
  QWidget* ConstruireHistorique();
  QWidget* ConstruireNotes();
  void RafraichirControles();
  void AvantEnregistrement(TMemTable& Table);
  void ApresInsertion(TMemTable& Table);
  void Activation();
  void AppliquerPrereglages();
  bool QuitterCard();
  void Focaliser(const TEchecSaisieImmo& Echec);
  void AfficherDernierNumero();
  void AfficherQuantites();
  void AfficherValeurs();
  void AfficherStructure();
  void AfficherVehicule();
  void AfficherSurAmortissement();
  void AfficherHistorique();
  void RemplirListeTVA();
  void SelectionnerCodeTVA();
  void CalculerTVA();
  void QuitterDate();
  void QuitterValeur();
  void QuitterCompte(size_t Indice);
  void ChangementMode(TPagePlan& P, const std::string& Mode);
  void AfficherPanneauPlan(TPagePlan& P);
  void QuitterDuree(TPagePlan& P, QLineEdit* Edit);
  void RafraichirTaux(TPagePlan& P);
  void DupliquerEcoFis();
  void EnEdition();
  void Poster();
  bool EnSaisie() const;

  std::unique_ptr<TFormAjoutImmo> FAjoutImmo;
  std::vector<std::function<void()>> FAffichages;
  bool FBranche = false;
  bool FConstruite = false;
  TMemTable::TDataSetNotifyEvent FAvantPostModule, FApresPostModule, FApresScrollModule, FApresInsertModule;
  bool ModeBoucleAjout = false;
  bool ModeOuverture = false;
  bool ChargeControlesNonBDD = false;
  int32_t GestionFocus = 99;
  TEnregStructure StructImmoAjout;
  bool ForcerSurAmort = false;
  Currency ValeurChampEnter;
  TDateTime FDateParDate = 0;
  int32_t FNombreComposant = 0;
  std::vector<std::string> ListeCodeTVA;
};

// Gives the disposals list the card it opens when the register holds no asset and the user wants to create one:
// a card in direct add, the number asked first. Every card fills it when it is built, so the disposals list
// reaches the card in any run that has one; the program may call it at start-up.
void InstallerFicheCreationImmo();

}  // namespace kel
