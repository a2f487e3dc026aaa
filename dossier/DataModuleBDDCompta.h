// The accounting data module: the one object of the process that owns the accounting commons database
// (DB_C_COMPTA) and the open dossier's accounting database (DB_D_COMPTA), the table datasets every accounting
// feature reads through it, and the opening and closing of both. The dossier opening of OuvertureDossier.h
// calls OuvrirDossier once the commons are open; the batch run opens every dossier through it.
//
// Guarantees: one instance per process (DataModuleBDDCompta), created on first use after the commons data
// module and freed before it; main thread only. A dossier opened here always has its PARAMETRE_COMPTA,
// PARAMETRE_SAISIE and PARAMETRAGE rows (created when empty), its session row in D_COMPTA.UTILISATEUR while
// it is open (removed by FermerDossier), and lends its PARAMETRE, CABINET_PARAMETRE and JOURNAL tables to the
// context functions (withdrawn at closing). Firm and dossier codes reach SQL only as escaped literals.
//
// The services of parts not built here (balance rebuild, cycles, web copy, progress table, partial
// lettering, the dossier's engine class) are reached through TServicesCompta, each with the behaviour of
// the absent peer by default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TKELTable;
class TAttente;
class TBalanceAnterieure;
class TMemTable;
class TTypeMoteurKEL;
struct TMouvementBalance;

// One earlier exercise end (or revision date) as month, year and day.
struct TMoisAnneeJour {
  uint16_t Mois = 0;
  uint16_t Annee = 0;
  uint16_t Jour = 0;
};

// ---- Services of parts not built here --------------------------------------------------------------------
struct TServicesCompta {
  // Rebuilds the balance from the entries (default: TMajBalance's rebuild on DB_D_COMPTA).
  std::function<void()> CreerBalance;
  // Reclassifies the balance by revision cycle (default: the module's MAJCycleBalance).
  std::function<void()> MAJCycleBalance;
  // Assigns the cycles of the year-end assistants (default: the module's AffectationORICycles).
  std::function<void()> AffectationORICycles;
  // The engine class the dossier's location calls for (default: TypeMoteurDossier of DossiersSQL.h, Jet
  // while the dossier is still held in files).
  std::function<TTypeMoteurKEL()> TypeMoteurDossier;
  // Loads the payment mode of the dossier's bank (default: BQE_REGL of the dossier's bank in the commons).
  std::function<char()> ModeReglBqDossier;
  // Opens the web copy of the dossier (default: the module's own opening, CopieWebDossier.cpp).
  std::function<bool(bool ConnecterBase)> OuvrirDossierMySQL;
  // Integrates the work done on the web (default: none, false).
  std::function<bool(bool ForcerIntegration)> IntegrerDonneesIVolta;
  // The practice progress table is fed for this dossier, and its update (defaults: not fed, nothing).
  std::function<bool()> AvancementAlimente;
  std::function<void()> MettreAJourAvancement;
  // Removes every partial lettering of the dossier (default: the lettering columns of the partially
  // lettered lines are cleared).
  std::function<void()> SupprimerLettragesPartiels;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesCompta(TServicesCompta Services);
// The services in force (members left empty take their defaults).
TServicesCompta ServicesComptaEnCours();

// The engine class for the open dossier's databases (the TypeMoteurDossier service or its default).
TTypeMoteurKEL TypeMoteurDossier();

// Partial lettering is allowed for the open dossier: PAR_LET_PARTIEL "O", or "C" with the firm's
// CAB_LET_PARTIEL "O".
bool LettragePartielAutorise();

class TDataModuleBDDCompta {
public:
  TDataModuleBDDCompta();
  ~TDataModuleBDDCompta();
  TDataModuleBDDCompta(const TDataModuleBDDCompta&) = delete;
  TDataModuleBDDCompta& operator=(const TDataModuleBDDCompta&) = delete;

  // ---- Databases and wait windows ------------------------------------------------------------------------
  TKELDataBase& DatabaseD_COMPTA() const;
  TKELDataBase& DatabaseC_COMPTA() const;
  TAttente& AttenteOuvrirDossier() const;
  TAttente& AttenteOuvrirCommun() const;

