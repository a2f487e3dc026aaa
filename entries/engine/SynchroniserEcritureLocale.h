// The temporary-code mapper of the synchronised entry generator (TSynchroniserEcritureLocale): it takes over
// the rows the generator keeps in its memory tables under temporary codes (below 1) and the items it queued
// for them, writes them to the dossier through connections of its own, reads back the code the database
// gave each new row and writes every child with the server codes of its parents. The generator makes one
// mapper per hand-over and asks it afterwards for the server codes.
//
// Guarantees:
//   - the hand-over takes the rows and items out of the generator's tables and lists at creation (all of
//     them for entry code 0, else those of that entry; the balance movements always whole): the run works
//     only on the mapper's copies;
//   - the run has its own connection to the dossier file, "DB_D_THREADSYNCHRO" followed by ten random
//     letters or digits, made and freed on the creating thread and used only by the run; every row it
//     writes carries a run number drawn at random for the run (never 0), so two runs of two workstations
//     never take each other's rows;
//   - the lot's entries (headers, history headers, lines, history lines, due dates and their approvals) are
//     written in one store transaction of that connection: a failure anywhere in them leaves none of the
//     lot's rows, and the codes read back for them are forgotten; the later steps (balances, analytic and
//     VAT splits, sections, year-end rows, statuses, letterings, the web copy) each run in a write block of
//     their own once the entries are committed, since several of them wait on the creating thread, whose
//     connection writes the same file;
//   - whatever happens in the steps, the temporary codes and run numbers of the rows the run inserted are
//     cleared before its connection is freed;
//   - a read-back counts only the rows the run inserted and waits at most the data layer's long time-out
//     (60 s), then fails the run; no line, due date or approval is written while its parent's server code
//     is unknown (0): the run fails instead;
//   - a failure of the run is kept: the asynchronous mode reports it on the creating thread ("Erreur thread
//     (...) : ..."), and the next code lookup (or LeverErreur) raises it once as EEchecSynchronisation (an
//     EGestion); a mapper freed with a failure nobody raised writes it to the report channel;
//   - the batch program has no event loop: the run's calls that must happen on the creating thread (its end
//     handler, the refresh of the shared entry tables) wait in a process-wide queue that every wait of that
//     thread on a mapper (AttendreFin, the destructor) serves, as does ExecuterAppelsEnAttente;
//   - with SynchroniserIVolte the run also writes the web copy of the dossier through a connection of its own
//     ("DB_D_THREADSYNCHRO_IVOLTE" and ten random letters or digits, set up on the creating thread): the
//     queued web statements go with their code markers replaced, looked for outside the statements' quoted
//     texts only, so that a label never changes what a statement does; a statement whose marker has no code
//     is not sent but written to the report channel.
// Every public member but ObtenirAvancementSynchro is called on the creating thread.
//
// The memory tables carry the columns of their database tables that the statements write: ECRITURE
// (ECR_CODE, ECR_ANNEE ... ECR_EIC), LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR ... LE_DATE_LET), HISTO_ECRITURE
// (HE_CODE, ...) and HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, ...), and are indexed on their code.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entries/engine/EcritureTypes.h"
#include "entries/engine/EtatSynchro.h"
#include "entries/engine/ThreadBalanceCpt.h"

