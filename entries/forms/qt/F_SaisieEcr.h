// "Saisie comptable" on Qt 6 Widgets: the standard entry form. Its behaviour is TSaisieEcrStandard's
// (entries/forms/SaisieEcrStandard.h); the form holds the widgets under their usual names and answers the
// logic's view. The form sees every key before its controls through an event filter on them (key preview): the
// function keys and Ctrl combinations of the form, Enter moving from field to field, "+" and Shift+Enter posting,
// Esc leaving the entry.
//
// Opening the form installs the journal master (InstallerFenetresSaisie) when the program has not installed the
// entry tools' windows; the line windows and the chart chooser come with the program's window start-up
// (InstallerFenetresCompta), and without them their keys and the chart button are not offered. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TElementFacture;
class TPaniere;
class TFormVisuPanierePDF;
class TGestionCompteurHTJet;

class TAttente;
class TBoutonGED;
class TContexte;

// The reminder of the abbreviated labels and the journal's frequent accounts, a window of a library above this
// one that installs itself here (InstallerAbregesSaisieQt, accounting/lettering/qt). None installed: "&Abrév."
// stays disabled and F5 does nothing.
class IAbregesSaisie {
public:
  virtual ~IAbregesSaisie() = default;
  // Shows the reminder over the form (the journal's accounts those of the journal table's current row), or hides
  // it when it is shown.
  void Basculer(QWidget* Form) {
    if (Visible())
      Masquer();
    else
      Afficher(Form);
  }
  virtual bool Visible() const = 0;
  virtual void Afficher(QWidget* Form) = 0;
  virtual void Masquer() = 0;
};
IAbregesSaisie* AbregesSaisie();
void DefinirAbregesSaisie(std::shared_ptr<IAbregesSaisie> Abreges);

// The notes window of an account on an exercise offset (0 N, 10 N+1), returning once the user has closed it. The
// account notes windows stand above this library: the program's window start-up fills it; until then "&Notes"
// of the entry forms stays disabled and F4 does nothing.
using TNotesCompteSaisie = std::function<void(const std::string& Compte, int Exercice)>;
void DefinirNotesCompteSaisie(TNotesCompteSaisie Notes);
bool NotesCompteSaisieInstallees();
// Runs the hook: without account the warning "Aucun compte en cours !"; nothing without hook.
void OuvrirNotesCompteSaisie(const std::string& Compte, int Exercice);

// The dossier's accounting parameters window (modal), of a library above this one, installed by the program's
// window start-up. None installed: "&Param." stays disabled whatever the rights.
void DefinirParametresDossierSaisie(std::function<void()> Afficher);
bool ParametresDossierSaisieInstalles();
// The installed window shown (the grid entry's button too); false when none is installed.
bool AfficherParametresDossierSaisie();

// The payment entry of an invoice line (modal, the line's LE_CODE), of a library above this one, installed by the
// program's window start-up: true when it generated an entry. None installed: "Réglement facture..." is hidden.
void DefinirReglementFactureSaisie(std::function<bool(int32_t LeCode)> Regler);
bool ReglementFactureSaisieInstalle();
// The installed payment entry run on the line (the grid entry's menu too); false when none is installed or it
// generated nothing.
bool ReglerFactureSaisie(int32_t LeCode);

// The document button of an entry window: the entry function's documents of year N, its four commands, and a
// document linked or pasted handed to ApresLien.
void PreparerBoutonGEDSaisie(TBoutonGED& Bouton, std::function<void(int32_t DaaId)> ApresLien);

// The "Voir les factures" box of an entry window ticked or cleared: cleared, the invoice viewer is freed; ticked,
// a new one starts when Demarrer says so, and one that cannot start clears the box again (without its signal) and
// shows why. True when the box stays ticked: the window shows its current document in the viewer, if one is open.
bool BasculerVoirFactures(bool Coche, QCheckBox& Case, std::unique_ptr<TPaniere>& Visualisateur, bool Demarrer);

// The cheque deposit slip generated for a stored treasury entry (its ECR_CODE) by the deposit-slip management, of a
// library above this one, installed by the program's window start-up. None installed: "Bordereau remise de chèque"
// is hidden.
// The manual lettering of an account from the entry form (modal, LeCode the line under the line grid's cursor, 0
// none), of a library above this one, installed by the program's window start-up. None installed: "L&ettrage" is
// hidden. GenEcritureLocal, when not null, is the calling form's local generator: the lines of the entry being keyed
// are lettered in it, to be stored with the entry.
using TLettrageSaisie =
    std::function<void(const std::string& Compte, int32_t LeCode, IGenererEcriture* GenEcritureLocal)>;
void DefinirLettrageSaisie(TLettrageSaisie Lettrer);
bool LettrageSaisieInstalle();
// The installed lettering run (the grid entry's button too); false when none is installed.
bool LettrerCompteSaisie(const std::string& Compte, int32_t LeCode, IGenererEcriture* GenEcritureLocal = nullptr);
// The lettering of the entry forms switched off for the guard's life, then back as it was: an entry form opened from
// the manual lettering does not open that window again from inside it.
class TLettrageSaisieSuspendu {
public:
  TLettrageSaisieSuspendu();
  ~TLettrageSaisieSuspendu();
  TLettrageSaisieSuspendu(const TLettrageSaisieSuspendu&) = delete;
  TLettrageSaisieSuspendu& operator=(const TLettrageSaisieSuspendu&) = delete;

private:
  TLettrageSaisie FLettrer;
};

