// The tests of a program run one after the other in one process, in a random order: a test that points the
// process's environment elsewhere (temporary folder, home, settings files) holds a guard that puts the
// variables back as it found them when it ends, whatever its outcome.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

class TEnvironnementGarde {
public:
  explicit TEnvironnementGarde(std::initializer_list<const char*> Noms) {
    for (const char* nom : Noms) {
      const char* valeur = std::getenv(nom);
      FAvant.emplace_back(nom, valeur ? std::optional<std::string>(valeur) : std::nullopt);
    }
  }
  ~TEnvironnementGarde() {
    for (const auto& [nom, valeur] : FAvant) {
      if (valeur) ::setenv(nom.c_str(), valeur->c_str(), 1);
      else ::unsetenv(nom.c_str());
    }
  }
  TEnvironnementGarde(const TEnvironnementGarde&) = delete;
  TEnvironnementGarde& operator=(const TEnvironnementGarde&) = delete;

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FAvant;
};

}  // namespace kel
