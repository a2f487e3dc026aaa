// The grid entry of a journal month without its widgets: the sheet (one row per entry line, the entry's header
// repeated on each of its rows) with its columns, indexes and computed columns, the choice of the journal and
// the period, the loading of the month from the dossier, the totals of the current entry with the cash and
// account balances, the row states, the journal's column layout and caption, and the proposed label of a line.
//
// The window (entries/windows/qt/) binds its controls to TSaisieEcrGrille and shows what the view interface
// gives it. The entry being typed is held by the entry generator the form owns; the sheet is a view and a typing
// buffer. Settings are read once per load (TReglagesSaisieGrille). Main thread only.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/forms/ListeEcrituresSaisie.h"
#include "entries/forms/OffresORI.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGestionCompteurHTJet;
class TAttente;

class IGenererEcriture;
struct TContexteFormuleEcrType;
struct TLigneModeleEcrType;
class TLstDesCol;
struct TEcriture;
struct TLigneEcriture;
class TMemTable;
class TControleDoublonPiece;
class TTiersBanquesSaisie;
struct TDemandeDoublonPiece;

// The origin and verification filters of the loaded entries are the entry list's (TOrigineEcr, TFiltreEcr).
// The sort choice "Ordre de tri".
enum TOrdreTriGrille { otgCreation, otgDate, otgPiece };

// What the dossier says once per load: currency settings, document store, locks, exercise, rights.
struct TReglagesSaisieGrille {
  char MonnaieDossier = 'E';
  bool MultiDevise = false;         // PAR_MULTI_DEVISE
  bool ConversionDivision = false;  // PAR_MULTI_DEVISE_DIV: rates divide
  bool UrlPiece = false;            // PAR_URL_PIECE: web links count as documents
  bool GedAutorise = false;
  bool AccesEntreprise = false;     // company access (not a collaborator acting for it)
  bool BlocageEntreprise = false;   // the firm locked the company's older entries
  bool ExisteEcritureSimu = false;
  bool DroitCorrection = true;      // right "CCOR" on the dossier
  bool DroitImmobilisation = false; // right "ISAI": a fixed asset offered from a treasury slip
  bool EcheancesActives = false;    // due dates managed by the dossier
  bool MySQL = false;               // engines of the dossier base (the due-date sub-query's LIMIT or TOP)
  bool SQLite = false;
  TDateTime DateEditionDef = 0, DateBlocageEntreprise = 0;
  TDateTime DebutExercice = 0, FinExercice = 0, DateRevision = 0;
  std::string CodeDossier, NomDossier, DossierRep;

  // The open dossier's values.
  static TReglagesSaisieGrille LireDossier();
};

// The journal row's values the form uses.
struct TJournalGrille {
  std::string Code, Lib, Type, CF0, Mon, DerPiece, ParSaisie, RechCpt, DupInt;
  std::string ContrAuto;  // JNL_CONTR_AUTO, the counterpart rule
  int32_t Nature = 0, DerMois = 0, DerAnnee = 0;
  bool RuptJour = false, GestionTVA = false, GestionEch = false, GestionQte = false, NumFacture = false;
  bool Ext = false;  // JNL_EXT: new entries reversible
  TDateTime DateBloq = 0;
  bool PieceMode() const { return Type == "P"; }
  // Slip journal ("B") breaking slips by day.
  bool RuptureParJour() const { return !Type.empty() && Type[0] == 'B' && RuptJour; }
  bool JournalAchatVente() const { return Nature == 1 || Nature == 2; }
};

// The last piece information of a journal (JNL_DER_PIECE, JNL_DER_ANNEE, JNL_DER_MOIS).
struct TDerInfoJnl {
  std::string Jnl, Piece;
  int32_t Annee = 0, Mois = 0;
};

enum TZoneGrille { zgSommeDeb, zgSommeCre, zgSoldeDeb, zgSoldeCre, zgSoldeCaisseDeb, zgSoldeCaisseCre, zgSoldeCompte };

// What the form shows; the window implements it, tests record it.
class IVueSaisieEcrGrille {
public:
  virtual ~IVueSaisieEcrGrille() = default;
  virtual void AfficherMontant(TZoneGrille Zone, Currency Montant) = 0;
  // "ATTENTION : CAISSE CREDITRICE !!!".
  virtual void AfficherCaisseCreditrice(bool Visible) = 0;
  virtual void AfficherLegende(const std::string& Legende) = 0;
  virtual void AfficherLibelleJournal(const std::string& Libelle, bool Bloque) = 0;
  virtual void AfficherIndicateurNP1(bool Visible) = 0;
  // The month and year lists emptied, nothing selected.
  virtual void ViderPeriode() {}
  // The account box: title of the current account; GrandeBoite for titles beyond 30 characters.
  virtual void AfficherCompte(const std::string& Libelle, bool GrandeBoite) = 0;
  // The current account's columns: VAT code, payment mode and due date editable or not.
  virtual void AfficherColonnesCompte(bool /*TVA*/, bool /*Reglement*/, bool /*Echeance*/) {}
  // "Saisie au Km" and the sort choice are offered only while no entry is left unbalanced.
  virtual void ActiverOptions(bool /*SaisieAuKm*/, bool /*OrdreTri*/) {}
  // The search results: the counter ("%d/%d", empty for none) and whether the previous and next ones may be asked.
  virtual void AfficherRecherche(const std::string& /*Compteur*/, bool /*Precedent*/, bool /*Suivant*/) {}
  // The progress of a long reload or deletion: Position of Maximum; hidden when Maximum is below 0.
  virtual void AfficherProgression(int /*Position*/, int /*Maximum*/) {}
  // The generator's balance worker is still busy: the account balance is to be asked again
  // (RelancerSoldeCompte) once it is idle.
  virtual void AttendreSoldeCompte() {}
  // A column of the current row to select, and to give the focus to when Focus.
  virtual void SelectionnerColonne(const std::string& /*Champ*/, bool /*Focus*/) {}
  // A standard entry being applied: the caption's suffix ("(Saisie assistée: %s)"), empty when none; the
  // standard-entry button is enabled only without one.
  virtual void AfficherEcritureType(const std::string& /*Suffixe*/) {}
  // The warning above the grid that the row's piece or invoice number is already used; hidden when not
  // Visible, its text kept when Texte is empty.
  virtual void AfficherDoublonPiece(const std::string& /*Texte*/, bool /*Visible*/) {}
  // The hint that the account keyed has an entry mask the simple entry can apply (shown where that entry is offered).
  virtual void AfficherMasqueSaisie(const std::string& /*Texte*/, bool /*Visible*/) {}
  // An entry was just stored: the ledger windows showing one of these accounts (those of the lines posted since
  // the last storing) are to refresh.
  virtual void EcritureStockee(const std::vector<std::string>& /*Comptes*/) {}
  // Around the wait window of a month's loading: the window gives the focus back where it was.
  virtual void AvantChargement() {}
  virtual void ApresChargement() {}
  // A slip entry holding lines of several days (not recommended by the FEC), with its help mark.
  virtual void AfficherPlusieursJours(bool /*Visible*/) {}
  // The entry made current is being changed in another session (its holder), or not (empty).
  virtual void AfficherEcritureEnCours(const std::string& /*Detenteur*/) {}
  // The year-end assistants' list button and menu rebuilt: Actif for the offers concerning the entry keyed
  // ("&DAZ"), otherwise every assistant the collaborator may open ("Liste des DAZ").
  virtual void AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& /*Offres*/, bool /*Actif*/) {}
  // The marks of the assistants' entries concerning the current account while no entry is current (see
  // MarquesORICompte): only the four rows it names are marked or cleared.
  virtual void MarquerOffresORI(const std::array<bool, NbOffresORI>& /*Marques*/) {}
  // Another row became current (the invoice viewer follows it).
  virtual void LigneCouranteAffichee() {}
  // The journal typed in the journal box was found (Code): the basket viewer, while shown, may take its filing
  // node.
  virtual void JournalTrouve(const std::string& /*Code*/) {}
  // The basket viewer: shown or not, with "Lier le document" checked (the document store allowed); the document selected in it (-1 for none)
  // and its name; that document filed under a classification node, dated and named, gives its id in the document
  // store, 0 or less when the store refused it.
  virtual bool PaniereAffichee() const { return false; }
  virtual bool LierDocumentPaniereCoche() const { return false; }
  virtual int64_t DocumentPaniere(std::string& /*Nom*/) const { return -1; }
  // The classification node chosen in the viewer, -1 for none.
  virtual int32_t PlanClassementPaniere() const { return -1; }
  virtual int32_t ArchiverDocumentPaniere(int32_t /*ArbogedID*/, TDateTime /*Date*/, const std::string& /*Nom*/) {
    return -1;
  }
};

