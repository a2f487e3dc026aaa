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

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/tests/InstallationServiceTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/ExpressionReguliere.h"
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
  // The same run, the service cut (Couper) from another thread once Pret answers true, the clients' waits
  // shortened from then on (with TempsReel, only the unattended dialog's pauses: the time-outs stay the real
  // ones): the exit code. Coupe tells whether the cut came before the run's end, FinNotee
  // whether the run's end was noted. What the run could not close against the gone service is let go after it,
  // while the waits are still short.
  int ExecuterEtCouper(const std::string& Fichier, const std::function<bool()>& Pret,
                       const std::function<void()>& Couper, bool& Coupe, bool& FinNotee, bool TempsReel = false) {
    struct TTic {
      ~TTic() { TFormErreurServeur::DefinirDureeTic(1000); }
    } tic;
    std::optional<TEchelleDelaisTest> echelle;
    std::atomic<bool> fini{false}, coupe{false};
    std::thread fil([&] {
      while (!fini && !Pret()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (fini) return;
      if (TempsReel)
        TFormErreurServeur::DefinirDureeTic(1);
      else
        echelle.emplace(0.0001);
      Couper();
      coupe = true;
    });
    int code = -1;
    try {
      code = ExecuterIci(Fichier);
    } catch (...) {
      ADD_FAILURE() << "le traitement a levé une exception";
    }
    fini = true;
    fil.join();
    FinNotee = FinProcessusServiceNotee();
    try {
      LibererModulesDonnees();
    } catch (const std::exception&) {
    }
    Coupe = coupe;
    return code;
  }

  // The lines without their entry, the due dates and analytic rows without their line (the codes the rows
  // were given in a write block hold together): "0 0 0" when none.
  std::string RangsOrphelins() const {
    return Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE NOT IN (SELECT ECR_CODE FROM ECRITURE)") + " " +
           Requete("SELECT COUNT(*) FROM ECHEANCE WHERE LE_CODE NOT IN (SELECT LE_CODE FROM LIGNE_ECRITURE)") + " " +
           Requete("SELECT COUNT(*) FROM ANALYTIQUE WHERE LE_CODE NOT IN (SELECT LE_CODE FROM LIGNE_ECRITURE)");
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
  EXPECT_EQ(RangsOrphelins(), "0 0 0");
  // The service was the only way in: it received the run's statements.
  EXPECT_GT(Service->Service().AppelsRecus("ExecuterRequeteSelect"), 0);
  if (!GetParam()) {
    EXPECT_GT(Service->Json()->Requetes("Select"), 0);
  }
  // The run's end told the service its session was over, once, as its last call.
  const std::vector<TAppelRecu> journal = Service->Service().Journal();
  EXPECT_EQ(Service->Service().AppelsRecus("FermerConnexion"), 1);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back().Methode, "FermerConnexion");
}

// The commons opened then closed in this process: the service is told the workstation's session is over
// when the commons close, and only then, with the session's parameters.
TEST_P(TMeravProcessusService, LaFermetureDesCommunsFermeLaSessionDuService) {
  TServiceComptabiliteTest& service = Service->Service();
  const TAppli appli = {aCompta, aImmo, aORI};
  DataModuleBDDCommun().SetModeSilencieux(true);
  DataModuleBDDCommun().InitialiserCommun();
  OuvrirCommun("1", "", appli);
  EXPECT_GT(service.AppelsRecus("OuvrirConnexion"), 0);
  EXPECT_EQ(service.AppelsRecus("FermerConnexion"), 0);
  FermerCommun(appli, nullptr);
  int fermetures = 0;
  for (const TAppelRecu& a : service.Journal()) {
    if (a.Methode != "FermerConnexion") continue;
    ++fermetures;
    // Over JSON the session is the address's, and the closing's body is empty.
    if (!GetParam()) continue;
    EXPECT_EQ(a.ParamConnexion.Cnx, "c1");
    EXPECT_EQ(a.ParamConnexion.Uuid, TInstallationService::Uuid);
  }
  EXPECT_EQ(fermetures, 1);
  if (!GetParam()) {
    EXPECT_EQ(Service->Json()->Requetes("FermerConnexion"), 1);
    int surLaSession = 0;
    for (const std::string& c : Service->Json()->Chemins())
      surLaSession += c.find("FermerConnexion") != std::string::npos && c.find("cnx=c1") != std::string::npos;
    EXPECT_EQ(surLaSession, 1);
  }
}

