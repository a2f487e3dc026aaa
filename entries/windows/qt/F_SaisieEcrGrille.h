// The grid entry window "Saisie en mode pièce / bordereau": the journal box, the month and year lists, the entry
// grid over the month sheet, the totals, balances and cash panel of the entry being typed, the account box. Its
// logic is TSaisieEcrGrille (entries/windows/SaisieEcrGrille.h); the window binds the controls and the keys:
// Enter from the journal to the month, two digits of month move on, Enter in the year loads the month; in the grid
// "*" balances the line, "+" starts a new entry, Insert a new line in the entry at the current one, Down on the
// last line of an unbalanced entry its next line, Ctrl+Del deletes the line, Shift+Del the entry, Escape abandons
// the row, F3 a standard entry, F8 the counterpart, F10 the assisted VAT entry. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/windows/SaisieEcrGrille.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TBoutonGED;
class TPaniere;
class TFormVisuPanierePDF;
class TDataSource;
class TContexte;

// The grid of the sheet: a row refused by its acceptance stays in edit without leaving the key's handler.
class TGrilleSaisieEcr : public TDbGridSaisie {
  Q_OBJECT
public:
  explicit TGrilleSaisieEcr(QWidget* Parent) : TDbGridSaisie(Parent) {}
  std::function<bool(QKeyEvent&)> SurTouche;  // true: the key was served
  std::function<void()> ApresTouche;
  // The left button released on a row, with the keys held.
  std::function<void(Qt::KeyboardModifiers)> SurClicGauche;
  // The grid entered.
  std::function<void()> SurEntree;

protected:
  void focusInEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

class TFormSaisieEcrGrille : public TFicheMacro, public IVueSaisieEcrGrille {
  Q_OBJECT
public:
  TFormSaisieEcrGrille(QWidget* Parent, std::unique_ptr<IGenererEcriture> Generateur,
                       const TReglagesSaisieGrille& Reglages);
  // A rejection closes as the title bar does: the dialog's own would hide the form without its closing steps.
  void reject() override { close(); }
  // The dossier's generator and settings.
  explicit TFormSaisieEcrGrille(QWidget* Parent = nullptr);
  ~TFormSaisieEcrGrille() override;

  TSaisieEcrGrille& Logique() { return *FLogique; }
  // The journal box: Down (or F4) opens the list of the journals open to the user with their last period, a
  // code typed narrows it; Enter takes the journal highlighted, else the code typed.
  TEditListe* EditJournal = nullptr;
  QPushButton* XPBitBtnChoixJnl = nullptr;  // "...": the journal chooser
  // The search results: previous, next and the counter.
  QPushButton* BtnResultatPrecedent = nullptr;
  QPushButton* BtnResultatSuivant = nullptr;
  QLabel* LabelResultatRecherche = nullptr;
  QComboBox* ComboBoxMois = nullptr;
  QComboBox* ComboBoxAnnee = nullptr;
  // The header's validation ("Saisie d'une écriture"): the month loaded, the session recorded on the journal; the
  // year's four figures typed move to it.
  QPushButton* BitBtnValiderJnl = nullptr;
  TGrilleSaisieEcr* DbGridSaisie = nullptr;
  QLabel* LabelJournal = nullptr;
  QLabel* LabelDoublonPiece = nullptr;
  // "L'écriture est déjà en cours de modification par %s": the current entry is held by another session.
  QLabel* LabelEcritureEnCours = nullptr;
  // "La monnaie des écritures n'est pas modifiable. ", in a dossier of several currencies.
  QLabel* LabelMonnaieFixe = nullptr;
  // "Le compte ... possède un masque de saisie ...", shown beside the simple entry's button.
  QLabel* LabelMasque = nullptr;
  QLabel* LabelBorJourDif = nullptr;
  QLabel *LabelCodeDossier = nullptr, *LabelRS = nullptr, *LabelDateDossier = nullptr, *LabelDateRevision = nullptr;
  // The dossier's code, name, exercise and revision date; a click on the code or the name opens its record.
  void AfficherEnTeteDossier();
  void LabelRSAncClick();
  TContexte* ContexteBorJourDif = nullptr;
  QLabel* StaticTextSommeDeb = nullptr;
  QLabel* StaticTextSommeCre = nullptr;
  QLabel* StaticTextSoldeDeb = nullptr;
  QLabel* StaticTextSoldeCre = nullptr;
  QLabel* StaticTextSoldeCaisseDeb = nullptr;
  QLabel* StaticTextSoldeCaisseCre = nullptr;
  QLabel* LabelCaisseCreditrice = nullptr;
  // The cash balance (treasury journal with a frequent account) and the box of the current account.
  QWidget* PanelTresorerie = nullptr;
  QGroupBox* GroupBoxCpt = nullptr;
  QLabel* LabelNP1 = nullptr;
  QLabel* StaticTextCptLib = nullptr;
  QLabel* StaticTextSoldeCompte = nullptr;
  QProgressBar* ProgressBarEcriture = nullptr;  // a long reload of an entry
  // Display options: "M&ois" (the month alone) and "Saisie au Km" (the journal typed on each entry).
  QCheckBox* CheckBoxMois = nullptr;
  QCheckBox* CheckBoxKm = nullptr;
  QComboBox* ComboBoxOrdreTri = nullptr;  // "Ordre de tri": Création, Date, Pièce
  // The search box, its kinds ("Date" checked at first) and the pause after the last key before it searches
  // (500 ms; tests may shorten it).
  QLineEdit* EditRecherche = nullptr;
  QRadioButton* RadioRecherche[6] = {};  // in TSaisieEcrGrille::TTypeRecherche order
  QTimer* TimerRecherche = nullptr;

