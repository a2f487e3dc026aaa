// The process-wide number and date format settings that parsing and display read. The start-up of the
// management unit forces the French values (InitialiserParametresRegionaux); they are also the initial
// values, so that code run before that start-up reads and writes the same forms.
// Written once at start-up on the main thread, read everywhere without locking.
#pragma once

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
};

// The settings of the process.
TFormatSettings& FormatSettings();

}  // namespace kel
