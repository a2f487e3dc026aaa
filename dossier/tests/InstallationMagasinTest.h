// Firm "1" and dossier "D1" installed on the store a parameterised test asks for: the Jet files, the SQLite
// engine over the same files, or the MariaDB server of the test run (only in the programs built with
// KEL_STOCKAGE_MARIADB, which run with the server fixture), or that server behind the tests' accounting
// service, over gRPC or JSON (only in the programs built with KEL_STOCKAGE_WS). The server installation drops
// its schemas when freed, so the holder frees it after closing the dossier. Also the rows of a query, for the
// checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/InstallationTest.h"
#if defined(KEL_STOCKAGE_MARIADB) || defined(KEL_STOCKAGE_WS)
#include "dossier/tests/InstallationMariaDBTest.h"
#endif
#ifdef KEL_STOCKAGE_WS
#include "dossier/tests/InstallationServiceTest.h"
#endif

namespace kel {

enum class TMagasin { Jet, SQLite, MariaDB, ServiceGRPC, ServiceJSON };

class TInstallationMagasin {
public:
  TInstallationMagasin(TMagasin Magasin, const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
#if defined(KEL_STOCKAGE_MARIADB) || defined(KEL_STOCKAGE_WS)
    if (Magasin == TMagasin::MariaDB || Magasin == TMagasin::ServiceGRPC || Magasin == TMagasin::ServiceJSON) {
      FServeur = std::make_unique<TInstallationMariaDB>(Chemin, Ecrire);
#ifdef KEL_STOCKAGE_WS
      if (FServeur->Present() && Magasin != TMagasin::MariaDB)
        FService = std::make_unique<TInstallationService>(Magasin == TMagasin::ServiceGRPC, *FServeur, Chemin, Ecrire);
#endif
      return;
    }
#endif
    InstallerCabinetEtDossier(Chemin, Ecrire);
    if (Magasin == TMagasin::SQLite) PreparerDossierSurSQLite(Chemin);
  }
  // False only for a server installation without the test run's server.
  bool Present() const {
#if defined(KEL_STOCKAGE_MARIADB) || defined(KEL_STOCKAGE_WS)
    return !FServeur || FServeur->Present();
#else
    return true;
#endif
  }

private:
#if defined(KEL_STOCKAGE_MARIADB) || defined(KEL_STOCKAGE_WS)
  std::unique_ptr<TInstallationMariaDB> FServeur;
#endif
#ifdef KEL_STOCKAGE_WS
  // Stopped before the schemas are dropped.
  std::unique_ptr<TInstallationService> FService;
#endif
};

// The stores a test program runs a fixture parameterised by TMagasin on: the server in the programs built
// with KEL_STOCKAGE_MARIADB, the service over both transports in those with KEL_STOCKAGE_WS, the Jet files
// and the SQLite engine in the others; each case named after its
// store.
inline std::string NomMagasin(const ::testing::TestParamInfo<TMagasin>& Info) {
  switch (Info.param) {
    case TMagasin::Jet: return "Jet";
    case TMagasin::SQLite: return "SQLite";
    case TMagasin::MariaDB: return "MariaDB";
    case TMagasin::ServiceGRPC: return "ServiceGRPC";
    case TMagasin::ServiceJSON: return "ServiceJSON";
  }
  return "";
}
#if defined(KEL_STOCKAGE_WS)
#define KEL_INSTANCIER_MAGASINS(Fixture)                                                                      \
  INSTANTIATE_TEST_SUITE_P(Magasins, Fixture, ::testing::Values(TMagasin::ServiceGRPC, TMagasin::ServiceJSON), \
                           NomMagasin)
#elif defined(KEL_STOCKAGE_MARIADB)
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
