/*
 * Reads each named variable when built, keeping unset apart from empty, and when destroyed writes
 * the saved values back or unsets those that had none.
 */
#include "foundation/tests/EnvironnementTest.h"

#include <cstdlib>

namespace kel {

TEnvironnementGarde::TEnvironnementGarde(std::initializer_list<const char*> Noms) {
  for (const char* nom : Noms) {
    const char* valeur = std::getenv(nom);
    FAvant.emplace_back(nom, valeur ? std::optional<std::string>(valeur) : std::nullopt);
  }
}

TEnvironnementGarde::~TEnvironnementGarde() {
  for (const auto& [nom, valeur] : FAvant) {
    if (valeur) ::setenv(nom.c_str(), valeur->c_str(), 1);
    else ::unsetenv(nom.c_str());
  }
}

}  // namespace kel