// ---- The sheet ---------------------------------------------------------------------------------------------

// The sheet's columns, computed columns and eleven indexes (CodeKey current); the table stays closed.
void CreerFeuilleSaisieGrille(TMemTable& Feuille);
// The grid's display rules: the description lines the grid is given, and the same lines read.
std::vector<std::string> LignesAffichageGrille();
TLstDesCol ReglesAffichageGrille();
// An amount at the line's rate: divided when rates are divisors (unchanged at rate 0), multiplied otherwise;
// rounded to the currency.
Currency ConvertirMontantTaux(double Taux, Currency Montant, bool ConversionDivision);
// The sort date of a row: its own day in piece mode and for slip journals breaking by day, the first of the
// month otherwise; 0 when the date cannot be formed.
TDateTime DateTriLigne(int32_t Annee, int32_t Mois, int32_t Jour, bool DateDuJour);

// ---- Header helpers ------------------------------------------------------------------------------------------

// The exercise's start year to its end year, then the next year, each once.
std::vector<int32_t> AnneesSaisie(TDateTime DebutExercice, TDateTime FinExercice);
int IndexMois(int32_t Mois);
int IndexAnnee(const std::vector<int32_t>& Annees, int32_t Annee);
// The journal's column layout adjusted to the dossier and journal (field names separated by ";").
struct TOptionsColonnes {
  bool EcheancesActives = false, GestionQte = false, GestionTVA = false, GedAutorise = false, MultiDevise = false;
};
std::string ColonnesJournal(const std::string& Layout, const TOptionsColonnes& Options);
// "AC - Achats. Der. saisie: 03/2024-FA12 - Bloqué jusqu'au 31/01/2024 (Dollar)".
std::string LibelleJournal(const TJournalGrille& Journal, const TDerInfoJnl& DerInfo, bool MultiDevise,
                           char MonnaieDossier);
// PARITES_LIB of the currency in the commons, the code itself when empty.
std::string LibelleParite(const std::string& Code);
// The journals open to the user, each "CODE|label (MM/YYYY)" as the journal list shows them.
struct TEntreeJournal {
  std::string Code, Libelle;
};
std::vector<TEntreeJournal> ListeJournaux();
// The label a new line proposes: the account's title under duplication mode "T" without standard entry.
std::string LibelleProposeLigne(char ModeDuplication, const std::string& Compte, const std::string& Libelle,
                                bool EcrTypeEnCours);

// The generator the form owns: the local one in single-entry mode when the commons ask for local generation
// (not with commons on the accounting service over a base other than MySQL), the direct one otherwise.
std::unique_ptr<IGenererEcriture> CreerGenerateurSaisieGrille();

// ---- The form's logic ------------------------------------------------------------------------------------------

// The fixed-asset year-end menu opened positioned on an account (empty: on none), given by the program that has
// that window (InstallerFenetresCompta); without it "Immobilisations..." of the grid opens nothing.
using TMenuImmobilisationsGrille = std::function<void(const std::string& Compte)>;
void DefinirMenuImmobilisationsGrille(TMenuImmobilisationsGrille Ouvrir);
bool MenuImmobilisationsGrilleInstalle();

// What the spreading entry form of the subscriptions and spreadings assistant starts a new record with.
struct TPreRemplissageAboRepart {
  std::string Journal, Tiers, Libelle, Compte488X;
  Currency Montant;
  TDateTime Date = 0;
  int32_t DaaId = -1;
};
// The subscriptions and spreadings recap shown with that prefill, given by the program that has the window
// (InstallerFenetresCompta); without it "Abonnements / Répartitions de charges et produits..." as the form binds
// it opens nothing.
using TRecapAboRepartGrille = std::function<void(const TPreRemplissageAboRepart& Prefill)>;
void DefinirRecapAboRepartGrille(TRecapAboRepartGrille Afficher);
bool RecapAboRepartGrilleInstalle();

class TSaisieEcrGrille {
public:
  TSaisieEcrGrille(IVueSaisieEcrGrille& Vue, std::unique_ptr<IGenererEcriture> Generateur,
                   const TReglagesSaisieGrille& Reglages);
  ~TSaisieEcrGrille();
  TSaisieEcrGrille(const TSaisieEcrGrille&) = delete;
  TSaisieEcrGrille& operator=(const TSaisieEcrGrille&) = delete;

  TMemTable& Feuille() { return *FFeuille; }
  IGenererEcriture& Generateur() { return *FGenererEcriture; }
  // The usage counter of the alternative excluding-VAT accounts of the entry's third party.
  TGestionCompteurHTJet& CompteurHT() { return *FCompteurHT; }
  // The divide key on the account of a row being inserted in an entry: the third party's next alternative
  // excluding-VAT account (back to the first past the last); false when there is none to give.
  bool CompteHTSuivant();
  const TReglagesSaisieGrille& Reglages() const { return FReglages; }

  // ---- Standard entries ----
  // The standard entries offered (the firm's then the dossier's, ET_CODE, ET_LIB, ORIGINE, DATABASE_NAME),
  // read at the first use and indexed on the code.
  TMemTable& ListeEcrituresTypes();
  // The standard entry being followed (empty when none). SetEcrType: an empty or unknown code, or one without
  // lines, stops the one followed; "TVA" does not start on a balanced entry nor without the journal's VAT
  // account and rate. True when that standard entry is followed; its lines are read from their first.
  const std::string& EcrType() const { return FEcrType; }
  bool SetEcrType(const std::string& Code);
  // F3's choice: the current row posted when it holds one amount, the standard entry set, a new row started
  // when none is being typed and its first line applied.
  void DemarrerEcritureType(const std::string& Code);
  // The next line of the standard entry written into the current row (account, title, label, amount and
  // side); with ToucheF10 each complete row is posted and the next one applied. An error is said, the row's
  // account cleared and the standard entry stopped; no line left stops it.
  void AppliquerLigneEcritureType();
  // F10: the assisted VAT entry (the firm's standard entry "TVA") applied without stopping.
  bool SaisieTVAAutomatique();
  bool ToucheF10 = false;
  // "Code TVA..." (F9): the VAT code and its date chosen in the VAT list for the current row, which is put in
  // edit; that date then stays with the line when it is accepted. Entering the VAT column forgets the choice, and a
  // code typed there over another drops the former code's date.
  void ChoisirCodeTVA(const std::string& Code, TDateTime Date);
  bool CodeTVAF9 = false;
  // The engine index of the first line of the standard entry being applied (set when one starts).
  void SetLgnEcrType(int32_t Index) { FLgnEcrType = Index; }
  // A formula element of a standard-entry line, read from the entry keyed in the grid and the journal's rate:
  // the standard entry form's rule (FormuleEcrType.h).
  double ValeurElementEcrType(const std::string& Element) const;
  // The amount of a standard-entry line and its side (true: credit) on the entry keyed.
  Currency MontantLigneEcrType(const std::string& Formule) const;
  bool LigneEcrTypeCredit(const std::string& Colonne) const;

