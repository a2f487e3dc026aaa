// The update runner on a dossier held by the test run's MariaDB server (label "mysql"): the script only
// contributes its data statements there, the version goes into the base's own version table, and a run cut
// short before its version was written runs again to its end.
#include <gtest/gtest.h>

#include "data/migration/TMiseAJourBase.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/PagesCode.h"

using namespace kel;

namespace {

class MiseAJourServeur : public TEspaceTest {
protected:
  MiseAJourServeur()
      : Installation([this](const std::string& r) { return Chemin(r); },
                     [this](const std::string& r, const std::string& c) { return Ecrire(r, c); }) {
    if (!Installation.Present()) return;
    ViderParametrageCommun();
    ChargerParametrageCommun();
    TServicesInitBDD services;
    services.CompteSysteme = [] {
      return TCompteSysteme{TInstallationMariaDB::Serveur().Utilisateur, TInstallationMariaDB::Serveur().MotDePasse};
    };
    DefinirServicesInitBDD(services);
    InstallerMiseAJourBase();
  }
  ~MiseAJourServeur() override { DefinirServicesInitBDD({}); }

  void MettreAJour(int VersionStockee, const std::string& Base = "D_IMMO") {
    TMiseAJourBase maj;
    maj.SetBase(Base);
    maj.RepBase = Chemin("dossiers/1 D1");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = VersionStockee;
    maj.ServeurSQLCommuns = TInstallationMariaDB::Serveur().Emplacement();
    maj.ServeurSQLDossiers = TInstallationMariaDB::Serveur().Emplacement();
    maj.Executer();
  }
  std::string Lire(const std::string& Requete) {
    std::string texte;
    for (const auto& ligne : ConnexionBrute(Installation.SchemaDossier())->Ouvrir(Requete).Lignes)
      texte += (texte.empty() ? "" : "|") + ligne[0].value_or("NULL");
    return texte;
  }

  TInstallationMariaDB Installation;
};

TEST_F(MiseAJourServeur, SeulesLesDonneesPassentEtUneRepriseVaJusquAuBout) {
  if (!Installation.Present()) GTEST_SKIP() << "pas de serveur MariaDB de test";
  Ecrire("prog/Base/DB_D_IMMO.ver",
         pagescode::VersANSI("D_IMMO=2\n#2\n"
                             "SQL=ALTER TABLE SECTION ADD COLUMN AJOUT TEXT(5)\n"
                             "SQL=INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"S1\", \"un\")\n"
                             "SQL=update SECTION set LIB_SEC = LIB_SEC & \"+\" where CODE_SEC = \"S1\"\n"
                             "DAO=MODIFIER;SECTION;LIB_SEC;\"x\";VRAI;FAUX\n"
                             "DAO=RENOMMER;SECTION;ABSENT;LIB_SEC\n"
                             "MAJ=SECTION\n"));
  Ecrire("prog/Base/donnees.ver", pagescode::VersANSI("@SECTION\n-\nCODE_SEC;LIB_SEC\n\"S2\";\"deux\"\n\"S3\";\"trois\"\n"));
  MettreAJour(1);
  EXPECT_EQ(Lire("SELECT MAX(VER_NUM) FROM VERSION_IMMO"), "2");
  EXPECT_EQ(Lire("SELECT CONCAT(CODE_SEC, '=', LIB_SEC) FROM SECTION ORDER BY CODE_SEC"), "S1=un+|S2=deux|S3=trois");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                 Installation.SchemaDossier() + "' AND COLUMN_NAME = 'AJOUT'"),
            "0");
  EXPECT_NE(Rapport().find("Le champ ABSENT est introuvable dans la table SECTION"), std::string::npos);

  // A run cut short leaves the version behind: the next one meets the rows it inserted and goes on.
  ConnexionBrute(Installation.SchemaDossier())->Executer("UPDATE VERSION_IMMO SET VER_NUM = 1; DELETE FROM SECTION WHERE CODE_SEC = 'S3'");
  MettreAJour(1);
  EXPECT_EQ(Lire("SELECT MAX(VER_NUM) FROM VERSION_IMMO"), "2");
  EXPECT_EQ(Lire("SELECT CONCAT(CODE_SEC, '=', LIB_SEC) FROM SECTION ORDER BY CODE_SEC"), "S1=un++|S2=deux|S3=trois");
  // The lock files of the run are gone too.
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D_IMMO.MAJ")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D_IMMO.UTL")));
}

}  // namespace

