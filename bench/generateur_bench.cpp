// Posting speed of the direct entry generator: balanced entries of three lines (charge, VAT, supplier)
// posted through the generator into the dossier of a fresh firm installation on the SQLite engine, checks
// and balance updates on, beside the raw insert rate of the same rows (one header and three lines an entry)
// written by prepared libsqlite3 statements auto-committed in the same journal mode, and, for scale, in one
// transaction. Prints entries per second and the ratio, and the peak resident memory of the posting (VmHWM,
// started over before it), which stays flat in the number of entries when the generator lets go of each entry
// once posted.
// Usage: generateur_bench [entries] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is
// removed at the end.
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "dossier/tests/InstallationTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace {

using namespace kel;
using namespace kel::bench;

double ParGenerateur(int NbEcritures) {
  TGenererEcriture generateur;
  return Generer(generateur, NbEcritures, false);
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, code = 0;
  if (!LireNombres(argc, argv, {&nb}, "generateur_bench [écritures] (100000 par défaut)", code)) return code;
  const fs::path racine = EspaceBench("generateur_bench");
  double generateur = 0, cpuGenerateur = 0;
  long avant = 0, pic = 0;
  try {
    InstallerGenerateur(racine);
    RemettreAZeroPic();
    avant = MemoireKo("VmRSS");
    const double cpu = TempsProcesseur();
    generateur = ParGenerateur(nb);
    cpuGenerateur = TempsProcesseur() - cpu;
    pic = MemoireKo("VmHWM");
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "BRUT.DB");
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "TRANSACTION.DB");
  double cpu = TempsProcesseur();
  const double brut = ParSQLite((racine / "BRUT.DB").string(), nb, TValidationBrute::AutoCommit, "F001");
  const double cpuBrut = TempsProcesseur() - cpu;
  const double transaction =
      ParSQLite((racine / "TRANSACTION.DB").string(), nb, TValidationBrute::UneTransaction, "F001");
  fs::remove_all(racine);

  const double rGen = nb / generateur, rBrut = nb / brut, rTransaction = nb / transaction;
  std::printf("%d écritures de 3 lignes, dossier sur SQLite (journal WAL, synchronous NORMAL)\n", nb);
  std::printf("  générateur (contrôles et balance)      : %10.0f écritures/s (%.2f s)\n", rGen, generateur);
  std::printf("  libsqlite3 préparée, auto-commit       : %10.0f écritures/s (%.2f s)\n", rBrut, brut);
  std::printf("  libsqlite3 préparée, une transaction   : %10.0f écritures/s (%.2f s)\n", rTransaction, transaction);
  std::printf("  générateur / auto-commit brut          : %10.1f %%\n", 100.0 * rGen / rBrut);
  std::printf("  temps processeur (utilisateur + système) : générateur %.2f s, auto-commit brut %.2f s\n",
              cpuGenerateur, cpuBrut);
  std::printf("  mémoire résidente avant le générateur  : %10ld Ko\n", avant);
  std::printf("  pic de mémoire résidente du générateur : %10ld Ko (+%ld Ko, %.2f Ko par écriture)\n", pic, pic - avant,
              static_cast<double>(pic - avant) / nb);
  return 0;
}
