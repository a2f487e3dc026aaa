// The variation rules of the trial-balance prints (see VariationsBalance.h).
#include "accounting/balances/VariationsBalance.h"

#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {
// Works out a balance's yearly variation and its percentage from the first character of the
// account code; the formatted percentage passes through the unformatted one, so both refuse a zero
// earlier balance.
bool ClasseBilanOuProduits(const std::string& Code) {
  if (Code.empty()) return false;
  const char c = Code[0];
  return (c >= '1' && c <= '5') || c == '7';
}
}  // namespace

Currency CalculerVariation(const std::string& Code, Currency SoldeN, Currency SoldeNM) {
  if (Code.rfind('7', 0) == 0) return SoldeNM - SoldeN;
  return SoldeN - SoldeNM;
}

long double PourcentageVariation(const std::string& Code, Currency Variation, Currency SoldeNM) {
  if (SoldeNM == Currency())
    throw EGestion("Pourcentage de variation impossible sur le compte \"" + Code + "\" : solde antérieur nul !");
  long double base = static_cast<long double>(SoldeNM.EnDouble());
  // Account 512 going from -200 to -150 varies by +50: the base becomes 200 and the result +25 %,
  // where the signed base would give -25 %.
  if (ClasseBilanOuProduits(Code) && base < 0) base = -base;
  return static_cast<long double>(Variation.EnDouble()) * 100.0L / base;
}

std::string CalculerPourcentageVariation(const std::string& Code, Currency Variation, Currency SoldeNM) {
  return KELFormater::Nombre(PourcentageVariation(Code, Variation, SoldeNM), ktcPourcentage);
}

}  // namespace kel
