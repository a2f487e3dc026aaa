// The asset card's record rules that need no window: the current value of an asset, the presets a caller hands
// to the card for a creation, and the test of a number the card is asked to create. They work on the shared
// IMMOBILISATIONS table of the fixed-asset data module. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// IM_ACTUELLE: the greater of the market value and the value in use (the market value when they are equal).
Currency ValeurActuelleImmo(Currency Venale, Currency Usage);

// What another subsystem presets before opening the card for a creation.
struct TPrereglagesImmo {
  TDateTime DateImmo = 0;
  Currency BaseImmo;  // negative for a credit note
  std::string CompteImmo, LibelleImmo, LibelleFourImmo;
  Currency MontantTVAImmo;
  int32_t DaaID = -1;
};
// The presets written into the row being edited or inserted (nothing otherwise; false): a negative amount makes
// a credit note (IM_NEG) of its absolute value in IM_VAL and both bases; the three dates take DateImmo.
bool AppliquerPrereglagesImmo(TMemTable& Immo, const TPrereglagesImmo& Prereglages);

// The number is taken: found in the shared table or stored in IMMOBILISATIONS of DB_D_IMMO.
bool NumeroImmoExiste(const std::string& Numero);

}  // namespace kel
