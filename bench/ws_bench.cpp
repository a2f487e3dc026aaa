// Write speed of the remote engine ("WS"): the entry lines of mysql_bench sent through the engine to the
// tests' accounting service, which forwards them to a throwaway local MariaDB server (the service playing a
// MySQL server, so that the write queue runs), over gRPC (h2c) and over JSON (HTTPS, enciphered bodies),
// beside the MySQL engine writing the same lines straight to the same server. Each form runs twice: inside
// a write block (the engine sends BlocTransactionnel calls of 300 orders), and as plain posts queued for the
// sender thread, the time running until the closing has sent the last one. Prints lines per second and the
// ratio of each remote form to the direct engine. The bench starts the server with
// scripts/mariadb-test-start.sh and stops it at the end, also on failure.
// Usage: ws_bench [rows [rounds]] (default 20000 rows, 2 rounds, the best time of each form kept); run it on
// a release build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/EcrituresBench.h"
#include "bench/ServeurBench.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/TKELGrpcPool.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "data/remote/web/TWebPostService.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"

namespace {

using namespace kel;
using namespace kel::bench;

const std::string Uuid = "0123456789abcdef-bench";

// The table as the structure builder makes it.
std::string Creation() {
  return "CREATE TABLE ECRITURE (ECR_ID int(11) NOT NULL auto_increment, JNL_CODE varchar(3) NOT NULL, "
         "ECR_DATE datetime NOT NULL, CPT_CODE varchar(13) NOT NULL, ECR_LIB varchar(40) default '', "
         "ECR_DEBIT double default NULL, ECR_CREDIT double default NULL, ECR_PIECE varchar(10) default '', "
         "ECR_LETTRE varchar(4) default '', ECR_POINTE bit(1) NOT NULL default 0, ECR_ECHEANCE datetime default "
         "NULL, PRIMARY KEY (ECR_ID)) ENGINE=MyISAM DEFAULT CHARSET=latin1";
}

// Posts queued one by one (no block): the sender thread sends them; the closing waits for the last one.
double EcrireEnFile(TKELDataBase& base, int NbLignes) {
  TEcriture e;
  base.CreerChampsPersistantsTable(e);
  e.Open();
  const auto debut = std::chrono::steady_clock::now();
  // The rows need not return their auto-increment value, as inside a write block: they are queued.
  base.Moteur()->ChampAutoAIgnorer = true;
  for (int i = 0; i < NbLignes; ++i) {
    const TLigne l = Ligne(i);
    e.Append();
    e.FieldByName("JNL_CODE").SetAsString(l.Journal);
    e.FieldByName("ECR_DATE").SetAsDateTime(l.Date);
    e.FieldByName("CPT_CODE").SetAsString(l.Compte);
    e.FieldByName("ECR_LIB").SetAsString(l.Libelle);
    e.FieldByName("ECR_DEBIT").SetAsFloat(l.Debit);
    e.FieldByName("ECR_CREDIT").SetAsFloat(l.Credit);
    e.FieldByName("ECR_PIECE").SetAsString(l.Piece);
    e.FieldByName("ECR_LETTRE").SetAsString("");
    e.FieldByName("ECR_POINTE").SetAsBoolean(l.Pointe);
    e.FieldByName("ECR_ECHEANCE").SetAsDateTime(l.Echeance);
    base.Moteur()->Ajouter(e, nullptr);
    e.Cancel();
  }
  base.Moteur()->ChampAutoAIgnorer = false;
  base.Close();
  return Secondes(debut);
}

long Compter(const TServeurBench& S, const std::string& Schema) {
  const auto r = ConnexionBench(S, Schema)->Ouvrir("SELECT COUNT(*) FROM ECRITURE");
  return r.Lignes.empty() ? -1 : std::atol(r.Lignes[0][0].value_or("-1").c_str());
}

// One form: a fresh table, the lines written, their count checked; the seconds taken.
double Mesurer(const TServeurBench& S, const std::string& Repertoire, const std::string& Forme, bool Bloc,
               int NbLignes) {
  const std::string schema = "bench";
  ConnexionBench(S, schema)->Executer("DROP TABLE IF EXISTS ECRITURE; " + Creation());
  std::ofstream(Repertoire + "/DB_BENCH.STRUCT") << Structure;
  double duree = 0;
  {
    std::unique_ptr<TServiceComptabiliteTest> service;
    std::unique_ptr<TKELClientServiceComptabiliteGRPC> pont;
    std::unique_ptr<test::TServeurJSONTest> json;
    TKELDataBase base;
    base.SetDatabaseName("BENCH");
    base.SetRepertoireStructure(Repertoire);
    base.SetNomFichierStruct("DB_BENCH.STRUCT");
    if (Forme == "MySQL") {
      base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(S.Emplacement()), S.Emplacement(), S.MotDePasse, schema, "",
                       S.Utilisateur);
    } else {
      TServiceComptabiliteTest::TOptions options;
      options.MySQL = TServiceComptabiliteTest::TOptions::TServeurMySQL{S.Hote, S.Utilisateur, S.MotDePasse, "", S.Port};
      service = std::make_unique<TServiceComptabiliteTest>(options);
      std::string adresse;
      if (Forme == "gRPC") {
        adresse = service->Adresse("/compta?UUID=" + Uuid + "&cnx=c1");
      } else {
        pont = std::make_unique<TKELClientServiceComptabiliteGRPC>(service->Adresse("/pont"), 30000, false);
        json = std::make_unique<test::TServeurJSONTest>(*pont);
        adresse = json->Adresse(Uuid, "compta", "c1");
      }
      base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(adresse), adresse, "", schema);
      auto* moteur = dynamic_cast<TKELMoteurWebService*>(base.Moteur());
      moteur->SetTypeService(Forme == "gRPC" ? TTypeService::GRPC : TTypeService::WCF);
    }
    base.Open();
    duree = Bloc ? EcrireParBloc(base, NbLignes) : EcrireEnFile(base, NbLignes);
    base.Close();
    json.reset();
    pont.reset();
    TKELGrpcPool::LibererInstanceSingleton();
  }
  if (Compter(S, schema) != NbLignes) std::fprintf(stderr, "%s : lignes manquantes !\n", Forme.c_str());
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  const int nbLignes = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int nbTours = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
  const char* formes[] = {"MySQL", "gRPC", "JSON"};
  std::map<std::string, double> temps;
  const int code = SurServeurBench("ws_bench", true, [&](const TServeurBench& serveur, const std::string& repertoire) {
    KELParametre::Ajouter("/UUID=" + Uuid);
    KELParametre::Ajouter("/CNX=c1");
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    for (int tour = 0; tour < nbTours; ++tour) {
      for (bool bloc : {true, false}) {
        for (const char* forme : formes) {
          const std::string cle = std::string(forme) + (bloc ? " bloc" : " file");
          const double t = Mesurer(serveur, repertoire, forme, bloc, nbLignes);
          temps[cle] = tour == 0 ? t : std::min(temps[cle], t);
        }
      }
    }
  });
  if (code != 0) return code;

  std::printf("%d lignes d'écriture, serveur MariaDB local (MyISAM, latin1), meilleur de %d tours\n", nbLignes,
              nbTours);
  for (const char* mode : {" bloc", " file"}) {
    const double direct = temps[std::string("MySQL") + mode];
    for (const char* forme : formes) {
      const double t = temps[std::string(forme) + mode];
      std::printf("  %-5s %-4s : %10.0f lignes/s (%.2f s), %5.1f %% du moteur MySQL direct\n", forme, mode + 1,
                  nbLignes / t, t, 100.0 * direct / t);
    }
  }
  return 0;
}