// The service stops once it has taken part of the entries' writes. From then on the clients' waits are
// shortened (the retry policy's time-out steps and the unattended pauses), the request in flight spends its
// attempts (a write queued in the background, which cannot, ends the run at once) and the run ends: the
// closing message in the report, exit code 1. What the service answered is on the server row for row (the
// entry being written when it stopped may lack its last lines); the report names the file line the import
// stopped at. Once the run's end is noted, the process is ending: the closing of the dossier and the commons
// that follows sends nothing more and begins no retry cycle.
TEST_P(TMeravProcessusService, ServiceArreteEnCoursDeTraitement) {
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  constexpr int Ventes = 300;
  EcrireFichierIN(fichier, Ventes);

  TServiceComptabiliteTest& service = Service->Service();
  std::atomic<int> cycles{0};
  if (GetParam()) DefinirFabriqueDialogueErreurServeur([&] { return std::make_unique<TDialogueCompte>(cycles); });
  bool arrete = false, finNotee = false;
  // The entries' rows go in write blocks: cut once a few blocks are answered.
  const int code = ExecuterEtCouper(
      fichier, [&] { return service.AppelsRecus("BlocTransactionnel") >= 3; },
      [&] {
        if (Service->Json() != nullptr)
          Service->Json()->Arreter();
        else
          service.Arreter();
      },
      arrete, finNotee);
  ASSERT_TRUE(arrete) << "le traitement s'est terminé avant l'arrêt du service";
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(finNotee);
  // At most one retry cycle (none when the engine's sender found the service gone first, the run then ending
  // at the next request): the closing of the dossier and the commons began none.
  if (GetParam()) EXPECT_LE(cycles, 1);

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
        for (const std::string debut : {"", "ORDRE_INSERT:"})
          n += texte.rfind(debut + "INSERT INTO `" + Table + "` ", 0) == 0 ||
               texte.rfind(debut + "INSERT INTO " + Table + " ", 0) == 0;
      }
    return n;
  };
  const int ecritures = std::atoi(Requete("SELECT COUNT(*) FROM ECRITURE").c_str());
  EXPECT_LT(ecritures, Ventes);
  EXPECT_EQ(ecritures, repondues("ECRITURE"));
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()), repondues("LIGNE_ECRITURE"));
}

