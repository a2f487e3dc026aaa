// The process-wide number and date format settings that parsing and display read. The start-up of the
// management unit forces the French values (InitialiserParametresRegionaux); they are also the initial
// values, so that code run before that start-up reads and writes the same forms.
// Written once at start-up on the main thread, read everywhere without locking.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = ' ';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string CurrencyString;
  // Where the currency symbol goes, as the system's settings number the forms (1 standing for 1,00 and the
  // symbol): 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €".
  uint8_t CurrencyFormat = 1;
  // The same for negative amounts: 0 "(€1)", 1 "-€1", 2 "€-1", 3 "€1-", 4 "(1€)", 5 "-1€", 6 "1-€", 7 "1€-",
  // 8 "-1 €", 9 "-€ 1", 10 "1 €-", 11 "€ 1-", 12 "€ -1", 13 "1- €", 14 "(€ 1)", 15 "(1 €)".
  uint8_t NegCurrFormat = 5;
};

// The settings of the process.
TFormatSettings& FormatSettings();

// An amount already written without sign (digits, separators, decimals) with its sign and the currency
// symbol placed as the settings' currency formats say; without a symbol only the sign is placed, and the blank
// that would stand beside the symbol goes with it. A format number out of range counts as the French one.
std::string PlacerSymboleMonetaire(const std::string& MontantSansSigne, bool Negatif, const TFormatSettings& Reglages);

}  // namespace kel
