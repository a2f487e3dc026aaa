// Insert speed of the SQLite engine: 200,000 entry lines written through the engine inside a write block
// (each statement auto-commits, as the engine runs them), beside raw prepared statements of libsqlite3
// auto-committed in the same journal mode (write-ahead log, synchronous NORMAL) and raw prepared
// statements in one transaction. Prints the three rates and the ratios.
// Usage: sqlite_bench [rows] (default 200000); the files go to $TMPDIR (default /tmp) and are removed.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bench/EcrituresBench.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;


// Both ways of writing create their table from this text, so they insert into the same shape.
// ECR_ID is an INTEGER and sole primary key, which makes it SQLite's rowid: an insert that leaves
// it out gets the next number, starting at 1 in a new table.
constexpr const char* Creation =
    "CREATE TABLE ECRITURE (ECR_ID INTEGER, JNL_CODE VARCHAR(3), ECR_DATE DATETIME, CPT_CODE VARCHAR(13), "
    "ECR_LIB VARCHAR(40), ECR_DEBIT FLOAT, ECR_CREDIT FLOAT, ECR_PIECE VARCHAR(10), ECR_LETTRE VARCHAR(4), "
    "ECR_POINTE BIT, ECR_ECHEANCE DATETIME, CONSTRAINT \"PK_ECRITURE\" PRIMARY KEY (ECR_ID))";





// Sets up a database whose structure comes from a file and whose table comes from Creation, then
// returns the duration given by EcrireParBloc.
double ParEngine(const std::string& Repertoire, int NbLignes) {
  // The unnamed stream is destroyed at the end of this statement, so the structure text is flushed
  // and closed before base.Open().
  std::ofstream(Repertoire + "/DB_BENCH.STRUCT") << Structure;
  const std::string fichier = Repertoire + "/BENCH.DB";
  TKELDataBase base;
  base.SetDatabaseName("BENCH");
  base.SetRepertoireStructure(Repertoire);
  base.SetNomFichierStruct("DB_BENCH.STRUCT");
  base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(fichier), fichier);
  base.Open();
  auto* moteur = dynamic_cast<TKELMoteurSQLite*>(base.Moteur());
  moteur->ObtenirConnexion().ExecuterTexte(Creation);
  const double duree = EcrireParBloc(base, NbLignes);
  // The table starts empty and numbers its rows from 1, so the last ECR_ID must equal the row
  // count: 200000 after 200000 inserts. A mismatch is only reported on stderr; the duration is
  // still returned.
  if (moteur->ObtenirDernierAutoInc("ECR_ID", "ECRITURE") != NbLignes) std::fprintf(stderr, "lignes manquantes !\n");
  return duree;
}

// Inserts the rows given by Ligne(i) through one prepared statement. The clock covers formatting,
// binding, stepping and the final COMMIT, but not the table creation, the preparation or the
// close.
double ParSQLite(const std::string& Fichier, int NbLignes, bool UneTransaction) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  // This must run outside a transaction, because SQLite can't switch to the write-ahead log inside
  // one.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, Creation, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO ECRITURE (JNL_CODE, ECR_DATE, CPT_CODE, ECR_LIB, ECR_DEBIT, ECR_CREDIT, ECR_PIECE, "
                     "ECR_LETTRE, ECR_POINTE, ECR_ECHEANCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &stmt, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  // Without this BEGIN, each sqlite3_step commits its own row; with it, the rows share the single
  // COMMIT after the loop.
  if (UneTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < NbLignes; ++i) {
    const TLigne l = Ligne(i);
    const std::string date = FormatDateTime("yyyy-mm-dd hh:nn:ss", l.Date);
    const std::string echeance = FormatDateTime("yyyy-mm-dd hh:nn:ss", l.Echeance);
    // SQLITE_TRANSIENT makes SQLite copy the text. The strings die at the end of each pass while
    // the statement keeps its bindings, so SQLITE_STATIC would leave dangling pointers here.
    sqlite3_bind_text(stmt, 1, l.Journal.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, l.Compte.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 4, l.Libelle.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 5, l.Debit);
    sqlite3_bind_double(stmt, 6, l.Credit);
    sqlite3_bind_text(stmt, 7, l.Piece.c_str(), -1, SQLITE_TRANSIENT);
    // A literal lives as long as the program, so this binding needs no copy.
    sqlite3_bind_text(stmt, 8, "", -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 9, l.Pointe ? 1 : 0);
    sqlite3_bind_text(stmt, 10, echeance.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    // A stepped statement refuses new bindings until it is reset; without this, the binds of the
    // next row would fail.
    sqlite3_reset(stmt);
  }
  if (UneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double duree = Secondes(debut);
  // The statement has to be finalized first, since sqlite3_close refuses to close a connection
  // that still has one.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  const int nbLignes = argc > 1 ? std::atoi(argv[1]) : 200000;
  const std::filesystem::path repertoire = EspaceBench("sqlite_bench");

  // Each run has its own database file, so it starts on an empty table and leaves the next one
  // unaffected.
  const double moteur = ParEngine(repertoire.string(), nbLignes);
  const double brut = ParSQLite((repertoire / "BRUT.DB").string(), nbLignes, false);
  const double transaction = ParSQLite((repertoire / "TRANSACTION.DB").string(), nbLignes, true);
  std::filesystem::remove_all(repertoire);

  // The durations are doubles, so these divisions keep their fraction: 200000 rows in 4 s give
  // 50000 rows/s, and against a raw rate of 80000 the percentage printed below is 62.5.
  const double rMoteur = nbLignes / moteur, rBrut = nbLignes / brut, rTransaction = nbLignes / transaction;
  std::printf("%d lignes d'écriture, journal WAL, synchronous NORMAL\n", nbLignes);
  std::printf("  moteur (bloc d'écriture, auto-commit) : %10.0f lignes/s (%.2f s)\n", rMoteur, moteur);
  std::printf("  libsqlite3 préparée, auto-commit      : %10.0f lignes/s (%.2f s)\n", rBrut, brut);
  std::printf("  libsqlite3 préparée, une transaction  : %10.0f lignes/s (%.2f s)\n", rTransaction, transaction);
  std::printf("  moteur / auto-commit brut             : %10.1f %%\n", 100.0 * rMoteur / rBrut);
  std::printf("  moteur / transaction brute            : %10.1f %%\n", 100.0 * rMoteur / rTransaction);
  std::printf("  auto-commit brut / transaction brute  : %10.1f %%\n", 100.0 * rBrut / rTransaction);
  return 0;
}
