// The batch program run as a process on a firm served by the accounting service: firm "1" and dossier "D1"
// on the test run's MariaDB server behind the tests' own service, which this test program runs, reached over
// gRPC (h2c) or over JSON (HTTPS, its certificate signed by the tests' CA, which the program trusts only
// through its "FichierCA" setting); the commons and dossier address is an http address carrying "UUID=" and
// "cnx=", and "/UUID=" and "/CNX=" are on the parameter line. A small dossier file integrated in one-file
// mode, checked in the report, the exit code and the dossier's schema on the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/InstallationServiceTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "integration/tests/MeravProcessusOutils.h"

namespace kel {
namespace {

class TMeravProcessusService : public TEspaceTest, public ::testing::WithParamInterface<bool> {
protected:
  TMeravProcessusService()
      : Installation([this](const std::string& r) { return Chemin(r); },
                     [this](const std::string& r, const std::string& c) { return Ecrire(r, c); }) {
    if (!Installation.Present()) return;
    Service = std::make_unique<TInstallationService>(
        GetParam(), Installation, [this](const std::string& r) { return Chemin(r); },
        [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
  }
  void SetUp() override {
    ASSERT_TRUE(Installation.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
    // The program's own settings (this test's settings folder): the tests' CA, for the HTTPS peer.
    if (!GetParam())
      KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "FichierCA",
                          test::CertificatsTest().CA);
  }
  std::string Requete(const std::string& Texte) const {
    const TResultatMySQL r = ConnexionBrute(Installation.SchemaDossier())->Ouvrir(Texte);
    return r.Lignes.empty() ? "" : r.Lignes[0][0].value_or("");
  }
  int Lancer(const std::string& Fichier) {
    return LancerProcessus(KEL_MERAV,
                           {"/FICHIERCONFIG=" + Chemin("config.kel"), "/UUID=" + std::string(TInstallationService::Uuid),
                            "/CNX=c1", "/CABINET=1", "/DOSSIER=D1", "/REP=" + Chemin("in"), "/TYPEMET=F",
                            "/FICHIER=" + Fichier},
                           Chemin("sortie.txt"));
  }

  TInstallationMariaDB Installation;
  std::unique_ptr<TInstallationService> Service;
};

TEST_P(TMeravProcessusService, FichierUniqueINSurLeService) {
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  EcrireFichierIN(fichier, 3);

  const int code = Lancer(fichier);
  EXPECT_EQ(code, 0) << LireFichier(Chemin("sortie.txt"));

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  EXPECT_TRUE(Contient(rapport, "Début du traitement pour le dossier \"D1\" du cabinet \"1\"")) << Joindre(rapport);
  EXPECT_TRUE(Contient(rapport, "Récupération du IN (fichier " + fichier + ")")) << Joindre(rapport);
  EXPECT_FALSE(Contient(rapport, "* ERREUR    - Import interrompu")) << Joindre(rapport);
  ASSERT_GE(rapport.size(), 2u);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");

  // The dossier as the same file leaves it on the server reached directly.
  EXPECT_EQ(Requete("SELECT COUNT(*) FROM ECRITURE"), "3");
  EXPECT_EQ(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "9");
  EXPECT_EQ(Requete("SELECT COUNT(*) FROM ECHEANCE"), "3");
  EXPECT_EQ(Requete("SELECT COUNT(*) FROM ANALYTIQUE"), "3");
  EXPECT_EQ(Requete("SELECT COUNT(*) FROM UTILISATEUR"), "0");
  // The service was the only way in: it received the run's statements.
  EXPECT_GT(Service->Service().AppelsRecus("ExecuterRequeteSelect"), 0);
  if (!GetParam()) {
    EXPECT_GT(Service->Json()->Requetes("Select"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, TMeravProcessusService, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GRPC" : "JSON"; });

}  // namespace
}  // namespace kel
