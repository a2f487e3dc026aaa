// Import speed of the accounting importer on a dossier served by the accounting service: import_bench's IN file
// (supplier invoices of three lines, one in five of the closed exercise) imported into dossier "D1" of firm
// "1" installed on a throwaway local MariaDB server, once with the dossier reached straight through the MySQL
// engine, then through the remote engine ("WS") and the tests' accounting service forwarding to the same
// server (the service playing a MySQL server, so that the write queue runs), over gRPC (h2c) and over JSON
// (HTTPS, enciphered bodies). Each form runs in a process of its own on a fresh installation. Prints entries
// and entry lines per second (the import, then the import with the closing of the dossier) and the ratio of
// each remote form to the direct one, which is what compares between machines.
// The bench starts the server with scripts/mariadb-test-start.sh and stops it at the end, also on failure.
// Usage: ws_import_bench [entries] (default 5000); run it on a release build.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/DossierBench.h"
#include "bench/FichierINBench.h"
#include "bench/ServeurBench.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationServiceTest.h"
#include "foundation/Format.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TListeErreurs.h"

namespace {

using namespace kel;
using namespace kel::bench;

long Compter(const TInstallationMariaDB& Installation, const std::string& Table) {
  const TResultatMySQL r = ConnexionBrute(Installation.SchemaDossier())->Ouvrir("SELECT COUNT(*) FROM " + Table);
  return r.Lignes.empty() ? -1 : std::atol(r.Lignes[0][0].value_or("-1").c_str());
}

// One form in this process: installation, import, closing, the rows checked. Writes its two durations (the
// import, the import with the closing) to Resultat; exit code 0 when every entry is on the server.
int MesurerForme(const fs::path& Racine, const std::string& Forme, int Nb, const std::string& Resultat) {
  PreparerEnvironnement(Racine);
  fs::create_directories(Racine / "in");
  const auto chemin = CheminDans(Racine);
  const auto ecrire = EcrireDans(Racine);
  TInstallationMariaDB installation(chemin, ecrire);
  if (!installation.Present()) {
    std::fprintf(stderr, "serveur MariaDB absent\n");
    return 1;
  }
  double import = 0, avecFermeture = 0;
  long ecritures = 0, historiques = 0;
  {
    std::unique_ptr<TInstallationService> service;
    if (Forme != "MariaDB") service = std::make_unique<TInstallationService>(Forme == "gRPC", installation, chemin, ecrire);
    OuvrirCabinetEtDossier();
    const std::string fichier = chemin("in/1D1in");
    EcrireFichier(fichier, Nb);
    TListeErreurs erreurs;
    TImportationComptaVelta imp;
    imp.SetFichier(fichier);
    imp.SetErreurs(&erreurs);
    const auto debut = std::chrono::steady_clock::now();
    imp.Executer();
    import = Secondes(debut);
    FermerDossierEtCommun({aCompta}, false);
    avecFermeture = Secondes(debut);
    for (const std::string& l : erreurs.Lignes())
      if (l.find("interrompu") != std::string::npos) std::fprintf(stderr, "%s : %s\n", Forme.c_str(), l.c_str());
  }
  ecritures = Compter(installation, "ECRITURE");
  historiques = Compter(installation, "HISTO_ECRITURE");
  std::ofstream(Resultat) << import << " " << avecFermeture << "\n";
  if (ecritures + historiques != Nb) {
    std::fprintf(stderr, "%s : %ld écritures sur le serveur pour %d dans le fichier\n", Forme.c_str(),
                 ecritures + historiques, Nb);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 5000;
  const char* tmp = std::getenv("TMPDIR");
  const fs::path racine = fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") /
                          Format("kel_ws_import_bench_%d", static_cast<int>(::getpid()));
  if (argc > 3) return MesurerForme(racine, argv[2], nb, argv[3]);

  fs::create_directories(racine);
  const std::string env = (racine / "mariadb.env").string();
  if (!DemarrerServeurBenchService(env)) {
    fs::remove_all(racine);
    return 1;
  }
  const char* formes[] = {"MariaDB", "gRPC", "JSON"};
  std::map<std::string, std::pair<double, double>> temps;
  int code = 0;
  for (const char* forme : formes) {
    const std::string resultat = (racine / (std::string("resultat_") + forme)).string();
    const int c = RelancerBench({"ws_import_bench", std::to_string(nb), forme, resultat});
    if (c != 0) code = c;
    std::ifstream(resultat) >> temps[forme].first >> temps[forme].second;
  }
  if (!ArreterServeurBench(env)) code = 1;
  fs::remove_all(racine);
  if (code != 0) return code;

  std::printf("%d écritures de 3 lignes dont une sur %d d'historique, dossier sur un serveur MariaDB local\n", nb,
              UneHistoriqueSur);
  const double direct = temps["MariaDB"].first;
  for (const char* forme : formes) {
    const auto [import, fermeture] = temps[forme];
    std::printf("  %-28s : %8.0f écritures/s, %8.0f lignes/s (%.2f s ; avec la fermeture %.2f s)", forme, nb / import,
                3.0 * nb / import, import, fermeture);
    if (std::string(forme) != "MariaDB") std::printf(", %.1f %% du moteur MySQL direct", 100.0 * direct / import);
    std::printf("\n");
  }
  return 0;
}