namespace kel {

class TAttente;
class TKELDataBase;
class TKELTable;
class TMemTable;

class TSynchroniserEcritureLocale {
public:
  // Every table and list may be null. Rows and items are taken out of the given ones (see the file comment);
  // DictionnaireCompteIVolte is copied and emptied.
  struct TRemise {
    TMemTable* Ecriture = nullptr;
    TMemTable* LigneEcriture = nullptr;
    TMemTable* HistoEcriture = nullptr;
    TMemTable* HistoLigneEcriture = nullptr;
    TMemTable* SectionDerev = nullptr;
    std::map<std::string, std::string>* DictionnaireCompteIVolte = nullptr;
    std::vector<TEcheance>* Echeances = nullptr;
    std::vector<TBAP>* BAPsLignesEcritures = nullptr;
    std::vector<TAnalytique>* Analytique = nullptr;
    std::vector<TAnalytique>* HistoAnalytique = nullptr;
    std::vector<TRepartitionTVA>* RepartTVA = nullptr;
    std::vector<TInfoBalance>* Balance = nullptr;
    std::vector<int32_t>* ChargePeriodique = nullptr;
    std::vector<int32_t>* VMP = nullptr;
    // Entry codes under which invoice rows were recorded.
    std::vector<int32_t>* Facture = nullptr;
    std::vector<TLigneLettrage>* Lettrage = nullptr;
    std::vector<TEcritureIVolte>* EcritureIVolte = nullptr;
    std::vector<TLigneEcritureIVolte>* LigneEcritureIVolte = nullptr;
    std::vector<TLigneStatutPA>* StatutPA = nullptr;
  };

  TSynchroniserEcritureLocale(bool Asynchrone, int32_t EcrCode, bool SynchroniserIVolte, const TRemise& Remise,
                              bool CtrlMemoire);
  ~TSynchroniserEcritureLocale();
  TSynchroniserEcritureLocale(const TSynchroniserEcritureLocale&) = delete;
  TSynchroniserEcritureLocale& operator=(const TSynchroniserEcritureLocale&) = delete;

  // Starts the run: on a worker thread when asynchronous (returns at once), else here through the wait
  // window (returns when it is done).
  void Executer();
  // Any thread.
  TAvancementSynchro ObtenirAvancementSynchro();
  // The server code of the entry (EcrCode itself when 0 or not read back) / of a line code. Neither waits;
  // both raise first a failure of the run not yet raised.
  int32_t ObtenirEcrCodeDistant();
  // The server code of any entry code the run was handed (the code itself when not read back).
  int32_t ObtenirEcrCodeDistant(int32_t EcrCode);
  int32_t ObtenirLeCodeDistant(int32_t LeCode);
  // The server code of a due date (the code itself when not mapped).
  int32_t ObtenirEchCodeDistant(int32_t EchCode);
  // Waits until the worker has ended, serving the queued calls of the creating thread meanwhile.
  void AttendreFin();
  // Raises (EEchecSynchronisation) the failure of the run once, if there is one.
  void LeverErreur();
  // The failure of the run, raised or not.
  std::optional<std::string> Erreur();

  // Serves the queued calls of the creating thread (the wait loops do it; a caller that polls progress may).
  static void ExecuterAppelsEnAttente();
  // Serves the queued calls of the creating thread as they come, for Millisecondes or until a run's end handler
  // has been served: the pause of a caller that polls progress, during which the run never waits long for its
  // calls, and which ends with the run.
  static void ServirAppelsPendant(int32_t Millisecondes);
  // The longest wait of a read-back, in ms (tests shorten it).
  static void DefinirDelaiRelecture(int32_t Millisecondes);