// "&Grd livre" (Ctrl+F6) of the entry forms, the grid entry's "&Grand livre" too: the revision ledger of Compte,
// through the record the program's window start-up fills (ui/qt/GrandLivreRevision.h; without it the command is
// not offered and this does nothing). Refused with a warning while a ledger window is shown ("Une fenêtre de
// grand-livre est déjà ouverte, impossible d'en ouvrir une autre !"), without account ("Aucun compte en cours !")
// and for an account the balance table lacks even once read again ("Aucun mouvement pour le compte "%s" !").
// Otherwise the ledger is shown under the wait window "Chargement du Grand livre...", then Apres runs in it. True
// when the ledger was shown and closed without error.
bool AfficherGrandLivreSaisie(const std::string& Compte, const std::function<void()>& Apres = {});

// The journal print opened from the entry form on its journal and month, of a library above this one, installed by
// the program's window start-up. None installed: "Edit. &Jnl..." is hidden.
struct TEditionJournalSaisie {
  int32_t ExerciceEnCours = 2;
  TDateTime DateDeb = 0, DateFin = 0;
  std::string Journal;
};
void DefinirEditionJournalSaisie(std::function<void(const TEditionJournalSaisie& Edition)> Editer);
bool EditionJournalSaisieInstallee();
// The installed journal print opened (the grid entry's button too); false when none is installed.
bool EditerJournalSaisie(const TEditionJournalSaisie& Edition);

// The simple entry (modal), of a library above this one, installed by the program's window start-up: shown with the
// header of the entry being keyed, it returns the last purchase or sales journal it worked on. None installed:
// "&Saisie simplifiée..." is hidden.
void DefinirSaisieSimpleSaisie(std::function<std::string(const TSaisieEcrStandard::TEnteteSaisieSimple& Entete)> Saisir);
bool SaisieSimpleSaisieInstallee();
// The installed simple entry run (the grid entry's button too): its last purchase or sales journal, empty when none
// is installed.
std::string LancerSaisieSimpleSaisie(const TSaisieEcrStandard::TEnteteSaisieSimple& Entete);

// The record of the open dossier (modal, its code), of a library above this one, installed by the program's window
// start-up. None installed: the dossier's code and name in the header open nothing.
void DefinirFicheDossierSaisie(std::function<void(const std::string& DosCode)> Afficher);
bool FicheDossierSaisieInstallee();
// The installed record on that dossier (nothing without one); the grid entry's header opens it too.
void AfficherFicheDossierSaisie(const std::string& DosCode);

// The temporary cheque slip of a posted treasury entry, printed for the bank, installed by the program's window
// start-up; "Bordereau remise de chèque" stays hidden without it. Generer runs the installed one (nothing without).
void DefinirBordereauRemiseChequeSaisie(std::function<void(int32_t EcrCode)> Generer);
bool BordereauRemiseChequeSaisieInstalle();
void GenererBordereauRemiseChequeSaisie(int32_t EcrCode);

// The invoice-style frame, of a library above this one (it keys on the entry grid of entries/windows/qt), created
// by the hook the program's window start-up installs. The frame works on the form's generator; it tells the form
// through AffichageSaisie that the lines changed, and asks through FermetureSaisie to go back to the standard panel.
class ICadreSaisieKELFact {
public:
  virtual ~ICadreSaisieKELFact() = default;
  virtual QWidget& Widget() = 0;
  virtual void MajAffichageEcriture() = 0;
  // ArchiverDocument: the document of the basket filed and linked to the entry.
  virtual bool ValiderEcriture(bool ArchiverDocument) = 0;
  virtual bool GestionClavier(int Key, Qt::KeyboardModifiers Shift) = 0;
  virtual void DefinirFermetureEnCours(bool EnCours) = 0;
  // The recognised document the frame keys (the form's; none: the zones are typed), the form's counters, and in
  // company access the basket viewer that files the document.
  virtual void DefinirDocument(TElementFacture* Document, TGestionCompteurHTJet* CompteurHT,
                               TFormVisuPanierePDF* Visu) = 0;
  // The entry's lines removed but the third party's.
  virtual void SupprimerLigneSaufTiers() = 0;
  // The document read again and keyed from the start; the reading's answer.
  virtual bool AnalyserDocument() = 0;
  // The document read again for the frame's journal, the zones still empty filled; then the total takes the focus.
  virtual bool CompleterAnalyseFacture() = 0;
  // The analytic windows of the entry's analytic lines, the due dates of its third party line, even when set.
  virtual void ModifierAnalytique() = 0;
  virtual void ModifierEcheancier() = 0;
  // The frame's current account: the grid row's while a line is keyed in the grid, else the third party's.
  virtual std::string CompteEnCours() const = 0;
  // The frame's own new entry has lines and is not validated yet (an entry loaded for correction, or the one just
  // validated, is not). AbandonnerEcriture gives up that entry only (what it stored removed) and empties the zones;
  // false, with nothing touched, for any other.
  virtual bool EcritureEnSaisie() const = 0;
  virtual bool AbandonnerEcriture() = 0;
  // The stored entry the form just loaded into the generator, shown by the frame (and never given up by it).
  virtual void AfficherEcritureChargee() = 0;
  std::function<void(int32_t NumLigne, bool RafraichirGrille)> AffichageSaisie;
  std::function<void()> FermetureSaisie;
};
using TCreationCadreSaisieKELFact =
    std::function<std::unique_ptr<ICadreSaisieKELFact>(QWidget& Parent, TGenererEcriture& GenEcr)>;