  // ---- Tables (read them through these getters each time: some are rebuilt at every opening) -------------
  TKELTable* TableCOMPTE() const;
  TKELTable* TableCOLLECTIF() const;
  TKELTable* TableBALANCE() const;
  TKELTable* TableBALANCEBrute() const;
  TKELTable* TableARCHIVAGE() const;
  TKELTable* TablePARAMETRE() const;
  TKELTable* TablePARAMETRE_SAISIE() const;
  TKELTable* TableTVA() const;
  TKELTable* TableJOURNAL() const;
  TKELTable* TableEXTRA_COMPTABLE() const;
  TKELTable* TablePARAMETRAGE() const;
  TKELTable* TableCABINET_PARAMETRE() const;
  TKELTable* TableLETTRE() const;
  TKELTable* TableECRITURE() const;
  TKELTable* TableLIGNE_ECRITURE() const;
  TKELTable* TableCYCLE() const;
  TKELTable* TableRACINE_CYCLE() const;
  TKELTable* TableCYCLE_VAL_SURV() const;
  TKELTable* TableSECTION_ANA() const;
  TKELTable* TableSECTION_ANA_REV() const;
  TKELTable* TableARCHIVAGE_NOTES() const;
  TKELTable* TableNOTES_CYCLE() const;
  TKELTable* TableCOMPTE_DEREVISE() const;
  TKELTable* TableNOTES_TIERS() const;
  TKELTable* TablePARAM_COMPTE_IMMO() const;

