// Maintenance of the dossier's BALANCE table: one row per account with the running debit and credit of
// exercise N, of the following exercise N+1 and of the same two periods seen from the revision date, plus the
// account's category, revision cycle and revision marks. MAJBalance adds one movement after an entry write,
// MAJBalanceMouvements those of an entry or of a group of entries at once;
// CreerBalance rebuilds the table from the entries; CreerBalanceMySQL starts the copy to the web copy.
//
// The accounting data module carries these operations; it owns one TMajBalance and lends it what it holds
// (the exercise dates, the cycle lookups of the revision, the web copy) through TLiensBalance. Until a link is
// given, the defaults read the dossier's context and take the revision cycles from the accounting data module.
//
// Guarantees:
//   - every writer of BALANCE runs under the dossier semaphore "MAJBALANCE" (re-entrant within one holder);
//     MAJBalance reads the account's row after taking it, so a writer never adds to totals another holder
//     changed meanwhile;
//   - amounts are summed as fixed-point money and rounded to the money's decimals before they are stored;
//   - the background copy to the web copy is started only when the web copy is connected; its thread is
//     joined by AttendreCopieBalance and at the latest by the destructor, and its failures only reach the
//     report channel.
// Database objects are used on the caller's thread only (the copy thread gets connections of its own).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELDataBase;
class TKELSemaphoreCompta;
class TMemTable;

// Name of the semaphore that serialises the writers of the balance.
inline constexpr const char* SemaphoreMAJBalance = "MAJBALANCE";

// The dates that choose a movement's columns.
struct TDatesBalance {
  TDateTime DebutExercice = 0;
  TDateTime FinExercice = 0;
  TDateTime DateRevision = 0;
  bool SituationIntermediaire = false;
  // The open dossier's exercise N, revision date and situation (the context functions).
  static TDatesBalance DuContexte();
};

// One balance movement of an entry line, as MAJBalance takes it. The generators keep the movements of an entry,
// or of a group of entries committed together, and hand them over at once (MAJBalanceMouvements,
// TDataModuleBDDCompta::GererDerevisionMouvements), so that each account's row is read and written once.
struct TMouvementBalance {
  TMouvementBalance() = default;
  TMouvementBalance(std::string Compte_, Currency Debit_, Currency Credit_, TDateTime Date_,
                    bool IgnorerRazVisasNp1_ = false)
      : Compte(std::move(Compte_)), Debit(Debit_), Credit(Credit_), Date(Date_),
        IgnorerRazVisasNp1(IgnorerRazVisasNp1_) {}
  std::string Compte;
  Currency Debit, Credit;
  TDateTime Date = 0;
  bool IgnorerSynchroMySQL = false;
  bool IgnorerRazVisasNp1 = false;
  bool ActiverCompte = false;
  bool RazVisasRevCompte = true;
};

// The movement on the web copy of the dossier (Web), in one write block: BAL_DEB_N / BAL_CRE_N, or the NP1
// columns when DateEcr is after FinExercice, rounded to the money's decimals; the row is created when missing
// and the account marked active. The web copy keeps no revision columns.
void MAJBalanceMySQL(TKELDataBase& Web, const std::string& CptCode, const std::string& CycCode, char CptCateg,
                     Currency Debit, Currency Credit, TDateTime DateEcr, TDateTime FinExercice);

// Replaces the rows of BALANCE of Web by those of Locale, each column of the web table copied by name, in one
// write block of Web.
void CopierBalance(TKELDataBase& Locale, TKELDataBase& Web);

// What the balance takes from the accounting data module. An empty member takes the default said beside it.
struct TLiensBalance {
  // The dates of the open dossier; default TDatesBalance::DuContexte.
  std::function<TDatesBalance()> Dates;
  // The revision cycle of an account; default: the accounting data module's TrouverCycle.
  std::function<std::string(const std::string& CptCode)> TrouverCycle;
  // The cycle of the result accounts "12*"; default: the module's RecupererCycleCompte12.
  std::function<std::string()> CycleCompte12;
  // Clears the validation and supervision of a cycle for N (EstNp1 false) or N+1; default: CYCLE_VAL_SURV of
  // this object's database (DevaliderDesurvaliderCycle of CyclesRevision.h).
  std::function<void(const std::string& Cycle, bool EstNp1)> DevaliderDesurvaliderCycle;
  // Recomputes CYC_CODE of every BALANCE row; default: the module's MAJCycleBalance.
  std::function<void()> MAJCycleBalance;
  // The web copy is connected (and, unless IgnorerPublication, not in publication mode); default: the
  // dossier's web copy (DossierWebConnecte of CopieWebDossier.h) for DB_D_COMPTA, false for another alias.
  std::function<bool(bool IgnorerPublication)> DossierWebConnecte;
  // The movement on the web copy; default: MAJBalanceMySQL on the accounting module's web copy.
  std::function<void(const std::string& CptCode, const std::string& CycCode, char CptCateg, Currency Debit,
                     Currency Credit, TDateTime DateEcr)>
      MAJBalanceMySQL;
  // Prepares the web copy of the dossier on Base (an object of the copy thread's own, alias
  // "DB_THREAD_PUBLIEE_" + 10 random characters) and opens it; called on the copy thread. Default: for
  // DB_D_COMPTA the dossier's web copy (OuvrirBaseDossierWeb of CopieWebDossier.h, not connected, no structure
  // catch-up, no error box; a failure is signalled and no copy is made); none for another alias.
  std::function<void(TKELDataBase& Base)> OuvrirBaseWeb;
  // PAR_INIT_ECR_SIMU of the dossier parameters (read and set to true); default: the table PARAMETRE of this
  // object's database (none kept when it lacks the column).
  std::function<bool()> ParInitEcrSimu;
  std::function<void()> ActiverParInitEcrSimu;
};

