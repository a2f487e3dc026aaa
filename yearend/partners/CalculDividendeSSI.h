// The beneficiaries of a dividend distribution and what the distribution window computes on its lines: the
// partners and usufructuaries with their share counts (a partner's own shares, usufruct included), the interest
// booked on a beneficiary's current account on the interest entry date, the new lines of a retrieval, and the part
// of each beneficiary's income subject to the social scheme of the self-employed ("SSI"): the income (dividend
// plus interest) above 10 % of his share of the capital, of the share premium and of his current account's annual
// average balance. A value that is missing (capital, premium, the account or its average) counts 0 and marks the
// line of that beneficiary only. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

// One beneficiary: a partner (UsuCode 0) or a usufructuary keyed by the partner holding the bare ownership.
struct TBeneficiaireDividende {
  int32_t AssCode = 0, UsuCode = 0;
  std::string Nom, Prenom;
  bool Morale = false;
  Currency NbPart, NbPartUsu;
  int32_t InfoRsi = 0;
  std::string NumCptIcc;
  int32_t Retenu = 0, RetenuAutre = 0;
  Currency RetTx, RetTxAutre;
  bool Pfu = false, PfuIcc = false, ExoCsgCrds = false;
};
using TBeneficiairesDividende = std::map<std::pair<int32_t, int32_t>, TBeneficiaireDividende>;

// Every partner, and every usufructuary that is neither a partner nor derived from another one, with the shares of
// the usufructs applied (the bare owner's NbPartUsu; the usufructuary's own shares).
TBeneficiairesDividende ObtenirBeneficiairesDividende();

// The interest credited on account Compte on the interest date: the lines of the "ORI_RICC" entry on that day when
// that entry exists, else the credit lines of nature-4 journals dated that day whose entry has a line on "661...".
Currency MontantICCCompte(const std::string& Compte, TDateTime DateICC);

// Adds to distribution DivCode one line per partner code and per usufructuary code, with the interest of his
// account on the interest date and his SSI status. Codes without beneficiary get a line without interest.
void AjouterLignesDividende(int32_t DivCode, const std::vector<int32_t>& Associes, const std::vector<int32_t>& Usufruitiers,
                            TDateTime DateICC);

// The SSI part of an income: income - 10 % (capital share + premium share + average), never negative, each share
// NbPart / DivNbPart of the amount, every figure to four decimals; 0 shares in the distribution give no share.
Currency PartSSIBeneficiaire(Currency Revenu, Currency NbPart, Currency DivNbPart, Currency Capital, Currency Prime,
                             Currency Moyenne);

// The capital and share premium of the reference exercise, each with whether it was found (a missing or not
// positive capital is missing; a premium not positive is 0 but found).
struct TCapitauxSSI {
  Currency Capital, Prime;
  bool CapitalTrouve = false, PrimeTrouvee = false;
};

// The exercise whose capital and premium a decision on DateDecision reads: N-2 for a decision on or before the start
// of the current exercise, N-1 on or before its end, else N (an exercise the dossier lacks has no dates).
TPeriode ExerciceReferenceSSI(TDateTime DateDecision);

// The capital and share premium of the reference exercise, from the groupings "CAPITAL_SOCIAL" and "PRIME_EMIS_FUS"
// computed by the grouping engine over that exercise (every period slot set to it, the balance balanced) into
// TMP_RSI of the temporary base. Progression: the engine's progress sheet.
TCapitauxSSI CapitauxSSI(TDateTime DateDecision, bool Progression);

// The SSI recompute of distribution DivCode: every line's status copied, its computed SSI part and mark cleared;
// then, when a beneficiary has a status of 1 or more, the part of each line of such a beneficiary (the average
// read from "SMA" + account, N when the decision is after the exercise end, else N-1), stored unless the line's
// part is forced to zero. The error message, empty when done: "Veuillez renseigner le nombre de parts !" for a
// distribution without shares. Marque: at least one line lacked a value.
std::string RecalculerSSI(int32_t DivCode, const TCapitauxSSI& Capitaux, bool& Marque);

}  // namespace kel
