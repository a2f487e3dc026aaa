// The account creation and modification window on Qt 6 Widgets, shown for TModifCompte (accounting/
// PlanComptable.h) once InstallerFenetreCompteQt has registered it: the code and label, the ledger behaviour
// and linked codes of the "Compte" tab, the VAT settings, analytics and budget, reminders, the post's
// simplified label and its explanatory note, the free fields. OK checks what was typed in a fixed order (the
// window stays open on the control to correct) and stores the account with what depends on it: the category
// of its balance rows, the erasing of analytic splits and free-field values given up, the note, the web copy.
// It opens the account-side windows of this folder: the grouping codes, the stock assignment, the alternative
// excluding-VAT accounts. On modification a record navigator moves through the caller's table, each account
// checked and stored before the move. The window works on the caller's row: its controls write into it, a
// cancelled window cancels the pending edit. Its rules are accounting/ReglesCompte.h's. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/PlanComptable.h"
#include "accounting/ReglesCompte.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TEditCompte;
class TKELTable;

// The fixed-asset defaults of an account, shown in the "Immobilisation" tab. The fixed-asset windows, which
// stand above this library, register their frame (DefinirCadreCompteImmo); without one the tab stays hidden.
class ICadreCompteImmo {
public:
  virtual ~ICadreCompteImmo() = default;
  virtual QWidget* Widget() = 0;
  // On the account's defaults (a new row for an account without any).
  virtual void Positionner(const std::string& Compte) = 0;
  // Stores the pending defaults (OK), or drops them (the window cancelled).
  virtual void Valider() = 0;
  virtual void Annuler() = 0;
};
using TFabriqueCadreCompteImmo = std::function<std::unique_ptr<ICadreCompteImmo>(QWidget* Parent)>;
// Process-wide, main thread; empty: none.
void DefinirCadreCompteImmo(TFabriqueCadreCompteImmo Fabrique);
bool CadreCompteImmoInstalle();
// The registered frame made on Parent; none without one.
std::unique_ptr<ICadreCompteImmo> CreerCadreCompteImmo(QWidget* Parent);

// The entry-mask chooser of the standard entries ("Choix du masque de saisie", which also adds, changes and deletes
// masks) lies above this library: shown over Parent on the dossier's masks from CodeMasque, true with the code chosen
// there. Filled by the program; without it the chart's windows choose in a plain list of the masks.
using TChoixMasqueSaisie = std::function<bool(QWidget* Parent, std::string& CodeMasque)>;
void DefinirChoixMasqueSaisie(TChoixMasqueSaisie Choix);
const TChoixMasqueSaisie& ChoixMasqueSaisie();

class TFormModifCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModifCompte(QWidget* Parent = nullptr);
  ~TFormModifCompte() override;

  TKELTable* TableCOMPTE() const { return FTable; }
  void SetTableCOMPTE(TKELTable* Table);
  bool ModifNum() const { return FModifNum; }
  void SetModifNum(bool Valeur);
  bool AutoriserCreationSansFct = false;
  // The entry-mask chooser given by the caller (none: a plain list of the masks).
  TModifCompte::TChoixMasques FicheModifMasques;
  TModifCompte::TOnglet OngletActif = TModifCompte::ongletCompte;

  // What the window does when it shows: the row read, the defaults of a new account, the tabs decided.
  void Preparer();
  // The checks of OK then the storing: 1 closes with OK, 0 keeps the window open, 2 closes as cancelled.
  int VerifierEtEnregistrer();
  // The code of the code edit.
  std::string Code() const;
  bool Creation() const;
  // The accounts stored while the window was open (OK and each move of the navigator).
  const std::vector<TModifCompte::TCompteEnregistre>& Enregistres() const { return FEnregistres; }

  QTabWidget* Onglets;
  QWidget* TabCompte;
  QWidget* TabTVA;
  QWidget* TabAnaBud;
  QWidget* TabRelance;
  QWidget* TabQuantite;
  QWidget* TabPoste;
  QWidget* TabChampsLibres;
  QWidget* TabImmo;
  // "Compte".
  TEditCompte* EditCode;
  QLineEdit* EditLibelle;
  QGroupBox* GroupLangue;
  QLineEdit* EditLib1;
  QLineEdit* EditLib2;
  QComboBox* ComboLettrable;
  QComboBox* ComboCentralisation;
  QLineEdit* EditCollectif;
  QPushButton* BtnCollectif;
  QPushButton* BtnAucunCollectif;
  QCheckBox* CheckDetailRAN;
  QGroupBox* GroupPlanEcheance;
  QLineEdit* EditPlanEcheance;
  QLabel* LabelPlanEcheance;
  QPushButton* BtnPlanEcheance;
  QPushButton* BtnAucunPlan;
  QGroupBox* GroupDevise;
  QLineEdit* EditDevise;
  QPushButton* BtnDevise;
  QPushButton* BtnAucuneDevise;
  QLineEdit* EditRegroupement;
  QLabel* LabelRegroupement;
  QPushButton* BtnRegroupement;
  QPushButton* BtnGestionRegroupement;
  QLabel* LabelRadical;
  QLineEdit* EditRadical;
  QCheckBox* CheckDAS2;
  // The DAS2 box's help marker, shown with it.
  QLabel* MarqueDAS2;
  QCheckBox* CheckInterdit;
  QPushButton* BtnStock;
  // "TVA".
  QGroupBox* GroupCompteHT;
  TEditCompte* EditCompteHT;
  QPushButton* BtnCompteHT;
  QPushButton* BtnMultiHT;
  QGroupBox* GroupCodeTVA;
  QLineEdit* EditCodeTVA;
  QPushButton* BtnCodeTVA;
  QGroupBox* GroupTypeTVA;
  QComboBox* ComboTypeTVA;
  QGroupBox* GroupReferences;
  QLabel* LabelCA3;
  QComboBox* ComboCA3;
  QLabel* LabelCA12;
  QComboBox* ComboCA12;
  QCheckBox* CheckIntraComm;
  QGroupBox* GroupMasque;
  QLabel* LabelMasque;
  QPushButton* BtnMasque;
  QPushButton* BtnAucunMasque;
  // "Analytique/Budgétaire".
  QGroupBox* GroupAnalytique;
  QCheckBox* CheckAnalytique;
  QLineEdit* EditCle;
  QPushButton* BtnCle;
  QPushButton* BtnAucuneCle;
  QGroupBox* GroupBudget;
  QLineEdit* EditBudget;
  QPushButton* BtnBudget;
  QPushButton* BtnAucunBudget;
  // "Relance client".
  QComboBox* ComboNiveauRelance;
  TEditMonnaie* EditSeuilRelance;
  // "Quantité".
  QRadioButton* RadioQteOui;
  QRadioButton* RadioQteNon;
  QLabel* LabelRestriction;
  QPushButton* BtnUnites;
  QTableWidget* GrilleUnites1;
  QTableWidget* GrilleUnites2;
  // "Poste".
  QLineEdit* EditPosteLib;
  QPlainTextEdit* MemoNotePoste;
  // "Champs libres".
  QRadioButton* RadioChampsOui;
  QRadioButton* RadioChampsNon;
  QCheckBox* CheckChampLibre1;
  QCheckBox* CheckChampLibre2;
  QLabel* LabelNature1;
  QLabel* LabelNature2;
  // "Immobilisation": the registered frame (none without one).
  ICadreCompteImmo* CadreImmo() const { return FCadreImmo.get(); }

  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  // The record navigator (modification only) and the keys that move the same way (F7, F8, with Shift the
  // first and the last).
  QWidget* Navigateur;
  QPushButton* BtnPremier;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BtnDernier;
  enum TDeplacement { depPremier, depPrecedent, depSuivant, depDernier };
  // Moves to another account of the table once the one shown passed the checks of OK and was stored.
  void Deplacer(TDeplacement Sens);

  // Event handlers, run by the controls (and by tests).
  void EntreeCode();
  void SortieCode();
  void SortieCodeTVA();
  void SortieCompteHT();
  // Leaving the substitution root: one outside the reference chart is warned of and keeps the focus, and the
  // button pressed to leave it does not act.
  void SortieRadical();
  void ChangerLettrable();
  void CliquerIntraComm();
  void CliquerAnalytique();
  void CliquerInterdit();
  void CliquerChampsConcernes(bool Oui);
  void CliquerChampLibre(int Champ);
  void SortieNiveauRelance();
  void ChoisirCollectif();
  void ChoisirCodeTVA();
  void ChoisirMasque();
  void CliquerOK();
  // A unit row of a grid (1 or 2) ticked or unticked as a double click does.
  void BasculerUnite(int Grille, int Ligne);
  void CliquerQuantite(bool Oui);

