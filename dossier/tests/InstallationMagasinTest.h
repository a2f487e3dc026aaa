// Firm "1" and dossier "D1" installed on the store a parameterised test asks for: the Jet files, the SQLite
// engine over the same files, or the MariaDB server of the test run, or that server behind the tests'
// accounting service, over gRPC or JSON. Which stores a test program runs on is the choice of the store source
// it links (dossier/tests/MagasinsFichiersTest.cpp, MagasinsMariaDBTest.cpp, MagasinsServiceTest.cpp): the
// test sources themselves are compiled once for every program that runs them. The server installation drops
// its schemas when freed, so the holder frees it after closing the dossier. Also the rows of a query, for the
// checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/InstallationTest.h"

namespace kel {

enum class TMagasin { Jet, SQLite, MariaDB, ServiceGRPC, ServiceJSON };

// A firm installed on the test run's server, directly or behind the service, as the store source makes it.
class TInstallationServeurMagasin {
public:
  virtual ~TInstallationServeurMagasin() = default;
  // False without the test run's server.
  virtual bool Present() const = 0;
};

// Defined by the program's store source: the stores it runs a fixture parameterised by TMagasin on, and the
// installation of a firm on one of them that is on the server (null for the file stores).
const std::vector<TMagasin>& MagasinsDuProgramme();
std::unique_ptr<TInstallationServeurMagasin> InstallerMagasinServeur(
    TMagasin Magasin, const std::function<std::string(const std::string&)>& Chemin,
    const std::function<std::string(const std::string&, const std::string&)>& Ecrire);

// Whether the program runs on that store.
inline bool ProgrammeSurMagasin(TMagasin Magasin) {
  const std::vector<TMagasin>& magasins = MagasinsDuProgramme();
  return std::find(magasins.begin(), magasins.end(), Magasin) != magasins.end();
}

class TInstallationMagasin {
public:
  TInstallationMagasin(TMagasin Magasin, const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire);
  // False only for a server installation without the test run's server.
  bool Present() const { return !FServeur || FServeur->Present(); }

private:
  std::unique_ptr<TInstallationServeurMagasin> FServeur;
};

// A fixture parameterised by TMagasin runs on the program's stores, each case named after its store.
std::string NomMagasin(const ::testing::TestParamInfo<TMagasin>& Info);
#define KEL_INSTANCIER_MAGASINS(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Magasins, Fixture, ::testing::ValuesIn(MagasinsDuProgramme()), NomMagasin)

// The rows of a query, each row's columns joined by "|".
std::vector<std::string> LignesRequete(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA");

}  // namespace kel
