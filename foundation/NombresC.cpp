/*
 * Sets the C library's process-wide numeric locale, replacing any earlier one.
 */
#include "foundation/NombresC.h"

#include <clocale>

namespace kel {

void GarderNombresC() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace kel
