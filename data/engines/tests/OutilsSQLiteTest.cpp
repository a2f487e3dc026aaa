/*
 * Reads and writes SQLite files outside the engine under test, through short-lived libsqlite3
 * connections or the command-line tool. SQL and opening errors found by the two library helpers
 * become non-fatal test failures, so the calling test goes on.
 */
#include "data/engines/tests/OutilsSQLiteTest.h"

namespace kel {

std::vector<std::string> LireBrut(const std::string& Fichier, const std::string& Requete) {
  std::vector<std::string> lignes;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    sqlite3_close(db);
    ADD_FAILURE() << "ouverture impossible de " << Fichier;
    return lignes;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " : " << Requete;
  } else {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string ligne;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (i > 0) ligne += "|";
        // The text pointer is null for an SQL NULL and is valid only until the next step, hence
        // the copy into ligne.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        ligne += t == nullptr ? "<NULL>" : t;
      }
      lignes.push_back(ligne);
    }
  }
  // Finalized before the close, which would otherwise return busy and leave the connection open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return lignes;
}

void EcrireBrut(const std::string& Fichier, const std::string& Requete) {
  sqlite3* db = nullptr;
  // Creates the file when it is missing, so a test can prepare a database before the engine opens
  // it.
  sqlite3_open(Fichier.c_str(), &db);
  char* erreur = nullptr;
  if (sqlite3_exec(db, Requete.c_str(), nullptr, nullptr, &erreur) != SQLITE_OK) {
    ADD_FAILURE() << (erreur != nullptr ? erreur : "?") << " : " << Requete;
    sqlite3_free(erreur);
  }
  sqlite3_close(db);
}

std::string OutilSqlite3(const std::string& Fichier, const std::string& Commande) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) return "<absent>";
  const std::string ligne = "sqlite3 -batch '" + Fichier + "' \"" + Commande + "\" 2>&1";
  std::string sortie;
  if (FILE* f = ::popen(ligne.c_str(), "r")) {
    char tampon[512];
    while (std::fgets(tampon, sizeof tampon, f) != nullptr) sortie += tampon;
    ::pclose(f);
  }
  return sortie;
}

}  // namespace kel