  // The window's frame: "&Fermer" when it stands alone, the module header "Saisie comptable" when it is docked in
  // another window, the journal management (right "CJNX").
  QPushButton* BtnFermer = nullptr;
  QLabel* LabelModule = nullptr;
  QPushButton* BitBtnJournaux = nullptr;
  // "Ecr. &tp." (F3): a standard entry chosen and followed; "Cont&r." (F8): the counterpart row.
  QPushButton* BitBtnEcrType = nullptr;
  QPushButton* BitBtnContr = nullptr;
  // The tool buttons: the chart (F6) whose account goes into the row, the dossier's settings (rights "TDOS" or
  // "CPAR"), the abbreviations (F5), the manual lettering of the current account, the journal print, the help
  // document of the keys. A window that is not installed hides (or disables) its button.
  QPushButton* BitBtnComptes = nullptr;
  // "&Grand livre" (Ctrl+F6): the revision ledger of the current account, shown when the program installs it.
  QPushButton* BitBtnGrandLivre = nullptr;
  QPushButton* BitBtnParametre = nullptr;
  QPushButton* BitBtnAbrev = nullptr;
  QPushButton* BitBtnNotes = nullptr;
  QPushButton* BitBtnLettrage = nullptr;
  QPushButton* XPBitBtnEditionJnl = nullptr;
  QPushButton* ImageHelp = nullptr;
  // "Rec&h. écr...": the amount search in selection mode, its account and amount taken into the row being typed.
  QPushButton* BitBtnRechSomme = nullptr;
  // "Ecriture extournable": the current entry's reversal flag, on journals of nature 5 (the grid menu's item too).
  QCheckBox* CheckBoxExtournable = nullptr;
  // "&Saisie simplifiée..." (Alt+S), while no entry is being changed; hidden when the simple entry is not installed.
  QPushButton* XPBitBtnSaisieSimple = nullptr;
  // The basket mode ("Panière...", document store allowed; pressed at the first showing under "/SAISIEPANIERE"):
  // the form becomes a strip at the bottom of the screen under the document basket's viewer, every other window
  // of the program hidden until the mode ends (the form closed ends it too); "Lier le document" shown meanwhile.
  QPushButton* XPSpeedButtonPaniere = nullptr;
  QCheckBox* CheckBoxArchiverGed = nullptr;
  // "Voir factures" (document store allowed): the document navigator started in the viewer mode on the current
  // row's document (the line's link in a slip journal, the entry's otherwise), following the rows; unchecked,
  // on entering the header, or the form closed, the navigator goes.
  QCheckBox* CheckBoxVoirFactures = nullptr;
  bool VoirFacturesOuvert() const { return FVoirFactures != nullptr; }
  // The basket's viewer opened on the purchases basket, its closing closing the form; tests replace it.
  std::function<QWidget*(std::function<void()> Fermer)> CreerVisuPaniere;
  // An unknown journal typed in a row's journal cell offered for creation in the journal master: true with the
  // created code in Code (at once for an existing code); tests replace it.
  std::function<bool(std::string& Code)> ProposerCreationJournal;
  bool PaniereVisible() const { return FVisuPaniere && FVisuPaniere->isVisible(); }
  // The dossier's classification nodes, read from the document store when the basket mode starts (none in
  // client access); the viewer takes the node of the first journal found while it is shown, -1 when that node
  // is not one of them.
  std::vector<int32_t> LstArbogedIDAutorises;
  bool ArbogedIdJournal = false;
  void ChargerPlansClassementAutorises();
  void AffecterPlanClassementPaniere(bool Valeur);
  // The document button (function "CSAI"): the line's link in a slip journal, the entry's in a piece journal;
  // the grid's menu drives its open, link, remove and paste items.
  TBoutonGED* BoutonGED = nullptr;
  // The year-end assistants: "&DAZ" with the offers concerning the entry keyed, "Liste des DAZ" with every
  // assistant the collaborator may open (hidden in client access); MenuItemsORI by row of the offer table.
  QPushButton* CBoutonListeORI = nullptr;
  QMenu* PopupMenuORI = nullptr;
  std::vector<QAction*> MenuItemsORI;
  // Docked inside another window: shown in place; otherwise AfficherFeuille runs the form modally.
  bool FenetreAncree() const { return FFenetreAncree; }
  void SetFenetreAncree(bool Valeur) { FFenetreAncree = Valeur; }
  // The journal proposed when the form opens without an entry, taken as if the user had typed it.
  void SetJournal(const std::string& Code) { EditJournal->SetTexte(Code); }
  // Opened from the revision screens: "M&ois" ticked when no entry is given, and the user's saved "Mois" left as
  // it was at closing.
  bool AppelRevision = false;