protected:
  void done(int Resultat) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TKELTable& T() const;
  std::string Lire(const char* Colonne) const;
  bool LireBool(const char* Colonne) const;
  void Editer();
  void ModifierChampSiDifferent(const char* Colonne, const std::string& Valeur);
  void ModifierBool(const char* Colonne, bool Valeur);
  bool Existe(const char* Colonne) const;
  TRacinesTVA Racines() const;
  TContexteCompte Contexte() const;

  void AfficherCompte(bool ConserverUnites);
  void AfficherOngletTVA();
  void AfficherPasDetailRAN();
  void AfficherRadicalSubstitution();
  void AfficherPlanEcheance(bool Effacer);
  void AfficherAnalytiqueBudget();
  void AfficherOngletsDivers();
  void AfficherOngletChampsLibres();
  void AutoriserBtnOk();
  void MontrerOnglet(QWidget* Onglet, bool Visible);
  bool OngletVisible(QWidget* Onglet) const;
  void Activer(QWidget* Onglet, QWidget* Focus);
  void AnnulerClicEnCours(QAbstractButton& Bouton);
  int VerifierRadicalSubstitution();
  int Enregistrer();
  void Instantane();
  void AfficherOngletQuantite();
  void AfficherUnites();
  void EnregistrerUnites(bool Web);
  void OuvrirNotePoste();
  std::string LibelleRegroupement(const std::string& Code);
  void EnregistrerNotePoste();

  TKELTable* FTable = nullptr;
  bool FModifNum = true;
  bool FAutoriserCompte = true;
  bool FAffichage = false;
  // The reminder threshold as the row held it when shown (null: none), kept while the edit shows it rounded.
  std::optional<double> FSeuilDonne;
  bool FAnalytiqueActive = false;
  bool FSupprimerChampsLibres = false;
  bool FCompteStock = false;
  bool FFaireMajCptHtAuto = false;
  bool FCptHtAuto = true;
  bool FGestionBudget = false;
  bool FModificationUnite = false;
  bool FUniteCharge = false;
  bool FSortieRadicalSouris = false;  // the root's edit was left for a mouse press
  std::string FCompteOrigine, FCodeCptEntre, FRadicalOrigine;
  // The account as displayed: the columns the storing compares.
  std::map<std::string, std::string> FOrigine;
  std::string FRacinesTTC, FRacinesInv6, FRacinesFranchise;
  std::unique_ptr<ICadreCompteImmo> FCadreImmo;
  // Fixed assets generated from invoices with the progress service on: asked once per showing, the service
  // answering through the client component.
  bool FImmoAuto = false;
  // The due-date plans, the number of alternative excluding-VAT accounts of each account and the units,
  // read once per showing (and again after the windows that change them) so that moving from account to
  // account sends no query for them.
  bool FPlanEchACharger = true, FNbCptHTACharger = true, FListeUniteACharger = true, FRegroupementsACharger = true;
  std::map<std::string, std::string> FPlansEcheance, FRegroupements;
  std::map<std::string, int> FNbAutresComptesHT;
  std::vector<std::pair<std::string, std::string>> FUnites;
  // The post's explanatory note as read (its NC_CODE, 0 when none), changed in the memo, or to be deleted
  // because entry was forbidden; written on OK only, so that a cancelled window keeps it.
  std::vector<TModifCompte::TCompteEnregistre> FEnregistres;
  int32_t FNoteCode = 0;
  bool FNoteModifiee = false;
  bool FNoteASupprimer = false;
};

// Registers the window as TModifCompte's (DefinirFenetreCompte).
void InstallerFenetreCompteQt();

}  // namespace kel
