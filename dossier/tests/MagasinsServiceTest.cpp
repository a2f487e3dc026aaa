// The store source of the test programs on the tests' accounting service forwarding to the MariaDB server of
// the test run, over gRPC and over JSON (they run with the server fixture and link the remote engine and the
// tests' service).
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationServiceTest.h"

namespace kel {

namespace {

class TMagasinService : public TInstallationServeurMagasin {
public:
  TMagasinService(bool GRPC, const std::function<std::string(const std::string&)>& Chemin,
                  const std::function<std::string(const std::string&, const std::string&)>& Ecrire)
      : FServeur(Chemin, Ecrire) {
    if (FServeur.Present()) FService = std::make_unique<TInstallationService>(GRPC, FServeur, Chemin, Ecrire);
    if (FService) Courant = this;
  }
  ~TMagasinService() override {
    if (Courant == this) Courant = nullptr;
  }
  bool Present() const override { return FServeur.Present(); }
  static inline TMagasinService* Courant = nullptr;
  TServiceComptabiliteTest& Service() { return FService->Service(); }

private:
  TInstallationMariaDB FServeur;
  // Stopped before the schemas are dropped.
  std::unique_ptr<TInstallationService> FService;
};

}  // namespace

TServiceComptabiliteTest* ServiceDuMagasin() {
  return TMagasinService::Courant != nullptr ? &TMagasinService::Courant->Service() : nullptr;
}

const std::vector<TMagasin>& MagasinsDuProgramme() {
  static const std::vector<TMagasin> magasins = {TMagasin::ServiceGRPC, TMagasin::ServiceJSON};
  return magasins;
}

std::unique_ptr<TInstallationServeurMagasin> InstallerMagasinServeur(
    TMagasin Magasin, const std::function<std::string(const std::string&)>& Chemin,
    const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
  return std::make_unique<TMagasinService>(Magasin == TMagasin::ServiceGRPC, Chemin, Ecrire);
}

}  // namespace kel