class TMajBalance {
public:
  // Works on the dossier database of Alias; Semaphores null takes the process's semaphores.
  explicit TMajBalance(std::string Alias = "DB_D_COMPTA", TKELSemaphoreCompta* Semaphores = nullptr,
                       TLiensBalance Liens = TLiensBalance());
  // Ends a run of movements still holding the semaphore; joins the copy thread when it runs.
  ~TMajBalance();
  TMajBalance(const TMajBalance&) = delete;
  TMajBalance& operator=(const TMajBalance&) = delete;

  // Adds one movement dated DateEcr to the account's row (created when missing). ActiverCompte marks the
  // account active first (EGestion "Compte "%s" non trouvé !" when COMPTE has no such account);
  // RazVisasRevCompte clears the marks the movement invalidates.
  void MAJBalance(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime DateEcr,
                  bool IgnorerSynchroMySQL, bool IgnorerRazVisasNp1, bool ActiverCompte, bool RazVisasRevCompte);
  // The same for every movement of Mouvements, in the order their accounts first appear there, under one
  // holding of the semaphore: each account's row is read once and written once with the sums of its
  // movements, column by column, and the marks any of them clears. The totals and marks stored are those
  // MAJBalance stores for each movement in turn; the web copy still gets each movement.
  void MAJBalanceMouvements(const std::vector<TMouvementBalance>& Mouvements);
  // Takes the semaphore "MAJBALANCE" for a run of movements (the lines of one entry): while it is held, each
  // MAJBalance only counts one more holding instead of writing and deleting the semaphore's row, and still
  // reads the account's row after taking it. Nothing when the run holds it already. LibererSemaphoreTenu
  // ends the run (nothing when none); the destructor ends it at the latest.
  void TenirSemaphore();
  void LibererSemaphoreTenu();
  bool SemaphoreTenu() const { return FSemaphoreTenu; }
  // Rebuilds BALANCE from the entries behind the wait window "AttenteCreerBalance"; a cancelled wait for the
  // semaphore leaves it untouched after a warning. A failure, "Erreur lors de la création de la balance !..."
  // with its cause, is shown by the wait window, which then raises EAbort.
  void CreerBalance();
  // Starts the copy of BALANCE into the web copy when the web copy is connected and not in publication mode.
  void CreerBalanceMySQL();
  // Waits for the end of the copy thread, if any.
  void AttendreCopieBalance();
  // Realigns CPT_ACT of every account on the presence of movements (entries, history, archives), behind the
  // wait window "AttenteRecadrerCompteActDesact".
  void RecadrerCompteActiveDesactive();
  // Some account of COMPTE is marked active.
  bool DossierAvecCompteActif() const;

  // The cycle of an account (see TLiensBalance::TrouverCycle).
  std::string TrouverCycle(const std::string& CptCode) const;
  // The cycle of the result accounts "12*", read once; empty when no such root exists.
  std::string RecupererCycleCompte12();
  // Clears the validated and supervised marks of a cycle for N (EstNp1 false) or N+1 (see TLiensBalance).
  void DevaliderCycle(const std::string& Cycle, bool EstNp1) { DevaliderDesurvaliderCycle(Cycle, EstNp1); }

