// The interest on partners' current accounts ("intérêts de comptes courants"): the computed table TMP_ICC that
// the interest entry, the interest prints and the dividend detail read, built from the managed accounts
// (ICC_GESINT), their movements (ICC_MVTS) and the share-capital history (ICC_CAPSOC) of the dossier's revision
// base; the revision date and the month's maximum deductible rate; the recovery of an account's movements and of
// the capital history from the ledger.
//
// TMP_ICC holds two kinds of rows, by date then account: a capital row (empty account) per capital change and
// per movement date, carrying the capital when fully paid up (ICC_LIBER), the ceiling of 1.5 times it
// (ICC_BASE_DED), the days it covers up to the next capital row (the last one up to the exercise end, or the
// revision date when earlier) and the total of the managing partners' balances; and an account row per kept
// movement date and per capital date, with the cumulative debits and credits, the balance, the days, the
// "nombre" (balance x days) and the deductible part. Managing partners share the ceiling in proportion to their
// balances on the days their total exceeds it. Every stored product or quotient is rounded to four decimals,
// ties to even. A second computation on the same data gives the same table.
//
// Main thread, dossier open. Errors of the data layer pass on; the recoveries replace a list in one write
// block, so a failure leaves the former list whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// One row of TMP_ICC (Compte empty on a capital row). MvtEcr: the account had a movement that day (stored as
// true, else left empty).
struct TLigneICC {
  TDateTime Date = 0;
  std::string Compte;
  Currency Debit, Credit, Liber, SoldeCC, BaseDed;
  int32_t NbJ = 0;
  Currency NbrSolde, NbrMaxDed;
  std::string MvtLib;
  bool MvtEcr = false;
};

// Rebuilds TMP_ICC in the temporary database and returns its rows in key order (date, then account, capital
// rows first). Every managed account gets a row at every capital date when AjouterLignesComptes (all callers
// ask for it). Table, when given (a TMP_ICC dataset of DB_TEMP), is left open on the new content.
std::vector<TLigneICC> CalculerTableICC(bool AjouterLignesComptes, TKELTable* Table = nullptr);

// The statement that creates TMP_ICC, and the dataset the callers read it through (index PrimaryKey).
extern const char* const CreationTableICC;

// The dossier's revision date (PAR_REV_DATE).
TDateTime DateRevisionICC();

// The maximum deductible rate, in percent, of the month of the revision date: the first ICC_TAUXDEDMAX row dated
// within that month; 0 when there is none.
Currency TauxMaxiDeductible();

// Replaces the movements of account Compte by its ledger lines dated on or before the revision date (no lower
// bound); no line leaves the account without movement. Table, when given, is refreshed.
void RecupererMouvementsICC(const std::string& Compte, TKELTable* Table = nullptr);

// Replaces the capital history by the lines of the accounts from RacineCompte to RacineCompte + "zzz" (debits
// as decreases, credits as increases, each increase paid up); no line, or an empty root, keeps the history as it is.
void RecupererCapitalICC(const std::string& RacineCompte, TKELTable* Table = nullptr);

}  // namespace kel