  // ---- Counterpart ----
  // F8 and "Cont&r.": the balancing row of the unbalanced entry on the journal's frequent account 0 (or the
  // account typed, as the journal says), refused under the rules "C", "O" and "N"; in a treasury journal whose
  // rule is "G", its gross debit and credit rows on that account.
  void ContrepartieManuelle();
  // After a line of an unbalanced entry, rules "C" (the account asked) and "O" (the frequent account 0): the
  // counterpart row written and posted.
  void ContrepartieAutomatique();
  // The counterpart row's label and amounts, posted (two rows for a global treasury counterpart). False when a
  // row stayed in edit.
  bool RemplirLigneContrepartie();
  // The account check of an entry line on an account the form proposes, against the journal and the last day
  // of the row's month; a missing account may be created. True with the account kept (possibly another).
  bool ControlerCompteChoisi(std::string& Compte);

  // ---- Line and entry commands ----
  // F11 in the piece column: the journal's last piece with its number increased, emptied when it has no number
  // and does not begin with a blank; false on a row that may not be changed.
  bool ChercherPieceSuivante();
  // F11 in another column: the row's amount moved to the other side; the column it went to (empty: none).
  std::string InverserDebitCreditLigne();
  // Ctrl+I: a row being typed posted, then every line of the stored entry swapped sides in the store, the sheet
  // reloaded on the same line with its entry.
  bool InverserDebitCreditEcriture();
  // What the grid's context menu offers on the current row, or on the entries selected with the mouse (one text
  // of four ";"-separated flags each: "FALSE" in place 1 forbids change and copy, 2 the cheque deposit slip, 3 the
  // deletion, 4 the verification mark).
  struct TMenuGrille {
    bool Ouvert = true;  // the mouse selection needs the right "CCOR"
    bool SousMenuEcriture = true, ModifierCopier = false, CopierEcriture = false, Coller = true;
    bool SupprimerLigne = false, SupprimerEcriture = false, Duplication = false, CopierPourDuplication = false;
    bool ToucheF11 = false, InverserEcriture = false, Echeancier = false, Note = false, SelectionFactures = false;
    bool ResultatPrecedent = false, ResultatSuivant = false, CodeTVA = false, RemiseCheques = false;
    bool ReglementFactureVisible = false, ReglementFacture = false;
    bool OutilsLigne = false;  // chart, standard entry, counterpart and lettering (buttons and items)
    bool Verification = false;
    int TagVerification = 0;
    std::string LibModifierCopier = "&Modifier / Copier écriture...", LibCopierEcriture = "Co&pier l'écriture";
    std::string LibSupprimerEcriture = "&Supprimer l'écriture", LibNote, LibVerification;
  };
  TMenuGrille MenuGrille(bool SelectionSouris, const std::vector<std::string>& MultiSelInfo);

  // ---- Mouse selection and verification ----
  // The entries picked with the mouse (Selection, the grid's list) and their four flags, "TRUE" or "FALSE" joined
  // by ";" (changeable; treasury journal; deletable; on a row). Vider empties both first; an entry already
  // picked leaves them, unless it is the only one.
  std::vector<std::string> MultiSelInfo;
  void GererMultiSelect(std::vector<int32_t>& Selection, int32_t EcrCode, bool Vider);
  // Marks (or unmarks) as verified the current row's entry, or the entries selected when there are two or more
  // (all in one write block: a failure marks none; the selection then emptied); the sheet reloaded on the row.
  void MarquerVerification(bool Marquer, std::vector<int32_t>& Selection);

  // ---- Duplicate piece check ----
  // The window's queued call on its own thread, through which the workers' results come back; without it
  // no check runs.
  void DefinirPosteurDoublon(std::function<void(std::function<void()>)> Poster);
  // Leaving the account, piece or invoice column of a row: a worker started for it.
  void LancerControleDoublon();
  // A worker's result: the marks TMP_PIECE_VALIDE and (in a journal numbering invoices) TMP_FACTURE_VALIDE of
  // the row being typed, when it is still the row and the numbers the worker was given; then the warning.
  void ResultatDoublonPiece(const TDemandeDoublonPiece& Demande, bool ValPiece, bool ValFacture);
  // Workers whose result has not come back yet.
  int ControlesDoublonEnCours() const;
  // The account beginning with Racine of the entry keyed: the current row's when it has one, else the last
  // such line of the entry; empty when none.
  std::string TrouverCptORI(const std::string& Racine) const;

  // ---- Year-end assistants ----
  // The sixteen offers rebuilt (see TableOffresORI): not Actif, every row whose right the collaborator holds;
  // Actif, the rows whose journal nature is the journal's and whose roots begin the current account or lines of
  // the entry, under each row's own condition. EGestion "AfficherORI : compte "%s" non trouvé !" when the
  // current account has left the chart.
  void AfficherORI(bool Actif);
  const std::array<TOffreORI, NbOffresORI>& OffresORI() const { return FOffresORI; }
  bool ActifORI() const { return FActifORI; }
  // Every offer may again be made at posting (the form shown, an entry posted).
  void ActiverOffresORI() { FAjouterORI.fill(true); }
  // The window shows the assistants' button (not in client access): the offers then follow the entry keyed, rebuilt
  // after a column is left and a row started, and reset once an entry is stored.
  bool BoutonORIVisible = false;
  // With the button shown: every offer may be made again, and the list shows every assistant (the entry's balance
  // back to 0, after the simple entry).
  void ReinitialiserORI();
  bool AjouterORI(int32_t Rang) const { return FAjouterORI[static_cast<size_t>(Rang)]; }
  // The row's own condition on an account (date after the revision date, piece mode, a loan or subsidy in
  // credit, an account not followed yet...); true for rows without one.
  bool ConditionLigneORI(int32_t Rang, const std::string& Compte);
  // The values handed to an assistant: the current row when it carries the account beginning with CompteORI,
  // otherwise the PositionCpt-th line (0 and 1 the first) of the entry on that root; empty when none.
  TValeurORI ValeurORI(const std::string& CompteORI, int32_t PositionCpt) const;
  bool SubventionAuCredit(const std::string& Compte) const;
  bool EmpruntAuCredit() const;
  // A menu entry chosen (its tag back to 0): inactive, the assistant opened by its code; active, the row's
  // handler on the entry's lines (fixed assets and spreading on the whole entry).
  void MenuItemAccederORI(int32_t Rang);
  // An account sub-entry chosen: the row's handler on that account ("&" dropped) at its occurrence Position.
  void ClickSousMenuORI(int32_t Rang, const std::string& Compte, int32_t Position);
  // The account (CompteSel, else the entry's last charge or product account) added, once confirmed, to the
  // accounts the periodic charges or products assistant follows.
  void GestionPeriodiqueORI(const std::string& CompteSel, bool Produits);
  void GestionDAS2(const std::string& CompteSel);
  // The marks of the assistants concerning Compte: "Charges périodiques..." a class-6 account the journal lets
  // the periodic charges assistant follow and that it follows, "Produits périodiques..." likewise for class 7,
  // "VMP..." a securities account of a treasury journal not in the securities yet, "DAS2..." a fees account
  // ("622") whose supplier the fees return does not cover yet. The other rows are never marked.
  std::array<bool, NbOffresORI> MarquesORICompte(const std::string& Compte);
  // "Immobilisations..." as the form binds it: the fixed-asset year-end menu opened on the current account when
  // it is a fixed-asset account, on none otherwise (nothing without the program's menu).
  void XPBitBtnImmosClick();
  // The recap of the subscriptions and spreadings with the spreading form's prefill cleared.
  void MenuitemRepartChargesProduitsClick();
  // A menu entry chosen by its row: the form's own binding until the menu is first rebuilt ("Immobilisations..."
  // opening the fixed-asset menu), MenuItemAccederORI once AfficherORI has bound every entry again.
  void ChoisirItemORI(int32_t Rang);
  bool MenuORIReconstruit() const { return FMenuORIReconstruit; }

