// Speed of the account edit's chart search (ListeComptes, the statement of RequeteListeComptes read through the
// data layer) on a chart of 20,000 accounts, for a code part ("41") and a code and label part ("401+DUP"), on
// a SQLite file and on a throwaway local MariaDB server, each beside a plain SELECT of the same rows sent
// straight through the client library in the same run. Prints the time of one search and the ratio.
// Usage: charger_liste_bench [accounts [searches]] (default 20000 accounts, 200 searches of each text, the
// best of 3 rounds kept); run it on a release build. The server is started with scripts/mariadb-test-start.sh
// and stopped at the end, also on failure.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "accounting/SaisieCompte.h"
#include "bench/MesuresBench.h"
#include "bench/ServeurBench.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;
namespace fs = std::filesystem;

const char* const Creation =
    "CREATE TABLE COMPTE (CPT_CODE VARCHAR(13) NOT NULL, CPT_LIB VARCHAR(50), CPT_CATEG VARCHAR(1), CPT_COL %s, "
    "CPT_INTERDIT_SAISIE %s, PRIMARY KEY (CPT_CODE))";

// The chart: general accounts of seven roots, one in 25 labelled after Dupont, one in seven collective.
struct TCompteBench {
  std::string Code, Libelle;
  bool Collectif;
};
std::vector<TCompteBench> Comptes(int Nb) {
  static const char* const Racines[] = {"401", "411", "512", "606", "607", "706", "445"};
  std::vector<TCompteBench> r;
  for (int i = 0; i < Nb; ++i) {
    const std::string racine = Racines[i % 7];
    r.push_back({Format("%s%05d", racine, i), i % 25 == 0 ? Format("Dupont et fils %d", i) : Format("Compte %s %d", racine, i),
                 i % 7 == 3 && i % 49 == 3});
  }
  return r;
}

std::string InsertionsSQL(const std::vector<TCompteBench>& Comptes, const char* Vrai, const char* Faux) {
  std::string r;
  for (size_t i = 0; i < Comptes.size(); ++i) {
    const TCompteBench& c = Comptes[i];
    r += (i % 500 == 0 ? std::string(i ? ";" : "") + "INSERT INTO COMPTE VALUES " : ",") + "('" + c.Code + "','" + c.Libelle +
         "','G'," + (c.Collectif ? Vrai : Faux) + "," + Faux + ")";
  }
  return r;
}

double Meilleur(int Tours, const std::function<void()>& Action) {
  double meilleur = 0;
  for (int t = 0; t < Tours; ++t) {
    const auto debut = std::chrono::steady_clock::now();
    Action();
    const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    meilleur = t == 0 ? d : std::min(meilleur, d);
  }
  return meilleur;
}

// The plain statement of each text: what the search reads, written for the store by hand.
const char* Brute(const std::string& Texte, bool MySQL) {
  if (Texte == "41")
    return "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = 0 AND CPT_CODE LIKE '41%' ORDER BY CPT_CODE LIMIT 50";
  return MySQL ? "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = 0 AND CPT_CODE LIKE '401%' AND CPT_LIB LIKE '%DUP%' "
                 "ORDER BY IF(UPPER(LEFT(CPT_LIB, 3)) = 'DUP', 0, 1), CPT_LIB LIMIT 50"
               : "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = 0 AND CPT_CODE LIKE '401%' AND CPT_LIB LIKE '%DUP%' "
                 "ORDER BY IIF(UPPER(SUBSTR(CPT_LIB, 1, 3)) = 'DUP', 0, 1), CPT_LIB LIMIT 50";
}

void Mesurer(const char* Magasin, int NbRecherches, const std::function<size_t(const std::string&)>& Brut) {
  for (const std::string texte : {"41", "401+DUP"}) {
    size_t lignesListe = 0, lignesBrutes = 0;
    const double liste = Meilleur(3, [&] {
      for (int i = 0; i < NbRecherches; ++i) lignesListe = ListeComptes(texte, ToutesCategories, "", true).size();
    });
    const double brut = Meilleur(3, [&] {
      for (int i = 0; i < NbRecherches; ++i) lignesBrutes = Brut(texte);
    });
    std::printf("%-8s %-8s ListeComptes %8.3f ms (%zu comptes)   SELECT brut %8.3f ms (%zu)   rapport %.2f\n", Magasin,
                texte.c_str(), liste * 1000 / NbRecherches, lignesListe, brut * 1000 / NbRecherches, lignesBrutes,
                brut > 0 ? liste / brut : 0.0);
  }
}

// The database of the search's alias, on the program's structure file.
void Preparer(TKELDataBase& B) {
  B.SetDatabaseName("DB_D_COMPTA");
  B.SetRepertoireStructure(KEL_STRUCTURES_DIR);
  B.SetNomFichierStruct("DB_D_COMPTA.STRUCT");
}

int SurSQLite(const fs::path& Dossier, const std::vector<TCompteBench>& Comptes, int NbRecherches) {
  const std::string fichier = (Dossier / "D_COMPTA.DB").string();
  sqlite3* db = nullptr;
  sqlite3_open(fichier.c_str(), &db);
  sqlite3_exec(db, (Format(Creation, "BOOLEAN", "BOOLEAN") + ";" + InsertionsSQL(Comptes, "1", "0")).c_str(), nullptr, nullptr,
               nullptr);
  {
    TKELDataBase base;
    Preparer(base);
    base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(fichier), fichier);
    base.Open();
    Mesurer("SQLite", NbRecherches, [&](const std::string& Texte) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, Brute(Texte, false), -1, &s, nullptr);
      size_t n = 0;
      while (sqlite3_step(s) == SQLITE_ROW) {
        std::string code(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        std::string lib(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        ++n;
      }
      sqlite3_finalize(s);
      return n;
    });
    base.Close();
  }
  sqlite3_close(db);
  return 0;
}

int SurMariaDB(const fs::path& Dossier, const std::vector<TCompteBench>& Comptes, int NbRecherches) {
  const std::string env = (Dossier / "mariadb.env").string();
  if (!DemarrerServeurBench(env)) return 1;
  int code = 0;
  try {
    const TServeurBench serveur = LireEnvBench(env);
    ConnexionBench(serveur, "")->Executer("CREATE DATABASE bench CHARACTER SET latin1");
    auto brute = ConnexionBench(serveur, "bench");
    brute->Executer(Format(Creation, "TINYINT(1)", "TINYINT(1)") + " ENGINE=MyISAM DEFAULT CHARSET=latin1");
    brute->Executer(InsertionsSQL(Comptes, "1", "0"));
    TKELDataBase base;
    Preparer(base);
    base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(serveur.Emplacement()), serveur.Emplacement(), serveur.MotDePasse,
                     "bench", "", serveur.Utilisateur);
    base.Open();
    Mesurer("MariaDB", NbRecherches, [&](const std::string& Texte) {
      const TResultatMySQL r = brute->Ouvrir(Brute(Texte, true));
      return r.Lignes.size();
    });
    base.Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = 1;
  }
  if (!ArreterServeurBench(env)) code = 1;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const int nbComptes = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int nbRecherches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  const fs::path dossier = EspaceBench("charger_liste_bench");
  const std::vector<TCompteBench> comptes = Comptes(nbComptes);
  std::printf("%d comptes, %d recherches de chaque texte, meilleur de 3 tours\n", nbComptes, nbRecherches);
  int code = 0;
  try {
    code = SurSQLite(dossier, comptes, nbRecherches);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "SQLite : %s\n", e.what());
    code = 1;
  }
  code = std::max(code, SurMariaDB(dossier, comptes, nbRecherches));
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return code;
}
