// TImportationComptaVelta: the importer of the accounting interchange file, built on the run of
// TImportation. It holds the state of one import, dispatches every line of the main loop by its record
// code, keeps the observation records, and gives every reader of the file the same conversions: account
// codes of the file to account codes of the dossier, journal codes, signed amounts, accounts and journals
// created when the file names them.
//
// The pass before the entries (dossier record at the head of the file, then journals, analytic sections and
// keys, accounts, notes, archived balances and bank lines) lives in U_ImportationComptaAvant.cpp and
// U_ImportationComptaComptes.cpp; the dossier record and the reference records of the main loop in the same
// files. Rights hold for every import: the collaborator must have "TRST" and no other user may be connected
// to the dossier, whether or not the file starts with a dossier record; a dossier record that names another
// dossier than the open one is refused, so an import never writes into a dossier the caller did not open.
//
// Every value of the file reaches SQL as a bound value of a table dataset or as a literal of the SQL-literal
// helpers. Main thread only; one importer serves one file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "integration/interchange/U_Importation.h"
#include "integration/interchange/U_IntErreurs.h"

namespace kel {

class TRecupKELGed;

class TBlocEcriture;
class TDoubleBarreProgression;
class TTransactionEcriture;
class TKELTable;
class TMemTable;
class IGenererEcriture;

// The dossier's analytic settings for the import.
struct TInfosAnalytique {
  bool AnaParametre = false;  // the analytic levels are set
  bool RecupAna6 = false;     // charge lines carry analytics
  bool RecupAna7 = false;     // product lines
  bool RecupAna12345 = false; // balance-sheet lines
  bool AdapterGeneAna = false;
  bool NonHierarchique = false;
  std::array<TFormatAna, 3> SectionsAna{};
  int32_t NbNivAna = 0;
};

// The dossier foundation's account creation, the least the importers need of it: when the code is absent
// from COMPTE (for a collective account, from the collective accounts), adds it with its category from the
// code (customer and supplier accounts letterable), the label or "Compte n°" + code, the collective mark and
// parent; true when it added the account. The table is left on the account's row. EGestion "Un collectif
// ne peut être lié à un autre collectif" for a collective given a parent.
bool AjouterCompteSiAbsent(const std::string& Code, const std::string& Libelle, const std::string& Collectif,
                           bool EstCollectif);

// Puts a table on an index for a search and back on its own index when it goes, whatever happens.
class TIndexProvisoire {
public:
  TIndexProvisoire(TKELTable& Table, const std::string& Index);
  ~TIndexProvisoire();
  TIndexProvisoire(const TIndexProvisoire&) = delete;
  TIndexProvisoire& operator=(const TIndexProvisoire&) = delete;

private:
  TKELTable& FTable;
  std::string FIndex;
};

// The dossier a dossier record of an interchange file names (LigneDossier, a "6" record): its commons row added when
// missing (with the record's currency and tax mode, "E" and "S" by default, without which it cannot be opened),
// the open dossier closed and the named one opened for Applis with every opening option. True when its row was
// added (the dossier is created).
bool OuvrirDossierDuFichier(const std::string& Code, const std::string& LigneDossier, const TAppli& Applis);

class TImportationComptaVelta : public TImportation {
public:
  TImportationComptaVelta();
  ~TImportationComptaVelta() override;

  // ---- Options -----------------------------------------------------------------------------------------
  bool RepriseLibelle() const { return FRepriseLibelle; }   // labels of the file replace existing ones (on)
  void SetRepriseLibelle(bool Valeur) { FRepriseLibelle = Valeur; }
  bool RepAnalytique() const { return FRepAnalytique; }     // analytics of the file are taken (off)
  void SetRepAnalytique(bool Valeur) { FRepAnalytique = Valeur; }
  void SetMajBalanceEnDirect(bool Valeur) { FMajBalanceEnDirect = Valeur; }
  void SetIndexDecroissant(bool Valeur) { FIndexDecroissant = Valeur; }
  void SetDemandeRepriseNotesCPT(bool Valeur) { FDemandeRepriseNotesCPT = Valeur; }
  void SetSupprimerNotesCpt(bool Valeur) { FSupprimerNotesCpt = Valeur; }
  bool ImportTypeT() const { return FImportTypeT; }
  uint8_t StatutImport() const { return FStatutImport; }
  void SetStatutImport(uint8_t Valeur) { FStatutImport = Valeur; }
  const TStringList& ListeDocGed() const { return FListeDocGed; }
  // The dossier the file's dossier record named when it was not the open one, into which the file went ("" when
  // it went into the open one), and whether it was created for the file.
  const std::string& DossierDuFichier() const { return FDossierDuFichier; }
  bool DossierDuFichierCree() const { return FDossierDuFichierCree; }

