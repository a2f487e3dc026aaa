// An amount as the "m" conversion of the fixed-width layout writes it (foundation/KELNombres.h): thousands
// grouped, Decimales decimals (2 when 0 or less), the sign and the currency string placed as the settings'
// currency formats say. Written with the other number layouts in KELNombres.cpp.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

std::string MontantMonetaire(Currency Montant, int Decimales = 2);

}  // namespace kel
