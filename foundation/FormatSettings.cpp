/*
 * Keeps the one settings object of the process, and writes a signed currency amount by walking a
 * short model picked by the settings handed in.
 */
#include "foundation/FormatSettings.h"

namespace kel {

TFormatSettings& FormatSettings() {
  // Built on the first call, whichever code makes it, so no start-up order is needed.
  static TFormatSettings reglages;
  return reglages;
}

std::string PlacerSymboleMonetaire(const std::string& MontantSansSigne, bool Negatif, const TFormatSettings& Reglages) {
  // Each form with "$" for the symbol, "1" for the amount; a blank beside "$" is dropped with a missing symbol.
  static const char* const Positifs[] = {"$1", "1$", "$ 1", "1 $"};
  static const char* const Negatifs[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                         "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  const char* modele = Negatif ? Negatifs[Reglages.NegCurrFormat < 16 ? Reglages.NegCurrFormat : 5]
                               : Positifs[Reglages.CurrencyFormat < 4 ? Reglages.CurrencyFormat : 1];
  const bool symbole = !Reglages.CurrencyString.empty();
  std::string r;
  // With NegCurrFormat 8, "12,50" and symbol "€" give "-12,50 €".
  for (const char* c = modele; *c != '\0'; ++c) {
    if (*c == '1') {
      r += MontantSansSigne;
    } else if (*c == '$') {
      if (symbole) r += Reglages.CurrencyString;
    } else if (*c == ' ') {
      if (symbole) r += ' ';
    } else {
      r += *c;
    }
  }
  return r;
}

}  // namespace kel
