// The period balance builder: for any number of periods given by their start and end dates, the debit and
// credit of every account, into a memory balance (TTableMemBalArc) and, when NomTable is set, into a table of
// the temporary database with one debit, credit and balance column per period. Every balance of the program
// is built here: editions, analyses, revision screens and the rebuild of BALANCE.
//
// For each period the cheapest faithful source is read: the BALANCE table for exercise N (and, carried
// forward, for N+1), the archives for earlier exercises, the entries or their history otherwise, the budget
// or the analytic lines on demand. Every text the caller gives (grouping code, analytic sections) reaches SQL
// as an escaped literal.
//
// Guarantees: query failures reach the caller; a row that cannot be written into the temporary table costs
// that row only: the failures are shown together at the end, in the error window titled "Erreur lors de la
// création de la balance" (report lines in a batch run). Without an operator the question about a found
// archive is answered No, and the entries are read. Main thread; one instance per computation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;

// What the builder takes from the libraries above the dossier and from the windows. Each empty member takes
// the default said beside it; process-wide, main thread.
struct TServicesBalancePeriodes {
  // The dossier's account-code length, -1 when unknown; default: LongueurCompteDossier.
  std::function<int32_t()> LongueurCompte;
  // The collective root of a client ("41") or supplier ("40") code; default: RacineCollectifTiers of the
  // accounting codes.
  std::function<std::string(const std::string& Code)> RacineCollectifTiers;
  // The label of a cumulative or detail key ("0" + ...); default: LibelleCompteCumul of the dossier's
  // accounts.
  std::function<std::string(const std::string& Code, int32_t Langue)> LibelleCompteCumul;
  // The revision cycle of an account; default: the accounting data module's TrouverCycle.
  std::function<std::string(const std::string& Code)> TrouverCycle;
  // Shows the failed rows of a temporary table under the title; default: the program's error-list window
  // (AfficherListeErreurs: one message, report lines in a batch run, without one).
  std::function<void(const std::string& Titre, const TStringList& Lignes)> AfficherErreurs;
};
void DefinirServicesBalancePeriodes(TServicesBalancePeriodes Services);

class TCreationTableBalArc {
public:
  TCreationTableBalArc();
  ~TCreationTableBalArc();
  TCreationTableBalArc(const TCreationTableBalArc&) = delete;
  TCreationTableBalArc& operator=(const TCreationTableBalArc&) = delete;

  // ---- Periods ----
  // The first 5 periods; setting them copies them into the dynamic array (grown to 5 when shorter), and a
  // memory balance sized before for fewer periods is replaced by one for the array's length.
  TPeriodes Periodes() const;
  void SetPeriodes(const TPeriodes& Valeur);
  // Any number of periods; setting them replaces the memory balance by one sized for them.
  const TPeriodesDyn& PeriodesDyn() const { return FPeriodesDyn; }
  void SetPeriodesDyn(const TPeriodesDyn& Valeur);
  // The leading periods with a start date: at most 5 after SetPeriodes, at most the length - 1 after
  // SetPeriodesDyn.
  int32_t MaxPeriodes() const { return FMaxPeriodes; }
  TTableMemBalArc& TableMemBalArc() { return *FTableMemBalArc; }

  // ---- Accounts kept ----
  const TFourchettes& Fourchettes() const { return FFourchettes; }
  void SetFourchettes(const TFourchettes& Valeur);
  // When not empty, only these codes enter the balance.
  TStringList& ListeComptes() { return FListeComptes; }
  const std::string& NiveauAnalytique() const { return FNiveauAnalytique; }
  void SetNiveauAnalytique(const std::string& Valeur);
  bool Analytique() const { return !FNiveauAnalytique.empty(); }

