// Posting speed of the synchronised entry generator beside the direct one on the same input: balanced supplier
// invoices of three lines (charge, VAT, supplier), a due date on the supplier line and the charge split over two
// analytic sections, each generator into the dossier of a fresh firm installation of its own on the SQLite
// engine. The synchronised generator works as the accounting importer drives it: multi-entry mode, the lot
// since the last hand-over given to a background mapper every N entries (Synchroniser(true, 0, true)), the
// rest handed over at the end and waited for, the mapper's calls for this thread served meanwhile. Both
// timings end when the last row is in the dossier; the stored entries, lines, due dates and analytic rows of
// both dossiers are counted and must agree. Prints entries per second of each and their ratio.
// Usage: generateur_local_bench [entries] [entries per hand-over] (defaults 100000 and 30000, the importer's);
// the workspace goes to $TMPDIR (default /tmp) and is removed at the end.
#include <sqlite3.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "dossier/OuvertureDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

constexpr std::array<const char*, 4> TablesComptees = {"ECRITURE", "LIGNE_ECRITURE", "ECHEANCE", "ANALYTIQUE"};

struct TMesure {
  double Duree = 0, Processeur = 0;
  std::array<long long, TablesComptees.size()> Lignes{};
};

// The rows of each counted table in the dossier database left in Racine (the dossier closed).
std::array<long long, TablesComptees.size()> Compter(const fs::path& Racine) {
  std::array<long long, TablesComptees.size()> n{};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((Racine / "dossiers/1D1/D_COMPTA.MDB").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (size_t i = 0; i < TablesComptees.size(); ++i) {
      sqlite3_stmt* st = nullptr;
      const std::string sql = Format("SELECT COUNT(*) FROM %s", TablesComptees[i]);
      n[i] = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
                 ? sqlite3_column_int64(st, 0)
                 : -1;
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return n;
}

// One generator's run in a workspace of its own: installation, posting (timed), closing, the rows counted.
template <typename FPoster>
TMesure Mesurer(const fs::path& Racine, FPoster Poster) {
  TMesure m;
  InstallerGenerateur(Racine, true);
  const double cpu = TempsProcesseur();
  m.Duree = Poster();
  m.Processeur = TempsProcesseur() - cpu;
  FermerDossierEtCommun({aCompta}, false);
  m.Lignes = Compter(Racine);
  return m;
}

double ParGenerateurDirect(int NbEcritures) {
  TGenererEcriture generateur;
  return Generer(generateur, NbEcritures, true);
}

// As the importer: hand-overs every ParLot entries, the last lot at the end, then the wait for every mapper
// (which serves the calls they queued for this thread and raises a mapper's failure).
double ParGenerateurSynchronise(int NbEcritures, int ParLot) {
  TGenererEcritureLocale generateur(TModeGenerationEcriture::tmgeMultiEcriture);
  generateur.SetFaireSynchronisation(false);
  return Generer(
      generateur, NbEcritures, true,
      [&](int Rang) {
        if (Rang % ParLot == 0) generateur.Synchroniser(true, 0, true);
      },
      [&] {
        generateur.Synchroniser(true, 0, false);
        generateur.ObtenirEcrCodeDistant(0);
      });
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int parLot = argc > 2 ? std::atoi(argv[2]) : 30000;
  if (nb <= 0 || parLot <= 0) {
    std::fprintf(stderr, "usage : generateur_local_bench [écritures] [écritures par remise]\n");
    return 2;
  }
  const char* tmp = std::getenv("TMPDIR");
  const fs::path racine = fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") /
                          Format("kel_generateur_local_bench_%d", static_cast<int>(::getpid()));
  TMesure direct, synchronise;
  try {
    direct = Mesurer(racine / "direct", [&] { return ParGenerateurDirect(nb); });
    synchronise = Mesurer(racine / "synchronise", [&] { return ParGenerateurSynchronise(nb, parLot); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);

  std::printf("%d écritures de 3 lignes avec échéance et ventilation analytique, dossier sur SQLite\n", nb);
  const double rDirect = nb / direct.Duree, rSynchronise = nb / synchronise.Duree;
  std::printf("  générateur direct                        : %10.0f écritures/s (%.2f s, processeur %.2f s)\n", rDirect,
              direct.Duree, direct.Processeur);
  std::printf("  générateur synchronisé (remise / %6d) : %10.0f écritures/s (%.2f s, processeur %.2f s)\n", parLot,
              rSynchronise, synchronise.Duree, synchronise.Processeur);
  std::printf("  synchronisé / direct                     : %10.1f %%\n", 100.0 * rSynchronise / rDirect);
  bool egal = true;
  for (size_t i = 0; i < TablesComptees.size(); ++i) {
    std::printf("  %-15s direct %9lld, synchronisé %9lld\n", TablesComptees[i], direct.Lignes[i],
                synchronise.Lignes[i]);
    egal = egal && direct.Lignes[i] == synchronise.Lignes[i] && direct.Lignes[i] > 0;
  }
  if (!egal) {
    std::fprintf(stderr, "les deux dossiers diffèrent : la mesure ne porte pas sur le même travail\n");
    return 1;
  }
  return 0;
}