  // ---- Tool windows ----
  // An account chosen in the chart (F6): on a row of the open sheet, the row in edit takes the account and its
  // title as label (true, the account's column selected then the next one); past the last row nothing changes.
  // In every case the third parties and the chart are read again, accounts may have been created.
  bool CompteChoisiDansPlan(const std::string& Compte);
  // "L&ettrage": the row being typed posted first; the current account once it may be lettered (else its warning
  // and false; EGestion "Fichier incorrect " when it has left the chart) and the line to stand on (0 past the last
  // row).
  bool PreparerLettrage(std::string& Compte, int32_t& LeCode);
  // The generator the lettering window letters in: the local one on a line not yet stored (LeCode below 1), so that
  // the lines of the entry being keyed can be lettered; null otherwise (the lettering goes to the store).
  IGenererEcriture* GenerateurLettrage(int32_t LeCode);
  // After the lettering window: the stored lines of the entry the generator holds take their new lettering, so that
  // posting it again keeps it; the sheet is read again on LeCode when no unbalanced entry is being changed
  // (otherwise only that entry's rows take the lettering), the totals recomputed and a new row appended.
  void ApresLettrage(int32_t LeCode);
  // "Edit. &Jnl...": the period printed, from the first of the month shown (the exercise's start without
  // "M&ois") to its last day; past the last row, the whole exercise. False without a period loaded.
  bool PeriodeEditionJournal(TDateTime& Debut, TDateTime& Fin) const;
  // After the dossier's settings: the definitive-edition date and the multi-currency flag read again.
  void ApresParametresDossier();
  // The entry-key shortcuts' public document the help picture opens.
  static const char* DocumentAideSaisie() { return "LEDGORA_RACCOURCIS CLAVIER EN SAISIE D'ÉCRITURES.PDF"; }

  // ---- Document links (a slip journal's lines, LE_GED; a piece journal's entries, ECR_GED) ----
  // The document button's level: 'B' links lines, 'P' entries, '\0' without a journal of either type.
  char NiveauGED() const;
  // The document the invoice viewer shows for the current row: the id of the line's link in a slip journal, of
  // the entry's otherwise; 0 without a row or a link.
  int32_t DocumentFactureLigne();
  // What the document button is told before its menu opens: only "open" on a row that may not be changed; on a
  // row with a valid date the link item, the exercise (N+1 after the exercise's end), the linked document (the
  // level's own link first, else the other one), its search criteria and, with a document, the current account;
  // the classification of a purchases or sales journal. An invalid date: "Date incorrecte", the day selected.
  struct TMenuGEDGrille {
    bool TousMenus = true, Lier = false, ExerciceNP1 = false, DateIncorrecte = false;
    int32_t DaaId = -1, ArbogedId = -1;
    std::string Compte, Criteres, ArbogedCh;
  };
  TMenuGEDGrille AvantMenuGED();
  // A link text ("GED;%d", empty for none) written at the level: on the row's LE_GED (the row posted unless it was
  // being edited), or on the entry's header in the generator and ECR_GED of each of its rows. False, nothing
  // written, without a level, for a text that is not a link, or when the generator refuses; the document id
  // otherwise (-1 for none) in DaaId.
  bool EnregistrerLienGED(const std::string& Lien, char Niveau, int32_t& DaaId);
  // The level holding the current row's link for its removal: a slip row without a line link removes its entry's,
  // a piece row without an entry link its line's.
  char NiveauSuppressionGED();
  // The removal once confirmed ("Etes-vous sûr de vouloir supprimer ce lien ?"); false when answered No.
  bool SupprimerLienGED(char Niveau, int32_t& DaaId);
  // The journal's classification in the document store: its own, else its nature's, else the entry function's
  // when it files automatically; empty and -1 when none.
  std::string ObtenirArbogedChJournal() const;
  int32_t ObtenirArbogedIdJournal() const;
  // The title of the account of the generator's first customer or supplier line, and that line's debit minus
  // credit; empty and 0 when the entry has none.
  std::string LibelleCompteTiers() const;
  Currency MontantLigneTiers() const;
  // Client access: the basket viewer's selected document filed with the current row's entry (a row being typed
  // goes in first) under the journal's classification and linked to it. False when no document is selected or
  // nothing could be linked; EGestion "Erreur lors du transfert du document dans la GED (DocID = %d)" when the
  // store refuses it, nothing linked.
  bool LierDocumentPaniere();

  // ---- Commands on the current row's line or entry ----
  // The sheet read again on LeCode (the unbalanced entry being changed refused, as a reload is), the row's entry
  // loaded; false when the reload was refused.
  bool RechargerSurLigne(int32_t LeCode);
  // "Analytique..." is offered: the dossier keeps analytic accounts, the row is a stored line (LE_CODE 0 or more)
  // neither locked nor of a validated entry, on an analytic account.
  bool AnalytiquePossible();
  // Its window on the row's line of the generator (synchronised when the sheet is not being edited); after a change
  // outside an edit, the sheet read again on the line. False when nothing changed.
  bool SaisirAnalytiqueLigne();
  // The current row's stored line and entry (-1 without row).
  int32_t LeCodeCourant();
  int32_t EcrCodeCourant();

  // ---- Change, copy and paste of entries ----
  // The entries a command works on: those picked with the mouse, else the current row's stored entry (none
  // without one).
  std::vector<int32_t> EcrituresCommande(const std::vector<int32_t>& Selection);
  // "Co&pier l'écriture": the lines of those entries on the clipboard; false when there were none.
  bool CopierEcritures(const std::vector<int32_t>& Selection);
  // Before "Coller...": without a journal the warning, and false (the window gives the journal the focus); a row
  // being typed posted first, an empty new one dropped (false when the row is refused).
  bool PreparerCollerEcritures();
  // After the change/copy or the paste window confirmed: the sheet read again on LeCode, the form's current
  // entry forgotten, so that the next row loads its entry as it now stands.
  void ApresModificationEcritures(int32_t LeCode);

