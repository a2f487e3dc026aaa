// Speed of the period balance builder: the balance of 5 periods (the four quarters of exercise N and the whole
// of N+1, every period read from the entries) over 100,000 entry lines of a fresh firm's dossier on the SQLite
// engine, beside one raw GROUP BY of the same lines by libsqlite3 (every line, per account). Both are run a
// few times; the best of each is printed with their ratio, and the totals are checked against each other.
// Usage: periodes_bench [lines] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is removed.
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"

namespace {

using namespace kel;
using namespace kel::bench;

constexpr int NbComptes = 400;

std::string CodeCompte(int i) {
  if (i < 50) return Format("C%04d", i);
  if (i < 100) return Format("F%04d", i);
  return Format("%d", 100000 + (i % 7) * 100000 + i);
}

std::vector<std::string> Comptes() {
  std::vector<std::string> codes;
  for (int i = 0; i < NbComptes; ++i) codes.push_back(CodeCompte(i));
  return codes;
}

// The builder's 5 periods; the total debit of every key over them.
double ParBuilder(double& TotalDebit) {
  TCreationTableBalArc creation;
  creation.GestionSansAttente = true;
  creation.ForcerCalculBalance = true;
  creation.SimulANouveauNp1 = false;
  creation.IgnorerBalanceArchiveeSurN = true;
  creation.CollectifsCF = false;
  creation.DetailCF = true;
  TFourchettes fourchettes;
  FourchettesParDefaut(fourchettes);
  creation.SetFourchettes(fourchettes);
  creation.SetPeriodes({TPeriode{EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
                        TPeriode{EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
                        TPeriode{EncodeDate(2024, 7, 1), EncodeDate(2024, 9, 30)},
                        TPeriode{EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31)},
                        TPeriode{EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)}});
  const auto debut = std::chrono::steady_clock::now();
  creation.Executer();
  const double duree = Secondes(debut);
  Currency total;
  TTableMemBalArc& t = creation.TableMemBalArc();
  for (int32_t k = 0; k < t.Count(); ++k)
    for (int32_t p = 0; p < 5; ++p) total += t.Lire(k, p, cdcDebit);
  TotalDebit = total.EnDouble();
  return duree;
}

// One GROUP BY of every line per account, by libsqlite3 on the same file.
double ParGroupBy(const std::string& Fichier, double& TotalDebit) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* requete = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT L.CPT_CODE, SUM(L.LE_DEB_PIV), SUM(L.LE_CRE_PIV) FROM LIGNE_ECRITURE L INNER JOIN "
                     "ECRITURE E ON E.ECR_CODE = L.ECR_CODE GROUP BY L.CPT_CODE",
                     -1, &requete, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  double total = 0;
  while (sqlite3_step(requete) == SQLITE_ROW) total += sqlite3_column_double(requete, 1);
  const double duree = Secondes(debut);
  sqlite3_finalize(requete);
  sqlite3_close(db);
  TotalDebit = total;
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "periodes_bench [lignes] (100000 par défaut)", codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("periodes_bench");
  InstallerDossier(racine);
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  RemplirComptesEtLignes(fichier, nb, Comptes());

  double builder = 1e9, brut = 1e9, totalBuilder = 0, totalBrut = 0;
  for (int essai = 0; essai < 3; ++essai) {
    builder = std::min(builder, ParBuilder(totalBuilder));
    brut = std::min(brut, ParGroupBy(fichier, totalBrut));
  }
  std::printf("lignes : %d, comptes : %d\n", nb, NbComptes);
  std::printf("balance de 5 périodes (TCreationTableBalArc) : %.3f s\n", builder);
  std::printf("un GROUP BY brut des mêmes lignes (libsqlite3) : %.3f s\n", brut);
  std::printf("rapport : %.1f\n", builder / brut);
  if (static_cast<long long>(totalBuilder * 100 + 0.5) != static_cast<long long>(totalBrut * 100 + 0.5))
    std::printf("totaux différents : %.2f / %.2f\n", totalBuilder, totalBrut);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