  // The importer's own error window, which receives the refusals when the caller gave no error list.
  TFormIntErreurs& FormIntErreurs() { return *FormIntErreursComptaVelta; }
  const TInfosAnalytique& Analytique() const { return InfosAnalytique; }
  // The pending inserts of banks, groupings and units (run by the pass after the entries).
  const TStringList& InsertsBanque() const { return ListeInsertBanque; }
  const TStringList& InsertsRegroupement() const { return ListeInsertRegroupement; }
  const TStringList& InsertsUnite() const { return ListeInsertUnite; }
  const std::string& ReferenceEffacee() const { return ReferenceAEffacer; }

  // ---- Conversions every reader uses ---------------------------------------------------------------------
  // The dossier's account code for an account code of the file; Erreur empty when the code is usable.
  void ConvertirCompte(const std::string& CodeFichier, std::string& Erreur, std::string& Code);
  // The signed decimal text of an amount field ("0000012p" gives "-00000120"; empty gives "0").
  static std::string DecoderMontant(const std::string& Valeur);
  // A journal code fit for the dossier, in place; false when characters had to be dropped.
  static bool NormaliserCodeImport(std::string& Code);
  // The account is created when absent (40 and 41 never); the account table is left on its row.
  void CreerCompteSiAbsent(const std::string& Code, const std::string& Libelle);
  void CreerJournalSiAbsent(const std::string& Code, int32_t Nature);
  // The same for the entries' lines and headers, each code looked up once in the run (ComptesConnus,
  // JournauxConnus; one the run creates joins them); the table is not left on its row.
  void CreerCompteEcritureSiAbsent(const std::string& Code, const std::string& Libelle);
  void CreerJournalEcritureSiAbsent(const std::string& Code, int32_t Nature);
  // CompteInterditSaisie for the entries' lines, each code read once in the run.
  bool CompteEcritureInterditSaisie(const std::string& Code);
  // NatureJournal for the entries' headers, and the VAT code of an account of the entries' lines (empty when the
  // account table lacks it), each read once for the entries that follow one another: an absent journal or account
  // is read again.
  int32_t NatureJournalEcriture(const std::string& Code);
  std::string CodeTVACompteEcriture(const std::string& Code);
  // What the entries' lookups kept goes when an entry is undone (an account or a journal it created is no longer
  // in the dossier) and when a record other than an entry's may change the accounts.
  void OublierComptesEtJournauxConnus();
  // LongueurCompteDossier, read once for the entries that follow one another (the dossier's settings change only
  // with the records OublierComptesEtJournauxConnus is called for).
  int32_t LongueurComptes();
  // An existing account that is not letterable joins ListeCptALettrerO.
  void NoterCompteALettrer(const std::string& Code);
  // The file's code in upper case, trimmed, without a leading "G".
  static std::string CodeCompteOrigine(const std::string& Code);
  // A text read by the standard text-to-Boolean conversion: the true and false words or a number;
  // EConvertError otherwise.
  static bool LireBooleen(const std::string& Valeur);
  static std::string ConcatenerCle(const std::string& A, const std::string& B) { return A + "£¤" + B; }
  void LireObservation(const std::string& Ligne);
  void EnregistrerObservation() override;

  // ---- Readers of the main loop (records "5", "6", "B", "I", "Q", "R", "T") -------------------------------
  void ImporterDossier(const std::string& Ligne);
  // The analytic-levels question of a dossier record: the dialog's answer, Cancel without an operator.
  void ParametrerAnalytique();
  void EffacerEcrituresReference(const std::string& Ligne);
  void ImporterTiers(const std::string& Ligne);
  void ImporterBanqueTiers(const std::string& Ligne);
  void ImporterBanqueDossier(const std::string& Ligne);
  void ImporterRegroupement(const std::string& Ligne);
  void ImporterUnite(const std::string& Ligne);