  // Opens on an entry and a line (-1, -1: the user chooses journal and month); always true. Not docked, it
  // returns once the user has closed the form.
  bool AfficherFeuille(int32_t EcrCode = -1, int32_t LeCode = -1);
  // Another ledger window changed data: the month shown is loaded again while the form takes input, a month is
  // chosen and no unbalanced entry is being typed. Subscribed to the revision's ledger windows while the form
  // shows beside the revision window.
  void RafraichirFeuille();
  // The docked form entered: the account editor's incremental search (by label, with its list) follows the
  // journal's JNL_RECH_CPT ("D" the dossier's PAR_RECH_CPT, "O" on, anything else off).
  void EntrerFenetreAncree();
  // The grid's context menu as it opens on the current row (owned by the form; null when it may not open).
  QMenu* MenuGrille() { return PreparerMenuGrille(); }
  // Change or copy, copy and paste of entries: those picked with the mouse, else the row's. The two windows are
  // members the tests replace: "Modification/Copie de l'écriture" on one entry (-1 with a list) and "Coller
  // écriture" on the journal, each true when confirmed.
  void ModifierCopierEcrituresClic();
  void CopierEcrituresClic();
  void CollerEcrituresClic();
  std::function<bool(int32_t EcrCode, const std::vector<int32_t>& Codes)> FenetreModifDteJnl;
  std::function<bool(const std::string& Journal)> FenetreCollerEcriture;
  // A left click: with Ctrl the grid goes to mouse selection and the row's entry joins it (or leaves it); without,
  // the selection is the row's entry alone and the mode ends.
  void ClicGaucheGrille(Qt::KeyboardModifiers Touches);
  // Ctrl+F3: the invoices the row's settlement pays, the column of the amount written then selected.
  void SelectionFacturesClic();
  std::vector<int32_t> SelectionSouris() const;

