// Whether a table of a base answers "SELECT TOP 1 * FROM [Table]", the probe every engine answers (a Jet file
// reached through a connection of its own among them): any failure of the query gives false.
#pragma once

#include <exception>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"

namespace kel {

inline bool TableRepondSonde(TKELDataBase& Base, const std::string& Table) {
  try {
    KELBdd::CreerRequete(Base, "SELECT TOP 1 * FROM [" + Table + "]", true);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kel
