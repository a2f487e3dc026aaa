// The legal rows of the CO2 caps of passenger vehicles (PLAFOND_CO2 of the accounting commons, standard scale):
// the yearly caps of 2017 to 2021 by CO2 rate threshold, each applying from 1 January of its year, then the
// row dated 01/06/2004 (rate 200, cap 9 900) that the caps window never deletes. The commons' update step
// (TMajPlafond) and a fresh firm installation both write them, a row already there being left as it is.
#pragma once

#include <array>
#include <cstdint>

namespace kel {

struct TPlafondCO2Legal {
  int32_t Annee, Mois, Jour;  // PLC_DATE
  int32_t Taux;               // PLC_TX_CO2
  int32_t Montant;            // PLC_MONTANT, whole euros
};

inline constexpr std::array<TPlafondCO2Legal, 21> PlafondsCO2Legaux{{
    {2017, 1, 1, -1, 30000}, {2017, 1, 1, 19, 20300}, {2017, 1, 1, 59, 18300}, {2017, 1, 1, 155, 9900},
    {2018, 1, 1, -1, 30000}, {2018, 1, 1, 19, 20300}, {2018, 1, 1, 59, 18300}, {2018, 1, 1, 150, 9900},
    {2019, 1, 1, -1, 30000}, {2019, 1, 1, 19, 20300}, {2019, 1, 1, 59, 18300}, {2019, 1, 1, 140, 9900},
    {2020, 1, 1, -1, 30000}, {2020, 1, 1, 19, 20300}, {2020, 1, 1, 59, 18300}, {2020, 1, 1, 135, 9900},
    {2021, 1, 1, -1, 30000}, {2021, 1, 1, 19, 20300}, {2021, 1, 1, 59, 18300}, {2021, 1, 1, 130, 9900},
    {2004, 6, 1, 200, 9900},
}};

}  // namespace kel
