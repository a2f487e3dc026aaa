// The C library's numbers kept in the C form (LC_NUMERIC "C"): strtod, std::stod, std::to_string and the
// printf family read and write a point whatever the desktop's language, the program's format settings alone
// deciding what users see and type. Creating Qt's application object sets the C library's locale from the
// environment (a comma under fr_FR): every program calls GarderNombresC right after it, before any number is
// read or written. The other categories (characters, dates) stay the desktop's.
#pragma once

namespace kel {

void GarderNombresC();

}  // namespace kel
