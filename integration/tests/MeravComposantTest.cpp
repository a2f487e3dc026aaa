// The batch program's entry for the process tests on server commons: the same run, with the client
// component's maintenance connection answered by the test double that logs on to the test run's MariaDB
// server for real (this machine has no component, and server commons need it to open). Test use only.
#include <memory>

#include "dossier/tests/InstallationMariaDBTest.h"
#include "integration/U_Merav.h"

int main(int argc, char** argv) {
  kel::KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<kel::TFabriqueMaintenanceMariaDB>());
  return kel::ExecuterMerav(argc, argv);
}
