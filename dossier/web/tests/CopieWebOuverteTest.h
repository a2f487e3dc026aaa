// The open dossier (Jet files, firm "1", dossier "D1") with its web copy "d_d1" opened on the test run's
// MariaDB server in company-access mode, for the features that write both sides; LireWeb reads the copy as
// another program would. Everything is dropped again when the case ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ServeurCopiesTest.h"

namespace kel {

class TCopieWebOuverteTest : public TDossierOuvertTest {
protected:
  TCopieWebOuverteTest() {
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
    Brute->Executer("CREATE DATABASE d_d1 CHARACTER SET latin1");
    test::CopiesSurServeurTest();
    Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('ADMIN', 'Administrateur')", "DB_C_COMMUN");
    DataModuleBDDCommun().SetModeAccesClient(true);
    Ouverte = Compta().OuvrirDossierMySQL(true);
  }
  void SetUp() override {
    ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent";
    ASSERT_TRUE(Ouverte) << (Messages.empty() ? "" : Messages.back());
  }
  ~TCopieWebOuverteTest() override {
    Compta().FermerDossierMySQL();
    Compta().FermerCommun();
    DataModuleBDDCommun().SetModeAccesClient(false);
    DefinirServicesInitBDD({});
    if (Brute) Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  }
  std::vector<std::string> LireWeb(const std::string& Requete) {
    return test::LignesServeurTest("d_d1", Requete);
  }
  std::unique_ptr<TMySQLDatabase> Brute;
  bool Ouverte = false;
};

}  // namespace kel
