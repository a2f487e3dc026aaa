// Speed and memory of a generic interface import: a ";"-separated entries file of N lines (supplier invoices
// of three lines: charge, VAT, supplier; journal, date, piece, account, label, debit, credit, as a spreadsheet
// writes them, decimal comma) converted into an IN file by the generic entries conversion (sorted, a new entry
// each time the lines balance), then that IN file imported by the accounting importer into the dossier of a
// fresh firm installation on the SQLite engine, as the run window does. Prints the lines per second of the
// conversion, of the import, and of both together, with the peak resident memory of each (VmHWM of
// /proc/self/status, reset before each starts). The IN import rate of import_bench on the same number of
// entries is the reference: the whole generic run should reach half of it or better.
// Usage: generique_bench [lines] (default 100000, rounded down to whole entries); the workspace goes to $TMPDIR
// (default /tmp) and is removed at the end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/DossierBench.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_InterfaceGenerique.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TListeErreurs.h"

namespace {

using namespace kel;
using namespace kel::bench;

std::string MontantTableur(Currency Montant) {
  const int64_t c = Montant.Brut() / 100;
  return Format("%d,%.2d", static_cast<int>(c / 100), static_cast<int>(c % 100));
}

// The entries as the other package exports them (ANSI code page, CR LF, a heading line).
void EcrireFichierGenerique(const std::string& Fichier, int NbEcritures) {
  std::ofstream flux(Fichier, std::ios::binary | std::ios::trunc);
  flux << pagescode::VersANSI("Journal;Date;Pièce;Compte;Libellé;Débit;Crédit") << "\r\n";
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    const std::string debut = Format("HA;%.2d/%.2d/2024;%s;", e.Jour, e.Mois, e.Piece);
    const std::string libelle = pagescode::VersANSI(e.Libelle);
    flux << debut << "607000;" << libelle << ";" << MontantTableur(e.HT) << ";0\r\n";
    flux << debut << "445660;" << libelle << ";" << MontantTableur(e.TVA) << ";0\r\n";
    flux << debut << "401000;" << libelle << ";0;" << MontantTableur(e.TTC) << "\r\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  int nbLignes = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nbLignes}, "generique_bench [lignes] (100000 par défaut)", codeArguments))
    return codeArguments;
  const int nb = nbLignes / 3;
  const fs::path racine = EspaceBench("generique_bench");
  fs::create_directories(racine / "in");
  double conversion = 0, import = 0;
  long picConversion = 0, picImport = 0, avant = 0, tailleSource = 0, tailleIN = 0;
  size_t refusees = 0;
  try {
    InstallerDossier(racine);
    const std::string source = (racine / "in/ecritures.csv").string();
    const std::string in = (racine / "tmp/1D1In").string();
    EcrireFichierGenerique(source, nb);
    tailleSource = static_cast<long>(fs::file_size(source) / 1024);

    TEnregIntGen g;
    g.INT_CODE = "BENCH";
    g.INT_TYPE_SEP = "P";
    g.INT_FORMAT_WIN = true;
    TEnregIntEcr e;
    e.IE_ENTETE = 1;
    e.IE_JNL_POS = 1;
    e.IE_ANNEE_POS = 2;
    e.IE_FORMAT_DATE = "JJ/MM/AAAA";
    e.IE_PIECE_POS = 3;
    e.IE_CPT_POS = 4;
    e.IE_INT_POS = 5;
    e.IE_DEB_POS = 6;
    e.IE_CRE_POS = 7;
    e.IE_TRI = true;
    e.IE_RUPTURE_PIECE = true;
    e.IE_RUPTURE_SOLD_ZERO = true;

    TListeErreurs erreurs;
    TStringList montants;
    RemettreAZeroPic();
    avant = MemoireKo("VmRSS");
    auto debut = std::chrono::steady_clock::now();
    ConvertirEcrituresIN(in, source, g, e, true, true, -1, nullptr, 0, false, montants, &erreurs);
    conversion = Secondes(debut);
    picConversion = MemoireKo("VmHWM");
    tailleIN = static_cast<long>(fs::file_size(in) / 1024);
    refusees = erreurs.Lignes().size() + montants.size();

    RemettreAZeroPic();
    debut = std::chrono::steady_clock::now();
    {
      TImportationComptaVelta imp;
      imp.SetFichier(in);
      imp.SetRepAnalytique(true);
      imp.SetErreurs(&erreurs);
      imp.Executer();
    }
    import = Secondes(debut);
    picImport = MemoireKo("VmHWM");
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "échec : %s\n", ex.what());
    fs::remove_all(racine);
    return 1;
  }
  const std::string dossier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  long ecritures = -1, lignes = -1;
  {
    sqlite3* db = nullptr;
    sqlite3_open(dossier.c_str(), &db);
    const auto compter = [db](const char* Sql) {
      sqlite3_stmt* q = nullptr;
      long n = -1;
      if (sqlite3_prepare_v2(db, Sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        n = static_cast<long>(sqlite3_column_int64(q, 0));
      sqlite3_finalize(q);
      return n;
    };
    ecritures = compter("SELECT COUNT(*) FROM ECRITURE");
    lignes = compter("SELECT COUNT(*) FROM LIGNE_ECRITURE");
    sqlite3_close(db);
  }
  fs::remove_all(racine);

  const double n = 3.0 * nb;
  std::printf("%d lignes (%d écritures de 3 lignes) d'un fichier générique séparé par \";\" de %ld Ko, "
              "dossier sur le moteur SQLite (journal WAL, synchronous NORMAL)\n",
              3 * nb, nb, tailleSource);
  std::printf("  écritures stockées                     : %10ld, %ld lignes (%zu ligne(s) refusée(s))\n", ecritures,
              lignes, refusees);
  std::printf("  conversion en fichier IN (%ld Ko)     : %10.0f lignes/s (%.2f s)\n", tailleIN, n / conversion,
              conversion);
  std::printf("  import du fichier IN                   : %10.0f lignes/s (%.2f s)\n", n / import, import);
  std::printf("  conversion et import                   : %10.0f lignes/s (%.2f s)\n", n / (conversion + import),
              conversion + import);
  std::printf("  mémoire résidente avant la conversion  : %10ld Ko\n", avant);
  std::printf("  pic de la conversion                   : %10ld Ko (+%ld Ko)\n", picConversion, picConversion - avant);
  std::printf("  pic de l'import                        : %10ld Ko\n", picImport);
  std::fflush(stdout);
  return ecritures == nb ? 0 : 2;
}
