// The backup and the restore, the cases only the MariaDB server of the test run has: a Jet archive restored into
// the dossier's schema, a new dossier's schema made by the client component (or dropped when the restore
// fails), the schema replaced by a restore of the three databases, a dossier code unfit for a schema name, and
// a dump restored by the SQL tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/memtable/Fields.h"
#include "dossier/DossiersSQL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "foundation/KELZip.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "integration/sauvegarde/F_RestaureLogique.h"
#include "integration/sauvegarde/U_Restaure.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "integration/sauvegarde/tests/SauvegardeMagasinsTest.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "structures/U_BaseLivree.h"

using namespace kel;
namespace fs = std::filesystem;

namespace kel {

std::string SauvegardeMagasins::ArchiveJetComplete(const std::string& Repertoire) {
  fs::create_directories(Chemin("src"));
  for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"}) {
    CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / ("DB_" + std::string(nom) + ".STRUCT")).string(),
                                  Chemin("src/" + std::string(nom) + ".MDB"));
  }
  // The description file the copy writes into the schema, the schema's own, as the delivered Base folder has it.
  Ecrire("prog/Base/" + KELGestionBdd::NomFichierDescription("compta_D1"), "[COMPTA]\r\n");
  {
    auto b = KELBdd::CreerConnexion(Chemin("src/D_COMPTA.MDB"), "DB_D_COMPTA_ESSAI", true, "", RepertoireBase(),
                                    "DB_D_COMPTA.STRUCT");
    KELBdd::ExecuterSQL(*b, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"512999\", \"Banque restaurée\")");
  }
  Ecrire("src/1D1.SVD", "DOS_OBS=restauré\r\nDOS_APPLI=CIO\r\n");
  const std::string archive = Chemin("D1.vrs");
  TEncryptedZipFile zip;
  zip.Open(archive, zmWrite);
  zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
  for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"})
    zip.Add(Chemin("src/" + std::string(nom) + ".MDB"),
            Chemin("dossiers/" + Repertoire + "/" + nom + ".MDB").substr(1));
  zip.Close();
  return archive;
}

}  // namespace kel

namespace {

// A Jet archive restored over a dossier of a firm on the SQL server: its accounting goes into the dossier's
// schema, whose version table takes the restored file's version, and no Jet file of it is left behind.
TEST_P(SauvegardeMagasins, ArchiveJetRestaureeDansLeSchemaDuServeur) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string base = Chemin("src/D_COMPTA.MDB");
  fs::create_directories(Chemin("src"));
  CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / "DB_D_COMPTA.STRUCT").string(), base);
  int32_t version = 0;
  {
    auto b = KELBdd::CreerConnexion(base, "DB_D_COMPTA_ESSAI", true, "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    KELBdd::ExecuterSQL(*b, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"512999\", \"Banque restaurée\")");
    version = KELBdd::CreerRequete(*b, "SELECT MAX(VER_NUM) FROM VERSION")->Fields()[0]->AsInteger();
  }
  Ecrire("src/1D1.SVD", "DOS_OBS=restauré\r\n");
  // The description file the copy writes into the schema, the schema's own, as the delivered Base folder has it.
  Ecrire("prog/Base/" + KELGestionBdd::NomFichierDescription("compta_D1"), "[COMPTA]\r\n");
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

// The component's maintenance connection of the installation, whose schema creation makes the dossier's
// schema on the test server from the program's structure files (or refuses), logging the names it got.
class TConnexionCreationSchema : public TConnexionMaintenanceMariaDB {
public:
  explicit TConnexionCreationSchema(std::vector<std::string>* Appels, bool Reussir)
      : FAppels(Appels), FReussir(Reussir) {}
  bool creeBDD(const std::string& NomBase, const std::string&, const std::string&) override {
    FAppels->push_back(NomBase);
    if (!FReussir) return false;
    std::string texte;
    for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"})
      texte += TInstallationMariaDB::ScriptSchema(
                   TInstallationMariaDB::RepertoireStructures() / ("DB_" + std::string(nom) + ".STRUCT"), NomBase, nom) +
               "\n";
    ConnexionBrute()->Executer(texte);
    return true;
  }
  std::string errmsgcomplet() override { return FReussir ? std::string() : "schéma refusé"; }

private:
  std::vector<std::string>* FAppels;
  bool FReussir;
};

class TFabriqueCreationSchema : public TFabriqueMaintenanceMariaDB {
public:
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override {
    return std::make_shared<TConnexionCreationSchema>(&Appels, Reussir);
  }
  std::vector<std::string> Appels;
  bool Reussir = true;
};

std::vector<std::string> LignesServeur(const std::string& Schema, const std::string& Requete) {
  std::vector<std::string> r;
  for (const auto& l : ConnexionBrute(Schema)->Ouvrir(Requete).Lignes) r.push_back(l[0].value_or("NULL"));
  return r;
}

