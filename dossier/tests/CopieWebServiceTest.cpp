// The web copy of a published dossier reached through the tests' accounting service (over gRPC and JSON), which
// forwards to the test run's MariaDB server, as a dossier held behind the service reaches it: opened with the
// structure update, the copy gets the tables of its structure file it lacks and is caught up to the program's
// structure, as on a MySQL server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/migration/CopieWebStructure.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ServeurCopiesTest.h"

namespace kel {
namespace {

class CopieWebService : public TDossierOuvertMagasinTest {
protected:
  CopieWebService() {
    if (!Ouvert()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
    Brute->Executer("CREATE DATABASE d_d1 CHARACTER SET latin1");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('ADMIN', 'Administrateur')");
    DataModuleBDDCommun().SetModeAccesClient(true);
    DefinirRattrapageStructureWeb(MettreAJourStructureMySQL);
  }
  ~CopieWebService() override {
    DefinirRattrapageStructureWeb(nullptr);
    if (!Brute) return;
    DataModuleBDDCompta().FermerDossierMySQL();
    DataModuleBDDCommun().SetModeAccesClient(false);
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  }
  void OuvrirCopie() {
    ASSERT_TRUE(DataModuleBDDCompta().OuvrirDossierMySQL(true)) << (Messages.empty() ? "" : Messages.back());
    TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
    ASSERT_TRUE(web.Connected());
    ASSERT_NE(dynamic_cast<TKELMoteurWebService*>(web.Moteur()), nullptr) << "copie hors du service";
  }
  static std::vector<std::string> LireWeb(const std::string& Requete) { return test::LignesServeurTest("d_d1", Requete); }
  static std::string Colonne(const std::string& Table, const std::string& Champ) {
    const auto l = LireWeb("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'd_d1' AND "
                           "TABLE_NAME = '" + Table + "' AND COLUMN_NAME = '" + Champ + "'");
    return l.empty() ? "absente" : l[0];
  }

  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_P(CopieWebService, OuverteAvecMiseAJourCreeeEtRattrapee) {
  // An empty copy: the tables of its structure file are made.
  OuvrirCopie();
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'd_d1' AND TABLE_NAME IN "
                    "('SYNCHRO_ENREG', 'WUSER_DROIT', 'FONCTION', 'ECRITURE', 'PARAMETRE', 'VERSION')"),
            std::vector<std::string>{"6"});
  // An older copy (version 312, a column of block 313 missing): caught up to 323.
  DataModuleBDDCompta().FermerDossierMySQL();
  Brute->Executer("INSERT INTO d_d1.VERSION (VER_NUM) VALUES (312)");
  Brute->Executer("ALTER TABLE d_d1.LIGNE_ECRITURE DROP COLUMN LE_QTE2");
  OuvrirCopie();
  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
  EXPECT_EQ(Colonne("LIGNE_ECRITURE", "LE_QTE2"), "double");
  // Opened again: nothing left to do, nothing raised.
  DataModuleBDDCompta().FermerDossierMySQL();
  OuvrirCopie();
  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
}

KEL_INSTANCIER_MAGASINS(CopieWebService);

}  // namespace
}  // namespace kel