  // ---- Entry import (U_ImportationComptaEcritures*.cpp) -----------------------------------------------------
  // An entry ("2" or "H" and its lines up to "3"), read from the input here and stored through one
  // generator, balanced on "471" when its lines do not balance. Raises EGestion for the header errors
  // (empty journal, francs, definitive editions); a failing line of the entry is reported and skipped.
  void ImporterEcriture(std::string& Ligne, bool Historique);
  // True when the trimmed code is in COMPTE and closed to entry.
  static bool CompteInterditSaisie(const std::string& Code);
  // Entries handed to the synchronised generator's mapper in one lot (30 000). Only tests lower it: on one
  // importer, or for the importers made after DefinirEcrituresParSynchronisation (the batch program's runs in
  // a test process; 0 gives 30 000 back).
  int32_t EcrituresParSynchronisation = EcrituresParSynchronisationParDefaut();
  static void DefinirEcrituresParSynchronisation(int32_t Ecritures);
  // Whole entries committed together on the stores that offer a transaction (the SQLite-backed files), each
  // under a level of its own, or sent together in a write block (the accounting service over a MySQL server):
  // the configuration's "ImportEcrituresParTransaction", else 250; 1 commits each entry alone. Tests set it on
  // one importer.
  int32_t EcrituresParTransaction = EcrituresParTransactionParDefaut();
  static int32_t EcrituresParTransactionParDefaut();

protected:
  static int32_t EcrituresParSynchronisationParDefaut();
  void AvantImportation() override;
  // The pass before deletes them once the file's dossier is open and no other user is connected to it.
  bool MouvementsEffacesParLePassageAvant() const override { return true; }
  void ApresImportation() override;
  void RecupererLigne(std::string& Ligne) override;
  void Signaler(const std::string& Texte) override;
  void ApresInterruption() override;
  // An interchange file ends its lines at CR LF: a CR that no LF follows is a damaged line's stray byte, the
  // line refused whole under its own number (in a file without LF a CR still ends the line).
  bool CRIsoleDansLigne() const override { return true; }
  // Raises JNL_DER_PIECE of each journal of DerPiece to the last piece number met; EGestion "Journal "%s"
  // non trouvé !" for a journal that no longer exists.
  void MettreAJourDernieresPieces();

  // ---- Pass before the entries (U_ImportationComptaAvant.cpp) ---------------------------------------------
  // The checks that hold for every import, each false (flag set and the refusal reported) when the import may
  // not run: the collaborator holds "TRST"; no other user is connected to the open dossier.
  bool ControlerFonctionImport();
  bool ControlerUtilisateursConnectes();
  // A dossier record (Ligne) naming another dossier than the open one (or none open): its commons row added
  // when missing, the open dossier closed and this one opened for the program's applications, and, for a firm
  // that works with the firm-client database, its data taken from there.
  void OuvrirDossierEnregistrement(const std::string& Code, const std::string& Ligne);
  void LireJournal(const std::string& Ligne);
  void LireAnalytique(const std::string& Ligne);
  void CorrigerClesAutomatiques();
  // The archive of account and calculation notes beside the input (its name + "_Notes.zip").
  void LireArchiveNotes();
  void ChargerListesReference();

  // ---- Account, note, balance and bank-line records (U_ImportationComptaComptes.cpp) ------------------------
  void LireCompte(const std::string& Ligne);
  void LireExtraComptable(const std::string& Ligne, const std::string& Code);
  void LireArchivage(const std::string& Ligne);
  void LireNote(const std::string& Ligne);
  // Adds the line's history entry (its code joins Entrees) and puts its two lines' statements aside.
  void LireLigneRapprochement(const std::string& Ligne, TStringList& Requetes, std::vector<int32_t>& Entrees);
  // An archived-balance statement under its key (month;year;account); a later one replaces it.
  void AjouterRequeteArchivage(int32_t Mois, int32_t Annee, const std::string& Compte, const std::string& Requete);

  // The category of an account code: "C", "F" by its first letter, else "G".
  static char Categorie(const std::string& Code);
  TKELTable& TableDossier(std::unique_ptr<TKELTable>& Table, const std::string& Nom, const std::string& Index);

