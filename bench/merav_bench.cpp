// Speed of the batch program as a person runs it: the whole `merav` process integrating, in one-file mode, the
// IN file of the import benchmarks (bench/FichierINBench.h: supplier invoices of three lines with their due
// dates and analytic sections, one in five of the closed exercise) into the dossier of a fresh firm
// installation on file commons, timed from its start to its end, beside the baseline of an entry line's storing
// on the same disk in the same run: one prepared libsqlite3 INSERT per row into a table of 20 columns, each
// auto-committed, WAL and synchronous NORMAL (bench/DossierBench.h, LignesBrutes). Each round installs anew,
// runs the baseline and the program in turn and prints the entry lines the dossier holds per second of the
// process, the baseline's rows per second and their ratio, with the process's processor time and peak memory
// beside the baseline's processor time and the ratio of the two rates per second of processor time; the median
// ratios of the rounds end the output. The ratios are what compares between machines.
// Usage: merav_bench [entries [rounds]] (default 20000 entries, 3 rounds); the workspace goes to $TMPDIR
// (default /tmp) and is removed at the end.
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "bench/FichierINBench.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Format.h"
#include "structures/U_InstallationCabinet.h"

extern char** environ;

namespace {

using namespace kel;
using namespace kel::bench;

struct TTour {
  double Duree = 0, Processeur = 0, Brut = 0, BrutProcesseur = 0;
  long PicKo = 0, Lignes = 0, Ecritures = 0;
  int Code = -1;
};

long Compter(const std::string& Fichier, const std::string& Requete) {
  sqlite3* db = nullptr;
  long n = -1;
  if (sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
      n = static_cast<long>(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return n;
}

// The program on the installation under Racine, its output in Racine/sortie.txt; its exit code (128 + the
// signal when one ended it), its duration, processor time and peak memory.
void LancerMerav(const fs::path& Racine, const std::string& Configuration, TTour& Tour) {
  const std::string fichier = (Racine / "in/1D1in").string();
  std::vector<std::string> arguments = {KEL_MERAV, "/FICHIERCONFIG=" + Configuration, "/CABINET=1", "/DOSSIER=D1",
                                        "/REP=" + (Racine / "in").string(), "/TYPEMET=F", "/FICHIER=" + fichier};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string sortie = (Racine / "sortie.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const auto debut = std::chrono::steady_clock::now();
  const int erreur = ::posix_spawn(&pid, KEL_MERAV, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) return;
  int etat = 0;
  rusage r{};
  while (::wait4(pid, &etat, 0, &r) < 0) {
  }
  Tour.Duree = Secondes(debut);
  Tour.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  Tour.Processeur = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                    static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  Tour.PicKo = r.ru_maxrss;
}

// One round in the workspace Racine: a fresh installation, the file, the baseline, the program.
TTour Tour(const fs::path& Racine, int Nb) {
  fs::remove_all(Racine);
  for (const char* d : {"in", "tmp", "home", "config", "donnees"}) fs::create_directories(Racine / d);
  // The program's settings, registry and temporary files stay in the workspace.
  ::setenv("HOME", (Racine / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (Racine / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (Racine / "donnees").c_str(), 1);
  ::setenv("KEL_REGISTRE_MACHINE", (Racine / "machine.ini").c_str(), 1);
  ::setenv("TMPDIR", (Racine / "tmp").c_str(), 1);
  ::setenv("KEL_DEBOGUEUR_SUR_MACHINE", "0", 1);
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = RepertoireStructuresSources().string();
  const std::string configuration = InstallerCabinet(Racine.string(), options);
  EcrireFichier((Racine / "in/1D1in").string(), Nb);
  TTour tour;
  const double processeur = TempsProcesseur();
  tour.Brut = LignesBrutes((Racine / "BRUT.DB").string(), 3 * Nb);
  tour.BrutProcesseur = TempsProcesseur() - processeur;
  LancerMerav(Racine, configuration, tour);
  const std::string dossier = (Racine / "dossiers/1D1/D_COMPTA.MDB").string();
  tour.Ecritures = Compter(dossier, "SELECT (SELECT COUNT(*) FROM ECRITURE) + (SELECT COUNT(*) FROM HISTO_ECRITURE)");
  tour.Lignes =
      Compter(dossier, "SELECT (SELECT COUNT(*) FROM LIGNE_ECRITURE) + (SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE)");
  return tour;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 20000, tours = 3, code = 0;
  if (!LireNombres(argc, argv, {&nb, &tours}, "merav_bench [écritures [tours]] (20000 écritures, 3 tours par défaut)",
                   code))
    return code;
  const char* tmp = std::getenv("TMPDIR");
  const fs::path racine = fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") /
                          Format("kel_merav_bench_%d", static_cast<int>(::getpid()));
  std::printf("merav, un fichier IN de %d écritures de 3 lignes (échéances, sections analytiques, une sur %d "
              "d'historique), dossier neuf sur communs fichiers\n",
              nb, UneHistoriqueSur);
  std::vector<double> ratios, ratiosProcesseur;
  for (int t = 1; t <= tours; ++t) {
    TTour tour;
    try {
      tour = Tour(racine, nb);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "échec : %s\n", e.what());
      code = 1;
      break;
    }
    if (tour.Code != 0 || tour.Ecritures != nb) {
      // What the program said, the workspace going with the bench.
      std::ifstream sortie(racine / "sortie.txt");
      const std::string texte((std::istreambuf_iterator<char>(sortie)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "tour %d : code de sortie %d, %ld écritures dans le dossier pour %d dans le fichier\n%s\n",
                   t, tour.Code, tour.Ecritures, nb,
                   texte.substr(texte.size() > 4000 ? texte.size() - 4000 : 0).c_str());
      code = 2;
      break;
    }
    const double lignes = static_cast<double>(tour.Lignes) / tour.Duree, brut = 3.0 * nb / tour.Brut;
    ratios.push_back(lignes / brut);
    // Processor time per entry line of the program against the baseline's per row.
    const double microMerav = 1e6 * tour.Processeur / static_cast<double>(tour.Lignes),
                 microBrut = 1e6 * tour.BrutProcesseur / (3.0 * nb);
    ratiosProcesseur.push_back(microBrut / microMerav);
    std::printf("  tour %d : merav %8.0f lignes d'écriture/s (%ld lignes, %.2f s, processeur %.2f s soit %.1f µs par "
                "ligne, pic %ld Ko) ; libsqlite3 brut %8.0f lignes/s (%.2f s, processeur %.2f s soit %.1f µs par "
                "ligne) ; rapport %5.1f %%, sur le temps processeur %5.1f %%\n",
                t, lignes, tour.Lignes, tour.Duree, tour.Processeur, microMerav, tour.PicKo, brut, tour.Brut,
                tour.BrutProcesseur, microBrut, 100.0 * ratios.back(), 100.0 * ratiosProcesseur.back());
    std::fflush(stdout);
  }
  fs::remove_all(racine);
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    std::sort(ratiosProcesseur.begin(), ratiosProcesseur.end());
    std::printf("  médiane merav / libsqlite3 brut (une ligne par INSERT auto-validé) : %.1f %% ; sur le temps "
                "processeur : %.1f %%\n",
                100.0 * ratios[ratios.size() / 2], 100.0 * ratiosProcesseur[ratiosProcesseur.size() / 2]);
  }
  return code;
}
