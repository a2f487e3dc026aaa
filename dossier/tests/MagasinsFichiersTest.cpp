// The store source of the test programs on the file stores: the Jet files and the SQLite engine.
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel {

const std::vector<TMagasin>& MagasinsDuProgramme() {
  static const std::vector<TMagasin> magasins = {TMagasin::Jet, TMagasin::SQLite};
  return magasins;
}

std::unique_ptr<TInstallationServeurMagasin> InstallerMagasinServeur(
    TMagasin, const std::function<std::string(const std::string&)>&,
    const std::function<std::string(const std::string&, const std::string&)>&) {
  return nullptr;
}

}  // namespace kel