  int32_t EcrCode() const { return FEcrCode; }
  uint32_t ThreadIdEnCours() const { return FThreadIdEnCours; }
  bool Asynchrone() const { return FAsynchrone; }
  // The mapper's copies (null when not given) and queued items taken over.
  TMemTable* KbmMemTableEcriture() const { return FEcriture.get(); }
  TMemTable* KbmMemTableLigneEcriture() const { return FLigneEcriture.get(); }
  TMemTable* KbmMemTableHistoEcriture() const { return FHistoEcriture.get(); }
  TMemTable* KbmMemTableHistoLigneEcriture() const { return FHistoLigneEcriture.get(); }
  TMemTable* KbmMemTableSectionDerev() const { return FSectionDerev.get(); }
  const std::vector<TEcheance>& ListeEcheances() const { return FEcheances; }
  const std::vector<TBAP>& ListeBAPsLignesEcritures() const { return FBAPsLignes; }
  const std::vector<TAnalytique>& ListeAnalytique() const { return FAnalytique; }
  const std::vector<TAnalytique>& ListeHistoAnalytique() const { return FHistoAnalytique; }
  const std::vector<TRepartitionTVA>& ListeRepartTVA() const { return FRepartTVA; }
  const std::vector<TInfoBalance>& ListeBalance() const { return FBalance; }
  const std::vector<int32_t>& ListeChargePeriodique() const { return FChargePeriodique; }
  const std::vector<int32_t>& ListeVMP() const { return FVMP; }
  const std::vector<TLigneLettrage>& ListeLettrage() const { return FLettrage; }
  const std::vector<TEcritureIVolte>& ListeEcritureIVolte() const { return FEcritureIVolte; }
  const std::vector<TLigneEcritureIVolte>& ListeLigneEcritureIVolte() const { return FLigneEcritureIVolte; }
  // Null when no status list was given.
  const std::vector<TLigneStatutPA>* ListeStatutPA() const { return FStatutPA.get(); }
  const std::map<std::string, std::string>& DictionnaireCompteIVolte() const { return FCompteIVolte; }

private:
  // ---- Run ----
  void TraiterSynchronisation();
  void Etapes();
  void OuvrirBaseSynchro();
  void RafraichirTablesPartagees();
  void ControlerMemoire();
  void FinThreadSynchro();
  // Runs Appel on the creating thread (queued and waited for on the worker, at once otherwise).
  void Synchroniser(const std::function<void()>& Appel);

  // ---- Steps of the rows with codes of their own ----
  void SynchroniserEcritures();
  void SynchroniserHistoEcritures();
  void SynchroniserLignesEcritures();
  void SynchroniserHistoLignesEcritures();
  void SynchroniserBAPsLignes();
  void SynchroniserEcheances();
  void NettoyerCodesTemporaires();
  // ---- Steps of the dependent records ----
  void SynchroniserBalances();
  void SynchroniserAnalytique();
  void SynchroniserHistoAnalytique();
  void SynchroniserSectionsDerevisees();
  void SynchroniserRepartitionsTVA();
  void MettreAJourORI();
  void SynchroniserStatutsPA();
  void SynchroniserLettrage();
  // ---- The web copy of the dossier ----
  void SynchroniserIVolte();
  void OuvrirBaseSynchroIVolte();
  void NettoyerCodesTemporairesIVolte();
  void SynchroniserComptesIVolte();
  void SynchroniserEcrituresIVolte();
  void SynchroniserLignesEcrituresIVolte();
  void SynchroniserBAPsLignesIVolte();
  void SynchroniserEcheancesIVolte();
  bool SynchroBAPBAEIVolteDisponible();
  // Sends a statement written for the web copy's session as it stands (its engine translates nothing).
  void EnvoyerRequeteIVolte(const std::string& Requete);
  // Runs Action inside a write block of the web copy's connection, closed whatever the way out.
  void DansBlocIVolte(const std::function<void()>& Action);
  // The first column of the first row of a query on the web copy (0 when there is no row).
  int32_t LireEntierIVolte(const std::string& Requete);

  struct TFamilleSynchro;
  void SynchroniserEntetes(TMemTable& Copie, const TFamilleSynchro& Famille);
  void SynchroniserLignes(TMemTable& Copie, const TFamilleSynchro& Famille);
  // Writes the current row of Copie: an update of the stored row CodeServeur (not 0), else an insert under
  // its temporary code Code; a line goes under CodeParent. True for an insert.
  bool EcrireRangSynchro(TMemTable& Copie, const TFamilleSynchro& Famille, int32_t Code, int32_t CodeServeur,
                         int32_t CodeParent);
  // The server code of a parent, raising when it is still unknown.
  int32_t CodeParent(const std::map<int32_t, int32_t>& Dictionnaire, int32_t Code, const char* Quoi);

