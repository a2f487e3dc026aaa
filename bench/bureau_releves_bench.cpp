// Speed of the statement desk on a fresh firm's dossier (SQLite engine): the desk's list load of 5,000
// statements (query, rows and each row's bank label) beside a plain SELECT of the same rows; and the month
// merge of 1,000 statements (100 a month over ten months, one account) beside a plain SELECT of the rows it
// reads. Each is run a few times; the best of each is printed with their ratio.
// Usage: bureau_releves_bench [statements merged] (default 5000 1000); the workspace goes to $TMPDIR (default
// /tmp) and is removed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "accounting/bank/BureauReleves.h"
#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

void Releves(int Nombre, int ParMois) {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
  TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_C_COMPTA"), true);
  for (int i = 0; i < Nombre; ++i) {
    const int mois = 1 + (i / ParMois) % 12, jour = 1 + i % 27;
    KELBdd::ExecuterSQL("DB_C_COMPTA",
                        Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, "
                               "KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_NOMFIC) VALUES (%d, \"1\", \"D1\", \"30003\", "
                               "\"01234\", \"%011d\", \"BQ\", DATESERIAL(2024, %d, %d), DATESERIAL(2024, %d, %d), 100, 200, "
                               "\"05;010124;010124;OPERATION %d;;0;0;10;0;;;\", 0, \"releve%d.dat\")",
                               i + 1, ParMois >= Nombre ? i % 50 : 12345678, mois, jour, mois, jour, i, i));
  }
  bloc.Terminer();
}

double LireLignes(const std::string& Requete, int64_t& Somme) {
  const auto debut = std::chrono::steady_clock::now();
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Requete);
  for (q->First(); !q->Eof(); q->Next()) Somme += static_cast<int64_t>(q->Fields()[0]->AsString().size());
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  int nbReleves = 5000, nbFusion = 1000, code = 0;
  if (!LireNombres(argc, argv, {&nbReleves, &nbFusion}, "bureau_releves_bench [releves fusion]", code)) return code;
  const fs::path racine = EspaceBench("bureau_bench");
  InstallerDossier(racine);
  int64_t somme = 0;

  Releves(nbReleves, nbReleves);
  TBanquesCabinet banques;
  banques.Charger("1");
  TFiltreBureau filtre{.Transfert = vtEviterTransferes, .Cabinet = "1", .Dossier = "D1", .Journal = "", .ColonneTri = -1};
  double liste = 1e9, simple = 1e9;
  size_t lignes = 0;
  for (int essai = 0; essai < 3; ++essai) {
    const auto debut = std::chrono::steady_clock::now();
    lignes = ChargerRelevesBureau(filtre, banques).size();
    liste = std::min(liste, Secondes(debut));
    simple = std::min(simple, LireLignes("SELECT * FROM KEL_BANQUE WHERE (KEL_TRANSFERT = 0) AND (CAB_CODE = \"1\") AND (DOS_CODE = \"D1\")",
                                         somme));
  }
  std::printf("liste du bureau : %zu relevés\n", lignes);
  std::printf("ChargerRelevesBureau : %.3f s ; SELECT simple des lignes : %.3f s ; rapport : %.1f\n", liste, simple, liste / simple);

  double fusion = 1e9, lecture = 1e9;
  size_t rapport = 0;
  for (int essai = 0; essai < 3; ++essai) {
    Releves(nbFusion, nbFusion / 10);
    lecture = std::min(lecture, LireLignes("SELECT KEL_CODE, KEL_CONTENU, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF FROM KEL_BANQUE WHERE "
                                           "(KEL_TRANSFERT = 0) AND (CAB_CODE = \"1\") AND (DOS_CODE = \"D1\")",
                                           somme));
    const auto debut = std::chrono::steady_clock::now();
    rapport = FusionnerParMois("1", "D1", {}).size();
    fusion = std::min(fusion, Secondes(debut));
  }
  std::printf("fusion par mois : %d relevés, %zu lignes de compte rendu, %d relevés restants\n", nbFusion, rapport,
              KELBdd::CompterNbEnregTable("DB_C_COMPTA", "KEL_BANQUE"));
  std::printf("FusionnerParMois : %.3f s ; SELECT simple des lignes : %.3f s ; rapport : %.1f\n", fusion, lecture, fusion / lecture);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
