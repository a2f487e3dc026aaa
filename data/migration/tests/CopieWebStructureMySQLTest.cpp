// The catch-up of a dossier's web copy on the test run's MariaDB server: copies at versions 294, 312 and 323
// made from DB_D_IVOLTA.STRUCT and brought back to an older layout, caught up to 323 with the dossier's own
// values copied across (texts with a backslash and both quotes unchanged), and a second call with nothing
// left to do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/migration/CopieWebStructure.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Utf8.h"

namespace kel {
namespace {

class RattrapageCopieWeb : public TDossierOuvertTest {
protected:
  RattrapageCopieWeb() {
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
    Brute->Executer("CREATE DATABASE d_d1 CHARACTER SET latin1");
    ParametrageCommun().SrvSQLIVolte = TServeurTest::Lire().Emplacement();
    const TServeurTest serveur = TServeurTest::Lire();
    TServicesInitBDD services;
    services.CompteSysteme = [serveur] { return TCompteSysteme{serveur.Utilisateur, serveur.MotDePasse}; };
    DefinirServicesInitBDD(services);
    Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('ADMIN', 'Administrateur')", "DB_C_COMMUN");
  }
  void SetUp() override {
    ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent";
    DataModuleBDDCommun().SetModeAccesClient(true);
    ASSERT_TRUE(Compta().OuvrirDossierMySQL(true));
    ASSERT_TRUE(Web().Connected());
  }
  ~RattrapageCopieWeb() override {
    Compta().FermerDossierMySQL();
    DataModuleBDDCommun().SetModeAccesClient(false);
    DefinirServicesInitBDD({});
    if (Brute) Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  }
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
  void SqlWeb(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  std::vector<std::string> LireWeb(const std::string& Requete) {
    std::vector<std::string> lignes;
    for (const auto& ligne : ConnexionBrute("d_d1")->Ouvrir(Requete).Lignes) {
      std::string texte;
      for (size_t i = 0; i < ligne.size(); ++i) texte += (i ? "|" : "") + ligne[i].value_or("NULL");
      lignes.push_back(texte);
    }
    return lignes;
  }
  std::string Colonne(const std::string& Table, const std::string& Champ) {
    const auto l = LireWeb("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'd_d1' AND "
                           "TABLE_NAME = '" + Table + "' AND COLUMN_NAME = '" + Champ + "'");
    return l.empty() ? "absente" : l[0];
  }
  void Version(int Numero) { SqlWeb("DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(Numero) + ")"); }

  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_F(RattrapageCopieWeb, CopieDe294RattrapeeJusquA323) {
  // An older copy: tables and columns missing, a label too short, an old payment mode, stale banks.
  SqlWeb("DROP TABLE KEL_BANQUE_INFO");
  SqlWeb("DROP TABLE KEL_BANQUE_RELEVE");
  SqlWeb("DROP TABLE FONCTION");
  SqlWeb("ALTER TABLE PARAMETRE DROP COLUMN PAR_CHOIX_SAISIE");
  SqlWeb("ALTER TABLE PARAMETRE DROP COLUMN PAR_IVOLTA");
  SqlWeb("ALTER TABLE LIGNE_ECRITURE DROP COLUMN LE_FACTURE");
  SqlWeb("ALTER TABLE COMPTE MODIFY CPT_LIB VARCHAR(30)");
  SqlWeb("INSERT INTO PARAMETRE (PAR_CODE) VALUES (1)");
  SqlWeb("INSERT INTO BANQUE (BQE_CODE, BQE_LIB) VALUES (99, 'Ancienne')");
  SqlWeb("INSERT INTO TIERS (TIER_CODE, TIER_REGL) VALUES (7, 'B')");
  SqlWeb("INSERT INTO LIGNE_ECRITURE (LE_CODE, LE_CODE_MDB) VALUES (500, 41)");
  Version(294);
  Sql("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB, BQE_IBAN) VALUES (3, 7, 'Crédit \"du\" Nord \\', 'FR76')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, LE_FACTURE) VALUES (41, 'F''12\"\\')");
  Sql("INSERT INTO TIERS (TIER_CODE, TIER_BAP_BAE_AUTO) VALUES (7, TRUE)");

  MettreAJourStructureMySQL(Web());

  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
  EXPECT_NE(Colonne("KEL_BANQUE_INFO", "KEL_LI_GED"), "absente");
  EXPECT_EQ(Colonne("KEL_BANQUE_INFO", "KEL_LIBCPLT"), "varchar(250)");
  EXPECT_EQ(Colonne("KEL_BANQUE_RELEVE", "BQR_IBAN"), "varchar(50)");
  EXPECT_EQ(Colonne("COMPTE", "CPT_LIB"), "varchar(50)");
  EXPECT_EQ(LireWeb("SELECT PAR_CHOIX_SAISIE, PAR_IVOLTA FROM PARAMETRE"), std::vector<std::string>{"1|0"});
  EXPECT_EQ(LireWeb("SELECT BQE_CODE, TIER_CODE, BQE_LIB, BQE_IBAN FROM BANQUE"),
            std::vector<std::string>{"3|7|Crédit \"du\" Nord \\|FR76"});
  EXPECT_EQ(LireWeb("SELECT TIER_REGL, TIER_BAP_BAE_AUTO + 0 FROM TIERS"), std::vector<std::string>{"X|1"});
  EXPECT_EQ(LireWeb("SELECT LE_FACTURE FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = 41"), std::vector<std::string>{"F'12\"\\"});
  EXPECT_EQ(LireWeb("SELECT FONC_CODE FROM FONCTION ORDER BY FONC_CODE"),
            (std::vector<std::string>{"OEB1", "OEBA", "OECH", "OEGL", "OPCC", "OTAB", "OTIE", "TGED"}));

  // Nothing left to do: a second call changes nothing and raises nothing.
  SqlWeb("UPDATE FONCTION SET FONC_LIB = 'Mon libellé' WHERE FONC_CODE = 'TGED'");
  MettreAJourStructureMySQL(Web());
  EXPECT_EQ(LireWeb("SELECT FONC_LIB FROM FONCTION WHERE FONC_CODE = 'TGED'"), std::vector<std::string>{"Mon libellé"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM BANQUE"), std::vector<std::string>{"1"});
}

TEST_F(RattrapageCopieWeb, CopieDe312SansLesBlocsAnterieurs) {
  SqlWeb("ALTER TABLE LIGNE_ECRITURE DROP COLUMN LE_QTE2");
  SqlWeb("ALTER TABLE HISTO_LIGNE_ECRITURE DROP COLUMN UN_CODE2");
  SqlWeb("INSERT INTO BANQUE (BQE_CODE, BQE_LIB) VALUES (99, 'Gardée')");
  SqlWeb("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('CLPC', 'Plan')");
  Version(312);
  MettreAJourStructureMySQL(Web());
  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
  EXPECT_EQ(Colonne("LIGNE_ECRITURE", "LE_QTE2"), "double");
  EXPECT_EQ(Colonne("HISTO_LIGNE_ECRITURE", "UN_CODE2"), "varchar(5)");
  EXPECT_EQ(LireWeb("SELECT BQE_LIB FROM BANQUE"), std::vector<std::string>{"Gardée"});
  EXPECT_EQ(LireWeb("SELECT FONC_CODE FROM FONCTION WHERE FONC_CODE LIKE 'CCC%' ORDER BY FONC_CODE"),
            (std::vector<std::string>{"CCCC", "CCCF", "CCCG"}));
}

// At 323 only the web product's marks are looked at: copied while the copy holds none.
TEST_F(RattrapageCopieWeb, CopieDe323SeulesLesMarquesDuProduitWeb) {
  SqlWeb("INSERT INTO ECRITURE (ECR_CODE, ECR_CODE_MDB) VALUES (1, 12), (2, 13)");
  Version(323);
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_IVOLTA) VALUES (12, 45366), (13, NULL)");
  MettreAJourStructureMySQL(Web());
  EXPECT_EQ(LireWeb("SELECT IFNULL(DATE(ECR_IVOLTA), 'NULL') FROM ECRITURE ORDER BY ECR_CODE_MDB"),
            (std::vector<std::string>{"2024-03-15", "NULL"}));
  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
}

// A copy made when a bank's street and town held 27 characters: whatever its version, they are widened to the
// dossier's 32, so that a copy of 294 takes the dossier's banks whole; a wider column stays as it is.
TEST_F(RattrapageCopieWeb, RueEtVilleDesBanquesElargiesAvantLaCopieDesBanques) {
  const std::string voie = "rue du Faubourg \"Saint-Honoré\" B", ville = "Saint-Rémy-de-Provence Cedex 013";
  ASSERT_EQ(utf8::Longueur(voie), 32u);
  ASSERT_EQ(utf8::Longueur(ville), 32u);
  Sql("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB, BQE_NAT_VOIE, BQE_BUREAU) VALUES (3, 7, 'Agence', '" + voie +
      "', '" + ville + "')");
  const struct {
    int Version;
    const char* Ville;  // the town's column in the copy before its catch-up
  } cas[] = {{323, "varchar(40)"}, {294, "varchar(27)"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version);
    SqlWeb("DELETE FROM BANQUE");
    SqlWeb(std::string("ALTER TABLE BANQUE MODIFY BQE_NAT_VOIE VARCHAR(27), MODIFY BQE_BUREAU ") + c.Ville);
    Version(c.Version);
    MettreAJourStructureMySQL(Web());
    EXPECT_EQ(Colonne("BANQUE", "BQE_NAT_VOIE"), "varchar(32)");
    EXPECT_EQ(Colonne("BANQUE", "BQE_BUREAU"), c.Version == 323 ? std::string(c.Ville) : "varchar(32)");
  }
  EXPECT_EQ(LireWeb("SELECT BQE_CODE, BQE_NAT_VOIE, BQE_BUREAU FROM BANQUE"),
            std::vector<std::string>{"3|" + voie + "|" + ville});
}

// The opening that catches up the copy runs the catch-up once the runner installed it; its failure fails the
// opening.
TEST_F(RattrapageCopieWeb, OuvertureAvecMiseAJourRattrapeLaCopie) {
  Compta().FermerDossierMySQL();
  Version(312);
  SqlWeb("ALTER TABLE LIGNE_ECRITURE DROP COLUMN LE_QTE2");
  DefinirRattrapageStructureWeb(MettreAJourStructureMySQL);
  const bool ouverte = Compta().OuvrirDossierMySQL(true);
  DefinirRattrapageStructureWeb(nullptr);
  ASSERT_TRUE(ouverte);
  EXPECT_EQ(LireWeb("SELECT MAX(VER_NUM) FROM VERSION"), std::vector<std::string>{"323"});
  EXPECT_EQ(Colonne("LIGNE_ECRITURE", "LE_QTE2"), "double");
}

}  // namespace
}  // namespace kel
