// Speed and peak memory of the transfer between engines: a Jet-file dossier of generated supplier invoices
// (one entry and three lines each, the rows of bench/DossierBench.h) copied to a throwaway local MariaDB server
// and back into a new Jet file by TTransfertDonnees (tables ECRITURE and LIGNE_ECRITURE), beside a raw copy of
// the same rows: multi-row INSERTs of 200 rows through the client library one way, prepared libsqlite3 inserts
// in one transaction the other way. Prints rows per second each way, the ratio to the raw copy (the target is
// 50% or more each way) and the peak resident memory of each transfer (VmHWM, started over before each, beside
// the resident size it started from).
// Usage: transfert_bench [entries...] (default 10000 100000); the workspace goes to $TMPDIR (default /tmp) and
// is removed at the end, the server is stopped also on failure. Run it on a release build.
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "bench/ServeurBench.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/transfer/TTransfertDonnees.h"
#include "foundation/Format.h"
#include "structures/U_BaseLivree.h"

namespace {

using namespace kel;
using namespace kel::bench;

const std::vector<std::string> Tables = {"ECRITURE", "LIGNE_ECRITURE"};

// One transfer of the two tables; its duration, and its peak memory in Pic.
double Transferer(const std::string& RepBase, const std::function<void(TTransfertDonnees&)>& Cotes, long& Pic,
                  long& Depart) {
  RemettreAZeroPic();
  Depart = MemoireKo("VmRSS");
  const auto debut = std::chrono::steady_clock::now();
  TTransfertDonnees t(RepBase, true, true);
  Cotes(t);
  t.BaseOrigine().NomFichierStruct = "DB_D_COMPTA.STRUCT";
  t.BaseDestination().NomFichierStruct = "DB_D_COMPTA.STRUCT";
  t.ListeTablesATransferer = Tables;
  t.Transferer();
  const double duree = Secondes(debut);
  Pic = MemoireKo("VmHWM");
  if (!t.ListeErreurs().empty()) std::fprintf(stderr, "erreurs : %s\n", t.ListeErreurs()[0].c_str());
  return duree;
}

// The raw copy from the Jet file to the server: every row read by libsqlite3, sent as 200-row INSERTs.
double BrutVersServeur(const std::string& Fichier, TMySQLDatabase& Serveur) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  for (const std::string& table : Tables) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &stmt, nullptr);
    const int n = sqlite3_column_count(stmt);
    std::string entete = "INSERT INTO " + table + " (";
    for (int c = 0; c < n; ++c) entete += std::string(c ? "," : "") + "`" + sqlite3_column_name(stmt, c) + "`";
    entete += ") VALUES ";
    std::string requete;
    int nb = 0;
    auto envoyer = [&] {
      if (nb == 0) return;
      Serveur.Executer(requete);
      requete.clear();
      nb = 0;
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      requete += nb == 0 ? entete + "(" : ",(";
      for (int c = 0; c < n; ++c) {
        if (c) requete += ",";
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_NULL: requete += "DEFAULT"; break;  // as the structure's NULL rules give
          case SQLITE_INTEGER: requete += std::to_string(sqlite3_column_int64(stmt, c)); break;
          case SQLITE_FLOAT: requete += Format("%.17g", sqlite3_column_double(stmt, c)); break;
          default:
            requete += "'" + Serveur.Echapper(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + "'";
        }
      }
      requete += ")";
      if (++nb == 200) envoyer();
    }
    envoyer();
    sqlite3_finalize(stmt);
  }
  const double duree = Secondes(debut);
  sqlite3_close(db);
  return duree;
}

