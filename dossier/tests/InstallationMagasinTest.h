// Firm "1" and dossier "D1" installed on the store a parameterised test asks for: the Jet files, the SQLite
// engine over the same files, or the MariaDB server of the test run (only in the programs built with
// KEL_STOCKAGE_MARIADB, which run with the server fixture). The server installation drops its schemas when
// freed, so the holder frees it after closing the dossier. Also the rows of a query, for the checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/InstallationTest.h"
#ifdef KEL_STOCKAGE_MARIADB
#include "dossier/tests/InstallationMariaDBTest.h"
#endif

namespace kel {

enum class TMagasin { Jet, SQLite, MariaDB };

class TInstallationMagasin {
public:
  TInstallationMagasin(TMagasin Magasin, const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
#ifdef KEL_STOCKAGE_MARIADB
    if (Magasin == TMagasin::MariaDB) {
      FServeur = std::make_unique<TInstallationMariaDB>(Chemin, Ecrire);
      return;
    }
#endif
    InstallerCabinetEtDossier(Chemin, Ecrire);
    if (Magasin == TMagasin::SQLite) PreparerDossierSurSQLite(Chemin);
  }
  // False only for a server installation without the test run's server.
  bool Present() const {
#ifdef KEL_STOCKAGE_MARIADB
    return !FServeur || FServeur->Present();
#else
    return true;
#endif
  }

private:
#ifdef KEL_STOCKAGE_MARIADB
  std::unique_ptr<TInstallationMariaDB> FServeur;
#endif
};

// The stores a test program runs a fixture parameterised by TMagasin on: the server in the programs built
// with KEL_STOCKAGE_MARIADB, the Jet files and the SQLite engine in the others; each case named after its
// store.
inline std::string NomMagasin(const ::testing::TestParamInfo<TMagasin>& Info) {
  switch (Info.param) {
    case TMagasin::Jet: return "Jet";
    case TMagasin::SQLite: return "SQLite";
    case TMagasin::MariaDB: return "MariaDB";
  }
  return "";
}
#ifdef KEL_STOCKAGE_MARIADB
#define KEL_INSTANCIER_MAGASINS(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Magasins, Fixture, ::testing::Values(TMagasin::MariaDB), NomMagasin)
#else
#define KEL_INSTANCIER_MAGASINS(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Magasins, Fixture, ::testing::Values(TMagasin::Jet, TMagasin::SQLite), NomMagasin)
#endif

// The rows of a query, each row's columns joined by "|".
inline std::vector<std::string> LignesRequete(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
  std::vector<std::string> lignes;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, Requete);
  for (requete->First(); !requete->Eof(); requete->Next()) {
    std::string ligne;
    for (int i = 0; i < requete->FieldCount(); ++i) ligne += (i == 0 ? "" : "|") + requete->Fields()[i]->AsString();
    lignes.push_back(ligne);
  }
  return lignes;
}

}  // namespace kel