  // ---- Invoices paid by a settlement (Ctrl+F3) ----
  // On a treasury row that may take it, the installed selection on the row's amount (a supplier's credit minus
  // debit, any other account's debit minus credit): a stored line by its journal, period, currency, account and
  // day, a line of the local engine not stored yet by its index there. Confirmed, the new amount on its side
  // (Colonne), the piece and label returned, the row posted and, once its line is stored, lettered with the
  // invoices; refused, a stored entry read into the generator again. False when nothing was chosen.
  bool SelectionnerFacturesReglement(std::string& Colonne);

  // ---- Simple entry ----
  // "&Saisie simplifiée..." is offered while no entry is being changed (the generator holds no unbalanced entry, the
  // row being typed is empty).
  bool SaisieSimplePossible();
  // The header handed to it: on a purchases or sales journal the sheet's period with the row's day, the journal,
  // the row's account when it is a customer or supplier, its piece and label, the nature; otherwise empty with
  // nature -1.
  struct TEnteteSaisieSimpleGrille {
    int32_t Nature = -1;
    TDateTime Date = 0;
    std::string Journal, Tiers, Piece, Libelle;
  };
  TEnteteSaisieSimpleGrille EnteteSaisieSimple();
  // After it: when it last worked in the journal keyed and the period is chosen, the entry being keyed is dropped,
  // the offers reset and the sheet read again, so that it shows what the simple entry posted (true).
  bool ReprendreApresSaisieSimple(const std::string& DernierJournal);

  // ---- Reversible entries ----
  // "Ecriture extournable" is offered: a journal of nature 5, on a row.
  bool ExtournablePossible();
  // The current row's entry made reversible or not: refused on a locked row ("Attention ! Le cabinet d'expertise
  // comptable a bloqué l'accès aux écritures antérieures au " and the lock, or "Ecriture bloquée. Modification
  // interdite") or a validated entry ("Ecriture validée. Modification interdite"); a stored entry changed in the
  // generator, then ECR_EXT on each of its rows, the sheet back on the row. False when nothing changed.
  bool ModifierExtournable(bool Extournable);

  // ---- Third parties ----
  // The cache of the dossier's and the firm's third parties read again (after the chart or a third-party card).
  void ChargerTiers();
  // TIER_CODE of the account's dossier (Dossier) or firm third party; 0 when none.
  int32_t CodeTiers(const std::string& Compte, bool Dossier);
  // The payment mode of the account's dossier third party; "R" when none.
  std::string ModeReglementTiers(const std::string& Compte);
  // The marks of the third-party items for the current account: none when the account takes no card (on a
  // treasury journal an expense account takes none either); "Dossier..." to add the dossier's third party or to
  // open it; "Commun..." only on a supplier ("F") account, to add or open the firm's.
  enum class TMarqueTiers { Aucune, AjouterTiers, Tiers };
  struct TMarquesTiers {
    TMarqueTiers Dossier = TMarqueTiers::Aucune, Commun = TMarqueTiers::Aucune;
  };
  TMarquesTiers MarquerMenuTiers();

  // ---- Journal and period ----
  const std::string& Journal() const { return FJournal; }
  // The journal setter: the journal's flags, caption and label; an unknown code clears the journal.
  void SetJournal(const std::string& Code);
  const TJournalGrille& InfoJournal() const { return FInfoJnl; }
  // The dossier's folder, name, exercise (and currency when not the euro) of the caption.
  std::string LegendeDossier() const;
  char Monnaie() const { return FMonnaie; }
  // The accounts of the lines posted since the last storing (emptied with the sheet).
  std::set<std::string> ListeCptModif;
  int32_t Mois() const { return FMois; }
  int32_t Annee() const { return FAnnee; }
  bool SaisieNP1() const { return FSaisieNP1; }
  const std::vector<int32_t>& Annees() const { return FAnnees; }
  // The header's texts as typed (journal box, month list, year list).
  void SetEnTete(const std::string& Journal, const std::string& Mois, const std::string& Annee);
  // Leaving the journal box with Texte: the journal left behind gets its last piece and period written back; an
  // unknown code ("Code journal incorrect !"), a journal closed to the company or a slip journal while the basket
  // viewer shows clears the journal (false); a known one is taken with its last period proposed; an empty box clears
  // the journal, the caption then naming the dossier alone and the period emptied (false). Another journal
  // closes the sheet, but a row being typed that cannot be accepted or an unbalanced entry keeps the loaded one
  // (false, nothing changed).
  bool QuitterJournal(const std::string& Texte, int& IndexMoisChoisi, int& IndexAnneeChoisie);
  // The journal cleared and its sheet closed, as leaving the journal box empty does (entering the basket mode);
  // false when the row being typed cannot be accepted or the entry is unbalanced, the journal then kept.
  bool ViderJournal();
  // Period proposed for the typed journal: the lists emptied, then its last month and year (-1 when none).
  void InitialiserPeriodeJournal(int& IndexMoisChoisi, int& IndexAnneeChoisie);
  void AfficherIndicateurNP1();
  // The period's check; the next-exercise question is asked once per journal while the form is shown.
  bool ControlerPeriode();
  // Loads the typed journal and period (reload only when Forcer or the period changed); positions on LeCode.
  bool ChargerFeuille(bool Forcer, int32_t LeCode, bool Controler);
  bool ValiderEnTete();
  // Opening on a stored entry: its journal and period in the header ("M&ois" off: the journal up to the end of
  // that month), the sheet loaded on LeCode (the entry's first line when -1) and the entry made current. Raises
  // EGestion when the entry is not in the dossier or not in the sheet; false when the period check refuses.
  bool OuvrirSurEcriture(int32_t EcrCode, int32_t LeCode);
  void FermerFeuille();
  void OublierAvertissementsNP1() { FJnlAvertNp1.clear(); }
  // The SQL of the loading step (parameters :Jnl, :Annee, :Mois or :DateFin).
  std::string RequeteChargement() const;

  TOrigineEcr FiltreOrigine = toeToutes;
  TFiltreEcr FiltreEcriture = tfeToutes;
  TOrdreTriGrille OrdreTri = otgCreation;
  bool LimiterAuMois = true;  // "M&ois"
  const TDerInfoJnl& DerInfoJnl() const { return FDerInfoJnl; }
  // The sheet's index and the grid's separator rule from the sort choice and the current row's entry.
  void AppliquerOrdreTri();
  const std::string& ChampSeparateur() const { return FChampSeparateur; }
  const std::string& ValeurSeparateur() const { return FValeurSeparateur; }

  // ---- Search ----
  // What the search box looks for ("Date", "Pièce", "N° de compte", "Libellé", "Somme", "Facture").
  enum TTypeRecherche { trDate, trPiece, trCompte, trLibelle, trSomme, trFacture };
  // The journal's lines matching Texte, in the sort's order, each once, into LstRecherche (emptied first): a date
  // ("15/03" in the current year), an exact amount (debit or credit, their pivot too in a multi-currency
  // dossier), or a text the column begins with ("*" for any text; "%" and "_" are ordinary characters). Limited
  // to the month shown with LimiterAuMois, else every line up to its end. A bad date or amount finds nothing.
  // How many were found.
  int ChercherLignes(TTypeRecherche Type, const std::string& Texte);
  // The grid column a search kind reaches on Enter (the amount's side of the current row for "Somme").
  std::string ColonneRecherche(TTypeRecherche Type);

