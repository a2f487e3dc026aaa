// Speed of the batch program as a person runs it: the whole `merav` process integrating, in one-file mode, the
// IN file of the import benchmarks (bench/FichierINBench.h: supplier invoices of three lines with their due
// dates and analytic sections, one in five of the closed exercise) into the dossier of a fresh firm
// installation on file commons, timed from its start to its end, beside the baseline of an entry line's storing
// on the same disk in the same run: one prepared libsqlite3 INSERT per row into a table of 20 columns, each
// auto-committed, WAL and synchronous NORMAL (bench/DossierBench.h, LignesBrutes). Beside it the floor: the
// rows the run left in the dossier (those it added, and those it changed, in every table) written again into a
// copy of the delivered base the run makes the dossier from, by one prepared libsqlite3 INSERT a table, 1,450
// rows to a transaction, WAL and synchronous NORMAL as the engine opens it: what storing the import's own rows
// costs at the least. Each round installs anew, runs the baseline and the program in turn and prints the entry lines the
// dossier holds per second of the process, the baseline's rows per second and their ratio, with the process's
// processor time and peak memory beside the baseline's processor time and the ratio of the two rates per second
// of processor time, then the floor's processor time an entry line and how many times it the program takes;
// the median ratios of the rounds end the output. The ratios are what compares between machines.
// Usage: merav_bench [entries [rounds]] (default 20000 entries, 3 rounds); the workspace goes to $TMPDIR
// (default /tmp) and is removed at the end. $KEL_MERAV names another build of the program to run (an older
// one, to set beside); $KEL_MERAV_BENCH_DOSSIER a file where the last round's dossier is copied, to compare
// the rows two builds store.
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
#include <stdexcept>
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
  double Duree = 0, Processeur = 0, Brut = 0, BrutProcesseur = 0, Plancher = 0, PlancherProcesseur = 0;
  long PicKo = 0, Lignes = 0, Ecritures = 0, LignesPlancher = 0;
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

// Rows a transaction in the floor's writing.
constexpr int LignesParTransaction = 1450;

struct TBase {
  sqlite3* Db = nullptr;
  explicit TBase(const std::string& Fichier, int Drapeaux = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(Fichier.c_str(), &Db, Drapeaux, nullptr) != SQLITE_OK)
      throw std::runtime_error("ouverture de " + Fichier + " : " + sqlite3_errmsg(Db));
    sqlite3_busy_timeout(Db, 10000);
  }
  ~TBase() { sqlite3_close(Db); }
  TBase(const TBase&) = delete;
  TBase& operator=(const TBase&) = delete;
  void Executer(const std::string& Sql) const {
    char* erreur = nullptr;
    if (sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, &erreur) != SQLITE_OK) {
      const std::string texte = erreur != nullptr ? erreur : "?";
      sqlite3_free(erreur);
      throw std::runtime_error(Sql.substr(0, 200) + " : " + texte);
    }
  }
  sqlite3_stmt* Preparer(const std::string& Sql) const {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &q, nullptr) != SQLITE_OK)
      throw std::runtime_error(Sql.substr(0, 200) + " : " + sqlite3_errmsg(Db));
    return q;
  }
};

std::string Ident(const std::string& Nom) { return "\"" + Nom + "\""; }

// A table's rows to write again: its columns (the row id first) and the values, row after row.
struct TRangees {
  std::string Table;
  std::vector<std::string> Colonnes;
  std::vector<sqlite3_value*> Valeurs;
};