void DefinirCadreSaisieKELFact(TCreationCadreSaisieKELFact Creer);
bool CadreSaisieKELFactInstalle();

// "Ajouter Tiers" opened on a recognised document (its SIREN, e-mail, telephone and intra-community number; Achat: a
// purchase; NomCompte the account proposed), of a library above this one, installed with the invoice-style frame:
// the account created, empty when none. None installed: the standard panel creates no third party from a document.
using TAjoutTiersDocumentSaisie =
    std::function<std::string(TElementFacture& Document, bool Achat, double Montant, const std::string& NomCompte)>;
void DefinirAjoutTiersDocumentSaisie(TAjoutTiersDocumentSaisie Ajouter);
bool AjoutTiersDocumentSaisieInstalle();

// The stored-entry list opened on a worker (company-access mode, where its rows come through the remote service):
// the query opened and moved to its last row, then the busy indicator left a while. It touches no widget; the form
// answers finished() on the main thread. Erreur: what the open raised (read once finished).
class TThreadVisuEcr : public QThread {
public:
  TThreadVisuEcr(TKELQuery& QueryEcr, int DelaiMs) : FQueryEcr(QueryEcr), FDelaiMs(DelaiMs) {}
  std::atomic<bool> Activer{true};
  std::string Erreur;
  bool Traite = false;  // main thread: the form has applied its end

protected:
  void run() override;

private:
  TKELQuery& FQueryEcr;
  int FDelaiMs;
};

class TFormSaisieEcr : public TFicheBDD, public IVueSaisieEcr {
  Q_OBJECT
public:
  explicit TFormSaisieEcr(QWidget* Parent = nullptr);
  ~TFormSaisieEcr() override;

  TSaisieEcrStandard& Saisie() { return *FSaisie; }
  // Frame mode: the invoice-style frame fills the entry panel and owns the keying, the line grid mirrors it.
  // Without an installed frame nothing happens (false).
  bool AfficherSaisieKELFact();
  void QuitterSaisieKELFact();
  bool ModeKELFact() const;
  ICadreSaisieKELFact* CadreSaisieKELFact() const { return FCadreKELFact.get(); }
  void AfficherLignesDepuisCadre(int32_t Index, bool ChangerJournal);
  // The journal of the next entries (an unknown code: none).
  std::string Journal() const { return FSaisie->Journal(); }
  void SetJournal(const std::string& Code);
  bool FermerAuto() const { return FSaisie->FermerAuto; }
  void SetFermerAuto(bool Valeur) { FSaisie->FermerAuto = Valeur; }
  // Opens the form: EcrCode -1 on the journal choice, otherwise on the stored entry, line LeCode selected. Shown
  // modally unless docked; always true.
  bool AfficherFeuille(int32_t EcrCode = -1, int32_t LeCode = -1);
  // The opening without showing: the companion windows, the lists, the entry state.
  void PreparerOuverture(int32_t EcrCode, int32_t LeCode);

