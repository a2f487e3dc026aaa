// The background account-balance update of the direct entry generator: when its secondary balance thread
// option is on, the generator hands the balance movement of each stored line to one TThreadBalanceCpt and
// goes on, the entry forms polling ThreadSuspendu to show that an update is in progress. Also the queued
// movement record TInfoBalance of the synchronised generator and its mapper.
//
// Guarantees:
//   - one worker thread per object, started by the first request, serving one request at a time in
//     submission order: Resume first waits until the previous request is done, so a request is never
//     overwritten (lost) nor served twice;
//   - the worker is joined by the destructor, after the request in flight, if any, is done;
//   - the worker's default update runs the dossier's balance maintenance (TMajBalance) on a connection of
//     its own to the dossier file, made and freed on the owner's thread, opened, used and closed only by the
//     worker. Whatever the update reads of the owner's side (exercise dates, revision cycles) is read on
//     the owner's thread when the request is handed over. The semaphore "MAJBALANCE" is taken on the
//     owner's thread before the hand-over and given back on the owner's thread once the worker is idle
//     (AttendreFinPassage, ThreadSuspendu seeing it idle, Resume, destruction), so that its statements and
//     its heartbeat stay on the owner's connection;
//   - a failure of an update is kept and raised on the owner's thread by the next AttendreFinPassage or
//     Resume (EGestion with its message); the destructor writes it to the report channel instead.
// Every member is called on the owner's thread. The owner writes the balance itself only after
// AttendreFinPassage (the balance's read-modify-write is not shared between two writers of one process).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "dossier/MajBalance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TKELTable;

// What a queued movement asks: the balance update itself, or only the revision marks of the account.
enum class TTypeMajBalance : uint8_t { ttmbBalance = 0, ttmbDerev = 1 };

// One queued balance movement: pivot-currency deltas (signed) of an account at the date of a line.
struct TInfoBalance {
  std::string CPT_CODE;
  Currency ECR_DEBIT;
  Currency ECR_CREDIT;
  TDateTime DATE_ECRITURE = 0;
  bool IGNORER_SYNCHRO_MYSQL = false;      // not repeated in the web copy
  bool IGNORER_RAZ_VISAS_REV_NP1 = false;  // the revision marks of N+1 are kept
  bool ACTIVER_COMPTE = false;             // the account is marked as used
  TTypeMajBalance TypeActionBalance = TTypeMajBalance::ttmbBalance;
};

// One request to the worker, with what it needs of the owner's side read beforehand.
struct TDemandeBalance {
  std::string CptCode;
  Currency Debit;
  Currency Credit;
  TDateTime DateEcr = 0;
  bool IgnorerSynchroMySQL = false;
  bool IgnorerRazVisasNp1 = false;
  bool RazVisasRevCptCode = false;
  TDatesBalance Dates;
  std::string Cycle;  // the account's revision cycle
};

class TThreadBalanceCpt {
public:
  // The update the worker runs for one request (on the worker thread).
  using TMiseAJourBalance = std::function<void(const TDemandeBalance&)>;

  // The dossier's full balance table and its account table, locked in that order around each update (either
  // may be null). The update is the dossier's balance maintenance (see the file comment); the semaphores
  // are the process's when null.
  TThreadBalanceCpt(TKELTable* Balance, TKELTable* Compte, TKELSemaphoreCompta* Semaphores = nullptr);
  // The same worker running another update, without semaphore nor connection of its own.
  TThreadBalanceCpt(TKELTable* Balance, TKELTable* Compte, TMiseAJourBalance MiseAJour);
  ~TThreadBalanceCpt();
  TThreadBalanceCpt(const TThreadBalanceCpt&) = delete;
  TThreadBalanceCpt& operator=(const TThreadBalanceCpt&) = delete;

  // Hands a movement of the account over to the worker (after the previous one is done; its failure, if
  // any, is raised here and this request is not handed over). Debit and Credit are added (negative to
  // remove) at DateEcr, which chooses N or N+1. The account is not activated here: the caller does it.
  void Resume(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime DateEcr, bool IgnorerSynchroMySQL,
              bool IgnorerRazVisasNp1, bool RazVisasRevCptCode);
  // Waits until the worker is idle; raises the failure of the last update, if any.
  void AttendreFinPassage();
  // True while the worker is idle (no request in progress).
  bool ThreadSuspendu();

private:
  void Execute();
  void Demarrer();
  // On the owner's thread, once the worker is idle: gives the semaphore back if a hand-over took it.
  void LibererSemaphore();
  // Waits for idleness and takes the pending failure, without raising it.
  std::optional<std::string> Attendre();
  void MiseAJourDossier(const TDemandeBalance& Demande);

  TKELTable* FBalance;
  TKELTable* FCompte;
  TMiseAJourBalance FMiseAJour;

  // The default update: its own connection and balance maintenance, the owner's maintenance for the cycles.
  TKELSemaphoreCompta* FSemaphores = nullptr;
  bool FSemaphoreTenu = false;
  std::unique_ptr<TKELDataBase> FBase;
  std::unique_ptr<TMajBalance> FMaj;
  std::unique_ptr<TMajBalance> FMajProprietaire;
  std::map<std::string, std::string> FCycles;
  std::string FFichier, FMotDePasse, FCodeCabinet, FCodeDossier;

  // Hand-over: the request slot and the idle flag (SCThreadSuspendu), and the lock held by the worker for
  // the whole of one update (SCThreadBalanceSuspendu).
  std::mutex SCThreadSuspendu;
  std::condition_variable FReveil;
  std::condition_variable FFinPassage;
  bool FThreadSuspendu = true;
  bool FDemandeEnAttente = false;
  bool FTermine = false;
  TDemandeBalance FDemande;
  std::optional<std::string> FErreur;
  std::mutex SCThreadBalanceSuspendu;
  std::thread FThread;
};

}  // namespace kel
