// Speed of the booklet's grouping engine: 300 groupings (ranges, groupings over groupings, debit and credit
// parts, conditions) over 5 periods (the four quarters of exercise N and the whole of N+1) into a result table,
// on a fresh firm's dossier of 100,000 entry lines on the SQLite engine, beside the period balance those
// groupings read, built in the same run: the balance is the baseline. Each is run a few times; the best of each
// is printed with the ratios, the engine alone (its balance given) and the engine with its balance build.
// Usage: plaquette_bench [lines] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is removed.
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
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "structures/U_BaseLivree.h"

namespace {

using namespace kel;
using namespace kel::bench;

constexpr int NbComptes = 400;
constexpr int NbRegroupements = 300;

std::string CodeCompte(int i) { return Format("%d", 100000 + (i % 7) * 100000 + i); }

std::vector<std::string> Comptes() {
  std::vector<std::string> codes;
  for (int i = 0; i < NbComptes; ++i) codes.push_back(CodeCompte(i));
  return codes;
}

// The groupings of the delivered booklet base: two in three are ranges of accounts (exact, by root, negated, by
// selector), the others add up earlier groupings, take their debit or credit part or hold a condition.
std::vector<std::string> Regroupements(const std::string& Base) {
  sqlite3* db = nullptr;
  sqlite3_open(Base.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insertion = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES (?, ?, ?)", -1, &insertion, nullptr);
  static const char* const Selecteurs[] = {"", ",CD", ",CC", ",MD", ",MC"};
  std::vector<std::string> codes;
  for (int i = 0; i < NbRegroupements; ++i) {
    const std::string code = Format("REG%03d", i);
    std::string formule;
    if (i % 3 != 2 || i < 3) {
      const int classe = 1 + i % 7;
      formule = Format("%sF[%d%02d...%s]", i % 5 == 4 ? "-" : "", classe, i % 100, Selecteurs[i % 5]);
      if (i % 4 == 0) formule += Format(" + F[%d...]", classe);
    } else {
      formule = Format("R[REG%03d] + D[REG%03d] - C[REG%03d]", i - 1, i - 2, i / 2);
      if (i % 9 == 8) formule = "@VALIDE[2020,2030]" + formule + " * @IS";
    }
    sqlite3_bind_text(insertion, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insertion, 2, formule.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insertion, 3, ("Regroupement " + code).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insertion);
    sqlite3_reset(insertion);
    codes.push_back(code);
  }
  sqlite3_finalize(insertion);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return codes;
}

TPeriodes CinqPeriodes() {
  return {TPeriode{EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)}, TPeriode{EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
          TPeriode{EncodeDate(2024, 7, 1), EncodeDate(2024, 9, 30)}, TPeriode{EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31)},
          TPeriode{EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)}};
}

void Preparer(TCreationTableBalArc& Creation) {
  Creation.GestionSansAttente = true;
  Creation.ForcerCalculBalance = true;
  Creation.SimulANouveauNp1 = false;
  Creation.IgnorerBalanceArchiveeSurN = true;
}

// The balance of the five periods, built as the engine builds it.
double ParBalance() {
  TCreationTableBalArc creation;
  Preparer(creation);
  TFourchettes fourchettes;
  FourchettesParDefaut(fourchettes);
  creation.SetFourchettes(fourchettes);
  creation.Cumul4041DC = true;
  creation.UtiliserRadicalAssimile = true;
  creation.SetPeriodes(CinqPeriodes());
  const auto debut = std::chrono::steady_clock::now();
  creation.Executer();
  return Secondes(debut);
}

// The engine over the groupings into "TMP_BENCH": with its balance built (Avec), or the groupings alone over a
// balance built beforehand. The sum of the N values, to check that every run computes the same.
double ParMoteur(const std::vector<std::string>& Codes, bool AvecBalance, double& Somme, size_t& Erreurs) {
  TGenerationES generation(false);
  Preparer(*generation.CreationTableBalArc());
  generation.SetPeriodes(CinqPeriodes());
  generation.FListeRegroup = Codes;
  generation.FNomTable = "TMP_BENCH";
  if (!AvecBalance) {
    generation.CreationTableBalArc()->Executer();
    generation.FCalculBalance = false;
  }
  const auto debut = std::chrono::steady_clock::now();
  generation.Executer();
  const double duree = Secondes(debut);
  Currency somme;
  for (const std::string& c : Codes)
    if (const int32_t i = generation.FRegroupCalc.IndexOf(c); i >= 0)
      for (int p = 0; p < 5; ++p) somme += generation.FRegroupCalc.LireSolde(i, p);
  Somme = somme.EnDouble();
  Erreurs = generation.FListeErreurs.size();
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path racine = EspaceBench("plaquette_bench");
  InstallerDossier(racine);
  RemplirComptesEtLignes((racine / "dossiers/1D1/D_COMPTA.MDB").string(), nb, Comptes());
  ParametrageCommun().RepEtat = (racine / "etats").string();
  const std::string base = (racine / "prog/Base").string();
  const std::string livree = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), base);
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT").string(), base);
  CreerBaseDepuisStructure((fs::path(base) / "DB_C_PLAQPERS.STRUCT").string(), (racine / "commun/C_PLAQPERS.MDB").string());
  const std::vector<std::string> codes = Regroupements(livree);
  DataModuleBDDPlaq().OuvrirCommun(false);

  double balance = 1e9, seuls = 1e9, complets = 1e9, somme1 = 0, somme2 = 0;
  size_t erreurs = 0;
  for (int essai = 0; essai < 3; ++essai) {
    balance = std::min(balance, ParBalance());
    seuls = std::min(seuls, ParMoteur(codes, false, somme1, erreurs));
    complets = std::min(complets, ParMoteur(codes, true, somme2, erreurs));
  }
  std::printf("lignes : %d, comptes : %d, regroupements : %d sur 5 périodes\n", nb, NbComptes, NbRegroupements);
  std::printf("balance des 5 périodes (TCreationTableBalArc) : %.3f s\n", balance);
  std::printf("regroupements seuls, table de résultat écrite (TGenerationES) : %.3f s\n", seuls);
  std::printf("regroupements avec leur balance : %.3f s\n", complets);
  std::printf("rapport regroupements seuls / balance : %.2f\n", seuls / balance);
  std::printf("rapport regroupements avec balance / balance : %.2f\n", complets / balance);
  if (static_cast<long long>(somme1 * 100) != static_cast<long long>(somme2 * 100) || erreurs != 0)
    std::printf("sommes différentes ou erreurs : %.2f / %.2f, %zu erreurs\n", somme1, somme2, erreurs);

  LibererDataModuleBDDPlaq();
  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
