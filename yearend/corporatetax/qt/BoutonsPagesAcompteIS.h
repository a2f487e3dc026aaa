// A button of a previewed corporate-tax form page (2571, 2573) run by the field-action interpreter on the filled
// sheet, for the forms year and the exercise end; the detail editor's window is the one the program gives
// (FenetreEditeurDetailIS), a detail action says it is not available without one. Qt 6 Widgets, main thread.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TModificationFDP;

void ExecuterBoutonPageAcompteIS(TModificationFDP& FDP, const std::string& Instructions, int32_t Millesime);

}  // namespace kel