  // ---- Opening and closing ---------------------------------------------------------------------------------
  // Opens the accounting commons, inside AttenteOuvrirCommun when GestionAttente.
  void OuvrirCommun(bool GestionAttente);
  void AttenteOuvrirCommunSurTraitement(TAttente* Sender);
  // Closes DB_C_COMPTA, then the web copy of the commons.
  void FermerCommun();
  // Opens the dossier's accounting database and tables; true when the dossier is open and usable. Errors
  // are shown ("Une erreur est survenue lors de l'ouverture du dossier : ...") and give false; EGestion
  // "Impossible d'ouvrir le dossier !" when the database could not be opened and LeverErreurSiPasOuvert.
  bool OuvrirDossier(const std::string& DosCode, bool Script, bool VerifierReparerCompacterSiBesoin,
                     bool LeverErreurSiPasOuvert, bool OuvrirDossierIVolta);
  void AttenteOuvrirDossierSurTraitement(TAttente* Sender);
  // Closes the dossier; nothing when none is open. On replicated commons, the dossier's observations
  // (DOS_OBS) changed since the opening are written to the replica and to the commons it copies first
  // (EGestion "Dossier "<firm><dossier>" non trouvé !" when its commons row is gone).
  void FermerDossier(bool GererAvancement);
  // Opens the web copy of the dossier (see CopieWebDossier.cpp): false, with a warning, while the commons have
  // no collaborator "ADMIN"; otherwise the result of the web copy's opening, its integrity rules created once
  // it is connected. A service set for it answers instead.
  bool OuvrirDossierMySQL(bool ConnecterBase);
  // Closes the web copy of the dossier when it is connected and clears its database name.
  void FermerDossierMySQL();
  // The web copy of the dossier (not connected unless the dossier is published and its copy reachable).
  TKELDataBase& MySQLDataBaseDB_D_COMPTA() const;
  // The web copy of the accounting commons, "C_COMPTA" on the web SQL server: connected on first read when
  // that schema exists; EGestion with the connection message when it cannot be prepared.
  TKELDataBase& _MySQLDatabaseDB_C_COMPTA();
  // The function codes the web user is granted (one column FONC_CODE, index "PrimaryKey"), loaded by
  // ChargerFonctionsAccesClient; closed until then.
  TMemTable& kbmMemTableFonctionAccesClient() const;
  void ChargerFonctionsAccesClient();
  // Runs the integration of the work done on the web (installed by the web integration; false without it).
  bool IntegrerDonneesIVolta(bool PForcerIntegration);
  // ---- Lookups of the document store, journals and notes ---------------------------------------------------
  // ARBOGED_CH / ARBOGED_ID of the journal; EGestion "Journal "%s" introuvable !" when it does not exist.
  std::string ArbogedChJournal(const std::string& JnlCode);
  int32_t ArbogedIdJournal(const std::string& JnlCode);
  // The firm's node for a journal nature: 1 purchases, 2 sales; other natures: empty text / -1 without any
  // lookup. EGestion "Cabinet "%s" introuvable !" when the firm has no parameter row.
  std::string ArbogedCHNature(int32_t NatureJnl);
  int32_t ArbogedIDNature(int32_t NatureJnl);
  int32_t ArbogedIDNature(const std::string& JnlCode);
  // Installs (Activer) or removes the calculated JNL_DATE and DATE_BLOCAGE of TableJOURNAL.
  void CalculerDateJnl(bool Activer);
  // The note categories of the accounting commons, then "NC" and "NCC".
  TMemTable& kbmMemTableCATEGORIE_NOTE() const;
  void ChargerCategorieNotes();
  // The process-wide note-copy buffer of the notes frames: a copy empties it, then adds one entry per note.
  void AjouterNoteACopier(const std::string& Note);
  void ViderNotesACopier() { FListeNoteCopier.clear(); }
  const std::vector<std::string>& ListeNoteCopier() const { return FListeNoteCopier; }
  // Opens or refreshes the dossier parameters (creating the row when empty) and derives the earlier
  // exercise dates.
  void MAJParametres();
  // Records in COMPTE_DEREVISE that a movement of the account dated DateEcr takes its revision marks away
  // (for N, and for N+1 unless IgnorerRazVisasNp1); the next balance rebuild clears them. For a movement on a
  // charge or product account inside N while the revision runs past N's end, the marked result accounts
  // ("12") lose theirs too. Nothing for a movement without amount. The balance's amounts are not touched:
  // the movement reaches them through the rebuild.
  void GererDerevision(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime DateEcr,
                       bool IgnorerRazVisasNp1);
  // The same for every movement of Mouvements (Date, amounts and IgnorerRazVisasNp1 of each), each account's
  // row read once and marked once with what any of its movements takes away, the result accounts at most
  // once: what GererDerevision records for each movement in turn.
  void GererDerevisionMouvements(const std::vector<TMouvementBalance>& Mouvements);
  // A writer of many entries in one group (an import's transaction or write block) keeps, from
  // DebuterGroupeRevision to TerminerGroupeRevision, what GererDerevisionMouvements read of each account's
  // marks and what it recorded, so that the group reads an account once: the group's own writes never give
  // an account a reviewer's mark. OublierGroupeRevision forgets what it kept (an entry undone with what it
  // recorded); nothing when no group runs.
  void DebuterGroupeRevision();
  void TerminerGroupeRevision();
  void OublierGroupeRevision();
  // Within such a group, whether the revision marks of an analytic section were already taken away by one of its
  // splits (NoterSectionAnaRevisionRetiree, once the removal is done): the group's writes never mark a section
  // again, so a later split of the same section has nothing to take away. Always false when no group runs;
  // forgotten with OublierGroupeRevision.
  bool SectionAnaRevisionRetiree(const std::string& N1, const std::string& N2, const std::string& N3) const;
  void NoterSectionAnaRevisionRetiree(const std::string& N1, const std::string& N2, const std::string& N3);
  // ---- Revision cycles (CyclesRevision.cpp) -------------------------------------------------------------------
  // The cycle of an account: that of its longest root in TableRACINE_CYCLE (read whole, its master link and
  // order put back afterwards, also on failure), CycleAutres when no root begins the code. The roots are those
  // of the last RafraichirRacinesCycles; the table is opened here when the commons were connected without the
  // module.
  std::string TrouverCycle(const std::string& CptCode);
  // Reads the commons' roots (TableRACINE_CYCLE) again, opening the table when closed, and forgets the
  // cycle of the result accounts. Run at each opening of the commons and by whoever changes the roots.
  void RafraichirRacinesCycles();
  // Sets CYC_CODE of every BALANCE row of the dossier in one write block (each account takes the cycle of its
  // longest root, CycleAutres without one), refreshes the balance tables and records the commons' cycle
  // version PAR_VER_CYCLE in the dossier parameters.
  void MAJCycleBalance();
  // The classification by roots of MAJCycleBalance, with the progress of its wait window.
  void AttenteMAJCycleSurTraitement(TAttente* Sender);
  // Clears the validation and supervision of a cycle for N (EstNp1 false) or N+1 in CYCLE_VAL_SURV.
  void DevaliderDesurvaliderCycle(const std::string& Cycle, bool EstNp1);
  // Resets the year-end assistants' table and gives each assistant its cycles from CYCLE and CYCLE_ORI of
  // the commons; sets CycleAutres. Run at each opening of the commons.
  void AffectationORICycles();
  // The cycle of the result accounts (roots "12*"), read once after each RafraichirRacinesCycles; empty when
  // there is none.
  std::string RecupererCycleCompte12();
  // Element Index (1 .. 9) of the earlier exercise ends / revision dates; ERangeError outside.
  TMoisAnneeJour LNMoins(int32_t Index) const;
  TMoisAnneeJour LNMoinsRev(int32_t Index) const;

