// Speed and memory of the accounting import: an IN file of N entries of three lines (charge with its analytic section,
// VAT, supplier with its due date), opened by a dossier record, a journal and the three accounts, written with the
// interchange writer, then imported into the dossier of a fresh firm installation, once with the dossier on the SQLite
// engine and once on the Jet-file engine (the same store, the Jet dialect), each in a process of its own. One entry in
// five is an "H" entry of the closed exercise (a file that takes a dossier over carries its history, and the stamps of
// validation and entry of each entry), and a "1" record opens each group of a thousand entries, as the accounting
// programs write them. Prints entry lines per second (the import, then the import with the closing of the dossier) and
// the peak resident memory of the import (VmHWM of /proc/self/status, reset before it starts) and its processor time,
// beside the raw insert rate of the same rows (one header and three lines an entry) written by prepared libsqlite3
// statements in WAL/NORMAL on the same disk, auto-committed and with each entry in a transaction of its own, and beside
// the baseline of an entry line's storing (bench/DossierBench.h, LignesBrutes: one auto-committed INSERT per line into
// a table of 20 columns without index). The ratio of the import to the raw rates is what compares between machines.
// Running it at several sizes shows whether the peak grows with the file.
// Usage: import_bench [entries] [sqlite|jet] (default 20000, both engines); the workspace goes to $TMPDIR
// (default /tmp) and is removed at the end.
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "bench/DossierBench.h"
#include "bench/FichierINBench.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TListeErreurs.h"

namespace {

using namespace kel;
using namespace kel::bench;

// The firm installation of the tests, in a workspace of the bench's own.
void Installer(const fs::path& Racine, bool SurJet) {
  fs::create_directories(Racine / "in");
  InstallerDossier(Racine, SurJet);
}

// The number of rows of a table of a store file.
long Compter(const std::string& Fichier, const std::string& Table) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  long n = -1;
  if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + Table).c_str(), -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    n = static_cast<long>(sqlite3_column_int64(q, 0));
  sqlite3_finalize(q);
  sqlite3_close(db);
  return n;
}

}  // namespace

// Runs this program again for one engine, in a process of its own (its own peak memory, nothing shared).
int LancerMoteur(const char* Programme, int Nb, const char* Moteur) {
  return RelancerBench({Programme, std::to_string(Nb), Moteur});
}