// The raw copy back: the server's rows inserted into a new Jet file by prepared statements, in one transaction.
double BrutDepuisServeur(TMySQLDatabase& Serveur, const std::string& Fichier) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const std::string& table : Tables) {
    sqlite3_exec(db, ("DELETE FROM " + table).c_str(), nullptr, nullptr, nullptr);
    const TResultatMySQL r = Serveur.Ouvrir("SELECT * FROM " + table);
    std::string noms, marques;
    for (size_t c = 0; c < r.Colonnes.size(); ++c) {
      noms += (c ? "," : "") + r.Colonnes[c].Nom;
      marques += c ? ",?" : "?";
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO " + table + " (" + noms + ") VALUES (" + marques + ")").c_str(), -1, &stmt,
                       nullptr);
    for (const auto& ligne : r.Lignes) {
      for (size_t c = 0; c < ligne.size(); ++c) {
        const int p = static_cast<int>(c) + 1;
        if (!ligne[c]) sqlite3_bind_null(stmt, p);
        else if (r.Colonnes[c].TypeServeur == 16) sqlite3_bind_int(stmt, p, !ligne[c]->empty() && (*ligne[c])[0] != 0);
        else sqlite3_bind_text(stmt, p, ligne[c]->c_str(), static_cast<int>(ligne[c]->size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double duree = Secondes(debut);
  sqlite3_close(db);
  return duree;
}

long Compter(const std::string& Fichier, const std::string& Table) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + Table).c_str(), -1, &stmt, nullptr);
  const long n = sqlite3_step(stmt) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(stmt, 0)) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tailles;
  for (int i = 1; i < argc; ++i) tailles.push_back(std::atoi(argv[i]));
  if (tailles.empty()) tailles = {10000, 100000};
  const fs::path rep = EspaceBench("transfert_bench");
  const fs::path base = rep / "Base";
  fs::create_directories(base);
  const std::string env = (rep / "mariadb.env").string();
  if (!DemarrerServeurBench(env)) {
    fs::remove_all(rep);
    return 1;
  }
  int code = 0;
  try {
    const TServeurBench serveur = LireEnvBench(env);
    fs::copy_file(fs::path(KEL_STRUCTURES_DIR) / "DB_D_COMPTA.STRUCT", base / "DB_D_COMPTA.STRUCT");
    CreerBaseDepuisStructure((base / "DB_D_COMPTA.STRUCT").string(), (base / "D_COMPTA.MDB").string());
    std::printf("Transfert Jet -> MariaDB -> Jet (ECRITURE, LIGNE_ECRITURE), serveur MariaDB local\n");
    for (const int nb : tailles) {
      const fs::path dossier = rep / std::to_string(nb);
      fs::create_directories(dossier);
      const std::string origine = (dossier / "D_COMPTA.MDB").string();
      fs::copy_file(base / "D_COMPTA.MDB", origine);
      ParSQLite(origine, nb, TValidationBrute::UneTransaction, "401000");
      const long lignes = Compter(origine, "ECRITURE") + Compter(origine, "LIGNE_ECRITURE");
      const std::string schema = Format("bench_tr_%d", nb);
      long picAller = 0, picRetour = 0, departAller = 0, departRetour = 0;
      const double aller = Transferer(base.string(), [&](TTransfertDonnees& t) {
        t.BaseOrigine().ParametresBaseJet(origine, "", "");
        t.BaseDestination().ParametresBaseMySQL(serveur.Emplacement(), schema, serveur.Utilisateur, serveur.MotDePasse);
      }, picAller, departAller);
      const std::string retour = (dossier / "retour" / "D_COMPTA.MDB").string();
      const double revenu = Transferer(base.string(), [&](TTransfertDonnees& t) {
        t.BaseOrigine().ParametresBaseMySQL(serveur.Emplacement(), schema, serveur.Utilisateur, serveur.MotDePasse);
        t.BaseDestination().ParametresBaseJet(retour, "", "");
      }, picRetour, departRetour);
      if (Compter(retour, "ECRITURE") + Compter(retour, "LIGNE_ECRITURE") != lignes)
        std::fprintf(stderr, "lignes manquantes au retour !\n");

      // The raw copies, into tables of the same shape.
      const std::string brut = Format("bench_brut_%d", nb);
      auto c = ConnexionBench(serveur, "");
      c->Executer(Format("CREATE DATABASE %s CHARACTER SET latin1", brut));
      c->SetDatabaseName(brut);
      for (const std::string& t : Tables) c->Executer(Format("CREATE TABLE %s LIKE %s.%s", t, schema, t));
      const double allerBrut = BrutVersServeur(origine, *c);
      const std::string retourBrut = (dossier / "brut.MDB").string();
      fs::copy_file(base / "D_COMPTA.MDB", retourBrut);
      const double revenuBrut = BrutDepuisServeur(*c, retourBrut);

      const double r1 = lignes / aller, r2 = lignes / revenu, b1 = lignes / allerBrut, b2 = lignes / revenuBrut;
      std::printf("%d écritures (%ld lignes de table)\n", nb, lignes);
      std::printf("  Jet -> MariaDB : %9.0f lignes/s (%.2f s), brut %9.0f lignes/s : %5.1f %%, pic %ld Mo (départ %ld Mo)\n",
                  r1, aller, b1, 100.0 * r1 / b1, picAller / 1024, departAller / 1024);
      std::printf("  MariaDB -> Jet : %9.0f lignes/s (%.2f s), brut %9.0f lignes/s : %5.1f %%, pic %ld Mo (départ %ld Mo)\n",
                  r2, revenu, b2, 100.0 * r2 / b2, picRetour / 1024, departRetour / 1024);
      std::fflush(stdout);
      fs::remove_all(dossier);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = 1;
  }
  if (!ArreterServeurBench(env)) code = 1;
  fs::remove_all(rep);
  return code;
}