  // "Rec&h. écr...": the account and amount the amount search found written into the row being edited, the amount
  // on the account's usual side for the journal (its absolute value); false, nothing written, without such a row.
  bool AppliquerRechercheSomme(const std::string& Compte, Currency Montant);

  // ---- Search results ----
  // The line codes found by a search, in its order, each once; the current one.
  std::vector<int32_t> LstRecherche;
  int IdxRecherche() const { return FIdxRecherche; }
  // -2 empties the results; otherwise the result at Idx (kept within the list) becomes current and its row is
  // reached, the counter showing its place. Without results, as -2 but the list is kept.
  void AfficherResultatRecherche(int Idx);

  // ---- Current entry and separators ----
  int32_t NumEcr() const { return FNumEcr; }
  void SetNumEcr(int32_t Code) { FNumEcr = Code; }
  void MajCleSepCreation(int32_t EcrCode, int32_t LeCode, bool Forcer);
  int32_t CleSepCreation(int32_t EcrCode) const;

  // ---- Totals and balances ----
  void CalculerTotauxEcriture(bool RecalculerSoldeCompte);
  // The figures while an amount is typed on the current row (EnCredit: the credit is typed).
  void TotauxSaisieMontant(bool EnCredit, Currency Tape);
  void CalculerSoldeCompte();
  // The poll of a deferred account balance: recomputed once the balance worker is idle; true when done.
  bool RelancerSoldeCompte();
  void CalculerSoldeCaisse();
  void SetCompteCourant(const std::string& Compte);
  const std::string& CompteCourant() const { return FCompteCourant; }
  bool PanneauTresorerie() const { return FInfoJnl.Nature == 3 && !FInfoJnl.CF0.empty(); }
  Currency SommeDeb() const { return FSommeDeb; }
  Currency SommeCre() const { return FSommeCre; }
  Currency SoldeDeb() const { return FSoldeDeb; }
  Currency SoldeCre() const { return FSoldeCre; }
  Currency SoldeCaisseDeb() const { return FSoldeCaisseDeb; }
  Currency SoldeCaisseCre() const { return FSoldeCaisseCre; }
  Currency SoldeCompte() const { return FSoldeCompte; }

