// Speed of the trial balance by account: the whole computation (the period balance into TMP_BALCPT, then its
// rows loaded and enriched from COMPTE, BALANCE and the opening journals, the VAT sub-totals, the filter and
// the totals) beside the period-balance builder alone with the same options, on 100,000 entry lines over 3,000
// accounts of a fresh firm's dossier on the SQLite engine. Both are run a few times; the best of each is
// printed with their ratio, and the two row counts are checked against each other.
// Usage: balance_bench [lines] [accounts] (default 100000 3000); the workspace goes to $TMPDIR (default /tmp)
// and is removed.
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "bench/DossierBench.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"

namespace {

using namespace kel;
using namespace kel::bench;

std::vector<std::string> Comptes(int Nb) {
  std::vector<std::string> codes;
  for (int i = 0; i < Nb; ++i) {
    if (i % 6 == 0)
      codes.push_back(Format("C%05d", i));
    else if (i % 6 == 1)
      codes.push_back(Format("F%05d", i));
    else
      codes.push_back(Format("%d", 100000 + (i % 7) * 100000 + i));
  }
  return codes;
}

// The review rows of BALANCE and the customers' collectives and VAT types, as a kept dossier has them.
void CompleterComptes(const std::string& Fichier, const std::vector<std::string>& Codes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* balance = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_REV) VALUES (?, ?, ?)", -1, &balance, nullptr);
  for (size_t i = 0; i < Codes.size(); ++i) {
    const std::string categ(1, Codes[i][0] == 'C' || Codes[i][0] == 'F' ? Codes[i][0] : 'G');
    sqlite3_bind_text(balance, 1, Codes[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(balance, 2, categ.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(balance, 3, i % 3 == 0 ? "R" : "N", -1, SQLITE_STATIC);
    sqlite3_step(balance);
    sqlite3_reset(balance);
  }
  sqlite3_finalize(balance);
  sqlite3_exec(db,
               "UPDATE COMPTE SET CPT_CATEG = SUBSTR(CPT_CODE, 1, 1), CPT_CPT_COL = CASE WHEN CPT_CODE LIKE 'C%' "
               "THEN '411000' ELSE NULL END, CPT_TYPE_TVA = CASE WHEN LENGTH(CPT_CODE) % 2 = 0 THEN 'E' ELSE 'D' END",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "UPDATE COMPTE SET CPT_CATEG = 'G' WHERE CPT_CATEG NOT IN ('C', 'F')", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TPeriodes Periodes() {
  return {TPeriode{EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
          TPeriode{EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
          TPeriode{EncodeDate(2024, 7, 1), EncodeDate(2024, 9, 30)},
          TPeriode{EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31)},
          TPeriode{EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)}};
}

double ParModule(int& Lignes) {
  TDataModuleBalanceCompte module;
  module.FParametresEdition.ChargementParametres();
  module.FParametresEdition.PeriodeBalCpt = Periodes();
  module.FParametresEdition.TVADE = true;
  module.FParametresEdition.ANouveau = true;
  const auto debut = std::chrono::steady_clock::now();
  module.ExecuterBalanceCpt();
  const double duree = Secondes(debut);
  Lignes = static_cast<int>(module.LignesChargees().size());
  return duree;
}

double ParBuilder(int& Lignes) {
  TCreationTableBalArc creation;
  creation.NomTable = "TMP_BALCPT";
  creation.SetPeriodes(Periodes());
  creation.MonnaieBal = 'N';
  TFourchettes fourchettes;
  FourchettesParDefaut(fourchettes);
  creation.SetFourchettes(fourchettes);
  creation.DetailCF = true;
  creation.CollectifsCF = true;
  creation.CollectifsG = false;
  const auto debut = std::chrono::steady_clock::now();
  creation.Executer();
  const double duree = Secondes(debut);
  Lignes = creation.TableMemBalArc().Count();
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, nbComptes = 3000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb, &nbComptes}, "balance_bench [lignes] [comptes] (100000 3000 par défaut)",
                   codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("balance_bench");
  InstallerDossier(racine);
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  const std::vector<std::string> codes = Comptes(nbComptes);
  RemplirComptesEtLignes(fichier, nb, codes);
  CompleterComptes(fichier, codes);

  double module = 1e9, builder = 1e9;
  int lignesModule = 0, lignesBuilder = 0;
  for (int essai = 0; essai < 3; ++essai) {
    builder = std::min(builder, ParBuilder(lignesBuilder));
    module = std::min(module, ParModule(lignesModule));
  }
  std::printf("lignes : %d, comptes : %d\n", nb, nbComptes);
  std::printf("balance par compte complète (ExecuterBalanceCpt) : %.3f s, %d lignes\n", module, lignesModule);
  std::printf("balance de périodes seule (TCreationTableBalArc) : %.3f s, %d clés\n", builder, lignesBuilder);
  std::printf("rapport : %.2f\n", module / builder);
  // The module adds the VAT sub-totals to the builder's rows, never loses one.
  if (lignesModule < lignesBuilder) std::printf("lignes perdues : %d / %d\n", lignesModule, lignesBuilder);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