bool SchemaPresent(const std::string& Schema) {
  return !ConnexionBrute()
              ->Ouvrir("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + Schema + "'")
              .Lignes.empty();
}

// A Jet archive restored as a dossier new to the firm: the component creates its schema, the archive's bases
// are copied into it and no Jet file of it is left; when the creation is refused, the dossier made by the
// restore goes again (row, files) and the restore fails.
TEST_P(SauvegardeMagasins, NouveauDossierCreeSurLeServeurOuSupprimeSurEchec) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D7");
  ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + schema);
  auto fabrique = std::make_shared<TFabriqueCreationSchema>();
  KELQuibClientCOM::DefinirFabriqueComposantQuib(fabrique);
  const std::string archive = ArchiveJetComplete("1D7");
  const auto restaurer = [&](TRestaure& r) {
    r.InfosFicZIP(archive);
    r.NumDosRecep = "1D7";
    r.AppliARestaurer = {aCompta, aImmo, aORI};
    return r.RestDossier();
  };
  const auto ligneD7 = [] {
    return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D7'");
  };

  fabrique->Reussir = false;
  {
    TRestaure r;
    EXPECT_THROW(restaurer(r), EGestion);
    EXPECT_TRUE(r.ErreurRestauration);
  }
  EXPECT_EQ(fabrique->Appels, std::vector<std::string>{schema});
  EXPECT_EQ(ligneD7(), 0);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D7/D_COMPTA.MDB")));
  EXPECT_FALSE(SchemaPresent(schema));

  fabrique->Reussir = true;
  fabrique->Appels.clear();
  {
    TRestaure r;
    ASSERT_TRUE(restaurer(r));
    EXPECT_FALSE(r.DossierSupprime);
  }
  EXPECT_EQ(fabrique->Appels, std::vector<std::string>{schema});
  EXPECT_EQ(ligneD7(), 1);
  EXPECT_EQ(CodeDossierEnCours(), "D7");
  for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"})
    EXPECT_FALSE(fs::exists(Chemin("dossiers/1D7/" + std::string(nom) + ".MDB"))) << nom;
  EXPECT_EQ(LignesServeur(schema, "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512999'"),
            std::vector<std::string>{"Banque restaurée"});
  FermerDossierGeneral(AppliEnCours(), false);
  ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + schema);
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueMaintenanceMariaDB>());
}

// A restore over a dossier of a firm on the SQL server that fails while it rewrites the commons (an action line
// of the archive names an unknown column, after its banks are written): the commons keep their banks as they
// were, so does the commons file the firm still holds (the mirror of the commons' writes), and the server's copy
// of the dossier, which the restore had not reached, is untouched.
TEST_P(SauvegardeMagasins, EchecDansLesCommunsSurLeServeurLesLaisseTelsQuIls) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string miroir = ParametrageCommun().RepCommun + "/C_COMMUN.MDB";
  ASSERT_FALSE(fs::exists(miroir));
  fs::create_directories(Chemin("gen/struct"));
  fs::copy_file(TInstallationMariaDB::RepertoireStructures() / "DB_C_COMMUN.STRUCT",
                Chemin("gen/struct/DB_D_C_COMMUNGEN.STRUCT"));
  fs::rename(GenererBaseLivree(Chemin("gen/struct/DB_D_C_COMMUNGEN.STRUCT"), Chemin("gen")), miroir);
  const char* banque = "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_CPT) VALUES "
                       "(1, '1', 'D1', 'avant', '11111')";
  ExecuterSurFichier(miroir, banque);
  KELBdd::ExecuterSQL("DB_C_COMMUN", banque);
  const auto banques = [](TKELDataBase& Base) {
    std::vector<std::string> l;
    auto q = KELBdd::CreerRequete(Base, "SELECT BQE_CODE, BQE_LIB FROM BANQUE WHERE DOS_CODE = 'D1' ORDER BY BQE_CODE");
    for (; !q->Eof(); q->Next()) l.push_back(q->Fields()[0]->AsString() + "|" + q->Fields()[1]->AsString());
    return l;
  };
  const auto banquesMiroir = [&] {
    std::unique_ptr<TKELDataBase> base =
        KELBdd::CreerConnexion(miroir, "DB_C_COMMUN_MIROIR", true, "", RepertoireBase(), "DB_C_COMMUN.STRUCT");
    return banques(*base);
  };
  const std::vector<std::string> avant = banques(DataModuleBDDCommun().DatabaseC_COMMUN());
  ASSERT_EQ(avant, std::vector<std::string>{"1|avant"});
  ASSERT_EQ(banquesMiroir(), avant);
  const std::string archive = ArchiveJetComplete("1D1");
  Ecrire("src/1D1.SVD", "DOS_OBS=restauré\r\n#BQE_CODE=5;BQE_CPT=11111;BQE_LIB=archive\r\n"
                        "#BQE_CODE=6;BQE_CPT=99999;BQE_LIB=nouvelle\r\n#LAC#COLONNE_INCONNUE=1\r\n");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
    zip.Add(Chemin("src/D_COMPTA.MDB"), Chemin("dossiers/1D1/D_COMPTA.MDB").substr(1));
    zip.Close();
  }
  TRestaure r;
  r.InfosFicZIP(archive);
  r.NumDosRecep = "1D1";
  r.AppliARestaurer = {aCompta};
  r.RTAuto = true;
  try {
    r.RestDossier();
    ADD_FAILURE() << "restauration réussie";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("COLONNE_INCONNUE"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(r.ErreurRestauration);
  EXPECT_EQ(banques(DataModuleBDDCommun().DatabaseC_COMMUN()), avant);
  EXPECT_EQ(banquesMiroir(), avant);
  EXPECT_EQ(LignesServeur(KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1"),
                          "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512999'"),
            std::vector<std::string>{});
}

// Accounting, fixed assets and revision tools restored over a dossier on the server: its schema is dropped and
// made anew before the copy, so that nothing of the replaced dossier is left in it. Run twice: the second
// restore finds the dossier holding the first one's data.
TEST_P(SauvegardeMagasins, SchemaRemplaceQuandLesTroisBasesSontRestaurees) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1");
  auto fabrique = std::make_shared<TFabriqueCreationSchema>();
  KELQuibClientCOM::DefinirFabriqueComposantQuib(fabrique);
  const std::string archive = ArchiveJetComplete("1D1");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"999\", \"remplacé\")");
  for (int passage = 0; passage < 2; ++passage) {
    TRestaure r;
    r.InfosFicZIP(archive);
    r.NumDosRecep = "1D1";
    r.AppliARestaurer = {aCompta, aImmo, aORI};
    ASSERT_TRUE(r.RestDossier());
    EXPECT_TRUE(r.DossierSupprime);
    EXPECT_EQ(LignesServeur(schema, "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE IN ('999', '512999')"),
              std::vector<std::string>{"512999"});
    EXPECT_FALSE(fs::exists(Chemin("dossiers/1D1/D_COMPTA.MDB")));
    EXPECT_EQ(CodeDossierEnCours(), "D1");
  }
  EXPECT_EQ(fabrique->Appels, (std::vector<std::string>{schema, schema}));
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueMaintenanceMariaDB>());
}

