// The amounts of a line of a dividend distribution (LIGNE_DIVIDENDE of the dossier's accounting base): the gross
// amount (dividend part plus current-account interest part), the part subject to the self-employed social scheme
// ("SSI", "RSI" in the names), the flat-rate levy, the social levies and the withholding at source of
// non-residents, at the legal rates of the payment year. The dividend print, the 2777 return and the result
// allocation read the amounts through TCalculDividende, which reads every line of every distribution once, with its
// beneficiary (a partner, or a usufructuary read under the partner's column names), and then answers from that
// snapshot: changes made afterwards are not seen. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/KELTypes.h"

namespace kel {

// The legal rates, in percent, of a payment year: 21 and 24 up to 2017, 12.8 from 2018.
Currency TauxDividendeLegal(int32_t AnneePaiement);
Currency TauxICCLegal(int32_t AnneePaiement);

// What a line and its beneficiary hold (the columns the computation reads).
struct TLigneDividendeCalcul {
  int32_t LdCode = 0, AssCode = 0, UsuCode = 0;
  bool MtZero = false, IccZero = false, RsiZero = false;
  Currency MtSaisi, MtIcc, MtIccSaisi, MtRsi, MtRsiSaisi;
  Currency DivMontant, DivNbPart, DivPrvtSociaux;
  TDateTime DivPaiement = 0;
  double LdNbPart = 0;
  Currency AssNbPart;
  int32_t AssRetenu = 0, AssRetenuAutre = 0;
  Currency AssRetTx;
  bool AssMorale = false, AssPfu = false, AssPfuIcc = false, AssExoCsgCrds = false;
};

// The effective parts of a line, the same rule everywhere: dividend 0 when forced to zero, else the amount entered
// when not 0, else the distribution's amount per share times the line's shares (0 without shares); ICC and SSI
// parts 0 when forced, else the entry when not 0, else the computed one.
Currency PartDividende(const TLigneDividendeCalcul& L);
Currency PartICC(const TLigneDividendeCalcul& L);
Currency PartSSI(const TLigneDividendeCalcul& L);

struct TMontantsLigneDiv {
  Currency MtBrut, MtRSI, MtSIE, MtLiberat, MtSociaux, MtSource, TxSource;
};

// The amounts of one line; false for a line without amount that is not forced to zero.
bool CalculerMontants(const TLigneDividendeCalcul& L, TMontantsLigneDiv& M);

class TCalculDividende {
 public:
  // Reads the lines of every distribution of the open dossier.
  TCalculDividende();

  // The amounts of line CodeLigneDiv; a code not found gives true and every amount 0.
  bool CalculerMontantLigneDiv(int32_t CodeLigneDiv, Currency& MtBrut, Currency& MtRSI, Currency& MtSIE, Currency& MtLiberat,
                               Currency& MtSociaux, Currency& MtSource, Currency& TxSource) const;
  const TLigneDividendeCalcul* Ligne(int32_t CodeLigneDiv) const;

 private:
  std::map<int32_t, TLigneDividendeCalcul> FLignes;
};

}  // namespace kel