int main(int argc, char** argv) {
  int nb = 20000;
  if (argc > 3 || (argc > 1 && !LireNombre(argv[1], nb)) ||
      (argc > 2 && std::string(argv[2]) != "sqlite" && std::string(argv[2]) != "jet")) {
    std::fprintf(stderr, "usage : import_bench [écritures [sqlite|jet]] (20000 écritures, les deux moteurs par "
                         "défaut)\n");
    return argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help") ? 0 : 2;
  }
  if (argc <= 2) {
    const int sqlite = LancerMoteur(argv[0], nb, "sqlite");
    const int jet = LancerMoteur(argv[0], nb, "jet");
    return sqlite != 0 ? sqlite : jet;
  }
  const bool surJet = std::string(argv[2]) == "jet";
  const fs::path racine = EspaceBench("import_bench");
  double import = 0, avecFermeture = 0, processeur = 0;
  long picAvant = 0, pic = 0, taille = 0;
  std::string compteRendu;
  try {
    Installer(racine, surJet);
    const std::string fichier = (racine / "in/1D1in").string();
    EcrireFichier(fichier, nb);
    taille = static_cast<long>(fs::file_size(fichier) / 1024);
    TListeErreurs erreurs;
    TImportationComptaVelta imp;
    imp.SetFichier(fichier);
    imp.SetErreurs(&erreurs);
    RemettreAZeroPic();
    picAvant = MemoireKo("VmRSS");
    const auto debut = std::chrono::steady_clock::now();
    const double processeurAvant = TempsProcesseur();
    imp.Executer();
    import = Secondes(debut);
    processeur = TempsProcesseur() - processeurAvant;
    pic = MemoireKo("VmHWM");
    FermerDossierEtCommun({aCompta}, false);
    avecFermeture = Secondes(debut);
    // The report's heading lines and the first line errors, so that a refused file shows why.
    int aMontrer = 0;
    for (const std::string& l : erreurs.Lignes()) {
      const bool titre = l.find("interrompu") != std::string::npos || l.find("ignorée") != std::string::npos;
      if (titre || aMontrer-- > 0) compteRendu += l + "\n";
      if (titre) aMontrer = 4;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  const std::string dossier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  const long ecritures = Compter(dossier, "ECRITURE"), historiques = Compter(dossier, "HISTO_ECRITURE");
  const long lignes = Compter(dossier, "LIGNE_ECRITURE") + Compter(dossier, "HISTO_LIGNE_ECRITURE");
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "BRUT.DB");
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "PARECRITURE.DB");
  const double brut = ParSQLite((racine / "BRUT.DB").string(), nb, TValidationBrute::AutoCommit, "FFOURN");
  const double parEcriture =
      ParSQLite((racine / "PARECRITURE.DB").string(), nb, TValidationBrute::ParEcriture, "FFOURN");
  const double lignesBrutes = LignesBrutes((racine / "LIGNES.DB").string(), 3 * nb);
  fs::remove_all(racine);

  if (!compteRendu.empty()) std::fprintf(stderr, "%s", compteRendu.c_str());
  const double lignesFichier = 3.0 * nb;
  const double rImport = lignesFichier / import, rFermeture = lignesFichier / avecFermeture,
               rBrut = lignesFichier / brut, rParEcriture = lignesFichier / parEcriture,
               rLignes = lignesFichier / lignesBrutes;
  std::printf("%d écritures de 3 lignes dont une sur %d d'historique (fichier IN de %ld Ko), dossier sur le moteur %s "
              "(journal WAL, synchronous NORMAL)\n",
              nb, UneHistoriqueSur, taille, surJet ? "Jet (fichier)" : "SQLite");
  std::printf("  écritures stockées par l'import        : %10ld (+ %ld d'historique), %ld lignes\n", ecritures,
              historiques, lignes);
  std::printf("  import                                 : %10.0f lignes d'écriture/s (%.2f s)\n", rImport, import);
  std::printf("  import et fermeture du dossier         : %10.0f lignes d'écriture/s (%.2f s)\n", rFermeture,
              avecFermeture);
  std::printf("  libsqlite3 préparée, auto-commit       : %10.0f lignes d'écriture/s (%.2f s, une entête et trois "
              "lignes par écriture)\n",
              rBrut, brut);
  std::printf("  libsqlite3 préparée, par écriture      : %10.0f lignes d'écriture/s (%.2f s, chaque écriture dans "
              "sa transaction)\n",
              rParEcriture, parEcriture);
  std::printf("  libsqlite3, une ligne par INSERT       : %10.0f lignes d'écriture/s (%.2f s, table de 20 colonnes "
              "sans index, chaque ligne auto-validée)\n",
              rLignes, lignesBrutes);
  std::printf("  import / une ligne par INSERT          : %10.1f %%\n", 100.0 * rImport / rLignes);
  std::printf("  import / auto-commit brut              : %10.1f %%\n", 100.0 * rImport / rBrut);
  std::printf("  import / une transaction par écriture  : %10.1f %%\n", 100.0 * rImport / rParEcriture);
  std::printf("  processeur de l'import                 : %10.2f s (%.0f lignes d'écriture par seconde de "
              "processeur)\n",
              processeur, lignesFichier / processeur);
  std::printf("  mémoire résidente avant l'import       : %10ld Ko\n", picAvant);
  std::printf("  pic de mémoire résidente de l'import   : %10ld Ko (+%ld Ko)\n", pic, pic - picAvant);
  std::fflush(stdout);
  return ecritures + historiques == nb ? 0 : 2;
}