  // A movement that changes the exercise result: an amount on an account of class 6, 7 or 8.
  static bool MouvementSurResultat(const std::string& CptCode, Currency Debit, Currency Credit) {
    return (Debit != Currency() || Credit != Currency()) && !CptCode.empty() &&
           (CptCode[0] == '6' || CptCode[0] == '7' || CptCode[0] == '8');
  }
  bool ResultatAJour() const { return FResultatAJour; }
  void SetResultatAJour(bool Valeur) { FResultatAJour = Valeur; }
  bool RafraichirTableauAccueil() const { return FRafraichirTableauAccueil; }
  void SetRafraichirTableauAccueil(bool Valeur) { FRafraichirTableauAccueil = Valeur; }
  // The catch-all cycle, the accounting data module's.
  const std::string& CycleAutres() const;

private:
  void CreerBalanceSurTraitement(TAttente& Attente);
  // The simulated entries of N+1 ("SIMU_*") are to be made again: PAR_INIT_ECR_SIMU (see TLiensBalance).
  bool ExisteSimulations() const;
  bool ParInitEcrSimu() const;
  void ActiverParInitEcrSimu();
  // The exercise result is to be read again (here and in the accounting module).
  void InvaliderResultat();
  // The home dashboard's figures are to be read again (here and in the accounting module).
  void SignalerTableauAccueil();
  void RecadrerCompteActiveDesactiveSurTraitement();
  TKELSemaphoreCompta& Semaphores() const;
  TDatesBalance Dates() const;
  void DevaliderDesurvaliderCycle(const std::string& Cycle, bool EstNp1);
  void MAJCycleBalance();
  bool DossierWebConnecte(bool IgnorerPublication) const;
  // The revision flags of COMPTE_DEREVISE per account: [0] marks of N, [1] marks of N+1.
  std::map<std::string, std::array<bool, 2>> LireComptesDerevises() const;
  // Accounts of Table with no BALANCE row or a row being rebuilt get one (category set, no amounts).
  void AjouterComptesActif(const std::string& Table, std::vector<std::string>& Activer,
                           const std::map<std::string, std::array<bool, 2>>& Derevises);

  std::string FAlias;
  TKELSemaphoreCompta* FSemaphores;
  TLiensBalance FLiens;
  bool FResultatAJour = false;
  bool FRafraichirTableauAccueil = false;
  // TenirSemaphore holds the semaphore for a run of movements.
  bool FSemaphoreTenu = false;
  std::mutex FVerrouCopie;
  std::thread FThreadCopie;
  // The copy thread's connections: made and freed on the owner's thread (the registry of database objects
  // belongs to it), opened and used only by the copy thread.
  std::unique_ptr<TKELDataBase> FBaseCopieLocale;
  std::unique_ptr<TKELDataBase> FBaseCopieWeb;
};

// ---- Earlier exercises of the balance ------------------------------------------------------------------------

// The archived totals of one account for one earlier exercise, in the dossier's currency: at the exercise's
// end and at its revision date (_REV). A missing archive leaves zeros.
struct TAnneeAnterieure {
  Currency BAL_DEB, BAL_CRE, BAL_SOLDE;
  Currency BAL_DEB_REV, BAL_CRE_REV, BAL_SOLDE_REV;
};
// Exercises N-1 .. N-4, in that order.
using TAnteriorite = std::array<TAnneeAnterieure, 4>;

// Where the cache reads the earlier exercises. Every member must be set.
struct TSourceAnteriorite {
  // How many earlier exercises the dossier knows (0 .. 4).
  std::function<int32_t()> NbAnneesAnterieures;
  // Month and year of the archive of exercise N-i (1 .. 4): its end, or its revision date when Rev.
  std::function<std::pair<int32_t, int32_t>(int32_t i, bool Rev)> MoisAnnee;
  // The open ARCHIVAGE table (columns ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM); its cursor
  // moves with each lookup.
  std::function<TMemTable*()> Archivage;
  // An amount of exercise N-i in the dossier's currency.
  std::function<Currency(int32_t i, Currency Montant)> Convertir;
};

// The earlier-exercise totals per account, read from the archives on the first request for an account and
// kept until ToutSupprimer (the module empties it at every dossier opening, when the archives and the
// exercise dates may have changed). Sorted by account code; main thread only.
class TBalanceAnterieure {
public:
  explicit TBalanceAnterieure(TSourceAnteriorite Source);

  // Forgets every account.
  void ToutSupprimer();
  // The account's record, read on first request. The reference stays valid until ToutSupprimer or the
  // account's next Charger.
  const TAnteriorite& AnterioriteCompte(const std::string& CptCode);
  // (Re)reads the account's record from the archives; the result is its index in the sorted list.
  int32_t Charger(const std::string& CptCode);
  int32_t Count() const { return static_cast<int32_t>(FComptes.size()); }

private:
  TSourceAnteriorite FSource;
  std::map<std::string, TAnteriorite> FComptes;
};

// The calculated fields of a BALANCE dataset for its current record (the module's TableBALANCECalcFields):
// the balances BAL_SOLDE_N, _NP1, _N_REV, _NP1_REV of the row's amounts, and the columns BAL_DEB_NM<i>,
// BAL_CRE_NM<i>, BAL_SOLDE_NM<i> and their _REV of exercises N-1 .. N-4 from Cache.
void CalculerChampsBalance(TMemTable& DataSet, TBalanceAnterieure& Cache);

}  // namespace kel