namespace {

// The copies of one declaration two sessions stored on the server are merged into one row holding what they
// held; the other months keep theirs.
TEST_F(MiseAJourServeur, DoublonsFusionnesSurUnServeur) {
  if (!Installation.Present()) GTEST_SKIP() << "pas de serveur MariaDB de test";
  ConnexionBrute(Installation.SchemaDossier())
      ->Executer("ALTER TABLE TIC_GEN DROP INDEX ANNEE_MOIS; "
                 "INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE, TIC_GEN_PRORATA_MOIS) VALUES "
                 "(2024, 3, 'M', NULL), (2024, 3, NULL, 5), (2024, 3, '', NULL), (2024, 4, 'T', 2)");
  Ecrire("prog/Base/DB_D_REVISION.ver", pagescode::VersANSI("D_REVISION=2\n#2\nEXE=TFusionnerDoublonsTIC_GEN\n"));
  MettreAJour(1, "D_REVISION");
  EXPECT_EQ(Rapport().find(" -> "), std::string::npos) << Rapport();
  EXPECT_EQ(Lire("SELECT CONCAT(TIC_GEN_MOIS, ':', IFNULL(TIC_GEN_PERIODICITE, '-'), ':', IFNULL(TIC_GEN_PRORATA_MOIS, '-')) "
                 "FROM TIC_GEN ORDER BY TIC_GEN_MOIS"),
            "3:M:5|4:T:2");
}

// The code widening makes a file's structure: on a server base, whose structure the client component
// makes, it does nothing and the update goes on.
TEST_F(MiseAJourServeur, ElargissementDesCodesSansEffetSurUnServeur) {
  if (!Installation.Present()) GTEST_SKIP() << "pas de serveur MariaDB de test";
  Ecrire("prog/Base/DB_D_IMMO.ver",
         pagescode::VersANSI("D_IMMO=2\n#2\nEXE=TMajSecuCol10\n"
                             "SQL=INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"S1\", \"après\")\n"));
  MettreAJour(1);
  EXPECT_EQ(Lire("SELECT MAX(VER_NUM) FROM VERSION_IMMO"), "2");
  EXPECT_EQ(Lire("SELECT LIB_SEC FROM SECTION"), "après");
  EXPECT_EQ(Rapport().find("TMajSecuCol10"), std::string::npos) << Rapport();
}

}  // namespace

#include "data/migration/EtapesDossierCompta.h"
#include "dossier/DataModuleBDDCommun.h"