  TInfosAnalytique InfosAnalytique;
  TStringList CptCodeRev;
  std::map<std::string, std::string> DerPiece;
  std::unique_ptr<TKELTable> TableARCHIVAGE, TableEXTRA_COMPTABLE, TableHISTO_ECRITURE, TableBANQUE, TableTIERS;
  std::string ReferenceAEffacer;
  std::string CompteAttente;
  bool FRepriseLibelle = true;
  bool FRepAnalytique = false;
  bool BalanceARafraichir = false;
  bool ImportType6 = false;
  bool DossierVide = false;
  bool HistoriqueRepris = false;
  bool ListeSecAnaCharge = false;
  bool FImportTypeT = false;
  std::string FDossierDuFichier;
  bool FDossierDuFichierCree = false;
  bool CompteCree = false;
  bool TableEcrARafraichir = false;
  bool FMajBalanceEnDirect = false;
  bool FIndexDecroissant = false;
  bool FDemandeRepriseNotesCPT = false;
  bool FSupprimerNotesCpt = false;
  std::unique_ptr<TFormIntErreurs> FormIntErreursComptaVelta;
  int32_t NbLgnEquilibrage = 0;
  // The entries that got a balancing line, each named with its journal, period and first line.
  TStringList EcrituresReequilibrees;
  int32_t DernierTiers = 0;
  int32_t FLeCodeDerniereEcheanceLue = 0;
  int32_t FNbEcheancesLuesLigne = 0;
  TStringList ListeUpdateNote;
  TStringList FListeDocGed;
  std::set<std::string> ListeUnite;
  TStringList ListeInsertUnite;
  std::set<std::string> ListeBanques;
  TStringList ListeInsertBanque;
  // The code the next pending commons bank takes: the commons' BQE_CODE is a plain key that only the Jet and
  // SQLite files number by themselves, so the importer numbers its inserts (0: not read yet).
  int32_t FProchaineBanque = 0;
  TStringList ListeInsertSecAna;
  std::set<std::string> ListeSecAna;
  std::set<std::string> ComptesConnus, JournauxConnus;
  std::map<std::string, bool> ComptesInterditsSaisie;
  std::map<std::string, int32_t> NaturesJournaux;
  std::map<std::string, std::string> CodesTVAComptes;
  std::optional<int32_t> FLongueurComptes;
  std::set<std::string> ListeRegroupements;
  TStringList ListeInsertRegroupement;
  TStringList ListeCptALettrerO;
  std::set<std::string> ComptesALettrerNotes;  // the codes of ListeCptALettrerO
  // Archived-balance statements of the pass before, keyed month;year;account.
  std::map<std::string, std::string> KbmMemTableRqArchivage;
  std::shared_ptr<IGenererEcriture> GE_NetNp1;
  uint8_t FStatutImport = 1;
  std::map<std::string, Currency> DictSoldeLettrage;
  std::map<std::string, std::string> TableauCompteRenommer;

  // State of the pass before: distribution keys met, the current key and its line counter.
  std::set<std::string> ClesRepartitionVues;
  std::string CleRepartitionCourante;
  int32_t CompteurLigneCle = -1;
  bool AnalytiqueLu = false;
  bool ParametresExercicesModifies = false;

private:
  // State of the entry being read, shared by the line and sub-record readers.
  struct TEtatEcriture;
  // The synchronised generators of the commons' PAR_GENECR_LOCAL, else the direct ones.
  void CreerGenerateurs();
  // Both generators are the synchronised ones.
  bool GenerationSynchronisee() const;
  // Waits for both synchronised generators' mappers to write what they hold, the two-bar window following
  // them; a mapper's failure is raised here.
  void AttendreGeneration();
  void SuivreGeneration(TDoubleBarreProgression& Fenetre);
  IGenererEcriture& Generateur() const;
  void LireLigneEcriture(TEtatEcriture& E, const std::string& Ligne);
  void LireLigneGenerale(TEtatEcriture& E, const std::string& Ligne);
  // Balances the entry on "471" when needed and validates it; the number of its entry lines, that line included.
  int32_t FermerEcriture(TEtatEcriture& E);
  // The due dates of the last line go the other way (customer and supplier lines by journal nature).
  static bool EcheanceNegative(const TEtatEcriture& E);
  void ScinderBordereau(TEtatEcriture& E);
  void ReinitialiserEcriture(TEtatEcriture& E, char Monnaie);
  void AjouterLigneReport(TEtatEcriture& E, const std::string& Compte, const std::string& Libelle, Currency Montant);
  void ImporterEcheance(TEtatEcriture& E, const std::string& Ligne);
  void ImporterBAP(TEtatEcriture& E, const std::string& Ligne);
  void ImporterNoteEcriture(TEtatEcriture& E, const std::string& Ligne);
  void ImporterUrlEcriture(TEtatEcriture& E, const std::string& Ligne);
  void ImporterAnalytique(TEtatEcriture& E, const std::string& Ligne, const std::string& Texte, uint8_t Jour);
  std::string ValeurChampLibre(TEtatEcriture& E, const std::string& Ligne, int Numero);
  void RepartirTVAEncaissement(TEtatEcriture& E);
  // The document store's link for the run (first "G" record): the firm-client component's on a workstation,
  // the classification of "CSAI" in the client access mode of the commons.
  void ConnecterGED();
  // A "G" record: the document filed (the component's link, or in the client access mode the platform's
  // deposit or, for a document of origin "JAFO", the web management service) and linked to the entry or its
  // last line; a history entry's document is never deleted once filed. A problem adds a line to ListeErr.
  void ImporterDocumentGED(TEtatEcriture& E, const std::string& Ligne);
  // The data module's entry tables keep every row posted through them while they stay open, so a long
  // file would hold all its entries in memory. While entries are read, the headers table is opened in
  // search mode (its lines follow it as its detail) and both are closed and opened again every few hundred
  // entries of either kind, which drops the rows already stored; the history generator's tables (in search
  // mode too) are freed then, and the database's cached keys of the four entry tables are dropped.
  // RetablirTablesEcritures puts the tables back in the mode of the dossier's opening, open with their rows
  // left for their first use: nothing after the entries reads them. The synchronised generators need none of it.
  void AllegerTablesEcritures();
  void RetablirTablesEcritures();
  // Pass after the entries.
  void ValiderGenerateurs();
  void DelettrerGroupesIncomplets();
  void RecalculerArchivageHistorique();
  void ControlerSectionReequilibrage();

