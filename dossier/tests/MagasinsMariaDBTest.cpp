// The store source of the test programs on the MariaDB server of the test run (they run with the server
// fixture).
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"

namespace kel {

namespace {

class TMagasinMariaDB : public TInstallationServeurMagasin {
public:
  TMagasinMariaDB(const std::function<std::string(const std::string&)>& Chemin,
                  const std::function<std::string(const std::string&, const std::string&)>& Ecrire)
      : FServeur(Chemin, Ecrire) {}
  bool Present() const override { return FServeur.Present(); }

private:
  TInstallationMariaDB FServeur;
};

}  // namespace

const std::vector<TMagasin>& MagasinsDuProgramme() {
  static const std::vector<TMagasin> magasins = {TMagasin::MariaDB};
  return magasins;
}

std::unique_ptr<TInstallationServeurMagasin> InstallerMagasinServeur(
    TMagasin, const std::function<std::string(const std::string&)>& Chemin,
    const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
  return std::make_unique<TMagasinMariaDB>(Chemin, Ecrire);
}

}  // namespace kel
