// Where a dossier lives, on the store of each program: the Jet files and the SQLite engine (commons in files,
// nothing on a server), or the MariaDB server of the test run (commons and dossier "D1" on the server, its
// folder empty); without the client component, the creation of a dossier's schema ends in the creation report
// only (the server's own cases are in DossiersSQLServeurTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dossier/DossiersSQL.h"
#include "dossier/SauvRestaureSQL.h"
#include "data/U_KELGestionBdd.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "ui/BarresProgression.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossiersSQLTest.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"

namespace kel {
namespace {

TEST_P(DossiersSQL, OuVitLeDossier) {
  EXPECT_EQ(CommunsSurSQL(), SurServeur());
  EXPECT_EQ(DossierExisteSurServeur("D1"), SurServeur());
  EXPECT_EQ(DossierExisteSurServeur(""), SurServeur());
  EXPECT_FALSE(DossierExisteSurServeur("ZZ"));
  EXPECT_EQ(BaseDossierSurServeur("d_immo", "D1"), SurServeur());
  EXPECT_FALSE(BaseDossierSurServeur("D_PAIE2024.MDB", "D1"));
  // On the server the folder holds no file: the schema answers for the three databases.
  EXPECT_TRUE(BaseExiste("D_IMMO.MDB", "1", "D1"));
  EXPECT_TRUE(BaseExiste("d_revision", "1", "D1"));
  EXPECT_FALSE(BaseExiste("D_COMPTA.MDB", "1", "ZZ"));
  EXPECT_EQ(TypeMoteurDossier("D1", {aCompta}).Genre(), SurServeur() ? gmMySQL : gmJet);
  EXPECT_EQ(MoteurEstSQL(DataModuleBDDCompta().DatabaseD_COMPTA()), SurServeur());
  TKELDataBase sansMoteur;
  EXPECT_THROW(MoteurEstSQL(sansMoteur), EGestion);
}

// The payroll alone says its commons are not on SQL, yet the accounting it opens is still found where it is
// held: on the server its folder is empty and its schema answers.
TEST_P(DossiersSQL, ProcessusDePaieSeulementSansCommunsSQL) {
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {aPaie};
  EXPECT_FALSE(CommunsSurSQL());
  EXPECT_EQ(DossierExisteSurServeur("D1"), SurServeur());
  EXPECT_TRUE(BaseExiste("D_COMPTA.MDB", "1", "D1"));
  EXPECT_EQ(TypeMoteurDossier("D1", {aCompta}).Genre(), SurServeur() ? gmMySQL : gmJet);
  AppliEnCours() = avant;
}

TEST_P(DossiersSQL, CheminDesBases) {
  ParametrageCommun().RepPaie = Chemin("paie");
  const TParametrageCommun& p = ParametrageCommun();
  const std::string dossier = p.RepCompta + "/" + NomRepertoireDossier("1", "D1");
  EXPECT_EQ(CheminBaseFichier("d_immo", "1", "D1"), dossier + "/D_IMMO.MDB");
  EXPECT_EQ(CheminBaseFichier("C_COMPTA.MDB", "1", "D1"), p.RepCommun + "/C_COMPTA.MDB");
  EXPECT_EQ(CheminBaseFichier("C_GRVR.DB", "1", "D1"), RepertoireAppDataUtilisateur(false) + "/C_GRVR.DB");
  EXPECT_EQ(CheminBaseFichier("D_PAIE2024", "1", "D1"), p.RepPaie + "/" + NomRepertoireDossier("1", "D1") + "/D_PAIE2024.MDB");
  try {
    CheminBaseFichier("X.MDB", "1", "D1");
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Impossible d'identifier le chemin de la base de données \"X.MDB\" !");
  }
}

// The payroll dossier is judged on its latest year's file, held in files.
TEST_P(DossiersSQL, MoteurDuDossierDePaie) {
  if (SurServeur()) GTEST_SKIP() << "les fichiers de paie ne sont jamais sur le serveur";
  ParametrageCommun().RepPaie = Chemin("paie");
  ParametrageCommun().AdrSrvDossiers = "127.0.0.1:1";
  const std::string repertoire = Chemin("paie/" + NomRepertoireDossier("1", "D1"));
  std::filesystem::create_directories(repertoire);
  EXPECT_EQ(TypeMoteurDossier("D1", {aPaie}).Genre(), gmMySQL);
  for (const char* annee : {"2023", "2024"}) Ecrire("paie/" + NomRepertoireDossier("1", "D1") + "/D_PAIE" + annee + ".MDB", "");
  EXPECT_EQ(TypeMoteurDossier("D1", {aPaie}).Genre(), gmJet);
  EXPECT_THROW(TypeMoteurDossier("D1", {aImmo}), EGestion);
  ParametrageCommun().AdrSrvDossiers.clear();
}

// Without the client component: the report says so, nothing is raised, nothing is marked.
TEST_P(DossiersSQL, CreationSansComposantDansLeRapportSeulement) {
  if (SurServeur()) GTEST_SKIP() << "le serveur de test a son double du composant";
  const std::string rapport = CheminRapportCreationSQL("D1");
  EXPECT_NO_THROW(CreerDossierSQL("D1"));
  EXPECT_FALSE(std::filesystem::exists(rapport));
  Ecrire("commun/RapportMigrationDossier.kel", "");
  EXPECT_NO_THROW(CreerDossierSQL("D1"));
  const std::string texte = LireFichier(rapport);
  EXPECT_EQ(texte.rfind("Création du dossier SQL le ", 0), 0u) << texte;
  EXPECT_NE(texte.find("\r\n-------------------------------------\r\nException levé en cours de processus :\r\n"
                       "Exception levée : Impossible de dialoguer avec Praxova !\r\n------------------------------------\r\n"
                       "Les 30 dernières lignes du tracés : \r\n"),
            std::string::npos)
      << texte;
  EXPECT_TRUE(texte.ends_with("------------------------------------\r\nFin du tracé\r\n")) << texte;
  EXPECT_EQ(std::filesystem::path(rapport).parent_path().string(), KELChemin::GetCheminTempUtilisateur());
}

// A dossier held in files has nothing to back up from the server.
TEST_P(DossiersSQL, SauvegardeSQLDUnDossierEnFichiers) {
  if (SurServeur()) GTEST_SKIP() << "dossier sur le serveur";
  EXPECT_TRUE(SauvegarderRestaurerDonneesSQL("D1", 0, TStringList{"D_COMPTA"}, ""));
}

TEST_P(DossiersSQL, SauvegardeSansBaseEchoue) {
  TSauvRestaure job;
  const TStringList aucune;
  TTripleBarreProgression barres;
  job.CodeDossier = "D1";
  job.ListeBases = &aucune;
  job.TripleBarreSauvRestaureDossier = &barres;
  EXPECT_THROW(job.Traiter(), EGestion);
  EXPECT_EQ(job.MessageErreur, "Aucune base de données n'a été trouvée !");
}

// A schema name reaches CREATE and DROP DATABASE statements: letters, digits and "_" only.
TEST(NomsDeSchema, SeulesLettresChiffresEtSouligne) {
  for (const char* nom : {"d_D1", "compta_1DEMO", "D_COMPTA_1_D2"}) EXPECT_TRUE(NomSchemaSQLValide(nom)) << nom;
  for (const char* nom : {"", "a`b", "a b", "x;DROP", "d_é", "d-1", "../d"}) EXPECT_FALSE(NomSchemaSQLValide(nom)) << nom;
}

KEL_INSTANCIER_MAGASINS(DossiersSQL);

}  // namespace
}  // namespace kel