  // IVueSaisieEcrGrille
  void AfficherMontant(TZoneGrille Zone, Currency Montant) override;
  void AfficherCaisseCreditrice(bool Visible) override;
  void AfficherEcritureEnCours(const std::string& Detenteur) override;
  void AfficherLegende(const std::string& Legende) override;
  void ViderPeriode() override;
  void AfficherLibelleJournal(const std::string& Libelle, bool Bloque) override;
  void AfficherIndicateurNP1(bool Visible) override;
  void AfficherCompte(const std::string& Libelle, bool GrandeBoite) override;
  void EcritureStockee(const std::vector<std::string>& Comptes) override;
  void AfficherColonnesCompte(bool TVA, bool Reglement, bool Echeance) override;
  void ActiverOptions(bool SaisieAuKm, bool OrdreTri) override;
  void AttendreSoldeCompte() override;
  void AfficherProgression(int Position, int Maximum) override;
  void AfficherRecherche(const std::string& Compteur, bool Precedent, bool Suivant) override;
  void SelectionnerColonne(const std::string& Champ, bool Focus) override;
  void AfficherEcritureType(const std::string& Suffixe) override;
  void AfficherDoublonPiece(const std::string& Texte, bool Visible) override;
  void AfficherMasqueSaisie(const std::string& Texte, bool Visible) override;
  void AfficherPlusieursJours(bool Visible) override;
  void AvantChargement() override;
  void ApresChargement() override;
  void AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& Offres, bool Actif) override;
  void MarquerOffresORI(const std::array<bool, NbOffresORI>& Marques) override;
  void LigneCouranteAffichee() override;
  void JournalTrouve(const std::string& Code) override;
  bool PaniereAffichee() const override { return PaniereVisible(); }
  bool LierDocumentPaniereCoche() const override;
  int64_t DocumentPaniere(std::string& Nom) const override;
  int32_t PlanClassementPaniere() const override;
  int32_t ArchiverDocumentPaniere(int32_t ArbogedID, TDateTime Date, const std::string& Nom) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // The form's own filter, served by eventFilter so that no failure leaves the event's handling.
  bool FiltrerEvenement(QObject* Objet, QEvent* Event);
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;

private:
  // Escape outside the grid: in the journal box the form closes (its closing steps run); elsewhere the close check
  // runs and, when it allows, the journal box takes the focus.
  void Echap();
  void Construire();
  void ChargerMois();
  void ValiderJournalClic();
  // A key typed in one of the grid's own cell editors; true when served.
  bool ToucheCellule(QLineEdit& Cellule, QKeyEvent& Touche);
  void NouvelleLigneGrille();
  bool ToucheGrille(QKeyEvent& Event);
  void EnTeteVersLogique();
  // The journal box left: the journal taken (its last period proposed) or refused (the box shows the one kept).
  bool QuitterEditJournal();
  // The journal box's list read again (the journals open to the user, their last period).
  void ChargerListeJournaux();
  // The "..." button: a journal chosen in the list is taken as if typed in the box.
  void ChoisirJournal();
  // The journal box holds a code. An empty one, the form not closing, opens the journal chooser ("...") once the
  // event under way has been served (the box left empty, the basket mode entered, the period loaded without one).
  bool JournalSaisi();
  bool FFermetureEnCours = false;
  bool FChoixJournalPrevu = false;
  // The journal's column layout, applied when it changed; the period columns from the display options.
  void AppliquerColonnesJournal();
  void AdapterColonnesPeriode();
  // The label column takes the width the grid's other visible columns leave, less 55, 100 at least.
  void RedimensionnerLibelle();
  void MoisClic(bool Coche);
  void KmClic(bool Coche);
  // The saved options ("Mois", "OrdreTri", "Abreviation"; "Saisie au Km" always starts unchecked), and their
  // saving at closing ("Mois" not when opened from the revision screens).
  void InitialiserOptionsAffichage(bool SurEcriture);
  void EnregistrerOptionsAffichage();
  // "Abreviation": the abbreviations window was shown when the form last closed (saved then, and hidden).
  bool FAbreviationsAOuvrir = false;
  std::string FColonnesEnCours;
  QTimer* FTimerSoldeCompte = nullptr;  // polls the balance worker until the account balance can be read

