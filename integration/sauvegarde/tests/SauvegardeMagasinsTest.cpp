// The backup and the restore on every store of a dossier (Jet files and SQLite here, the MariaDB server of
// the test run in the program built for it): an archive always holds the dossier's accounting or is not
// written at all, and a restore that could not put the accounting back on the server extracts nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#ifdef KEL_STOCKAGE_MARIADB
#include "data/engines/tests/MySQLBaseTest.h"
#endif
#include "data/memtable/Fields.h"
#include "dossier/DossiersSQL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELZip.h"
#include "integration/sauvegarde/U_Restaure.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "structures/U_BaseLivree.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class SauvegardeMagasins : public TDossierOuvertMagasinTest {};

TEST_P(SauvegardeMagasins, ArchiveAvecSaComptabiliteOuAucune) {
  TSauve s;
  s.SVAuto = true;
  const std::string archive = Chemin("D1.vrs");
  const bool ecrite = s.SauveDossier(archive, false);
  EXPECT_TRUE(DossierOuvert());
  if (GetParam() == TMagasin::MariaDB) {
    // Without the SQL tools no Jet copy of the server's bases can be made.
    EXPECT_FALSE(ecrite);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_FALSE(s.SauveDossier(archive, true));  // nor a dump
    EXPECT_FALSE(fs::exists(archive));
  } else {
    ASSERT_TRUE(ecrite);
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    EXPECT_GE(zip.IndexOf(Chemin("dossiers/1D1/D_COMPTA.MDB").substr(1)), 0);
  }
}

TEST_P(SauvegardeMagasins, RestaurationSurServeurSansOutilsNExtraitRien) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  Ecrire("src/1D1.SVD", "DOS_OBS=x\r\n");
  Ecrire("src/D_COMPTA.MDB", "base");
  const std::string archive = Chemin("D1.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
    zip.Add(Chemin("src/D_COMPTA.MDB"), Chemin("dossiers/1D7/D_COMPTA.MDB").substr(1));
    zip.Close();
  }
  TRestaure r;
  r.InfosFicZIP(archive);
  r.NumDosRecep = "1D7";
  r.AppliARestaurer = {aCompta};
  try {
    r.RestDossier();
    ADD_FAILURE() << "restauration acceptée";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("Les outils SQL ne sont pas disponibles"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(r.ErreurRestauration);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D7/D_COMPTA.MDB")));
}

#ifdef KEL_STOCKAGE_MARIADB
// A Jet archive restored over a dossier of a firm on the SQL server: its accounting goes into the dossier's
// schema, whose version table takes the restored file's version, and no Jet file of it is left behind.
TEST_P(SauvegardeMagasins, ArchiveJetRestaureeDansLeSchemaDuServeur) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string base = Chemin("src/D_COMPTA.MDB");
  fs::create_directories(Chemin("src"));
  CreerBaseDepuisStructure((RepertoireStructuresSources() / "DB_D_COMPTA.STRUCT").string(), base);
  int32_t version = 0;
  {
    auto b = KELBdd::CreerConnexion(base, "DB_D_COMPTA_ESSAI", true, "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    KELBdd::ExecuterSQL(*b, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"512999\", \"Banque restaurée\")");
    version = KELBdd::CreerRequete(*b, "SELECT MAX(VER_NUM) FROM VERSION")->Fields()[0]->AsInteger();
  }
  Ecrire("src/1D1.SVD", "DOS_OBS=restauré\r\n");
  // The description file the copy writes into the schema, as the delivered Base folder has it.
  Ecrire("prog/Base/" + KELGestionBdd::NomFichierDescription("D_COMPTA"), "[D_COMPTA]\r\n");
  const std::string archive = Chemin("D1.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
    zip.Add(base, Chemin("dossiers/1D1/D_COMPTA.MDB").substr(1));
    zip.Close();
  }
  TRestaure r;
  r.InfosFicZIP(archive);
  r.NumDosRecep = "1D1";
  r.AppliARestaurer = {aCompta};
  ASSERT_TRUE(r.RestDossier());
  EXPECT_FALSE(r.ErreurRestauration);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/D_COMPTA.MDB")));
  ASSERT_TRUE(DossierOuvert());
  EXPECT_TRUE(DossierExisteSurServeur("D1"));
  auto serveur = ConnexionBrute(KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1"));
  const auto lignes = serveur->Ouvrir("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512999'").Lignes;
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0][0].value_or(""), "Banque restaurée");
  const std::string table = KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("D_COMPTA");
  const auto versions = serveur->Ouvrir("SELECT VER_NUM FROM " + table).Lignes;
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0][0].value_or(""), std::to_string(version));
}

// An archive holding the dossier's dump: the component's SQL tools drop the dossier's schema and rebuild it
// from "compta.gz", which is then removed from the dossier's folder.
TEST_P(SauvegardeMagasins, DumpRestaureParLesOutilsSQL) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  struct TOutils : KELQuibClientCOM::KELOutilsSql {
    bool ConnectMaintenance(const std::string& U, const std::string&, const std::string& S) override {
      Appels.push_back("connexion " + U + " " + S);
      return true;
    }
    bool isBaseExiste(const std::string& Nom) override {
      Appels.push_back("existe " + Nom);
      return true;
    }
    bool supprime(const std::string& Nom) override {
      Appels.push_back("supprime " + Nom);
      return true;
    }
    bool Restaure(const std::shared_ptr<KELQuibClientCOM::KELFiltreRestauration>& F) override {
      Appels.push_back("restaure " + F->fichier + " " + F->nomBase + " " + (fs::exists(F->fichier) ? "present" : "absent"));
      return Reussite;
    }
    std::vector<std::string> Appels;
    bool Reussite = true;
  };
  // The installation's component, with SQL tools.
  struct TFabrique : TFabriqueMaintenanceMariaDB {
    std::shared_ptr<TOutils> Outils = std::make_shared<TOutils>();
    std::shared_ptr<KELQuibClientCOM::KELOutilsSql> CreerKELOutilsSql() override { return Outils; }
  };
  auto fabrique = std::make_shared<TFabrique>();
  KELQuibClientCOM::DefinirFabriqueComposantQuib(fabrique);
  Ecrire("src/1D1.SVD", "DOS_OBS=restauré\r\n");
  Ecrire("src/compta.gz", "dump");
  const std::string archive = Chemin("D1.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
    zip.Add(Chemin("src/compta.gz"), Chemin("dossiers/1D1/compta.gz").substr(1));
    zip.Close();
  }
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1");
  const auto restaurer = [&] {
    TRestaure r;
    r.InfosFicZIP(archive);
    r.NumDosRecep = "1D1";
    r.AppliARestaurer = {aCompta};
    return r.RestDossier();
  };
  ASSERT_TRUE(restaurer());
  EXPECT_EQ(fabrique->Outils->Appels,
            (std::vector<std::string>{"connexion " + TServeurTest::Lire().Utilisateur + " " + ParametrageCommun().AdrSrvDossiers,
                                      "existe " + schema, "supprime " + schema,
                                      "restaure " + Chemin("dossiers/1D1/compta.gz") + " " + schema + " present"}));
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/compta.gz")));
  EXPECT_EQ(CodeDossierEnCours(), "D1");

  // A dump the tools could not restore fails the restore.
  fabrique->Outils->Reussite = false;
  try {
    restaurer();
    ADD_FAILURE() << "restauration acceptée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "La restauration de la base \"" + schema + "\" depuis \"compta.gz\" a échoué.");
  }
}
#endif

KEL_INSTANCIER_MAGASINS(SauvegardeMagasins);

}  // namespace