// The service gone before the run starts, over JSON: exit code 1, and the report says in words that the
// service's server refuses the connection, naming that server (its scheme, host and port, not the session's
// query), never with the socket's number. (The gRPC transport words its own failures.)
TEST_P(TMeravProcessusService, ServiceAbsentNommeDansLeRapport) {
  if (GetParam()) GTEST_SKIP() << "transport JSON seulement";
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  EcrireFichierIN(fichier, 3);
  const std::string configuration = LireFichier(Chemin("config.kel"));
  const size_t debut = configuration.find("AdrSrvDonnees=") + std::strlen("AdrSrvDonnees=");
  const std::string adresse = configuration.substr(debut, configuration.find_first_of("\r\n", debut) - debut);
  const std::string serveur = adresse.substr(0, adresse.find('/', adresse.find("://") + 3));
  ASSERT_EQ(serveur.rfind("http", 0), 0u) << adresse;
  Service->Json()->Arreter();

  EXPECT_EQ(Lancer(fichier), 1) << LireFichier(Chemin("sortie.txt"));
  const std::string texte = LireFichier(Chemin("in/1D1Rapport.log"));
  const std::vector<std::string> rapport = EntreesRapport(texte);
  EXPECT_TRUE(Contient(rapport, "              Le serveur \"" + serveur + "\" refuse la connexion : aucun service n'y "
                                "répond (service arrêté, ou adresse ou port erronés)."))
      << texte;
  EXPECT_EQ(texte.find("Erreur de socket"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("UUID"), std::string::npos) << texte;
  ASSERT_GE(rapport.size(), 2u);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");
}

// The tests' service in a process of its own (KEL_PAIR_SERVICE), on the installation's schemas; killed with
// SIGKILL by Tuer, else when the object goes.
class TPairServiceProcessus {
public:
  TPairServiceProcessus(bool GRPC, const TInstallationMariaDB& Installation) {
    const TServeurTest& s = TInstallationMariaDB::Serveur();
    const std::vector<std::string> arguments = {KEL_PAIR_SERVICE, GRPC ? "grpc" : "json", s.Hote,
                                                std::to_string(s.Port), s.Utilisateur, s.MotDePasse,
                                                TInstallationMariaDB::SchemaCommun(), Installation.SchemaDossier()};
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int entree[2], sortie[2];
    if (::pipe2(entree, O_CLOEXEC) != 0 || ::pipe2(sortie, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entree[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO);
    const int erreur = posix_spawn(&FPid, KEL_PAIR_SERVICE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(entree[0]);
    ::close(sortie[1]);
    FEntree = entree[1];
    if (erreur != 0) {
      FPid = -1;
      ::close(sortie[0]);
      return;
    }
    FILE* flux = ::fdopen(sortie[0], "r");
    char ligne[4096];
    for (std::string* valeur : {&Adresse, &FichierCA, &DossierCA}) {
      if (GRPC && valeur != &Adresse) break;
      if (std::fgets(ligne, sizeof ligne, flux) == nullptr) break;
      *valeur = ligne;
      while (!valeur->empty() && (valeur->back() == '\n' || valeur->back() == '\r')) valeur->pop_back();
    }
    std::fclose(flux);
  }
  ~TPairServiceProcessus() {
    Tuer();
    if (!DossierCA.empty()) {
      std::error_code e;
      std::filesystem::remove_all(DossierCA, e);
    }
  }
  TPairServiceProcessus(const TPairServiceProcessus&) = delete;
  TPairServiceProcessus& operator=(const TPairServiceProcessus&) = delete;

  // A line of orders to the service process (see PairServiceTest.cpp).
  void Ordonner(const std::string& Ligne) {
    const std::string texte = Ligne + "\n";
    if (FEntree >= 0) [[maybe_unused]] const ssize_t n = ::write(FEntree, texte.data(), texte.size());
  }

  void Tuer() {
    if (FPid > 0) {
      ::kill(FPid, SIGKILL);
      int etat = 0;
      while (::waitpid(FPid, &etat, 0) < 0 && errno == EINTR) {
      }
      FPid = -1;
    }
    if (FEntree >= 0) ::close(FEntree);
    FEntree = -1;
  }

  std::string Adresse, FichierCA, DossierCA;

private:
  pid_t FPid = -1;
  int FEntree = -1;
};

// The service process killed while the run posts the entries of a larger file: its sockets reset, nothing
// answers any more. The clients' waits are shortened from then on. The request then in flight ends the run
// (the retry policy's attempts spent for what may be sent again): the closing message, the line the import
// stopped at, and exit code 1, instead of one failed line after another to the end of the file. The line
// named is where the dossier's entries stop: what is on the server is the file up to that entry.
TEST_P(TMeravProcessusService, ServiceTueEnCoursDImport) {
  Service.reset();
  TPairServiceProcessus pair(GetParam(), Installation);
  ASSERT_FALSE(pair.Adresse.empty()) << "service de test non démarré";
  TInstallationService::Configurer(GetParam(), pair.Adresse, [this](const std::string& r) { return Chemin(r); },
                                   [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
  if (!GetParam()) {
    ASSERT_FALSE(pair.FichierCA.empty());
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "FichierCA", pair.FichierCA);
  }
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  constexpr int Ventes = 400;
  EcrireFichierIN(fichier, Ventes);

  bool tue = false, finNotee = false;
  const int code = ExecuterEtCouper(
      fichier, [&] { return std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()) >= 60; },
      [&] { pair.Tuer(); }, tue, finNotee);
  ASSERT_TRUE(tue) << "le traitement s'est terminé avant que le service ne soit tué";
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(finNotee);

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  ASSERT_GE(rapport.size(), 2u) << Joindre(rapport);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");
  const TExpressionReguliere interruption(R"(\* ERREUR    - Import interrompu \(ligne (\d+)\) : .*)");
  TCorrespondance m;
  const auto i = std::find_if(rapport.begin(), rapport.end(),
                              [&](const std::string& e) { return interruption.Correspond(e, m); });
  ASSERT_NE(i, rapport.end()) << Joindre(rapport);
  const int ligne = std::stoi(m[1]);
  // No line failed on its own after the service was gone.
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(),
                          [](const std::string& e) { return e.starts_with("* ERREUR    - ligne "); }),
            0)
      << Joindre(rapport);
  // The entries on the server are the file's first ones, whole but for the last; the line named lies in the
  // entry after them (five lines an entry after three of journal, account and third party), unless the service
  // died before answering the write block it had stored: then the report names the lines it left uncertain,
  // from the line named on, and they reach the entries on the server.
  const int ecritures = std::atoi(Requete("SELECT COUNT(*) FROM ECRITURE").c_str());
  ASSERT_GT(ecritures, 0);
  EXPECT_LT(ecritures, Ventes);
  EXPECT_GE(std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()), 3 * (ecritures - 1));
  EXPECT_LE(ligne, 3 + 5 * (ecritures + 1)) << Joindre(rapport);
  if (ligne <= 3 + 5 * (ecritures - 1)) {
    const TExpressionReguliere incertaines(
        R"(\* ERREUR    - lignes (\d+) à (\d+) : écritures envoyées au service sans confirmation .*)");
    TCorrespondance n;
    ASSERT_TRUE(std::any_of(rapport.begin(), rapport.end(), [&](const std::string& e) {
      return incertaines.Correspond(e, n);
    })) << Joindre(rapport);
    EXPECT_EQ(std::stoi(n[1]), ligne);
    EXPECT_GT(std::stoi(n[2]), 3 + 5 * (ecritures - 1)) << Joindre(rapport);
  }
}

// The service process killed while it holds a read the import made (a Select, once the entries' writes are
// under way): the read's connection resets, grpc names it "unavailable" ("Socket closed"), and the later
// attempts find the port refusing. The time-outs are the real ones (10 s and up; only the unattended pauses
// are shortened): the read in flight is over at once, and so is every later attempt, refused, so that the
// policy's attempts are spent without waiting any of them. The read is no error of its line: the run ends
// as a lost write ends it, its report naming the line the import stopped at and the service's failure, exit
// code 1, and no line counted as refused. What the dossier holds is whole entries (the write blocks are
// transactions).
TEST_P(TMeravProcessusService, ServiceTuePendantUneLectureDeLImport) {
  Service.reset();
  TPairServiceProcessus pair(GetParam(), Installation);
  ASSERT_FALSE(pair.Adresse.empty()) << "service de test non démarré";
  TInstallationService::Configurer(GetParam(), pair.Adresse, [this](const std::string& r) { return Chemin(r); },
                                   [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
  if (!GetParam()) {
    ASSERT_FALSE(pair.FichierCA.empty());
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "FichierCA", pair.FichierCA);
  }
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  constexpr int Ventes = 400;
  EcrireFichierIN(fichier, Ventes);

  // Once entries are on the server, the next read is held; the process is killed when it has arrived.
  const std::string marque = Chemin("lecture-retenue");
  bool demande = false;
  bool tue = false, finNotee = false;
  const int code = ExecuterEtCouper(
      fichier,
      [&] {
        if (!demande) {
          if (std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()) < 60) return false;
          pair.Ordonner("retenir ExecuterRequeteSelect " + marque);
          demande = true;
        }
        return std::filesystem::exists(marque);
      },
      [&] { pair.Tuer(); }, tue, finNotee, true);
  ASSERT_TRUE(tue) << "le traitement s'est terminé avant qu'une lecture ne soit retenue";
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(finNotee);

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  ASSERT_GE(rapport.size(), 2u) << Joindre(rapport);
  EXPECT_EQ(rapport[rapport.size() - 2], "Fin du traitement");
  const TExpressionReguliere interruption(R"(\* ERREUR    - Import interrompu \(ligne (\d+)\) : (.*))");
  TCorrespondance m;
  const auto i = std::find_if(rapport.begin(), rapport.end(),
                              [&](const std::string& e) { return interruption.Correspond(e, m); });
  ASSERT_NE(i, rapport.end()) << Joindre(rapport);
  if (GetParam()) EXPECT_TRUE(m[2].starts_with("Impossible d'établir la communication avec le serveur !")) << Joindre(rapport);
  EXPECT_TRUE(m[2].ends_with("L'application va se fermer !")) << Joindre(rapport);
  EXPECT_EQ(std::count_if(rapport.begin(), rapport.end(),
                          [](const std::string& e) { return e.starts_with("* ERREUR    - ligne "); }),
            0)
      << Joindre(rapport);
  // Whole entries only, the file's first ones; the line named lies beyond them (five lines an entry after
  // three of journal, account and third party).
  const int ecritures = std::atoi(Requete("SELECT COUNT(*) FROM ECRITURE").c_str());
  ASSERT_GT(ecritures, 0);
  EXPECT_LT(ecritures, Ventes);
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()), 3 * ecritures);
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM ECHEANCE").c_str()), ecritures);
  EXPECT_EQ(RangsOrphelins(), "0 0 0");
  EXPECT_GT(std::stoi(m[1]), 3 + 5 * (ecritures - 1)) << Joindre(rapport);
}