  // ---- Options (defaults as set by the constructor) ----
  std::string NomTable;                 // temporary table of DB_TEMP ("TMP_..."); empty: memory balance only
  bool CollectifsG = true;              // general accounts totalled on their collective
  bool DetailCollectifsG = false;       // ... and kept in detail under "0" + code
  bool DetailCF = false;                // a row per client and supplier account
  bool CollectifsCF = true;             // clients and suppliers totalled on their collective (or "41" / "40")
  bool DetailCollectifsCF = false;      // ... and kept in detail under "0" + code
  bool Cumul4041DC = false;             // client and supplier balances also totalled by sign
  char MonnaieBal = 'N';                // 'N' no conversion, else 'E' or 'F'
  bool Budgetaire = false;              // the budget instead of the entries
  std::string Regroupement;             // grouping code (three blanks: accounts without one)
  bool Equilibrer = false;              // converted periods balanced on the rounding-difference accounts
  std::string CptEcartDeb, CptEcartCre;  // rounding-difference accounts (PAR_CPT_EURO_DEB / _CRE padded)
  bool SimulANouveauNp1 = true;         // a period after N carries N's balance sheet and result forward
  bool IgnorerBalanceArchiveeSurN = false;
  std::string Contexte;                 // translation context of the fixed labels
  int32_t Langue = 0;                   // > 0: CPT_LIB<Langue> when filled
  bool UtiliserRadicalAssimile = false;  // keys "radical#code" for assimilated accounts
  bool ExclureJnxODS = false;           // journals of nature 5 left out
  bool CreerCptBenefice = true;         // the 120 / 129 row in carried-forward periods
  bool GestionSansAttente = false;      // Executer runs without the wait window
  bool PrimaryKeyAvecRegroupEC = false;  // primary key of the table on CPT_REGROUP_EC, CPT_CATEG, CPT_CODE
  bool ForcerCalculBalance = false;     // never read the BALANCE table for N or N+1
  // On a dossier held in a file, the entry lines of every period read in one pass over the lines in table
  // order instead of one query a period; the sums are the queries' to the last bit. For a computation that
  // reads most of its periods from the entries, without grouping code nor journal filter.
  bool LignesEnUnePasse = false;

  // How a period lies against the exercises (the context's NaturePeriode when empty). A caller that knows
  // only exercise N, like the rebuild of BALANCE, gives its own.
  std::function<int32_t(const TPeriode&)> NaturePeriode;

  // Builds the memory balance of every period up to the first without start and, when NomTable is set, the
  // temporary table.
  void Executer();

private:
  // One row of a source query: the account, its collective and assimilated code, and its amounts.
  struct TLigneSource {
    std::string Code;
    std::string Collectif;
    std::string Assimile;
    Currency Debit;
    Currency Credit;
  };
  void ExecuterSurTraitement();
  void AppliquerLimitesAnalytiques();
  bool CompteConserve(const std::string& Code) const;
  // Adds the amounts of an account (a key already chosen) to period I.
  void AjouterMontants(const std::string& Cle, const std::string& Assimile, Currency Debit, Currency Credit,
                       int32_t I, char MonnaieP);
  void AjouterLigne(const TLigneSource& Ligne, int32_t I, char MonnaieP);
  // Reads the rows of one query into period I; false when it had none. A query already read during this
  // computation (two periods with the same bounds and source) gives the rows it gave then.
  bool LireRequete(const std::string& Requete, int32_t I, char MonnaieP);
  // Reads the carried-forward BALANCE rows (N+1) into period I.
  void LireBalanceReportee(int32_t I, char MonnaieP);
  void RemplirPeriode(int32_t I);
  // The rows of the entry queries of every period (with and without simulations) computed in one pass and
  // left in FLignesLues under the queries' texts, where LireRequete finds them; false, with nothing left, when
  // a value read is of no number (the queries then read the lines).
  bool LireLignesEnUnePasse();
  void CreerTableTemporaire();

  // SQL fragments.
  std::string ClauseRegroupement() const;
  std::string ClauseJournal() const;
  std::string ClauseAnalytique(bool Historique) const;
  std::string RequeteEcritures(const TPeriode& P, bool Simulations, bool Reportee) const;
  std::string RequeteHistorique(const TPeriode& P) const;
  std::string RequeteArchive(const TPeriode& P) const;
  std::string RequeteSommeArchives(const TPeriode& P) const;
  std::string RequeteBudget(const TPeriode& P) const;
  std::string RequeteAnalytique(const TPeriode& P, bool Historique) const;
  std::string RequeteArchiveAnalytique(const TPeriode& P) const;
  bool ExisteSimulations() const;

  TPeriodesDyn FPeriodesDyn;
  int32_t FMaxPeriodes = 0;
  std::unique_ptr<TTableMemBalArc> FTableMemBalArc;
  TFourchettes FFourchettes;
  bool FFourchettesDefinies = false;
  TStringList FListeComptes;
  std::string FNiveauAnalytique;
  // The rows of each query read by the current computation, by its text.
  std::map<std::string, std::vector<TLigneSource>> FLignesLues;
};

}  // namespace kel