  // ---- Typing ----
  // A new row at the end of the sheet: the current unbalanced entry's header and piece, or a new entry of the
  // period (piece number following the journal's last one). In an unbalanced entry of a journal whose counterpart
  // rule is "O", the row is the counterpart on the frequent account 0 with what balances the entry; otherwise, in a
  // journal managing VAT, it takes the VAT line the entry's last line calls for.
  void AjouterNouvelleLigne();
  // Key Insert on a line of the current entry: a new row takes that line's place (its order, its day, piece and
  // rate; empty account and label; on the entry's first line the separator), the entry's later lines move down
  // once it is accepted. Without such a line, a new row as AjouterNouvelleLigne gives. False when the grid may
  // not change the entry (another session holds it, a row is being typed).
  bool InsererLigne();
  bool ModeInsertion() const { return FModeInsertion; }
  // The generator's line a new line of the entry follows (-1 without line): the last one under the date order,
  // otherwise the stored line with the highest code, or the last one created since (temporary codes below -1).
  int32_t IndexDerniereLigne() const;
  // Down on the last line of an unbalanced entry: the row being typed accepted, otherwise the entry's automatic
  // lines removed and a new row started after its last line. False when the row stays in edit.
  bool AjouterLigneFin();
  // Key Down: on the last line of the unbalanced current entry (or on a new line) while the grid allows editing,
  // AjouterLigneFin and true (the key is served); false lets the grid move.
  bool ToucheBas();
  // The entry's trailing automatic lines (a conversion line; on a treasury journal whose counterpart rule is
  // "G", a line on its frequent account 0), at most three and, unless Toutes, not the current row's line,
  // deleted without question before the entry is changed; the current row is found again. How many went.
  int SupprimerLignesAutomatiques(bool Toutes);
  // Whether the current row holds nothing yet (new line, no account, no amount).
  bool LigneVide();
  // Leaves the current row before the focus leaves the grid: an empty new row cancelled, another posted; then
  // the entry left must be balanced. False keeps the operator on the grid.
  bool QuitterLigneEnCours();
  // The before-post of the current row: the checks, then the row handed to the generator. False keeps the row in
  // edit with ColonneErreur to select; a refused entry or an empty new line is cancelled (Annulee).
  bool AccepterLigne();
  // The sheet's handlers (before and after post, after scroll) connected or not; the after-scroll step runs only
  // once the window asks for it (SetDefilementActif).
  void SetEvenementsActifs(bool Actifs);
  void SetDefilementActif(bool Actif) { FDefilementActif = Actif; }
  // The row posted (its before-post accepts it, its after-post stores a balanced entry): spread to the entry's lines in piece mode, totals,
  // and the balanced entry stored. False when the row stays in edit or was cancelled.
  bool PosterLigne();
  const std::string& ColonneErreur() const { return FColonneErreur; }
  bool Annulee() const { return FAnnulee; }
  bool ModeAjoutEcr() const { return FModeAjoutEcr; }
  // The current entry's edit lock: taken at the first change of a stored entry, freed when it is left.
  // False when another session holds it ("L'écriture est déjà en cours de modification par %s").
  bool ReserverEcritureCourante();
  void LibererEcritureCourante();
  const std::string& ColBloqueEcr() const { return FColBloqueEcr; }
  // A row became current: its account, and when it belongs to another entry that entry loaded into the generator
  // (its lock read, not taken). False when the unbalanced current entry may not be left (the sheet goes back).
  bool ApresDefilement();
  // Before a row is changed: a conversion line cannot be; a stored entry's lock is taken.
  bool AvantEdition();
  // The grid allows editing on the current row.
  bool GrilleEditable() const;
  // An abandoned edit: the form's own state only.
  void AnnulerLigne();
  // Deletes the current row's line (asking first when Confirmer); the generator drops it, the whole entry with
  // its last line.
  bool SupprimerLigne(bool Confirmer);
  // Deletes the current row's entry after the questions; its rows leave the sheet only when the generator
  // deleted it.
  bool SupprimerEcriture();
  // Deletes the entries selected in the grid (the current row's when none, or when the only one is another), after
  // the revision-assistant question, the question naming what their lines carry and the final warning (plural
  // for several). An entry the generator refuses keeps its rows and the next one is deleted; the sheet then stands
  // on the first row of another entry after the current row, else before it. True when one was deleted.
  bool SupprimerEcritures(std::vector<int32_t> Selection);
  // The question before an entry is deleted, from its lines (reconciled, lettered, VAT-coded, validated).
  static std::string QuestionSuppressionEcritures(bool Plusieurs, bool Rapprochees, bool Lettrees, bool TVA,
                                                  bool Validees);
  // A line whose deletion spoils something: reconciled, lettered, VAT-coded or validated in payments.
  static bool LigneSensible(const TLigneEcriture& Ligne);
  // An entry (re)loaded into the generator: its progress shown only once the loading has lasted more than
  // DelaiProgression milliseconds (at once in company access), a loaded entry of another journal making that
  // journal the form's, its temporary codes replaced once synchronised. The progress is hidden in every case.
  void ChargerEcritureGenerateur(int32_t EcrCode, bool RechargementLocal);
  int DelaiProgression = 250;
  // The local generator's server codes put into the sheet once the entry is synchronised.
  void RemplacerCodesTemporaires(int32_t EcrCode, int32_t CodeServeur = -1);
  // The journal's last period and piece written back to its row when they moved on.
  void EnregistrerDerInfoJnl();
  // The header's validation button: the sheet loaded, the session recorded on the journal.
  bool ValiderBouton();
  // Closing: an unbalanced entry is refused, or balanced on "471" ("Rééquilibrage d'écriture") when the user
  // agrees; true when the form may close.
  bool PeutFermer();
  // Closed: the journal memo written, the session's locks and journal connection released.
  void Fermer();
  // Key "*" in an amount column: the row takes what balances the entry and is accepted.
  bool SolderLigne();
  // Key "+": the row being typed is accepted without a next line; on a balanced entry a new entry starts at the
  // end of the sheet.
  bool NouvelleEcriture();
  // Leaving a column of the current row being typed: the account's title, current account, column rules and
  // proposed label and amount (the HT from its VAT code); the label's templates ("*" at either end, "@I", "@P",
  // "@D", "@M"); the VAT code's HT proposal ("Date incorrecte" on a wrong date: ColonneErreur "LE_JOUR"); double
  // quotes out of the piece and invoice.
  void SortieColonne(const std::string& Champ);
  // The VAT code of the row: unknown, "Le code TVA "%s" n'existe pas !" and cleared (false); on a new line of a
  // piece opened by a customer, supplier or treasury line, the HT of the entry's balance (the balance itself on
  // an intra-community account; the sign turned on 665 and 765).
  bool ProposerMontantTVA();
  // The column Enter leads to from Quittee towards Destination: from the validation column a new line's first
  // (account in piece mode, day otherwise); the debit becomes the credit for a credit account of a dossier placing
  // amounts by account, or when the row has a credit. Leaving the day, month or year proposes the rate.
  std::string ColonneSuivante(const std::string& Quittee, const std::string& Destination, bool DepuisValidation);
  // Leaving the day for the month on a row of an entry whose period cannot change there (a new row of a stored
  // entry, or a row of an entry of several lines, the row not being changed): the month and the year are passed by.
  bool PeriodeSautee(const std::string& Quittee, const std::string& Destination) const;
  // A value typed in a cell of the current row about to be written: false refuses it after its message (the
  // editor stays open on it). An account takes its title into the row, a new line its payment mode; when the
  // typing was ended by "*" (key codes 42, 106, 220) the label takes the title too and Touche becomes Tab (9).
  bool ValiderCellule(const std::string& Champ, std::string& Valeur, int& Touche);
  // "Saisie au Km": the journal is typed on each entry's first line (its column editable).
  bool SaisieAuKm = false;
  // The grid's columns for the current journal: its own layout, else the firm's for its nature, else the
  // default, adjusted to the dossier and the journal; empty without journal.
  std::string ColonnesGrille() const;
  // The period columns from the display options: the journal column shown and editable only in "Saisie au Km";
  // the month and year shown in it or without "M&ois", editable only in it.
  struct TColonnesPeriode {
    bool JournalVisible, PeriodeVisible, PeriodeEditable;
  };
  TColonnesPeriode ColonnesPeriode() const {
    return {SaisieAuKm, SaisieAuKm || !LimiterAuMois, SaisieAuKm};
  }
  // What the editor of column Champ offers on the current row: the VAT codes valid on the row's date, the units
  // of its account for quantity 1 or 2 (every unit, codes only, when the account has none), the payment modes,
  // "E" (Euros) then the currencies that have daily rates. Empty for other columns.
  struct TListeEditeur {
    std::vector<std::string> Codes, Libelles;
  };
  TListeEditeur ListeEditeur(const std::string& Champ);
  // The row is being typed as the first line of a new entry (the generator holds no line yet).
  bool PremiereLigneNouvelleEcriture() const;
  // A multi-currency dossier, a new entry's row never posted: its rate becomes its currency's (1 for "E") at the
  // row's date, that day's own rate once the entry has lines; unchanged when none is known.
  void ProposerTauxDevise();
  // Keys "*" in the rate column of a foreign currency: the row takes its currency's rate on its date and is
  // accepted; false when no rate is known or the row stays in edit.
  bool RechercherTaux();
  // Space in the due-date column of a known line whose account carries due dates: the due-date window; once
  // confirmed the row takes the line's first due date and payment mode and is accepted.
  bool ModifierEcheancierLigne();
  // A key (its Windows code: 9 Tab, 13 Enter, 27 Escape, 32 space, 37-40 arrows, 45 Insert, 46 Delete, 42, 106
  // and 220 "*", 113 F2, 117 F6, 119 F8, 121 F10, 122 F11) swallowed before it reaches the grid: in the due-date
  // column all but Tab, Enter, Escape, space and the arrows; the editing keys while the grid may not change the
  // row; Ctrl+Delete on a row whose journal is locked on its date, whose entry is validated or held by another
  // session, or whose account is supervised for its period without the right.
  bool ToucheRefusee(const std::string& Champ, int Touche, bool Ctrl);
  // The firm's abbreviation typed as a digit at the start of a label ("CAB_LA0" to "CAB_LA9", trailing blanks
  // kept); empty when the digit has none.
  static std::string TexteAbreviation(int Chiffre);
  // The grid's hint for the current row in column Champ; empty for none.
  std::string AideLigne(const std::string& Champ);

  // Refuses to leave an unbalanced entry: "Vous devez équilibrer l'écriture en cours avant de continuer !".
  bool ControlerEquilibre();

  // ---- Row states of the current sheet row (all false without a row) ----
  bool LigneEditionDefinitive();
  bool LigneBloqueeEntreprise();
  bool LigneJournalBloque();
  bool LigneBloquee();
  bool EcritureValidee();
  // The row's account is supervised for its date and the collaborator may not override it (never after the
  // revision date).
  bool LigneCompteSupervise();
  // The row may be changed: the right, no lock, not validated.
  bool LigneModifiable();
  // The row is neither locked nor validated (the commands of the line follow it).
  bool LigneChangeable();

private:
  // The generator's error handler: "N° de compte incorrect !" for a line without account, the next-exercise
  // question once per journal, the generator's own messages otherwise.
  void ErreurGenerateur(TErreurEcriture& Erreur);
  void CalculerChamps(TMemTable& Feuille);
  void AvancerChargement();
  // The progress moves on by one, shown at once (Immediat, company access) or once the work lasts; hidden at the end.
  void Progresser(bool Immediat);
  void FinProgression();
  int32_t IndiceLigneGenerateur(int32_t LeCode) const;
  bool LigneAutomatique(int32_t Index) const;
  void FinInsertion(bool Acceptee);
  // The row takes the entry's header (the sheet repeats it on every row of the entry).
  void RemplirEnTeteLigne(const TEcriture& Ecriture);
  void AppliquerMasquesLibelle();
  char ModeDuplicationLibelle(const std::string& Compte);
  void OuvrirFenetresLigne(int32_t Index);
  void DecalerEcheances(TDateTime DateInitiale, TDateTime NouvelleDate);
  double TauxDevise(const std::string& Monnaie, bool DuJour);
  // A journal typed in a cell: refused when unknown, or a slip journal while the basket viewer shows (the cell
  // then emptied, Code with it).
  bool ValiderJournalCellule(std::string& Code);
  // A slip journal ("B") while the basket viewer shows: the warning, and true (refused).
  bool JournalBordereauRefuse(const TJournalGrille& Journal);
  void ModifierLignes(int32_t EcrCode, const std::function<bool(TMemTable&)>& Filtre,
                      const std::function<void(TMemTable&)>& Modifier);
  // Every row's TMP_PIECE_VALIDE and TMP_FACTURE_VALIDE cleared, the warning hidden, the current row kept.
  void EffacerMarquesDoublon();
  void ApresPoster();
  void ApresDefilementSeul();
  void StockerEcriture();
  void ProposerRecalculTVA();
  void RetenirDerInfoJnl(const std::string& Piece);
  void PreparerLigneChargee();
  void ChargerLignes();
  bool LireJournal(const std::string& Code, TJournalGrille& Journal) const;