// The entries go to the service in write blocks of whole entries. Once the first ones are on the server, the
// server refuses every new entry line (a trigger): the service refuses the next block's call whole. The run
// stops there (exit code 1) and says so; the dossier holds the file's first entries, each whole, and the line
// the report names is the first line of the first entry the server does not hold.
TEST_P(TMeravProcessusService, BlocRefuseEnCoursDImport) {
  std::filesystem::create_directories(Chemin("in"));
  const std::string fichier = Chemin("in/1D1in");
  constexpr int Ventes = 400;
  EcrireFichierIN(fichier, Ventes);

  bool refuse = false, finNotee = false;
  const int code = ExecuterEtCouper(
      fichier, [&] { return std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()) >= 60; },
      [&] {
        ConnexionBrute(Installation.SchemaDossier())
            ->Executer("CREATE TRIGGER REFUS_TEST BEFORE INSERT ON LIGNE_ECRITURE FOR EACH ROW SIGNAL SQLSTATE "
                       "'45000' SET MESSAGE_TEXT = 'ligne refusée par le test'");
      },
      refuse, finNotee);
  ConnexionBrute(Installation.SchemaDossier())->Executer("DROP TRIGGER IF EXISTS REFUS_TEST");
  ASSERT_TRUE(refuse) << "le traitement s'est terminé avant le refus du serveur";
  EXPECT_EQ(code, 1);

  const std::vector<std::string> rapport = EntreesRapport(LireFichier(Chemin("in/1D1Rapport.log")));
  const TExpressionReguliere interruption(R"(\* ERREUR    - Import interrompu \(ligne (\d+)\) : .*)");
  TCorrespondance m;
  const auto i = std::find_if(rapport.begin(), rapport.end(),
                              [&](const std::string& e) { return interruption.Correspond(e, m); });
  ASSERT_NE(i, rapport.end()) << Joindre(rapport);
  const int ecritures = std::atoi(Requete("SELECT COUNT(*) FROM ECRITURE").c_str());
  EXPECT_GT(ecritures, 0);
  EXPECT_LT(ecritures, Ventes);
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM LIGNE_ECRITURE").c_str()), 3 * ecritures);
  EXPECT_EQ(std::atoi(Requete("SELECT COUNT(*) FROM ECHEANCE").c_str()), ecritures);
  EXPECT_EQ(RangsOrphelins(), "0 0 0");
  // Five lines an entry after three of journal, account and third party, the entry's first line after its "1".
  EXPECT_EQ(std::stoi(m[1]), 3 + 5 * ecritures + 2) << Joindre(rapport);
}

INSTANTIATE_TEST_SUITE_P(Transports, TMeravProcessusService, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GRPC" : "JSON"; });

}  // namespace
}  // namespace kel
