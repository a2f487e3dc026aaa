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

  void MettreAJour(int VersionStockee) {
    TMiseAJourBase maj;
    maj.SetBase("D_IMMO");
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
