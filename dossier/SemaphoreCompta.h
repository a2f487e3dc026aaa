// Named semaphores of a dossier: a treatment that must not run twice at once on one dossier, even from two
// computers ("MAJBALANCE" serialises every writer of the balance), holds a row of SEMAPHORE in the dossier's
// accounting database ("DB_D_COMPTA"). The row names the holder (its dossier session code) and its SE_DATE
// is refreshed by a heartbeat thread of the holding process; a row not refreshed for 31.5 seconds counts as
// abandoned and is taken over by a waiter. Inside one process a semaphore is re-entrant with a count.
//
// Guarantees:
//   - the unique SE_CODE makes the insertion the lock between processes; Activer and Desactiver run under a
//     re-entrant lock of the semaphore object;
//   - each held semaphore has exactly one heartbeat, which works only on a connection of its own (opened
//     inside its thread, with the dossier's own engine) and is parked before the row is deleted: once
//     Desactiver has parked it no refresh can run any more and its connection is closed. Parked heartbeat
//     threads are kept by the semaphore object and serve its next takings, so that taking and releasing a
//     semaphore costs a row inserted and deleted, not a thread started and joined; they are stopped and
//     joined when the object is destroyed. A failed refresh ends the heartbeat of that holding and the row
//     then ages;
//   - the time source, the waits and the heartbeat period are injectable (THorlogeSemaphore), so that the
//     validity and take-over delays are tested without real waiting.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/TKELDAL.h"
#include "foundation/KELTypes.h"
#include "ui/TAttente.h"

namespace kel {

class TKELDataBase;

enum class TResultatSemaphore : uint8_t { Succes, Abandon };

// Delays of the semaphores, in milliseconds.
constexpr int32_t PeriodeMAJSemaphore = 30000;       // heartbeat period
constexpr int32_t DelaiAbandonSemaphore = 31500;     // a refresh older than this counts as abandoned
constexpr int32_t AttenteSemaphoreThreadPrincipal = 10;
constexpr int32_t AttenteSemaphoreAutreThread = 30000;

// Holder written by a process working in the company's web access.
inline constexpr const char* DetenteurAccesClient = "#ACCES_CLI";

// What the semaphores take from their surroundings. Empty members take the defaults: the local clock, a
// real sleep, the heartbeat period of 30 seconds and the process's dossier session code.
struct THorlogeSemaphore {
  // Local date-time (also what SE_DATE receives). Called from the heartbeat threads too.
  std::function<TDateTime()> Maintenant;
  // The waiting loops' pause of that many milliseconds (the main thread's wait for the cancel button,
  // another thread's sleep).
  std::function<void(int32_t Millisecondes)> Patienter;
  // The heartbeat period (real time, in milliseconds); 0 takes PeriodeMAJSemaphore.
  int32_t PeriodeMAJ = 0;
  // The holder's code (SE_VAL).
  std::function<std::string()> CodeSession;
};

// The heartbeat of one held semaphore: every period, SE_DATE of the row (name, session code) := now, on a
// connection of its own to the dossier's accounting database. Made parked; Start runs it for the parameters
// it was made with, Suspendre parks it, Reprendre runs it again for another holding. Its connection is
// opened by its first refresh and closed when it is parked or stopped.
class TThreadMAJSemaphore {
public:
  // What the thread needs, read on the taking thread: the semaphore, the holder's code, the database
  // file, password, firm and dossier the connection is initialised with (InitBDD without migration), and
  // the dossier's engine.
  struct TParametres {
    std::string Nom;
    std::string CodeSession;
    std::string Fichier;
    std::string MotDePasse;
    std::string CodeCabinet;
    std::string CodeDossier;
    int32_t Periode = PeriodeMAJSemaphore;
    std::function<TDateTime()> Maintenant;
    TTypeMoteurKEL TypeMoteur;
  };
  explicit TThreadMAJSemaphore(TParametres Parametres);
  // Stops the thread when it runs; frees the connection.
  ~TThreadMAJSemaphore();
  TThreadMAJSemaphore(const TThreadMAJSemaphore&) = delete;
  TThreadMAJSemaphore& operator=(const TThreadMAJSemaphore&) = delete;

  void Start();
  // Parks the heartbeat: when it returns no refresh runs or can start any more, and the connection is closed.
  void Suspendre();
  // Runs a parked heartbeat again for a new holding (the period counts from now).
  void Reprendre(TParametres Parametres);
  // Marks the thread terminated, signals the pause and waits for its end. Idempotent.
  void Stop();

