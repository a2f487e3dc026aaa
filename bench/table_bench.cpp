// Speed of the table dataset over the SQLite engine on a dossier-sized table (100,000 entry lines under
// 1,000 accounts): the opening (loading) time and the time of 10,000 key searches in each load mode, a
// walk of every master row of a detail table in partial mode, and, beside them, raw libsqlite3 reads of the
// same rows (a full SELECT, and 10,000 prepared key SELECTs).
// Usage: table_bench [rows] [accounts] (defaults 100000 and 1000); the files go to $TMPDIR (default /tmp) and are removed.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "bench/MesuresBench.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "foundation/Format.h"

namespace {

using namespace kel;

// Describes to the data layer the same two tables that Remplir creates in SQL. A column added,
// removed or moved here needs the same change there, including in its INSERT statements, which
// name no columns.
constexpr const char* Structure =
    "#STRUCTURE VERSION: 1\n"
    "COMPTE;CPT_CODE;VARCHAR;13;N;O;\n"
    "COMPTE;CPT_LIB;VARCHAR;40;O;N;\n"
    "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
    "ECRITURE;CPT_CODE;VARCHAR;13;N;O;\n"
    "ECRITURE;JNL_CODE;VARCHAR;3;N;O;\n"
    "ECRITURE;ECR_LIB;VARCHAR;40;O;N;\n"
    "ECRITURE;ECR_DEBIT;DOUBLE;0;O;N;\n"
    "ECRITURE;ECR_PIECE;VARCHAR;10;O;N;\n"
    "#INDEX\n"
    "COMPTE;PK_COMPTE;P;CPT_CODE;A\n"
    "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
    "ECRITURE;IX_ECR_CPT;I;CPT_CODE;A\n"
    "#TABLES\n"
    "COMPTE\nECRITURE\n";

// Set by main before Remplir runs. It must stay at 1 or more because Remplir takes line numbers
// modulo this value.
int NbComptes = 1000;
// Shared by Brut and Mode so that their search times cover the same number of lookups.
constexpr int NbRecherches = 10000;

// Runs the action once and returns its elapsed time in seconds, on a clock that changes to the
// system time don't disturb.
double Secondes(const std::function<void()>& Action) {
  const auto debut = std::chrono::steady_clock::now();
  Action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Fills the file through libsqlite3 alone, before the engine opens it. The BEGIN that ends the
// creation script and the COMMIT at the end put both tables' rows in one transaction, which avoids
// a commit per row.
void Remplir(const std::string& Fichier, int NbLignes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE COMPTE (CPT_CODE VARCHAR(13), CPT_LIB VARCHAR(40), CONSTRAINT PK_COMPTE PRIMARY KEY "
               "(CPT_CODE));"
               "CREATE TABLE ECRITURE (ECR_ID INTEGER, CPT_CODE VARCHAR(13), JNL_CODE VARCHAR(3), ECR_LIB "
               "VARCHAR(40), ECR_DEBIT FLOAT, ECR_PIECE VARCHAR(10), CONSTRAINT PK_ECRITURE PRIMARY KEY (ECR_ID));"
               "CREATE INDEX ECRITURE_IX_ECR_CPT ON ECRITURE (CPT_CODE);BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* compte = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO COMPTE VALUES (?, ?)", -1, &compte, nullptr);
  for (int i = 0; i < NbComptes; ++i) {
    // The number is padded to six digits, so account 42 becomes 411000042. The lines below must
    // build their codes the same way to match an account.
    const std::string code = Format("411%.6d", i), lib = Format("Client %d", i);
    sqlite3_bind_text(compte, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(compte, 2, lib.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(compte);
    sqlite3_reset(compte);
  }
  sqlite3_finalize(compte);
  sqlite3_stmt* ligne = nullptr;
  // Five parameters fill six columns, as the journal code is the constant 'VEN'. Values go in by
  // position, in the order of CREATE TABLE.
  sqlite3_prepare_v2(db, "INSERT INTO ECRITURE VALUES (?, ?, 'VEN', ?, ?, ?)", -1, &ligne, nullptr);
  for (int i = 1; i <= NbLignes; ++i) {
    const std::string code = Format("411%.6d", i % NbComptes), lib = Format("Facture %d", i),
                      piece = Format("P%.6d", i);
    sqlite3_bind_int(ligne, 1, i);
    sqlite3_bind_text(ligne, 2, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ligne, 3, lib.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(ligne, 4, i * 1.25);
    sqlite3_bind_text(ligne, 5, piece.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(ligne);
    sqlite3_reset(ligne);
  }
  sqlite3_finalize(ligne);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Raw reads: every row with every column, then 10,000 keyed SELECTs on one prepared statement.
void Brut(const std::string& Fichier, int NbLignes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  // Both reads add to this sum and it is printed, so the values fetched are really used.
  long total = 0;
  const double lecture = Secondes([&] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ECRITURE", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      // For a numeric column, sqlite3_column_bytes first converts the value to text, so this loop
      // also pays for formatting ECR_ID and ECR_DEBIT.
      for (int c = 0; c < sqlite3_column_count(s); ++c) total += sqlite3_column_bytes(s, c);
    }
    sqlite3_finalize(s);
  });
  const double recherches = Secondes([&] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ECRITURE WHERE ECR_ID = ?", -1, &s, nullptr);
    for (int i = 0; i < NbRecherches; ++i) {
      // Jumps around the table instead of reading it in order, and stays within the ids 1 to
      // NbLignes. With 100000 lines, i = 1 gives 7920 and i = 13 gives 102947 % 100000 + 1 = 2948.
      // Mode uses the same formula, so both look up the same rows.
      sqlite3_bind_int(s, 1, 1 + (i * 7919) % NbLignes);
      // Column 3, counted from 0, is ECR_LIB, the field that Mode reads after its searches.
      if (sqlite3_step(s) == SQLITE_ROW) total += sqlite3_column_bytes(s, 3);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  });
  sqlite3_close(db);
  std::printf("%-34s %9.3f s   %d recherches %9.3f s   (%ld)\n", "libsqlite3 brut", lecture, NbRecherches, recherches,
              total);
}

// Returns a table that is configured but still closed, so that the caller can add settings such as
// a master link before opening it. The database is found by the name main gives to its
// TKELDataBase.
std::unique_ptr<TKELTable> Table(const std::string& Nom, TKELModeChargement Mode) {
  auto t = std::make_unique<TKELTable>();
  t->SetDatabaseName("BENCH");
  t->SetTableName(Nom);
  t->SetModeChargement(Mode);
  t->SetSauvEnCache(false);
  return t;
}

// Opening, then 10,000 key searches each reading a column that partial mode must complete.
void Mode(TKELModeChargement ModeChargement, const char* Libelle, int NbLignes) {
  auto t = Table("ECRITURE", ModeChargement);
  long total = 0;
  const double ouverture = Secondes([&] { t->Open(); });
  const double recherches = Secondes([&] {
    for (int i = 0; i < NbRecherches; ++i) {
      if (t->FindKey({Variant(static_cast<int64_t>(1 + (i * 7919) % NbLignes))})) {
        total += static_cast<long>(t->FieldByName("ECR_LIB").AsString().size());
      }
    }
  });
  std::printf("%-34s %9.3f s   %d recherches %9.3f s   (%ld)\n", Libelle, ouverture, NbRecherches, recherches, total);
  if (ModeChargement == mcPartiel) {
    // The walk uses a new table because the searches above have already read rows through t. Its
    // opening stays outside the measured time.
    auto parcours = Table("ECRITURE", mcPartiel);
    parcours->Open();
    const double lecture = Secondes([&] {
      for (parcours->First(); !parcours->Eof(); parcours->Next()) total += parcours->FieldByName("ECR_LIB").AsString().size();
    });
    std::printf("%-34s %9.3f s\n", "  partiel: lecture de chaque ligne", lecture);
  }
}

// Every account visited once; its lines come from the engine under it.
void MaitreDetail() {
  auto maitre = Table("COMPTE", mcComplet);
  maitre->Open();
  // Declared between the two tables so that destruction runs detail, source, master, and nothing
  // linked is destroyed before what refers to it.
  TDataSource source;
  source.SetDataSet(maitre.get());
  auto detail = Table("ECRITURE", mcPartiel);
  detail->SetMasterSource(&source);
  detail->SetMasterFields("CPT_CODE");
  detail->SetIndexFieldNames("CPT_CODE");
  long lignes = 0;
  const double duree = Secondes([&] {
    detail->Open();
    // Each move of the master changes which lines the detail counts. Every line's account exists
    // in COMPTE, so the counts should add up to the whole of ECRITURE: 1000 accounts of 100 lines
    // make 100000.
    for (maitre->First(); !maitre->Eof(); maitre->Next()) lignes += detail->RecordCount();
  });
  std::printf("%-34s %9.3f s   (%ld lignes de détail)\n", "maître/détail: parcours des comptes", duree, lignes);
}

}  // namespace

int main(int argc, char** argv) {
  const int nbLignes = argc > 1 ? std::atoi(argv[1]) : 100000;
  // atoi returns 0 for text that isn't a number, and the lower bound turns that into 1 to keep the
  // modulo in Remplir valid.
  if (argc > 2) NbComptes = std::max(1, std::atoi(argv[2]));
  const std::filesystem::path dossier = bench::EspaceBench("table_bench");
  const std::string fichier = (dossier / "BENCH.DB").string();
  std::ofstream(dossier / "DB_BENCH.STRUCT") << Structure;
  Remplir(fichier, nbLignes);
  std::printf("%d lignes, %d comptes\n", nbLignes, NbComptes);
  std::printf("%-34s %11s   %s\n", "", "ouverture", "recherches par clé");
  {
    // The engine is declared before the base that receives its address, so it is destroyed after
    // it. The enclosing block ends both before the folder is removed.
    TKELMoteurSQLite moteur;
    moteur.SetSource(fichier);
    TKELDataBase base;
    base.SetDatabaseName("BENCH");
    base.SetRepertoireStructure(dossier.string());
    base.SetNomFichierStruct("DB_BENCH.STRUCT");
    base.SetMoteur(&moteur);
    base.Open();
    Brut(fichier, nbLignes);
    Mode(mcComplet, "TKELTable mcComplet", nbLignes);
    Mode(mcPartiel, "TKELTable mcPartiel", nbLignes);
    Mode(mcRecherche, "TKELTable mcRecherche", nbLignes);
    MaitreDetail();
  }
  std::error_code ec;
  // With an error code passed in, a file system failure during the removal doesn't throw, and the
  // results already printed still end in exit code 0.
  std::filesystem::remove_all(dossier, ec);
  return 0;
}