namespace {

// The query builder's damage is repaired on a dossier held on the server: the flags of entries input from 1
// June to 30 July 2023 cleared, the zero dates and empty dates made 0; the entries of other days keep theirs.
TEST_F(MiseAJourServeur, CorrectionDuGenerateurDeRequetes) {
  if (!Installation.Present()) GTEST_SKIP() << "pas de serveur MariaDB de test";
  ConnexionBrute(Installation.SchemaDossier())
      ->Executer("INSERT INTO ECRITURE (ECR_CODE, ECR_DATE_SAI, ECR_EXT, ECR_IVOLTA, ECR_DATE_VAL, ECR_TRANS, "
                 "ECR_DATE_VALEUR_IVOLTE) VALUES "
                 "(1, '2023-06-01 08:00:00', 1, '1899-12-30 00:00:00', '2023-06-02 00:00:00', NULL, NULL),"
                 "(2, '2023-07-30 23:00:00', 1, NULL, '1899-12-30 00:00:00', 'T', '2023-01-01 00:00:00'),"
                 "(3, '2023-07-31 00:00:00', 1, NULL, NULL, 'T', '2023-01-01 00:00:00');"
                 "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_LETP1, LE_LET_PARTIEL, LE_CONV, LE_ANC, LE_RAPP, "
                 "LE_DATE_TVA, LE_DATE_LET) VALUES "
                 "(1, 1, 1, 1, 1, '1899-12-30 00:00:00', '2023-06-30 00:00:00', '1899-12-30 00:00:00', NULL),"
                 "(2, 2, 1, 0, 1, NULL, '1899-12-30 00:00:00', NULL, '2023-07-01 00:00:00'),"
                 "(3, 3, 1, 1, 1, NULL, NULL, NULL, '2023-07-01 00:00:00')");
  InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Chemin("commun/C_COMMUN.MDB"), false);
  TMajCorrectionKELQueryBuilder etape;
  etape.Param = Chemin("dossiers/1 D1/D_COMPTA.MDB");
  etape.Executer();
  EXPECT_EQ(Lire("SELECT CONCAT(LE_CODE, ':', LE_LETP1 + 0, LE_LET_PARTIEL + 0, LE_CONV + 0, ':', IFNULL(LE_ANC, '-'), ':', "
                 "IFNULL(LE_RAPP, '-'), ':', IFNULL(LE_DATE_TVA, '-'), ':', IFNULL(LE_DATE_LET, '-')) FROM LIGNE_ECRITURE "
                 "ORDER BY LE_CODE"),
            "1:000:0000-00-00 00:00:00:2023-06-30 00:00:00:0000-00-00 00:00:00:0000-00-00 00:00:00|"
            "2:000:-:0000-00-00 00:00:00:-:2023-07-01 00:00:00|"
            "3:111:-:-:-:2023-07-01 00:00:00");
  EXPECT_EQ(Lire("SELECT CONCAT(ECR_CODE, ':', ECR_EXT + 0, ':', IFNULL(ECR_IVOLTA, '-'), ':', IFNULL(ECR_DATE_VAL, '-'), "
                 "':', IFNULL(ECR_TRANS, '-'), ':', IFNULL(ECR_DATE_VALEUR_IVOLTE, '-')) FROM ECRITURE ORDER BY ECR_CODE"),
            "1:0:0000-00-00 00:00:00:2023-06-02 00:00:00:0:0000-00-00 00:00:00|"
            "2:0:-:0000-00-00 00:00:00:T:2023-01-01 00:00:00|"
            "3:1:-:-:T:2023-01-01 00:00:00");
  DataModuleBDDCommun().DatabaseC_COMMUN().Close();
}

}  // namespace

namespace {

// The basket-check step works on a file base's own table definitions: a server base has none, so the step
// fails, its error is reported, and the update goes on to its end.
TEST_F(MiseAJourServeur, VerificationPaniereSignaleeSurUnServeur) {
  if (!Installation.Present()) GTEST_SKIP() << "pas de serveur MariaDB de test";
  const int version = std::stoi(Lire("SELECT MAX(VER_NUM) FROM VERSION_COMPTA"));
  const std::string suivante = std::to_string(version + 1);
  Ecrire("prog/Base/DB_D_COMPTA.ver",
         pagescode::VersANSI("D_COMPTA=" + suivante + "\n#" + suivante + "\nEXE=TMajSuppChampsECR_HE_VERIF_PANIERE\n"));
  TMiseAJourBase maj;
  maj.SetBase("D_COMPTA");
  maj.RepBase = Chemin("dossiers/1 D1");
  maj.Donnees = Chemin("prog/Base/donnees.ver");
  maj.CurrVer = version;
  maj.ServeurSQLCommuns = TInstallationMariaDB::Serveur().Emplacement();
  maj.ServeurSQLDossiers = TInstallationMariaDB::Serveur().Emplacement();
  maj.Executer();
  EXPECT_EQ(Lire("SELECT MAX(VER_NUM) FROM VERSION_COMPTA"), suivante);
  EXPECT_NE(Rapport().find(" -> EXE=TMajSuppChampsECR_HE_VERIF_PANIERE"), std::string::npos) << Rapport();
}

}  // namespace
