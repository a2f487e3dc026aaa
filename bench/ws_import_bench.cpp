// Import speed of the accounting importer on a dossier served by the accounting service: import_bench's IN file
// (supplier invoices of three lines, one in five of the closed exercise) imported into dossier "D1" of firm
// "1" installed on a throwaway local MariaDB server, once with the dossier reached straight through the MySQL
// engine, then through the remote engine ("WS") and the tests' accounting service forwarding to the same
// server (the service playing a MySQL server, so that the write queue runs), over gRPC (h2c) and over JSON
// (HTTPS, enciphered bodies). Each form runs in a process of its own on a fresh installation. Prints entries
// and entry lines per second (the import, then the import with the closing of the dossier) and the ratio of
// each remote form to the direct one, which is what compares between machines, with the calls the service
// received per entry (its own journal of the calls, by method). Every form's files stay in the bench's
// workspace, removed at the end.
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

// One form in this process, in the folder Racine of the parent's workspace: installation, import, closing, the
// rows checked. Writes its two durations (the import, the import with the closing) and the calls the service
// received meanwhile, as its journal holds them, to Resultat; exit code 0 when every entry is on the server.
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
  long ecritures = 0, historiques = 0, appels = -1;
  std::map<std::string, long> parMethode;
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
    if (service) service->Service().ViderJournal();
    const auto debut = std::chrono::steady_clock::now();
    imp.Executer();
    import = Secondes(debut);
    FermerDossierEtCommun({aCompta}, false);
    avecFermeture = Secondes(debut);
    if (service) {
      const std::vector<TAppelRecu> journal = service->Service().Journal();
      appels = static_cast<long>(journal.size());
      for (const TAppelRecu& a : journal) ++parMethode[a.Methode];
    }
    for (const std::string& l : erreurs.Lignes())
      if (l.find("interrompu") != std::string::npos) std::fprintf(stderr, "%s : %s\n", Forme.c_str(), l.c_str());
  }
  ecritures = Compter(installation, "ECRITURE");
  historiques = Compter(installation, "HISTO_ECRITURE");
  {
    std::ofstream resultat(Resultat);
    resultat << import << " " << avecFermeture << " " << appels << "\n";
    for (const auto& [methode, nombre] : parMethode) resultat << methode << " " << nombre << "\n";
  }
  if (ecritures + historiques != Nb) {
    std::fprintf(stderr, "%s : %ld écritures sur le serveur pour %d dans le fichier\n", Forme.c_str(),
                 ecritures + historiques, Nb);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 5000, code = 0;
  // A form's process: the count, the form, its result file and its folder in the parent's workspace.
  if (argc == 5 && LireNombre(argv[1], nb)) return MesurerForme(argv[4], argv[2], nb, argv[3]);
  if (!LireNombres(argc, argv, {&nb}, "ws_import_bench [écritures] (5000 par défaut)", code)) return code;
  const fs::path racine = EspaceBench("ws_import_bench");
  const std::string env = (racine / "mariadb.env").string();
  if (!DemarrerServeurBenchService(env)) {
    fs::remove_all(racine);
    return 1;
  }
  const char* formes[] = {"MariaDB", "gRPC", "JSON"};
  struct TMesure {
    double Import = 0, AvecFermeture = 0;
    long Appels = -1;
    std::string DetailAppels;
  };
  std::map<std::string, TMesure> mesures;
  for (const char* forme : formes) {
    const std::string resultat = (racine / (std::string("resultat_") + forme)).string();
    const int c = RelancerBench({"ws_import_bench", std::to_string(nb), forme, resultat, (racine / forme).string()});
    if (c != 0) code = c;
    std::ifstream lu(resultat);
    TMesure& m = mesures[forme];
    lu >> m.Import >> m.AvecFermeture >> m.Appels;
    std::string methode;
    long nombre = 0;
    while (lu >> methode >> nombre) m.DetailAppels += Format("%s%s %.2f", m.DetailAppels.empty() ? "" : ", ", methode,
                                                            static_cast<double>(nombre) / nb);
  }
  if (!ArreterServeurBench(env)) code = 1;
  fs::remove_all(racine);
  if (code != 0) return code;

  std::printf("%d écritures de 3 lignes dont une sur %d d'historique, dossier sur un serveur MariaDB local\n", nb,
              UneHistoriqueSur);
  const double direct = mesures["MariaDB"].Import;
  for (const char* forme : formes) {
    const TMesure& m = mesures[forme];
    std::printf("  %-28s : %8.0f écritures/s, %8.0f lignes/s (%.2f s ; avec la fermeture %.2f s)", forme,
                nb / m.Import, 3.0 * nb / m.Import, m.Import, m.AvecFermeture);
    if (std::string(forme) != "MariaDB") {
      std::printf(", %.1f %% du moteur MySQL direct, %.2f appels au service par écriture", 100.0 * direct / m.Import,
                  static_cast<double>(m.Appels) / nb);
      if (!m.DetailAppels.empty()) std::printf("\n  %-28s   (par écriture : %s)", "", m.DetailAppels.c_str());
    }
    std::printf("\n");
  }
  return 0;
}