  const std::string& Nom() const { return FParametres.Nom; }
  // Refreshes done so far (for the tests' sake).
  int32_t NbRafraichissements() const;
  // True while its connection is open (for the tests' sake).
  bool Connecte() const;

private:
  void Execute();
  void Rafraichir(const TParametres& Parametres);
  void Fermer();

  TParametres FParametres;
  // Made on the creating thread (the registry of database objects belongs to it), opened and used only
  // by the heartbeat thread, freed after the thread has ended. The taking thread changes its engine only
  // while the heartbeat is parked with its connection closed.
  std::unique_ptr<TKELDataBase> KELDatabase;
  mutable std::mutex FVerrou;
  std::condition_variable Pause;
  // Signalled by the thread when a refresh ends or its connection is closed.
  std::condition_variable FFini;
  bool FActif = false;
  bool FTermine = false;
  // A refresh runs (the connection may be in use).
  bool FEnCours = false;
  bool FConnecte = false;
  // Number of the holding: a parked and resumed heartbeat starts its period again.
  uint64_t FTenue = 0;
  int32_t FNbRafraichissements = 0;
  std::thread FThread;
};

// The wait of a process that found the semaphore taken: it finishes when the holder deletes the row, when
// the row is abandoned (then deleted here), or when the user cancels (only offered when AbandonPossible).
class TAttenteSemaphore : public TAttente {
public:
  explicit TAttenteSemaphore(const THorlogeSemaphore& Horloge);
  std::string ClassName() const override { return "TAttenteSemaphore"; }

  void Executer(const std::string& ANom, bool AbandonPossible);
  bool TraitementAnnule() const { return FTraitementAnnule; }

private:
  void Attendre();

  const THorlogeSemaphore& FHorloge;
  std::string FNomSemaphore;
  bool FTraitementAnnule = false;
};

class TKELSemaphoreCompta {
public:
  explicit TKELSemaphoreCompta(THorlogeSemaphore Horloge = THorlogeSemaphore());
  // Stops every heartbeat still running; rows still held are left to age (as at the end of a process).
  ~TKELSemaphoreCompta();
  TKELSemaphoreCompta(const TKELSemaphoreCompta&) = delete;
  TKELSemaphoreCompta& operator=(const TKELSemaphoreCompta&) = delete;

  // Takes the semaphore (count + 1 when this object holds it already). A taken semaphore is waited for;
  // a cancelled wait answers Abandon. An insertion that fails while no row exists raises its error.
  TResultatSemaphore Activer(const std::string& Nom, bool AbandonPossible);
  // Count - 1; at 0 the heartbeat is stopped and the row of this holder deleted (a failed deletion is traced and
  // the row left to age). Not held: nothing.
  void Desactiver(const std::string& Nom);
  // True when nobody holds the semaphore or this holder does; a semaphore of another holder is waited
  // for first (cancel allowed). With AfficherMessage, a refusal names the holder.
  bool EstDisponible(const std::string& Nom, bool AfficherMessage);
  // SE_DATE of the semaphore; 0 when there is no row or the date is null.
  TDateTime ObtenirDate(const std::string& Nom) const;

  // How many times this object holds the semaphore (0: not held).
  int32_t Compteur(const std::string& Nom) const;

private:
  struct TInfoSemaphore {
    std::string Nom;
    int32_t Compteur = 0;
    std::unique_ptr<TThreadMAJSemaphore> Thread;
  };
  // The parked heartbeats, kept for the next takings.
  std::vector<std::unique_ptr<TThreadMAJSemaphore>> FThreadsAuRepos;
  std::string CodeSession() const;
  // The holder's code of the row; false when there is no row.
  static bool LireDetenteur(const std::string& Nom, std::string& Detenteur);

  THorlogeSemaphore FHorloge;
  std::map<std::string, TInfoSemaphore> DictionnaireMAJSemaphore;
  mutable std::recursive_mutex SCSemaphore;
  std::unique_ptr<TAttenteSemaphore> AttenteSemaphore;
};

// The semaphores of the process, created on first call.
TKELSemaphoreCompta& SemaphoreCompta();

// The alias of a connection of a background thread: Prefixe followed by 10 random characters (letters, digits
// and + - / \ * _), so that no two connections meet in the registry.
std::string AliasConnexionThread(const std::string& Prefixe);

// The SE_DATE literal: the local time as 'yyyy-mm-dd hh:nn:ss'.
std::string LitteralDateSemaphore(TDateTime Valeur);

}  // namespace kel
