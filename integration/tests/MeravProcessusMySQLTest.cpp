// The batch program run as a process on server commons: firm "1" and dossier "D1" on the throwaway MariaDB
// server of the test run, a small dossier file integrated in one-file mode, checked in the report, the exit
// code and the dossier's schema on the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "integration/tests/MeravProcessusOutils.h"

namespace kel {
namespace {

class TMeravProcessusServeur : public TEspaceTest {
protected:
  TMeravProcessusServeur()
      : Installation([this](const std::string& r) { return Chemin(r); },
                     [this](const std::string& r, const std::string& c) { return Ecrire(r, c); }) {}
  void SetUp() override {
    ASSERT_TRUE(Installation.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  }
  std::string Compter(const std::string& Table) const {
    const TResultatMySQL r = ConnexionBrute(Installation.SchemaDossier())->Ouvrir("SELECT COUNT(*) FROM " + Table);
    return r.Lignes.empty() ? "" : r.Lignes[0][0].value_or("");
  }

  TInstallationMariaDB Installation;
};

TEST_F(TMeravProcessusServeur, FichierUniqueINSurCommunsServeur) {
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  EcrireFichierIN(fichier, 3);
  const TServeurTest& serveur = TInstallationMariaDB::Serveur();

  const int code = LancerProcessus(KEL_MERAV_COMPOSANT,
                                   {"/FICHIERCONFIG=" + Chemin("config.kel"), "/UTIL_SQL=" + serveur.Utilisateur,
                                    "/MDPC_SQL=" + serveur.MotDePasse, "/CABINET=1", "/DOSSIER=D1",
                                    "/REP=" + Chemin("in"), "/TYPEMET=F", "/FICHIER=" + fichier},
                                   Chemin("sortie.txt"));
  EXPECT_EQ(code, 0) << LireFichier(Chemin("sortie.txt"));

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  EXPECT_TRUE(Contient(rapport, "Début du traitement pour le dossier \"D1\" du cabinet \"1\"")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + fichier + ")")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "* ERREUR    - Compte rendu d'importation")) << Joindre(rapport);
  EXPECT_FALSE(Contient(rapport, "* ERREUR    - Import interrompu")) << Joindre(rapport);
  ASSERT_GE(rapport.size(), 2u);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");

  EXPECT_EQ(Compter("ECRITURE"), "3");
  EXPECT_EQ(Compter("LIGNE_ECRITURE"), "9");
  EXPECT_EQ(Compter("ECHEANCE"), "3");
  EXPECT_EQ(Compter("ANALYTIQUE"), "3");
  // The run's own session rows are gone once it has ended.
  EXPECT_EQ(Compter("UTILISATEUR"), "0");
}

}  // namespace
}  // namespace kel