// What the run did to the dossier Apres, set against the copy Avant taken before it: each table's rows that
// are new or changed, read into memory, and the copy brought back to the rows the run kept and left unchanged
// (changed and removed rows deleted), so that writing the rows read makes it the dossier the run left.
std::vector<TRangees> PreparerPlancher(const std::string& Avant, const std::string& Apres) {
  TBase copie(Avant);
  copie.Executer("ATTACH DATABASE '" + Apres + "' AS apres");
  std::vector<std::pair<std::string, std::string>> tables;
  {
    sqlite3_stmt* q = copie.Preparer("SELECT name, sql FROM apres.sqlite_master WHERE type = 'table' AND name NOT "
                                     "LIKE 'sqlite%' AND sql NOT LIKE '%WITHOUT ROWID%' ORDER BY name");
    while (sqlite3_step(q) == SQLITE_ROW)
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    sqlite3_finalize(q);
  }
  std::vector<TRangees> rangees;
  for (const auto& [table, creation] : tables) {
    TRangees r;
    r.Table = table;
    r.Colonnes.push_back("rowid");
    {
      sqlite3_stmt* q = copie.Preparer("SELECT name FROM pragma_table_info('" + table + "', 'apres')");
      while (sqlite3_step(q) == SQLITE_ROW)
        r.Colonnes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
      sqlite3_finalize(q);
    }
    std::string a, b;
    for (size_t i = 1; i < r.Colonnes.size(); ++i) {
      a += std::string(a.empty() ? "" : ", ") + "a." + Ident(r.Colonnes[i]);
      b += std::string(b.empty() ? "" : ", ") + "b." + Ident(r.Colonnes[i]);
    }
    const std::string t = Ident(table);
    // A table the run made is made empty in the copy: all of its rows are the run's.
    sqlite3_stmt* existe = copie.Preparer("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?");
    sqlite3_bind_text(existe, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const bool avant = sqlite3_step(existe) == SQLITE_ROW;
    sqlite3_finalize(existe);
    if (!avant) copie.Executer(creation);
    const std::string memes = r.Colonnes.size() == 2 ? a + " IS " + b : "(" + a + ") IS (" + b + ")";
    // The rows changed or removed go from the copy; those the run added or changed are read.
    copie.Executer("DELETE FROM main." + t + " AS b WHERE NOT EXISTS (SELECT 1 FROM apres." + t +
                   " AS a WHERE a.rowid = b.rowid AND " + memes + ")");
    std::string colonnes = "a.rowid";
    for (size_t i = 1; i < r.Colonnes.size(); ++i) colonnes += ", a." + Ident(r.Colonnes[i]);
    sqlite3_stmt* q = copie.Preparer("SELECT " + colonnes + " FROM apres." + t + " AS a WHERE NOT EXISTS (SELECT 1 "
                                     "FROM main." + t + " AS b WHERE b.rowid = a.rowid) ORDER BY a.rowid");
    const int n = static_cast<int>(r.Colonnes.size());
    while (sqlite3_step(q) == SQLITE_ROW)
      for (int c = 0; c < n; ++c) r.Valeurs.push_back(sqlite3_value_dup(sqlite3_column_value(q, c)));
    sqlite3_finalize(q);
    if (!r.Valeurs.empty()) rangees.push_back(std::move(r));
  }
  copie.Executer("DETACH DATABASE apres");
  return rangees;
}

// The floor: the rows read written into the copy Avant, each table by its prepared INSERT, LignesParTransaction
// rows to a transaction; the elapsed and processor seconds, and the rows written. The values are freed.
void EcrirePlancher(const std::string& Avant, std::vector<TRangees>& Rangees, TTour& Tour) {
  TBase copie(Avant);
  copie.Executer("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  const double processeur = TempsProcesseur();
  const auto debut = std::chrono::steady_clock::now();
  long lignes = 0;
  copie.Executer("BEGIN");
  for (TRangees& r : Rangees) {
    std::string noms, marques;
    for (const std::string& c : r.Colonnes) {
      noms += std::string(noms.empty() ? "" : ", ") + Ident(c);
      marques += std::string(marques.empty() ? "" : ", ") + "?";
    }
    sqlite3_stmt* insertion =
        copie.Preparer("INSERT INTO " + Ident(r.Table) + " (" + noms + ") VALUES (" + marques + ")");
    const size_t n = r.Colonnes.size();
    for (size_t debutLigne = 0; debutLigne < r.Valeurs.size(); debutLigne += n) {
      for (size_t c = 0; c < n; ++c) sqlite3_bind_value(insertion, static_cast<int>(c + 1), r.Valeurs[debutLigne + c]);
      if (sqlite3_step(insertion) != SQLITE_DONE)
        throw std::runtime_error("plancher, " + r.Table + " : " + sqlite3_errmsg(copie.Db));
      sqlite3_reset(insertion);
      if (++lignes % LignesParTransaction == 0) copie.Executer("COMMIT; BEGIN");
    }
    sqlite3_finalize(insertion);
  }
  copie.Executer("COMMIT");
  Tour.Plancher = Secondes(debut);
  Tour.PlancherProcesseur = TempsProcesseur() - processeur;
  Tour.LignesPlancher = lignes;
  for (TRangees& r : Rangees)
    for (sqlite3_value* v : r.Valeurs) sqlite3_value_free(v);
}

// The floor measured in a process of its own: the rows it reads stay out of this one, whose size the next
// round's program would otherwise start with (its peak is measured from its start, this process's memory
// included until it runs its own file).
void MesurerPlancher(const std::string& Avant, const std::string& Apres, TTour& Tour) {
  int tube[2];
  if (::pipe(tube) != 0) throw std::runtime_error("plancher : tube impossible");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("plancher : processus impossible");
  if (pid == 0) {
    ::close(tube[0]);
    double mesures[3] = {-1, -1, -1};
    try {
      std::vector<TRangees> rangees = PreparerPlancher(Avant, Apres);
      TTour t;
      EcrirePlancher(Avant, rangees, t);
      mesures[0] = t.Plancher;
      mesures[1] = t.PlancherProcesseur;
      mesures[2] = static_cast<double>(t.LignesPlancher);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plancher : %s\n", e.what());
    }
    const ssize_t ecrits = ::write(tube[1], mesures, sizeof mesures);
    ::_exit(ecrits == static_cast<ssize_t>(sizeof mesures) ? 0 : 1);
  }
  ::close(tube[1]);
  double mesures[3] = {-1, -1, -1};
  const ssize_t lus = ::read(tube[0], mesures, sizeof mesures);
  ::close(tube[0]);
  int etat = 0;
  ::waitpid(pid, &etat, 0);
  if (lus != static_cast<ssize_t>(sizeof mesures) || mesures[2] < 0) throw std::runtime_error("plancher non mesuré");
  Tour.Plancher = mesures[0];
  Tour.PlancherProcesseur = mesures[1];
  Tour.LignesPlancher = static_cast<long>(mesures[2]);
}

// A copy of the SQLite file Source into Cible by the backup interface (its journal folded in).
void CopierBase(const std::string& Source, const std::string& Cible) {
  TBase source(Source, SQLITE_OPEN_READONLY);
  TBase cible(Cible, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3_backup* copie = sqlite3_backup_init(cible.Db, "main", source.Db, "main");
  if (copie == nullptr) throw std::runtime_error(std::string("copie de la base : ") + sqlite3_errmsg(cible.Db));
  sqlite3_backup_step(copie, -1);
  if (sqlite3_backup_finish(copie) != SQLITE_OK)
    throw std::runtime_error(std::string("copie de la base : ") + sqlite3_errmsg(cible.Db));
}

// The program on the installation under Racine, its output in Racine/sortie.txt; its exit code (128 + the
// signal when one ended it), its duration, processor time and peak memory.
void LancerMerav(const fs::path& Racine, const std::string& Configuration, TTour& Tour) {
  const std::string fichier = (Racine / "in/1D1in").string();
  const char* autre = std::getenv("KEL_MERAV");
  const std::string programme = autre != nullptr && *autre != 0 ? autre : KEL_MERAV;
  std::vector<std::string> arguments = {programme, "/FICHIERCONFIG=" + Configuration, "/CABINET=1", "/DOSSIER=D1",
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
  const int erreur = ::posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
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
  const std::string dossier = (Racine / "dossiers/1D1/D_COMPTA.MDB").string(),
                    plancher = (Racine / "PLANCHER.DB").string();
  // The run makes the dossier from the delivered base: the floor starts from a copy of it.
  CopierBase((Racine / "prog/Base/D_COMPTA.MDB").string(), plancher);
  LancerMerav(Racine, configuration, tour);
  if (tour.Code == 0) {
    if (const char* copie = std::getenv("KEL_MERAV_BENCH_DOSSIER"); copie != nullptr && *copie != 0) {
      fs::remove(copie);
      CopierBase(dossier, copie);
    }
    MesurerPlancher(plancher, dossier, tour);
  }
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
  std::vector<double> ratios, ratiosProcesseur, fois;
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
    // The floor's processor time spread over the same entry lines.
    const double microPlancher = 1e6 * tour.PlancherProcesseur / static_cast<double>(tour.Lignes);
    fois.push_back(microMerav / microPlancher);
    std::printf("  tour %d : merav %8.0f lignes d'écriture/s (%ld lignes, %.2f s, processeur %.2f s soit %.1f µs par "
                "ligne, pic %ld Ko) ; libsqlite3 brut %8.0f lignes/s (%.2f s, processeur %.2f s soit %.1f µs par "
                "ligne) ; rapport %5.1f %%, sur le temps processeur %5.1f %% ; plancher %ld rangées réécrites "
                "(%.2f s, processeur %.2f s soit %.1f µs par ligne d'écriture) : merav %.2f fois le plancher\n",
                t, lignes, tour.Lignes, tour.Duree, tour.Processeur, microMerav, tour.PicKo, brut, tour.Brut,
                tour.BrutProcesseur, microBrut, 100.0 * ratios.back(), 100.0 * ratiosProcesseur.back(),
                tour.LignesPlancher, tour.Plancher, tour.PlancherProcesseur, microPlancher, fois.back());
    std::fflush(stdout);
  }
  fs::remove_all(racine);
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    std::sort(ratiosProcesseur.begin(), ratiosProcesseur.end());
    std::sort(fois.begin(), fois.end());
    std::printf("  médiane merav / libsqlite3 brut (une ligne par INSERT auto-validé) : %.1f %% ; sur le temps "
                "processeur : %.1f %% ; temps processeur de merav / plancher (%d rangées par transaction) : %.2f\n",
                100.0 * ratios[ratios.size() / 2], 100.0 * ratiosProcesseur[ratiosProcesseur.size() / 2],
                LignesParTransaction, fois[fois.size() / 2]);
  }
  return code;
}