  // Positions the opened form on the entry (or on the journal proposed).
  void OuvrirSur(int32_t EcrCode, int32_t LeCode);
  bool FFenetreAncree = false;
  bool FAbonneGL = false;  // RafraichirFeuille subscribed to the ledger windows' notices
  void DesabonnerGL();

  std::unique_ptr<TSaisieEcrGrille> FLogique;
  std::unique_ptr<TDataSource> FSource;
  bool FNouvelleLigneAFaire = false;
  QPointer<QLineEdit> FEditLibelle;  // the label editor, watched for abbreviations
  int FChiffreLibelle = -1;           // a digit that opens the label editor
  bool Abreger(int Chiffre);
  // F3: the sheet opened first when it is not; then the standard entry chosen in the list (none: the one followed
  // stops). F8: the counterpart. F10: the assisted VAT entry.
  void EcritureTypeClic();
  // F11 by the current column: the next piece in the piece column, the sides swapped elsewhere.
  void ToucheF11();
  // The grid's context menu, prepared from the row's states each time it opens (null: it does not open).
  QMenu* PreparerMenuGrille();
  void ContrepartieClic();
  void CodeTVAClic();
  void SaisieTVAClic();
  void BitBtnComptesClick();
  void BitBtnGrandLivreClick();
  void BitBtnParametreClick();
  void BitBtnAbrevClick();
  // "&Notes" (F4): the notes of the current account, of N+1 when the month shown lies in N+1.
  void BitBtnNotesClick();
  void BitBtnLettrageClick();
  void XPBitBtnEditionJnlClick();
  void BitBtnRechSommeClick();
  void CheckBoxExtournableClick(bool Coche);
  void XPBitBtnSaisieSimpleClick();
  void XPSpeedButtonPaniereClick(bool Bas);
  std::vector<QPointer<QWidget>> ListeFenetresCachees;
  QPointer<QWidget> FVisuPaniere;
  // The viewer as the basket's own window (none for a test's stand-in).
  TFormVisuPanierePDF* VisuPaniere() const;
  std::string FJournalPaniere;
  std::unique_ptr<TPaniere> FVoirFactures;
  void CheckBoxVoirFacturesClick(bool Coche);
  void AfficherFactureLigne();
  // The grid or one of its editors.
  bool WidgetDeLaGrille(const QWidget* W) const;
  bool FQuitteLigne = false;
  QMetaObject::Connection FConnexionFocus;
  QPointer<QWidget> FFocusAvantChargement;
  void DecocherVoirFactures();
  // Client access: "Lier le document iVarko à l'écriture" of the grid's menu.
  void LierDocumentPaniereClic();
  bool FModePaniere = false, FPremierAffichage = true;
  QRect FGeometrieAvantPaniere;
  // The reversal box follows the current row.
  void MajExtournable();
  // The grid menu's commands on the row: its entry's or line's note, analytic split, deposit slip, invoice payment,
  // third party card (dossier or firm level).
  void NoteEcritureClic();
  void AnalytiqueClic();
  void ReglementFactureClic();
  void TiersClic(bool Dossier);
  void BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh);
  void BoutonGEDSurApresLierDoc(int32_t DaaId);
  void BoutonGEDSurSupprimerLien(int32_t& DaaId);
  // The grid menu's document items: the button's own items run on the current row ("Supprimer le lien avec le
  // document..." at the level holding the link; "Lier un &document..." once the row being typed is stored).
  void MenuGED(QAction* TBoutonGED::*Item, bool NiveauDuLien);
  bool FLierGEDPossible = false;
  // An assistant's command: its error said.
  void CommandeORI(const std::function<void()>& Commande);
  // The search: put off after a change of the box (Differer) or run at once; an empty box clears the results.
  void RelancerRecherche(bool Differer);
  void LancerRecherche();
  TSaisieEcrGrille::TTypeRecherche TypeRecherche() const;
  // Ctrl+F: the current cell's value searched at once, its kind by the column.
  void RechercherCellule();
  bool ToucheRecherche(QKeyEvent& Event);
  std::string FLegende, FSuffixeTitre;
  // The column the logic gave the focus to while it wrote a row; the new row's first column otherwise.
  std::string FColonneDemandee;
  std::string ChampColonneCourante() const;
};

}  // namespace kel