  // The month and year lists emptied and "N+1" hidden.
  void ViderPeriode();
  TDateTime DateLigne();
  void SortieColonneSaisie(const std::string& Champ);
  // The day left in a slip journal without a break by day: whether another line of the entry has another day.
  void ControlerPlusieursJours();
  void SetMontant(TZoneGrille Zone, Currency& Champ, Currency Valeur);
  void AfficherSoldes(Currency Deb, Currency Cre);
  Currency ConvertiLigne(Currency Montant, double Taux) const;

  // AfficherORI with the button shown; its error said rather than raised in the middle of the typing.
  void RafraichirORI(bool Actif);
  // The balanced entry about to be stored: the list shown for it, then the fixed-asset, spreading, loan and
  // subsidy assistants opened on its lines, each still offered (visible, its item not chosen, its flag set),
  // unless the dossier has turned the link with the assistants off.
  void ProposerORIAvantStockage();
  // A line of a new entry posted on the current securities account (503, 508): the securities assistant opened
  // on the entry's last line while its offer stands (visible, its item not chosen, its flag set) and the dossier
  // keeps the link with the assistants.
  void ProposerVMPApresLigne();
  // A posted line on an account the periodic charges (class 6, "RCHP") or products (class 7, "RPRP") assistant
  // follows for this journal's nature: that assistant on the line, unless the dossier has turned the link off.
  void ProposerPeriodiqueApresLigne(int32_t Index);
  TContexteFormuleEcrType ContexteFormuleEcrType() const;
  // AjouterNouvelleLigne without what follows a new row (counterpart, standard entry, VAT line); true when the
  // row continues the unbalanced current entry.
  bool RemplirNouvelleLigne();
  // The counterpart may be written: the entry has lines, is not balanced and its totals differ (or the journal
  // is a treasury one).
  bool ContrepartiePossible() const;

  IVueSaisieEcrGrille& FVue;
  std::unique_ptr<IGenererEcriture> FGenererEcriture;
  std::unique_ptr<TGestionCompteurHTJet> FCompteurHT;
  // The wait window of the month being loaded, null otherwise.
  TAttente* FAttenteChargement = nullptr;
  // The counter follows the third party of a new piece on a purchase or sales journal managing VAT.
  bool CompteurHTSuivi() const;
  void RazCompteurHT();
  // The posted line's own values its windows wrote (first due date, payment mode, quantities, lettering) brought
  // back into its row.
  void RecupererValeursLigne();
  void ChargerCompteurHT(const std::string& Tiers);
  void CompterLigneAjoutee(const std::string& Compte);
  void CompterLigneModifiee(int32_t Index, const std::string& Ancien, const std::string& Nouveau);
  int32_t FLgnEcrType = 0;
  std::string FEcrType;
  std::vector<TLigneModeleEcrType> FLignesEcrType;
  size_t FLigneEcrTypeSuivante = 0;
  bool FApplicationEcrType = false;
  std::unique_ptr<TMemTable> FListeEcrType;
  TReglagesSaisieGrille FReglages;
  std::unique_ptr<TMemTable> FFeuille;
  std::string FChampSeparateur = "TMP_SEP_CREATION", FValeurSeparateur = "Vrai";
  std::string FJournal, FAncienJnl, FTexteJournal, FTexteMois, FTexteAnnee, FCompteCourant;
  TJournalGrille FInfoJnl;
  std::array<TOffreORI, NbOffresORI> FOffresORI;
  std::array<bool, NbOffresORI> FAjouterORI = [] {
    std::array<bool, NbOffresORI> a;
    a.fill(true);
    return a;
  }();
  bool FActifORI = false;
  bool FMenuORIReconstruit = false;
  TDerInfoJnl FDerInfoJnl;
  char FMonnaie = 'E';
  // False only while a line posted from the invoice selection of a settlement opens its VAT split.
  bool FRazTmpTVAEncais = true;
  int32_t FMois = 0, FAnnee = 0, FNumEcr = -1, FLeOrdre = -1;
  bool FSaisieNP1 = false, FModeAjoutEcr = false, FAnnulee = false, FGrilleEditable = true;
  bool FEvenementsActifs = true, FDefilementActif = false;
  // Key Insert: the row being typed goes in at FOrdreInsertion of the entry (-1: at its end).
  bool FModeInsertion = false;
  int32_t FOrdreInsertion = -1, FInsertionPostee = -1;
  // The row last accepted: a new line, and the date its stored line had.
  bool FNouvelleLignePostee = false;
  // The entry's link was just set from the basket: the after-post gives it to the entry's other rows.
  bool FFaireMajEcrGed = false;
  // The basket's document filed for the row's entry on that date under the node, named from the journal's masks
  // (with the basket document's own name when AvecNom); its id in the store, 0 or less when refused. In client
  // access under the journal's classification, a refusal raising EGestion.
  int32_t ArchiverDocumentPaniereLigne(TDateTime Date, int32_t ArbogedID, bool AvecNom);
  int32_t ArchiverDocumentPaniereAccesClient(TDateTime Date);
  TDateTime FDateInitiale = 0;
  int32_t FEcrOri = -1, FEcrReservee = -1;
  std::string FColonneErreur, FColBloqueEcr;
  std::vector<int32_t> FAnnees;
  std::vector<std::string> FJnlAvertNp1;
  std::map<int32_t, int32_t> FCleSepCre;
  // The reload under way (ChargerEcritureGenerateur): its start, and the progress's position (-1 before the first
  // line) and maximum.
  int FIdxRecherche = -1;
  bool FChargementEnCours = false;
  std::chrono::steady_clock::time_point FDebutTraitement;
  int FPositionProgression = -1, FMaxProgression = 0;
  bool FProgressionVisible = false;
  Currency FSommeDeb, FSommeCre, FSoldeDeb, FSoldeCre, FSoldeCaisse, FSoldeCaisseDeb, FSoldeCaisseCre, FSoldeCompte;
  std::unique_ptr<TTiersBanquesSaisie> FTiers;
  TTiersBanquesSaisie& Tiers();
  // Last, so that it goes first: its workers are waited for while the sheet still stands.
  std::unique_ptr<TControleDoublonPiece> FControleDoublon;
};

}  // namespace kel