  // ---- State values ----------------------------------------------------------------------------------------
  int32_t NbAnneesAnterieures() const { return FNbAnneesAnterieures; }
  // The earlier-exercise totals per account behind the calculated fields of TableBALANCE; emptied by
  // MAJParametres.
  TBalanceAnterieure& BalanceAnterieure() const;
  // The calculated fields of TableBALANCE for its current record (its calculation event).
  void TableBALANCECalcFields(TMemTable& DataSet);
  int32_t NbCompteSansCol() const { return FNbCompteSansCol; }
  const std::string& CycleAutres() const { return FCycleAutres; }
  std::string CycleCompte12;
  bool RazParCabDos = false;
  bool NePasUtiliserBalanceArchiveeN = false;
  bool DemanderArchivage = true;
  Currency DernierResultat;
  bool ResultatAJour = false;
  bool ResultatRevision = false;
  bool ModeMasque = false;
  bool DossierValide() const { return FDossierValide; }
  bool RafraichirTableauAccueil = false;
  // Set by the opening when the ledger and the balance did not agree (KELControleBalanceGL); starts the
  // control, and its repair, run when a module is left. Cleared at closing.
  bool DesequilibreBalanceOuverture = false;
  bool ParIVolta() const { return FParIVolta; }
  // Also writes PAR_IVOLTA (1 or 0) into the web copy's PARAMETRE when that copy is connected.
  void SetParIVolta(bool Valeur);
  char ModeReglBqDossier() const { return FModeReglBqDossier; }
  // Reads the payment mode of the open dossier's bank in the commons (its first character; "R" without a
  // bank or a mode). A service set for it answers instead.
  void ChargerModeReglBqDossier();
  std::string CodeSocieteQuib;
  // True between a successful OuvrirDossier and FermerDossier.
  bool DossierOuvert() const;

private:
  struct TDonnees;
  // One table opening of the dossier: text, progress, trace, fast open; failures by the module's rule.
  void OuvrirTableDossier(TKELTable& Table, TAttente* Attente, const std::string& Texte);
  // Withdraws the tables lent to the context functions, or lends the open ones.
  void PreterTables();
  void ReporterObservationsDossier();

  std::unique_ptr<TDonnees> D;
  // The web copies and the memory tables of CopieWebDossier.cpp.
  struct TDonneesWeb;
  struct TLibererDonneesWeb {
    void operator()(TDonneesWeb* W) const;
  };
  std::unique_ptr<TDonneesWeb, TLibererDonneesWeb> W;
  static TDonneesWeb* CreerDonneesWeb();
  // Closes the web copy of the commons (FermerCommun).
  void FermerCommunWeb();
  std::unique_ptr<TBalanceAnterieure> FBalanceAnterieure;
  int32_t FNbAnneesAnterieures = 0;
  int32_t FNbCompteSansCol = 0;
  std::string FCycleAutres = "K";
  bool FDossierValide = true;
  bool FParIVolta = false;
  char FModeReglBqDossier = 'R';
  std::vector<std::string> FListeNoteCopier;
};

// The unique accounting data module of the process, created on first call.
TDataModuleBDDCompta& DataModuleBDDCompta();
// Closes the dossier of the process's accounting module and frees it; the next call creates a new one.
void LibererDataModuleBDDCompta();

// The process-wide flag of amounts without cents (PAR_RETIRER_CTS of the open dossier), read by the entry
// features.
bool& MontantsSansCentimes();

}  // namespace kel