  // ---- Helpers ----
  void DebuterEtape(int32_t Max, const std::string& Titre);
  void Avancer();
  void RecupererCodesDistants(const std::set<int32_t>& CodesInseres, const std::string& Requete,
                              const std::string& ChampCodeTemp, const std::string& ChampCode,
                              std::map<int32_t, int32_t>& Dictionnaire);
  void BasculerTables(const std::vector<TKELTable*>& Tables, TKELDataBase& Base);
  void RestaurerTables(const std::vector<TKELTable*>& Tables, TKELDataBase& Base);
  // A connection name: the prefix and ten random letters or digits, redrawn while a database of that name
  // exists (creating thread).
  static std::string NomConnexion(const std::string& Prefixe);
  // Runs Action inside a write block of the run's connection, closed whatever the way out.
  void DansBlocTransactionnel(const std::function<void()>& Action);
  // After the lot's transaction was undone: the new rows' codes map to nothing again.
  void OublierCodesAnnules();

  int32_t FEcrCode;
  uint32_t FThreadIdEnCours = 0;
  bool FAsynchrone;
  bool FAfficherAttente;
  bool FSynchroniserIVolte;
  bool FCtrlMemoire;
  // The year-end assistants are installed (read from the commons by the creating thread): only then are their
  // rows of the revision database given the server codes.
  bool FRevisionInstallee = true;

  std::mutex SectionCritiqueAvancement;
  std::string FTraitementEnCours;
  int32_t FAvancementEnCours = 0;
  int32_t FMaxEnCours = 0;
  TTypeEtatSynchro FEtatEnCours = TTypeEtatSynchro::ttesTermine;
  std::optional<std::string> FErreur;
  bool FErreurLevee = false;

  std::unique_ptr<TAttente> FAttenteSynchro;
  std::thread FThreadSynchro;
  bool FThreadFini = false;  // under the queue's lock

  std::unique_ptr<TMemTable> FEcriture, FLigneEcriture, FHistoEcriture, FHistoLigneEcriture, FSectionDerev;
  std::vector<TEcheance> FEcheances;
  std::vector<TBAP> FBAPsLignes;
  std::vector<TAnalytique> FAnalytique, FHistoAnalytique;
  std::vector<TRepartitionTVA> FRepartTVA;
  std::vector<TInfoBalance> FBalance;
  std::vector<int32_t> FChargePeriodique, FVMP, FFacture;
  std::vector<TLigneLettrage> FLettrage;
  std::vector<TEcritureIVolte> FEcritureIVolte;
  std::vector<TLigneEcritureIVolte> FLigneEcritureIVolte;
  std::unique_ptr<std::vector<TLigneStatutPA>> FStatutPA;
  std::map<std::string, std::string> FCompteIVolte;

  // Code maps (temporary or stored code -> server code, 0 until read back) and the codes inserted by the run.
  std::map<int32_t, int32_t> FDictionnaireEcrCode, FDictionnaireLeCode, FDictionnaireEchCode;
  std::map<int32_t, int32_t> FDictionnaireEcrCodeIVolte;
  std::set<int32_t> FListeEcrCodeTemp, FListeLeCodeTemp, FListeEchCodeTemp;
  // The families the run wrote into (their rows carry the run number until the clearing).
  bool FEntetesEcrites = false, FHistoEntetesEcrites = false, FLignesEcrites = false, FHistoLignesEcrites = false;
  std::map<TKELTable*, TKELDataBase*> FDictionnaireDatabaseParTable;

  // The run's connection (made and freed on the creating thread) and what InitBDD needs for it.
  std::unique_ptr<TKELDataBase> FDataBaseSynchro;
  std::string FNomBaseSynchro;
  std::string FFichier, FFichierRevision, FMotDePasse, FMotDePasseRevision, FCodeCabinet, FCodeDossier;

  // The run's connection to the web copy (made and freed on the creating thread; null without
  // SynchroniserIVolte), whether its setup found the copy, and the presence test of its approval table.
  std::unique_ptr<TKELDataBase> FDataBaseIVolte;
  std::string FNomBaseIVolte;
  bool FBaseIVolteAccessible = false;
  bool FPresenceTableBAPBAETeste = false;
  bool FSynchroBAPBAEIVolteDisponible = false;
};

}  // namespace kel
