// Insert speed of the MySQL engine: the 200,000 entry lines of sqlite_bench written through the engine inside
// a write block (one server transaction, batches of 300 statements, whose single-row INSERTs the engine sends
// as one multi-row INSERT), beside multi-row INSERTs of the same rows (1,000 rows per statement, each its own
// transaction) sent straight through the client library, both into InnoDB tables as the structure builder
// makes them. Prints both rates and the ratio (the target is 50% or more). The bench starts a
// throwaway local server with scripts/mariadb-test-start.sh and stops it at the end, also on failure.
// Usage: mysql_bench [rows [rounds]] (default 200000 rows, 3 rounds, the best time of each form kept); run it
// on a release build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "bench/EcrituresBench.h"
#include "bench/ServeurBench.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

// The table as the structure builder makes it.
std::string Creation(const std::string& Table) {
  return "CREATE TABLE " + Table +
         " (ECR_ID int(11) NOT NULL auto_increment, JNL_CODE varchar(3) NOT NULL, ECR_DATE datetime NOT NULL, "
         "CPT_CODE varchar(13) NOT NULL, ECR_LIB varchar(40) default '', ECR_DEBIT double default NULL, "
         "ECR_CREDIT double default NULL, ECR_PIECE varchar(10) default '', ECR_LETTRE varchar(4) default '', "
         "ECR_POINTE bit(1) NOT NULL default 0, ECR_ECHEANCE datetime default NULL, PRIMARY KEY (ECR_ID)) "
         "ENGINE=InnoDB DEFAULT CHARSET=latin1";
}

// The rows of sqlite_bench.

double ParEngine(const TServeurBench& S, const std::string& Repertoire, int NbLignes) {
  std::ofstream(Repertoire + "/DB_BENCH.STRUCT") << Structure;
  TKELDataBase base;
  base.SetDatabaseName("BENCH");
  base.SetRepertoireStructure(Repertoire);
  base.SetNomFichierStruct("DB_BENCH.STRUCT");
  const std::string emplacement = S.Hote + ":" + std::to_string(S.Port);
  base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(emplacement), emplacement, S.MotDePasse, "bench", "", S.Utilisateur);
  base.Open();
  auto* moteur = dynamic_cast<TKELMoteurMySQL*>(base.Moteur());
  const double duree = EcrireParBloc(base, NbLignes);
  const auto r = moteur->MySQLDataBase().Ouvrir("SELECT COUNT(*) FROM ECRITURE");
  if (r.Lignes.empty() || r.Lignes[0][0].value_or("") != std::to_string(NbLignes)) {
    std::fprintf(stderr, "lignes manquantes !\n");
  }
  return duree;
}

// The same rows as multi-row INSERTs of 1,000 rows each, one request per statement.
double ParInsertionsMultiples(const TServeurBench& S, int NbLignes) {
  auto c = ConnexionBench(S, "bench");
  c->Executer(Creation("ECRITURE_BRUTE"));
  TFormatSettings point;
  point.DecimalSeparator = '.';
  const auto debut = std::chrono::steady_clock::now();
  std::string requete;
  for (int i = 0; i < NbLignes; ++i) {
    const TLigne l = Ligne(i);
    requete += requete.empty() ? "INSERT INTO ECRITURE_BRUTE (JNL_CODE, ECR_DATE, CPT_CODE, ECR_LIB, ECR_DEBIT, "
                                 "ECR_CREDIT, ECR_PIECE, ECR_LETTRE, ECR_POINTE, ECR_ECHEANCE) VALUES "
                               : ",";
    requete += "('" + l.Journal + "','" + FormatDateTime("yyyy-mm-dd hh:nn:ss", l.Date) + "','" + l.Compte + "','" +
               c->Echapper(l.Libelle) + "'," + FloatToStr(l.Debit, point) + "," + FloatToStr(l.Credit, point) +
               ",'" + c->Echapper(l.Piece) + "',''," + (l.Pointe ? "1" : "0") + ",'" +
               FormatDateTime("yyyy-mm-dd hh:nn:ss", l.Echeance) + "')";
    if ((i + 1) % 1000 == 0 || i + 1 == NbLignes) {
      c->Executer(requete);
      requete.clear();
    }
  }
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nbLignes = argc > 1 ? std::atoi(argv[1]) : 200000;
  const int nbTours = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  double moteur = 0, multiples = 0;
  const int code = SurServeurBench("mysql_bench", false, [&](const TServeurBench& serveur, const std::string& repertoire) {
    // Rounds alternate the two forms on new tables; the best time of each is kept, the machine being shared.
    for (int tour = 0; tour < nbTours; ++tour) {
      ConnexionBench(serveur, "bench")
          ->Executer("DROP TABLE IF EXISTS ECRITURE, ECRITURE_BRUTE; " + Creation("ECRITURE"));
      const double m = ParEngine(serveur, repertoire, nbLignes);
      const double b = ParInsertionsMultiples(serveur, nbLignes);
      moteur = tour == 0 ? m : std::min(moteur, m);
      multiples = tour == 0 ? b : std::min(multiples, b);
    }
  });
  if (code != 0) return code;

  const double rMoteur = nbLignes / moteur, rMultiples = nbLignes / multiples;
  std::printf("%d lignes d'écriture, serveur MariaDB local (InnoDB, latin1), meilleur de %d tours\n", nbLignes,
              nbTours);
  std::printf("  moteur (bloc d'écriture, lots de 300)   : %10.0f lignes/s (%.2f s)\n", rMoteur, moteur);
  std::printf("  INSERT multi-lignes (1 000 par requête) : %10.0f lignes/s (%.2f s)\n", rMultiples, multiples);
  std::printf("  moteur / INSERT multi-lignes            : %10.1f %%\n", 100.0 * rMoteur / rMultiples);
  return 0;
}
