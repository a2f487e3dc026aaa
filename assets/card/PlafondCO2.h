// The CO2 caps of passenger vehicles (PLAFOND_CO2 of the firm's DB_C_COMPTA, one scale for the standard
// procedure and one for WLTP): the filter of a scale, the protected legal row and the check a row passes before it
// is posted. The caps window uses them; the vehicle-cap lookup reads the table. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// "PLC_WLTP = 'True'" for the WLTP scale, "PLC_WLTP = 'False'" for the standard one.
std::string FiltrePlafondCO2(bool WLTP);

// The row dated 01/06/2004 with rate 200 and cap 9 900, which neither scale may lose.
bool LignePlafondCO2Protegee(TDateTime Date, double Taux, double Montant);

enum TControlePlafondCO2 {
  cpcValide,
  cpcTauxManquant,     // rate 0 (the cap may be missing too)
  cpcMontantManquant,  // cap 0
  cpcDoublon           // another row of the scale has the same date and rate
};
// The current row of Table (PLC_CODE, PLC_DATE, PLC_TX_CO2, PLC_MONTANT) checked for the scale WLTP: a rate and
// a cap, and no other stored row of that scale with the same date and rate (a row not stored yet counts
// against every stored one).
TControlePlafondCO2 ControlerLignePlafondCO2(TMemTable& Table, bool WLTP);
// The message of a refused check (empty for cpcValide).
std::string MessageControlePlafondCO2(TControlePlafondCO2 Controle);

}  // namespace kel