// A receiving code that cannot name a schema reaches no statement of the server: nothing is extracted.
TEST_P(SauvegardeMagasins, CodeDossierHorsNomDeSchemaRefuse) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  const std::string archive = ArchiveJetComplete("1D1");
  TRestaure r;
  r.InfosFicZIP(archive);
  r.NumDosRecep = "1D`7";
  r.AppliARestaurer = {aCompta, aImmo, aORI};
  try {
    r.RestDossier();
    ADD_FAILURE() << "restauration acceptée";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("incorrect"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D`7")));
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

// The custom booklet restored on a firm whose commons are on the server: the archive's booklet file is copied
// into the commons' schema (its tables replaced, its version the file's), then removed from the commons folder.
TEST_P(SauvegardeMagasins, PlaquettePersonnaliseeCopieeDansLeSchemaDesCommuns) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"})
    GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
  const auto structure = RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT";
  TInstallationMariaDB::CreerSchema(structure, TInstallationMariaDB::SchemaCommun(), "C_PLAQPERS");
  ConnexionBrute("prod_commun")->Executer("INSERT INTO REGROUPEMENT (REG_CODE) VALUES ('ANCIEN')");
  fs::create_directories(Chemin("src"));
  CreerBaseDepuisStructure(structure.string(), Chemin("src/C_PLAQPERS.MDB"));
  {
    auto b = KELBdd::CreerConnexion(Chemin("src/C_PLAQPERS.MDB"), "DB_C_PLAQPERS_ESSAI", true, "", RepertoireBase(),
                                    "DB_C_PLAQPERS.STRUCT");
    KELBdd::ExecuterSQL(*b, "INSERT INTO REGROUPEMENT (REG_CODE) VALUES ('RESTAURE')");
    KELBdd::ExecuterSQL(*b, "UPDATE VERSION SET VER_NUM = 7");
  }
  fs::rename(Chemin("src/C_PLAQPERS.MDB"), Chemin("src/C_PlaqPers.mdb"));
  const std::string archive = Chemin("PlaqPers.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/C_PlaqPers.mdb"), "C_PlaqPers.mdb");
    zip.Close();
  }
  struct TFin {
    ~TFin() { LibererDataModuleBDDPlaq(); }
  } fin;
  TRestaurationElementFirme e;
  EXPECT_EQ(e.Executer(efPlaquettePerso, archive, ""), TRestaurationDossier::riEffectuee);
  EXPECT_EQ(LignesServeur("prod_commun", "SELECT REG_CODE FROM REGROUPEMENT"), std::vector<std::string>{"RESTAURE"});
  EXPECT_EQ(LignesServeur("prod_commun",
                          "SELECT VER_NUM FROM " + KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("DB_C_PLAQPERS")),
            std::vector<std::string>{"7"});
  for (const auto& f : fs::directory_iterator(ParametrageCommun().RepCommun))
    EXPECT_NE(UpperCase(f.path().filename().string()), "C_PLAQPERS.MDB");
}

}  // namespace