  std::shared_ptr<IGenererEcriture> GE_Histo;
  // The firm-client component's document-store link, made by ConnecterGED.
  std::unique_ptr<TRecupKELGed> RecupKELGed;
  // The group of whole entries of the direct generators (no operator, a store with transactions): its level
  // of the store transaction, around the level each entry's generator opens, committed every
  // EcrituresParTransaction entries, before anything would wait on another connection (the dossier record's
  // question), in the pass after the entries and when the run is interrupted. An entry that fails is undone
  // alone (AbandonnerEcriture), the group going on. The balance semaphore, when the lines move the balance,
  // is taken before the group begins and given back when it is committed. What the dossier holds of the file
  // (NoterEcrituresEnregistrees) moves when the group is committed.
  // On a store whose write block is sent in calls of a given size (the accounting service), the group is a
  // write block instead, ended after the entry that would make its next call cut an entry, or at once when
  // a call of it failed. What the server took cannot be undone: when a call fails, the entries whose orders
  // all went in the calls before it are counted as stored, and the run's interruption names the first line
  // of the first entry that is not (LigneInterruption). An entry that fails there is not undone: what it
  // wrote is sent with the group.
  std::unique_ptr<TTransactionEcriture> FGroupeEcritures;
  std::unique_ptr<TBlocEcriture> FBlocGroupe;
  bool FSemaphoreGroupe = false;
  int32_t FEcrituresGroupe = 0, FLignesGroupe = 0, FLigneGroupe = 0;
  int32_t FLigneGroupePerdu = 0;
  // Each entry of a block group: where its orders end among the block orders of the engine (those sent and
  // those waiting), its entry lines, its first and last lines in the file.
  struct TEcritureBloc {
    size_t Fin;
    int32_t Lignes, LigneDebut, LigneFin;
  };
  std::vector<TEcritureBloc> FEcrituresBloc;
  size_t FPositionAvantEcriture = 0;
  size_t PositionBloc() const;
  void OuvrirGroupeEcritures();
  void ValiderGroupeEcritures();
  // After an entry of a block group: its next entry would make the block's call cut it.
  bool BlocGroupePlein() const;
  int32_t LigneInterruption() const override { return FLigneGroupePerdu > 0 ? FLigneGroupePerdu : NumLgn; }
  // The entry being written undone with its level, the generator letting go of it; nothing when it has none.
  static void AbandonnerEcriture(IGenererEcriture& G);
  bool TablesEcrituresAllegees = false;
  int32_t EcrituresDepuisAllegement = 0;
  int ModeEcritureAvantAllegement = 0;  // TKELModeChargement of the headers table
  bool SauvEnCacheAvantAllegement = true;
};

}  // namespace kel
