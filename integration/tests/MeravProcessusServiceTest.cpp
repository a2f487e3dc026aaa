// The batch program run as a process on a firm served by the accounting service: firm "1" and dossier "D1"
// on the test run's MariaDB server behind the tests' own service, which this test program runs, reached over
// gRPC (h2c) or over JSON (HTTPS, its certificate signed by the tests' CA, which the program trusts only
// through its "FichierCA" setting); the commons and dossier address is an http address carrying "UUID=" and
// "cnx=", and "/UUID=" and "/CNX=" are on the parameter line. A small dossier file integrated in one-file
// mode, checked in the report, the exit code and the dossier's schema on the server. Then the service stopped
// in the middle of a larger file, the run made in this process so that the clients' waits can be shortened
// once the service is gone: the run ends with its closing message and exit code 1, and every write is either
// on the server or named in the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/InstallationServiceTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "integration/U_Merav.h"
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
    ReinitialiserFinProcessusService();
  }
  // The run's end, if one was noted, is not the next test's.
  void TearDown() override {
    DefinirFabriqueDialogueErreurServeur(nullptr);
    ReinitialiserFinProcessusService();
  }
  // The unattended dialog of the gRPC clients, counting the retry cycles it begins (a showing at attempt 1).
  struct TDialogueCompte : TDialogueErreurServeurSansOperateur {
    explicit TDialogueCompte(std::atomic<int>& ACycles) : Cycles(ACycles) {}
    bool Afficher(const std::string& Message) override {
      Cycles += NbEssai() == 1;
      return TDialogueErreurServeurSansOperateur::Afficher(Message);
    }
    std::atomic<int>& Cycles;
  };
  std::string Requete(const std::string& Texte) const {
    const TResultatMySQL r = ConnexionBrute(Installation.SchemaDossier())->Ouvrir(Texte);
    return r.Lignes.empty() ? "" : r.Lignes[0][0].value_or("");
  }
  std::vector<std::string> Arguments(const std::string& Fichier) {
    return {"/FICHIERCONFIG=" + Chemin("config.kel"), "/UUID=" + std::string(TInstallationService::Uuid),
            "/CNX=c1", "/CABINET=1", "/DOSSIER=D1", "/REP=" + Chemin("in"), "/TYPEMET=F", "/FICHIER=" + Fichier};
  }
  int Lancer(const std::string& Fichier) { return LancerProcessus(KEL_MERAV, Arguments(Fichier), Chemin("sortie.txt")); }
  // The same run in this process.
  int ExecuterIci(const std::string& Fichier) {
    std::vector<std::string> arguments = Arguments(Fichier);
    arguments.insert(arguments.begin(), "merav");
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return ExecuterMerav(static_cast<int>(argv.size()), argv.data());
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

// The service stops once it has taken part of the entries' writes. From then on the clients' waits are
// shortened (the retry policy's time-out steps and the unattended pauses), the policy spends its attempts
// and the run ends: the closing message in the report, exit code 1. What the service answered is on the
// server row for row (the entry being written when it stopped may lack its last lines); the report names
// the file line the import stopped at. Once the policy has ended the run, the process is ending: the closing
// of the dossier and the commons that follows sends nothing more, so one retry cycle only was spent.
TEST_P(TMeravProcessusService, ServiceArreteEnCoursDeTraitement) {
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  constexpr int Ventes = 300;
  EcrireFichierIN(fichier, Ventes);

  TServiceComptabiliteTest& service = Service->Service();
  std::optional<TEchelleDelaisTest> echelle;
  std::atomic<bool> fini{false}, arrete{false};
  std::thread arret([&] {
    while (!fini && service.AppelsRecus("ExecuterRequeteInsert") < 60)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (fini) return;
    echelle.emplace(0.0001);
    if (Service->Json() != nullptr)
      Service->Json()->Arreter();
    else
      service.Arreter();
    arrete = true;
  });
  std::atomic<int> cycles{0};
  if (GetParam()) DefinirFabriqueDialogueErreurServeur([&] { return std::make_unique<TDialogueCompte>(cycles); });
  int code = -1;
  try {
    code = ExecuterIci(fichier);
  } catch (...) {
    ADD_FAILURE() << "le traitement a levé une exception";
  }
  fini = true;
  arret.join();
  const bool finNotee = FinProcessusServiceNotee();
  // What the run could not close against the stopped service is let go now, while the waits are short.
  try {
    LibererModulesDonnees();
  } catch (const std::exception&) {
  }
  echelle.reset();
  ASSERT_TRUE(arrete) << "le traitement s'est terminé avant l'arrêt du service";
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(finNotee);
  // One retry cycle only: the closing of the dossier and the commons began none.
  if (GetParam()) EXPECT_EQ(cycles, 1);

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  ASSERT_GE(rapport.size(), 2u) << Joindre(rapport);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");
  const auto present = [&](const std::string& Debut, const std::string& Fin) {
    for (const std::string& e : rapport)
      if (e.rfind(Debut, 0) == 0 && e.size() >= Fin.size() && e.compare(e.size() - Fin.size(), Fin.size(), Fin) == 0)
        return true;
    return false;
  };
  // The error box's last line, under the text of its first one.
  const auto fermeture = std::find(rapport.begin(), rapport.end(), "              L'application va se fermer !");
  ASSERT_NE(fermeture, rapport.end()) << Joindre(rapport);
  const auto debut = std::find_if(std::make_reverse_iterator(fermeture), rapport.rend(),
                                  [](const std::string& e) { return !e.starts_with(" "); });
  ASSERT_NE(debut, rapport.rend()) << Joindre(rapport);
  EXPECT_TRUE(debut->starts_with("* ERREUR    - ")) << Joindre(rapport);
  // The file line the import stopped at: the entries from there on were not integrated.
  EXPECT_TRUE(present("* ERREUR    - Import interrompu (ligne ", "L'application va se fermer !")) << Joindre(rapport);

  // Every row the service answered for is on the server, and no other; the file was not integrated whole.
  const auto repondues = [&](const std::string& Table) {
    int n = 0;
    for (const TAppelRecu& a : service.Journal())
      for (const std::string& r : a.Requetes) {
        const std::string texte = UpperCase(r);
        n += texte.rfind("INSERT INTO `" + Table + "` ", 0) == 0 || texte.rfind("INSERT INTO " + Table + " ", 0) == 0;
      }
    return n;
  };
  const int ecritures = std::atoi(Requete("SELECT COUNT(*) FROM ECRITURE").c_str());
  EXPECT_LT(ecritures, Ventes);
  EXPECT_EQ(ecritures, repondues("ECRITURE"));
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()), repondues("LIGNE_ECRITURE"));
}

INSTANTIATE_TEST_SUITE_P(Transports, TMeravProcessusService, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GRPC" : "JSON"; });

}  // namespace
}  // namespace kel
