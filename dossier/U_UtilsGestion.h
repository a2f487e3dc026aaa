// Start-up of the management unit: the application mode and the French format settings the whole program
// parses and displays with.
#pragma once

#include <string>

namespace kel {

// Sets the application mode to desktop, warns when the user's short date format is neither "dd/mm/yyyy"
// nor "m/d/yyyy", and forces for the whole process: short date "dd/mm/yyyy", date separator "/", decimal
// separator ",", thousands separator " ", time separator ":" and an empty currency string.
void InitialiserParametresRegionaux();

// The user's own short date layout in the class library's notation ("dd/mm/yyyy"), read from the locale
// of the environment (LC_ALL, LC_TIME, LANG); empty when none is chosen (C or POSIX locale).
std::string FormatDateCourteUtilisateur();

}  // namespace kel
