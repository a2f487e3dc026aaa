// The trial balance by review cycle: every account of the period balance in the temporary table TMP_BALCYC,
// completed with its cycle, category and review marks from BALANCE, its cycle's label and, on request, its
// opening balance; the totals of each cycle in TMP_CUMULSCYCLE and those of the balance-sheet and management
// accounts. Customer and supplier accounts are either detailed or folded into their collectives, never both.
// The rows keep their filter (cycle range, settled, reviewed, supervised, unmoved) for the prints until the
// next run. Main thread; each step runs in its wait window (inline in a batch run); a failed step is reported
// there and abandons the run with the silent abort (EAbort).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/balances/VariationsBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELQuery;

enum TSoldeCompteCyc { TNonSoldeCyc, TSoldeNCyc, TSoldeNN1Cyc };

class TParametresEditionBalCycle {
public:
  bool AffColCum = true;
  std::string AnaNiv1Cyc, AnaNiv2Cyc, AnaNiv3Cyc;
  std::string CycDebut = "#", CycFin;
  bool CollectifFrsCyc = false;
  bool CollectifGnxCyc = false;
  bool ExclureCompteNonMouv = false;
  TSoldeCompteCyc SoldeCompteCyc = TNonSoldeCyc;
  TPeriodes PeriodeBalanceCyc{};
  char MonnaieBalanceCyc = 'E';
  bool CompteNonRevise = false;
  bool CompteNonSupervise = false;
  bool ExclureJnxSituInv = false;
  TPeriodes PeriodeBal{};
  char MonnaieBalG = 'E';
  bool ANouveau = false;
  int32_t Langage = 0;
};

// A row of TMP_BALCYC as the prints read it.
struct TLigneBalCyc {
  std::string CYC_CODE, CPT_CATEG, CPT_CODE, CPT_LIB, CPT_REGROUP_EC;
  std::array<Currency, 5> DEB_PER{}, CRE_PER{}, SOLDE_PER{};
  std::string BAL_REV, CYC_LIB, COL_CODE_REV, COL_CODE_SUP;
  Currency SOLDE_AN;
};

// A row of TMP_CUMULSCYCLE.
struct TCumulCycle {
  std::string CYCLE, CATEG;
  Currency CUM_DEB, CUM_CRE, SOL_DEB, SOL_CRE, DEB_NM1, CRE_NM1, SOL_NM1, SOL_NM2, SOL_AN;
};

// Three groups of eight: 0 the balance-sheet accounts ("1" to "5", "C", "F"), 1 the management accounts ("6" to
// "9"), 2 both; per group [0] debits and [1] credits of period 0 (without the opening entries when asked),
// [2] positive and [3] negative (as positive) balances of period 0, [4] and [5] the same for period 1, [6] net
// opening balance, [7] net balance of period 2; element k of group g at 8g + k.
using TTableauCumulsCycle = std::array<Currency, 24>;

class TDataModuleBalanceCycle : public TVariationsLigne<TLigneBalCyc> {
public:
  // Creates TMP_CUMULSCYCLE anew in the temporary database (again at a run when that database lost it).
  TDataModuleBalanceCycle();
  ~TDataModuleBalanceCycle();
  TDataModuleBalanceCycle(const TDataModuleBalanceCycle&) = delete;
  TDataModuleBalanceCycle& operator=(const TDataModuleBalanceCycle&) = delete;

  TParametresEditionBalCycle ParametresEdition;

  // Builds TMP_BALCYC and the cycle totals; true when at least one row passes the filter. The totals are
  // made (empty) even when none does.
  bool ExecuterBalanceCycle();

  // The rows the filter keeps, ordered by cycle, category and code.
  std::vector<TLigneBalCyc> TableBalanceEdition() const;
  // The query of those rows (for a print walking them), empty before the first run.
  std::string RequeteBalanceEdition() const;
  // The row a query over TMP_BALCYC is on.
  static TLigneBalCyc LigneBalCyc(TKELQuery& Q);
  // The totals per cycle, in cycle order.
  std::vector<TCumulCycle> TableCumulsCycle() const;
  const TTableauCumulsCycle& TableauCumuls() const { return FTableauCumuls; }
  // A kept row has a supervisor's mark, a reviewer's mark other than "-" and a non-zero balance in period 0.
  bool AfficherVisaSup() const;

private:
  void CreerTableCumuls();
  void ChargerDonnees(TAttente& Attente);
  void CalculerCumuls(TAttente& Attente);
  // The WHERE clause of the options ("" when none), every text a literal.
  std::string Filtre() const;

  TTableauCumulsCycle FTableauCumuls{};
};

// The shared instance, created on first use, living to the end of the program.
TDataModuleBalanceCycle& DataModuleBalanceCycle();

}  // namespace kel