  // ---- The dossier's header (AfficherEnteteDossier) ----
  QLabel* LabelDateRevision;
  QLabel* LabelCodeDossier;
  QLabel* LabelDateDossier;
  QLabel* LabelRS;
  void AfficherEnteteDossier();
  // ---- Journal and period ----
  QWidget* PanelSaisirJnl;
  TEditListe* EditJournal;
  QPushButton* XPBitBtnChoixJnl;
  QPushButton* BitBtnJournaux;
  QLabel* StaticTextChoixJournal;
  QComboBox* ComboBoxDevise;
  QLabel* LabelEuros;
  QComboBox* ComboBoxMois;
  QComboBox* ComboBoxAnnee;
  QPushButton* BitBtnValiderJnl;
  QLabel* StaticTextJnlNP1;
  QWidget* PanelAfficherJnl;
  QLabel* StaticTextJournal;
  QLabel* StaticTextMonnaie;
  QLabel* StaticTextDate;
  QLabel* StaticTextNP1;
  // ---- Line fields ----
  QWidget* PanelSaisirEcr;
  QLineEdit* EditNbJour;
  QLineEdit* EditPiece;
  QWidget* PanelNumFacture;
  QLineEdit* EditFacture;
  TEditCompte* EditCompte;
  TEditListe* EditTVACode;
  // The label field under its caption.
  QWidget* PanelLibelle;
  QLabel* StaticTextLibelle;
  QLineEdit* EditLibelle;
  TEditMonnaie* EditMonnaieDeb;
  TEditMonnaie* EditMonnaieCre;
  // F12's calculator over the amount fields, hidden while not used.
  QLineEdit* EditCalculatrice;
  // The payment mode: the list of modes dropped down as a new line reaches it, Ctrl+F2 opening or closing it.
  TEditListe* EditListeRegl;
  QLineEdit* EditTaux;
  QLabel* StaticTextTaux;
  // ---- Lines of the entry ----
  QTableWidget* StringGridLgnEcr;
  QMenu* PopupMenuEcriture;
  QAction* MenuItemModifierLigne;
  QAction* MenuItemInverserDebitCredit;
  QAction* MenuItemSupprimerLigne;
  // The line's due dates, quantities and analytic split, enabled by the line under the grid's cursor.
  QAction* MenuItemEcheancier;
  QAction* MenuItemQuantite;
  QAction* MenuItemAnalytique;
  // The button's document commands on the grid's line, their captions and states the button's own.
  QAction* MenuItemStringGridOuvrirDocument;
  QAction* MenuItemStringGridLierDocument;
  QAction* MenuItemStringGridSupprimerLien;
  QAction* MenuItemStringGridCollerDoc;
  // The pop-up's state for the grid's current row.
  void PreparerMenuEcriture();
  // ---- Document-store links: the piece's (piece journal) or the line's (slip journal) ----
  TBoutonGED* BoutonGED;
  // Shown in a piece journal while the entry carries a link; opens its document.
  QPushButton* BitBtnImgEcrGEd;
  void BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh);
  void BoutonGEDSurApresLierDoc(int32_t DaaId);
  void BoutonGEDSurSupprimerLien(QObject* Sender, int32_t& DaaId);
  void BitBtnImgEcrGedClick();
  void StringGridLgnEcrClick();
  QLabel* StaticTextSommeDeb;
  QLabel* StaticTextSommeCre;
  QLabel* LabelSoldeEcr;
  QLabel* StaticTextSoldeDeb;
  QLabel* StaticTextSoldeCre;
  QLabel* LabelBorJourDif;
  // "Le compte ... possède un masque de saisie ...", shown beside the simple entry's button.
  QLabel* LabelMasque;
  // The help marker beside LabelBorJourDif, shown with it; placed by FormResize.
  TContexte* ContexteBorJourDif;
  QGroupBox* GroupBoxCpt;
  QLabel* StaticTextCptLib;
  QLabel* StaticTextSoldeCompte;
  QLabel* ImageNoteCpt;
  QLabel* LabelNbNoteCompte;
  QGroupBox* PanelTresorerie;
  QLabel* StaticTextSoldeCaisseDeb;
  QLabel* StaticTextSoldeCaisseCre;
  QLabel* LabelCaisseCreditrice;
  QCheckBox* CheckBoxExtournable;
  // Holds the entry's command buttons, from "&Valider (+)" to "T&iers": disabled as a whole while the list loads.
  QWidget* PanelBouton;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAbrev;
  QPushButton* BitBtnParametre;
  // The chart in selection mode (F6), shown when the program offers it.
  QPushButton* BitBtnComptes;
  // "&Grd livre" (Ctrl+F6): the revision ledger of the current account (the frame's in frame mode), shown when the
  // program installs the ledger; the entry being keyed is read again afterwards.
  QPushButton* BitBtnGrandLivre;
  void BitBtnGrandLivreClick();
  QPushButton* BitBtnNotes;
  // The amount fields' menu: the calculator (F12) and the swap of the typed amounts (F11), on the field it opened on.
  QMenu* PopupMenuEditMonnaie;
  QAction* MenuItemCalculatrice;
  QAction* MenuItemInverserDebCre;
  // The manual counterpart (F8).
  QPushButton* BitBtnContr;
  // "Rec&h. écr...": a posted line found by amount gives the line keyed its account and amount.
  QPushButton* BitBtnRechSomme;
  void BitBtnRechSommeClick();
  // "L&ettrage": the manual lettering of the current account.
  QPushButton* BitBtnLettrage;
  QPushButton* XPBitBtnEditionJnl;
  void XPBitBtnEditionJnlClick();
  QPushButton* XPBitBtnSaisieSimple;
  // Only while a new entry is being keyed.
  void XPBitBtnSaisieSimpleClick();
  // The dossier's code or name clicked: its record, unless the dossier is locked.
  void LabelRSAncClick();
  void BitBtnLettrageClick();
  // The standard entries (F3); F10 applies the "TVA" one.
  QPushButton* BitBtnEcrType;
  void ChoisirEcritureType();
  void SaisieTVAAutomatique();
  void ChoisirCompteDansLePlan();
  // "&Notes" (F4): the notes of the current account, of N+1 for an entry of the next exercise.
  void BitBtnNotesClick();
  void OuvrirCalculatriceMontant(TEditMonnaie* Montant);
  void InverserMontantsSaisis(TEditMonnaie* Depuis);
  // The year-end assistants offered ("&DAZ" in account mode, "Liste des DAZ" in list mode), hidden in
  // company-access mode; enabled while one item of its menu is visible. MenuItemsORI by row of the offer table
  // (OffresORI.h), in the menu in its own order; an item offered for several lines has one sub-item per line.
  QPushButton* CBoutonListeORI;
  // The third-party menu's items; their images tell whether the current account's third party exists
  // (ImageTiersExistant), is to be added (ImageAjouterTiers), or the item has none (property "ImageIndex", -1).
  // "T&iers": drops the third-party menu down; its items open the card of the account keyed.
  QPushButton* CBoutonListeTiers;
  QMenu* PopupMenuTiers;
  QAction* MenuItemTiersDossier;
  QAction* MenuItemTiersCommun;
  QMenu* PopupMenuORI;
  std::vector<QAction*> MenuItemsORI;
  // The piece check's floating hint, created on the first warning; hidden by its single-shot timer after 5 s.
  QLabel* HintPiece() const { return FHintPiece; }
  // The form's layout followed on a resize: the line grid's label column as wide as the label field, the help
  // marker beside the several-days warning, the piece hint under its field.
  void FormResize();
  // The label field's panel resized: its caption redrawn over the panel's width.
  void PanelLibelleResize();
  // ---- The document basket ----
  // "Panière..." (with the document store allowed): the form leaves the main window and becomes a free window,
  // remembered under its own key, beside the basket viewer; the program's other windows are hidden meanwhile
  // (unless it runs for the basket alone, "/SAISIEPANIERE" or "/KELFACT") and shown again when it ends. Lines
  // being keyed refuse it, before the form leaves the main window.
  QPushButton* XPSpeedButtonPaniere;
  // In the mode: the stored-entry list shown or hidden, its height remembered.
  QPushButton* XPSpeedButtonVoirJournal;
  // In the mode (hidden in frame mode), their states remembered: "Libellé" ("Dupliquer le libellé"), the label of a
  // line validated carried to the document's other lines; "TVA " (automatic VAT), a base changed with its VAT code
  // recomputes its VAT without question.
  QPushButton* XPSpeedButtonDupLib;
  QPushButton* XPSpeedButtonTVA;
  bool DupliquerLibelle() const override;
  TElementFacture* DocumentReconnu() const override;
  bool TVAAutomatique() const override;
  void RelancerAnalyseDocument() override;
  // In the mode, in place of the document button: the document is linked to the entry posted.
  QCheckBox* CheckBoxArchiverGed;
  // In the mode: "Annuler l'écriture en cours" (the frame's lines but the third party's; the new entry of the
  // standard panel), enabled while no stored entry is under correction; the basket buttons' help document.
  QPushButton* XPBitBtnSupprEcr;
  QPushButton* ImageHelpPaniere;
  void XPBitBtnSupprEcrClick();
  // In the mode, "Modifier l'écriture (CTRL + M)": the balanced entry keyed is posted, then its date and journal
  // are changed (or it is copied) in the modify/copy window; on OK the list shows it again and the recognised
  // invoice is told the entry's date.
  QPushButton* XPBitBtnModifDateRoxa;
  void XPBitBtnModifDateRoxaClick();
  // In the mode, "Relancer l'analyse du document": the frame analyses the document again; on the standard panel the
  // recognition's retained values are reset and the document analysed and keyed again. "LAD" (Ctrl+O; the button
  // itself is shown by no document navigator, none being attached): the frame completes its zones from the
  // document read again, the standard panel's analysis runs again.
  QPushButton* XPBitBtnReAnalyse;
  QPushButton* XPBitBtnOCR;
  void XPBitBtnReAnalyseClick();
  void XPBitBtnOCRClick();
  // "Date et Pièce non reconnues" (or the field missed), "Montants non reconnus": shown while they apply.
  QLabel *LabelRoxaErr, *LabelRoxaMtAjuste;
  // The recognised document analysed: in frame mode by the frame (a web document read by the platform, a desktop
  // one when the module's result is there or it is a structured invoice); on the standard panel the prefill.
  // Nothing while a prefill runs. The answer is the analysis'.
  bool LancerAnalyseDocument(bool Forcer);
  // A third party the document names and the chart lacks, created in "Ajouter Tiers" (right "CTIM", the window
  // installed): its account, in the account field; the desktop document reloads its third parties and its reading.
  std::string AjouterTiersDepuisDocument(TElementFacture& D);
  // The classification node of the journal loaded given to the basket viewer (desktop only): the journal's, its
  // nature's or the "CSAI" plan's, -1 when the dossier's plan does not hold it. Given again when the journal changes
  // or after the journal master. NoeudsClassement: the dossier plan's nodes, read as the mode starts.
  void AppliquerPlanClassementVisualiseur(bool Value);
  // Company access, another document chosen in the basket viewer: the document's first page; none chosen, the
  // document has none and the invoice-style entry is shown again; another, its name, comment and type taken, and
  // on the journal choice with no entry started the journal of its type proposed (else the invoice-style entry
  // shown again). The same document: nothing more.
  void ChangementDocumentPaniere();
  void JournalCharge() override;
  // The desktop recognised document learns from line Index of the entry (outside a prefill): a base as its
  // base, a customer or supplier as its total, a VAT line with the rate of the line before it; a piece other than
  // the one read as its piece; then its keyword file is written again.
  void MajDonneesReconnaissance(int32_t Index);
  void LigneSaisieValidee(int32_t Ligne) override { MajDonneesReconnaissance(Ligne); }
  std::function<std::vector<int32_t>()> NoeudsClassement;
  const std::vector<int32_t>& LstArbogedIDAutorises() const { return FLstArbogedIDAutorises; }
  // The recognised document of the mode (by default a web one in company access, a desktop one otherwise).
  std::function<std::unique_ptr<TElementFacture>()> CreerFactureReconnue;
  // In the mode, "Paramétrage": the recognition's zone words in their window, then read again by the recognised
  // invoice.
  QPushButton* XPBitBtnParamPaniere;
  void XPBitBtnParamPaniereClick();
  // In the mode, the docking side chosen ("Ancrage haut", "Ancrage gauche", "Ancrage droit"): recorded only, as
  // no navigator is docked, and kept when the mode ends.
  QPushButton* CBoutonListeVerrouiller;
  QAction *MenuItemAncrageH, *MenuItemAncrageG, *MenuItemAncrageD;
  // In the mode, "Déplacement sur zones activé" / "désactivé": the user's setting "DeplacementSurZones" switched
  // and written (no document navigator is attached to frame its zones). Read as the form opens.
  QPushButton *XPBitBtnDeplacerOUI, *XPBitBtnDeplacerNON;
  bool DeplacementSurZones() const { return FDeplacementSurZones; }
  void EnregistrerDeplacementSurZones(bool Valeur);
  // Shown in frame mode: the frame's analytic split (the dossier analytic) and due dates (the dossier managing them).
  QPushButton* XPBitBtnAnalytique;
  QPushButton* XPBitBtnEcheancier;
  // Shown in frame mode: the titles of the line grid's ten columns over them, and the month and year of the
  // entry, which the entry and the form take when a combo is left.
  QWidget* PanelTextFact;
  std::vector<QLabel*> StaticTextsFact;
  QComboBox *ComboBoxMoisFact, *ComboBoxAnneeFact;
  void AlignerTitresKELFact();
  bool ComboBoxFactExit(QComboBox* Combo);
  // The recognised document of the mode (a web one in company access), none outside it.
  TElementFacture* FactureReconnue() const { return FFactureReconnue.get(); }
  void AfficherModification(bool Modification) override;
  void EtatEcritureChange(int32_t NumEcr) override;
  void AfficherDocumentEcriture(const std::string& Lien, bool Piece) override;
  void ModificationLigneRefusee() override;
  void XPSpeedButtonPaniereClick(bool Bas);
  void XPSpeedButtonVoirJournalClick(bool Bas);
  bool ModePaniere() const { return FModePaniere; }
  // The basket viewer the mode opens (by default the program's PDF basket viewer); Fermer closes the form.
  std::function<QWidget*(std::function<void()> Fermer)> CreerVisuPaniere;
  bool PaniereVisible() const override { return FVisuPaniere && FVisuPaniere->isVisible(); }
  bool LierDocumentPaniere() const override;
  bool CadreAffiche() const override { return ModeKELFact(); }
  bool EcritureCadreEnSaisie() const override { return ModeKELFact() && FCadreKELFact->EcritureEnSaisie(); }
  bool AbandonnerEcritureCadre() override;
  void AfficherEcritureCadre() override;
  void RefusFermetureCadre() override;
  // The classification node chosen in the viewer (-1: none).
  virtual int32_t PlanClassementPaniere() const;
  // Company access: under the journal's node; otherwise under the node chosen in the viewer.
  int32_t ArchiverDocumentPaniere(const std::string& Journal, TDateTime Date, const std::string& Nom) override;
  int64_t DocumentPaniereEnCours() const override;
  // Unless the document was linked, the viewer's next one; the recognition started again on it; the list reloaded.
  void EcriturePosteePaniere() override;
  // The basket viewer as the frame files with it: company access only (the desktop basket is the navigator).
  TFormVisuPanierePDF* VisuPaniereWeb() const;
  // The frame's posting files the document: in the basket mode with "Lier le document" checked.
  bool ArchiverDocumentCadre() const;
  // The docking side recorded ("H" top, "G" left, "D" right): the form attaches no external navigator to dock.
  std::string TypeAncrage = "H";

  // ---- Stored entries ----
  QWidget* PanelListeEcr;
  QWidget* PanelRechercher;
  // Shown over the list while it loads on a worker.
  QProgressBar* AdvWiiProgressBarChgmtGrille;
  QLabel* LabelChgmtThreadGrille;
  // The last background load (null when none was started).
  TThreadVisuEcr* ThreadVisuEcr() const { return FThreadVisuEcr.get(); }
  // How long the indicator stays once the rows are in, in milliseconds.
  int DelaiIndicateurChargement = 1000;
  TDBGrid* DBGridLIGNE_ECRITURE;
  QMenu* PopupMenuListeEcriture;
  // The actions on the stored entries (the correction also by Enter or a double-click, the deletion by Ctrl+Del, the
  // copy by Ctrl+C in the list), offered only with the right "CCOR".
  QAction* MenuItemModifier;
  QAction* MenuItemSupprimer;
  QAction* MenuItemRechercherPrecedent;
  QAction* MenuItemRechercherSuivant;
  QAction* MenuItemCopierEcriture;
  QAction* MenuItemModifierDteJnl;
  QAction* MenuItemCollerEcriture;
  QAction* MenuItemNoteEcrValide;
  // "Note de l'écriture...": the note of the entry being keyed (piece) or of the line under the grid's cursor (slip).
  QAction* MenuItemNoteEcr;
  void MenuItemNoteEcrClick();
  // The document of the row (the line's or the entry's link, by the journal's type).
  QAction* MenuItemOuvrirDocument;
  // On a customer's or supplier's line, enabled while it is not lettered.
  QAction* MenuItemReglementFacture;
  // In a treasury journal: the cheque deposit slip of the entry under the cursor.
  QAction* MenuItemBdRemiseChq;
  // The public help document of the entry form's keys.
  QPushButton* ImageHelp;
  QAction* MenuItemVerif;
  std::vector<QAction*> MenuItemsFiltreOrigine;  // in the order of TOrigineEcr, toeAPI left out
  std::vector<QAction*> MenuItemsFiltreVerif;    // "Toutes", "Vérifiées", "Non vérifiées"
  QCheckBox* CheckBoxMois;
  QCheckBox* CheckBoxRechercher;
  // "Voir factures" (document store allowed, outside company access): the document navigator started in its viewer
  // mode shows the document of the list's row as the list moves; unchecked (or the journal choice entered, or the
  // entry fields while the basket viewer is open) it is asked to close. One that cannot start leaves the box
  // unchecked with its error said.
  QCheckBox* CheckBoxVoirFactures;
  void CheckBoxVoirFacturesClick(bool Coche);
  bool VoirFacturesOuvert() const { return FVoirFactures != nullptr; }
  void DecocherVoirFactures();
  QRadioButton* RadioButtonDate;
  QRadioButton* RadioButtonPiece;
  QRadioButton* RadioButtonFacture;
  QRadioButton* RadioButtonCompte;
  QRadioButton* RadioButtonLibelle;
  QRadioButton* RadioButtonSomme;
  QLineEdit* EditRecherche;
  QPushButton* BitBtnRechercherSuivant;
  QPushButton* BitBtnRechercherPrecedent;

  // The list's column of each shown grid column (the stored-entry list's column numbers).
  const std::vector<int>& ColonnesListe() const { return FColonnesAffichees; }
  // The pop-up's state for the list's current row (captions, checks, enabling).
  void PreparerMenuListe();
  // LE_CODE of the row under the list's cursor, framed in the drawing (-1: none).
  int32_t LgnVisuLeCode() const { return FLgnVisuLeCode; }

  // ---- IVueSaisieEcr ----
  std::string Texte(TZoneSaisieEcr Zone) const override;
  void DefinirTexte(TZoneSaisieEcr Zone, const std::string& Texte) override;
  Currency Montant(TZoneSaisieEcr Zone) const override;
  void DefinirMontant(TZoneSaisieEcr Zone, Currency Montant) override;
  void Focaliser(TZoneSaisieEcr Zone) override;
  void ActiverZone(TZoneSaisieEcr Zone, bool Actif) override;
  TZoneSaisieEcr ZoneFocus() const override;
  IEditCompteSaisi& EditCompteLigne() override;
  bool ChoisirJournal(std::string& Code, bool JnlIVolta) override;
  void DefinirRechercheCompte(bool Active) override;
  void AfficherTitre(const std::string& Titre) override;
  void EcritureTypeEnCours(bool) override { ActiverBoutonsSaisie(); }
  void AfficherJournal(const std::string& Legende, bool Bloque) override;
  void AfficherPeriode(const std::string& Texte, bool NP1) override;
  void AfficherMonnaie(const std::string& Texte, bool MonnaieDossier) override;
  void AfficherPanneauChoix(bool Choix) override;
  void ActiverSaisie(bool Actif) override;
  void AfficherExtournable(bool Visible, bool Coche) override;
  bool Extournable() const override;
  void AfficherJoursDifferents(bool Visible) override;
  void AfficherMasqueSaisie(const std::string& Texte, bool Visible) override;
  void AfficherLigne(int32_t Ligne, const TLigneEcriture& Enreg, bool Selectionner) override;
  void ViderLignes() override;
  void SupprimerRangee(int32_t Ligne) override;
  void MarquerLigneModifiee(int32_t Ligne) override;
  // The document column's cell of a line (its link or statement reference).
  QTableWidgetItem* CelluleDocumentLigne(const std::string& Lien) const;
  void AfficherTotaux(Currency SommeDeb, Currency SommeCre, Currency SoldeDeb, Currency SoldeCre) override;
  void AfficherCompteCourant(const std::string& Libelle, int32_t NbNotes) override;
  void AfficherSoldeCompte(Currency Solde) override;
  void AfficherTresorerie(bool Visible, Currency SoldeDeb, Currency SoldeCre, bool CaisseCreditrice) override;
  void ActiverValider(bool Actif) override;
  void ListeRechargee() override;
  void ActiverResultatsRecherche(bool Actif) override;
  bool PleinEcran() const override;
  void DefinirPleinEcran(bool Coche) override;
  void DefinirMoisEnCours(bool Coche) override;
  void Fermer(bool Ok) override;
  void AfficherPanneauTVA(bool Visible) override;
  void DefinirListeCodesTVA(const std::vector<std::string>& Codes, const std::vector<std::string>& Libelles) override;
  void OuvrirListeCodeTVA() override;
  void AfficherEtatPiece(TZoneSaisieEcr Zone, bool Ok, const std::string& Hint) override;
  void AttendreSoldeCompte() override;
  void AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& Offres, bool ModeCompte) override;
  void AfficherImagesTiers(int32_t Dossier, int32_t Commun) override;
  bool RefusModifEcritureEIC(int32_t EcrEIC) override;
  void QuitterPleinEcran() override;
  void AfficherReconnaissance(bool MontantsAjustes, const std::string& Erreur) override;
  bool ChargerListeEnArrierePlan(TKELQuery& Query) override;
  void AttendreChargementListe() override;
  // Polls the balance thread every 500 ms while a balance waits for it.
  QTimer* TimerThreadBalEnCours;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Construire();
  void ConstruireListe(QWidget* Parent);
  QWidget* Widget(TZoneSaisieEcr Zone) const;
  // Form-level keys; true when consumed.
  bool ToucheFormulaire(QObject* Objet, QKeyEvent* Touche);
  // Keys of one field; true when consumed.
  // A key of the basket viewer typed in the journal, currency or period fields, handled by the viewer.
  bool ToucheVisuPaniere(QObject* Objet, QKeyEvent* Touche);
  bool ToucheChamp(QObject* Objet, QKeyEvent* Touche);
  bool SortieChamp(QObject* Objet);
  void ZoneSuivante(TZoneSaisieEcr Zone);
  // The piece, invoice or label field typed full: left for the next one, its exit rules run.
  void ZoneSuivanteSiPleine(QLineEdit* Champ);
  // A multi-currency dossier: the currency chooser, the rate field, the list's pivot amounts titled in euros.
  void AfficherModeDevises();
  // The rate field and its grid column are shown only in a multi-currency dossier.
  void AfficherTaux(bool Valeur);
  // A disabled rate field is silver and empty: an entry in euros has no rate to show.
  void ActiverTaux(bool Valeur);
  // False, after a warning, when the enabled rate field holds something that is not a number.
  bool ValiderTaux();
  // The focus goes only where it can be taken: a window closing may leave its caller's field hidden or disabled.
  static void FocusSiPossible(QWidget* Controle);
  // The journal field's drop-down: the journals open to the session with their last period.
  void RemplirListeJournaux();
  void EntreeLibelle();
  void PrerechercheCtrlF();
  void LancerRecherche();
  void DeplacementListe();
  void SelectionnerTout();
  // Ctrl+A's wait-window work: every entry of the list added to the selection.
  void AttenteCTRLASurTraitement(TAttente* Sender);
  void ClicListe(QMouseEvent* Souris);
  void MajTitresTri();
  void CentrerIndicateurChargement();
  void AfficherEtatChargement(bool Activer);
  // The background load's end applied: the list shown again, its controls back, a failure told.
  void FinChargementListe();
  std::unique_ptr<TThreadVisuEcr> FThreadVisuEcr;
  // The list's scroll handler, taken off while the worker moves the query (it touches widgets).
  std::function<void()> FRetablirScrollListe;
  std::unique_ptr<TElementFacture> FFactureReconnue;
  std::unique_ptr<TPaniere> FVoirFactures;
  std::vector<int32_t> FLstArbogedIDAutorises;
  bool FArbogedIdJournal = false;
  std::string FJournalArboged;  // the journal whose node the viewer has
  void AfficherDocumentListe();
  bool FModification = false;
  QPointer<QWidget> FVisuPaniere;
  bool FModePaniere = false, FPremierAffichage = true;
  bool FSortieComboFact = false;
  bool FDeplacementSurZones = false;
  QRect FGeometrieAvantPaniere;
  std::vector<QPointer<QWidget>> ListeFenetresCachees;
  int FHauteurListe = 0;
  std::unique_ptr<ICadreSaisieKELFact> FCadreKELFact;
  bool FPanelActifAvantKELFact = true;
  std::vector<QWidget*> FZonesStandard;  // the entry panel's own zones, hidden in frame mode
  // The abbreviations window's visibility recorded for the next opening, and the window hidden.
  void FermerAbreviations();
  // A year-end assistant's command, its error shown.
  void CommandeORI(const std::function<void()>& Commande);

  std::unique_ptr<TSaisieEcrStandard> FSaisie;
  TDataSource FSourceListe;
  std::vector<int> FColonnesListe;      // every column declared, shown or not
  std::vector<int> FColonnesAffichees;  // the shown ones, in the grid's order
  std::vector<std::string> FTitresListe;
  enum TSelectionGrille { tsMono, tsMultiEnCours, tsMultiTermine } FSelectionGrille = tsMono;
  bool FMultiSelectSouris = false;
  int32_t FLgnVisuLeCode = -1;
  bool FEnTraitement = false;
  // The entry enabled (ActiverSaisie), and the commands that follow it: the ledger and the notes, the standard
  // entries (when there are some), the counterpart and the lettering (the last three not in frame mode).
  bool FSaisieActive = false;
  void ActiverBoutonsSaisie();
  bool BoutonDisponible(const QPushButton* Bouton) const;
  bool FCompteRefuse = false;  // the account field's last exit refused its account
  // A key or a field's exit handled: an exception raised by the entry's rules is shown by the form's error display
  // and the form goes on, its exit checks armed again as they were. True when it was raised (the key taken).
  bool SansException(const std::function<bool()>& Traitement);
  bool FFermetureAutorisee = false;
  QLabel* FHintPiece = nullptr;
  QTimer* TimerHintPiece = nullptr;
  // The focus is in the journal choice panel (its entering runs once per visit).
  bool FFocusPanneauJournal = false;
  QLineEdit* FChampHintPiece = nullptr;
  void PositionnerHintPiece();
  void AffecterLienGEDEcriture(const std::string& Lien);
  // The link commands disabled while the form holds no entry (or, in a slip, no line) to take a link.
  void RestreindreMenuGED();
  bool FLienGEDPossible = false;
  // The payment modes' list shown whole, the field's mode chosen in it.
  void OuvrirListeReglements();
  // A list command run with its error shown (the list's pop-up offered: the right "CCOR").
  void CommandeListe(QAction* Item, const std::function<void()>& Commande);
};

}  // namespace kel
