// The serial day numbers of dates (whole days since 30/12/1899, the time of day as the fraction) shared by
// the conversions and the date functions. Internal to the foundation library.
#pragma once

#include <cstdint>

namespace kel::jours {

constexpr int64_t MsParJour = 86400000;
// The day after 31/12/9999.
constexpr int64_t JourApresDernier = 2958466;

}  // namespace kel::jours
