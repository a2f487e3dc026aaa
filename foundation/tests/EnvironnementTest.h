// The tests of a program run one after the other in one process, in a random order: a test that points the
// process's environment elsewhere (temporary folder, home, settings files) holds a guard that puts the
// variables back as it found them when it ends, whatever its outcome.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

class TEnvironnementGarde {
public:
  explicit TEnvironnementGarde(std::initializer_list<const char*> Noms);
  ~TEnvironnementGarde();
  TEnvironnementGarde(const TEnvironnementGarde&) = delete;
  TEnvironnementGarde& operator=(const TEnvironnementGarde&) = delete;

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FAvant;
};

}  // namespace kel
