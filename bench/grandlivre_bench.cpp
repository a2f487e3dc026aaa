// Speed of the general ledger's work table: TMP_EDITIONGL built from every line of a SQLite dossier (the main
// query, the one pass with its break keys, the rows written in one write block of the temporary database,
// the collectives), beside a plain read of the same lines through libsqlite3 (the joins the main query makes,
// every column fetched), in the same run. Both are run a few times; the best of each is printed with their ratio,
// and the work table's total debit is checked against the lines'.
// Usage: grandlivre_bench [lines] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is removed.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivre.h"
#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

constexpr int NbComptes = 500;

std::vector<std::string> Comptes() {
  std::vector<std::string> codes;
  for (int i = 0; i < NbComptes; ++i) codes.push_back(i % 5 == 0 ? Format("C%.5d", i) : Format("%d", 401000 + i * 10));
  return codes;
}

void Preparer(const std::string& Fichier) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "DELETE FROM JOURNAL; INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 4); "
                   "UPDATE COMPTE SET CPT_CATEG = CASE WHEN substr(CPT_CODE, 1, 1) = 'C' THEN 'C' ELSE 'G' END; "
                   "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE) SELECT CPT_CODE, CPT_CATEG, '4' FROM COMPTE",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

double ParEdition(TEditionGrandLivre& Edition, double& TotalDebit) {
  const auto debut = std::chrono::steady_clock::now();
  Edition.ExecuterGrandLivre();
  const double duree = Secondes(debut);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      "SELECT SUM(LE_DEB_PIV) AS D FROM TMP_EDITIONGL WHERE CPT_COL = FALSE");
  TotalDebit = q->FieldByName("D").AsFloat();
  return duree;
}

double ParLecture(const std::string& Fichier, double& TotalDebit) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_stmt* requete = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT * FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE "
                     "LEFT JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = "
                     "COMPTE.CPT_CODE INNER JOIN BALANCE ON LIGNE_ECRITURE.CPT_CODE = BALANCE.CPT_CODE WHERE ECRITURE.ECR_ANNEE = "
                     "2024 ORDER BY COMPTE.CPT_CATEG, LIGNE_ECRITURE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, "
                     "LIGNE_ECRITURE.LE_JOUR",
                     -1, &requete, nullptr);
  const int colonnes = sqlite3_column_count(requete);
  int debit = -1;
  for (int c = 0; c < colonnes; ++c)
    if (std::string(sqlite3_column_name(requete, c)) == "LE_DEB_PIV") debit = c;
  double total = 0;
  size_t octets = 0;
  while (sqlite3_step(requete) == SQLITE_ROW) {
    for (int c = 0; c < colonnes; ++c) octets += static_cast<size_t>(sqlite3_column_bytes(requete, c));
    total += sqlite3_column_double(requete, debit);
  }
  const double duree = Secondes(debut);
  sqlite3_finalize(requete);
  sqlite3_close(db);
  // Every column is fetched, as the work table's pass reads them; the bytes keep the fetch from being dropped.
  TotalDebit = total + (octets == 0 ? 1e-9 : 0.0);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "grandlivre_bench [lignes] (100000 par défaut)", codeArguments)) return codeArguments;
  const fs::path racine = EspaceBench("grandlivre_bench");
  InstallerDossier(racine);
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  RemplirComptesEtLignes(fichier, nb, Comptes());
  Preparer(fichier);
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});

  TEditionGrandLivre edition;
  TFourchettes f;
  FourchettesParDefaut(f);
  edition.CptClientDeb = f[0].Deb, edition.CptClientFin = f[0].Fin;
  edition.CptGenerauxDeb = f[2].Deb, edition.CptGenerauxFin = f[2].Fin;
  edition.SelectionClient = edition.SelectionGen = true;
  edition.DateDeb = DateToStr(DebutExercice()), edition.DateFin = DateToStr(FinExercice());
  edition.Choix = ipRien;
  double table = 1e9, lecture = 1e9, totalTable = 0, totalLecture = 0;
  for (int essai = 0; essai < 3; ++essai) {
    table = std::min(table, ParEdition(edition, totalTable));
    lecture = std::min(lecture, ParLecture(fichier, totalLecture));
  }
  std::printf("lignes : %d (la moitié dans l'exercice), comptes : %d\n", nb, NbComptes);
  std::printf("TMP_EDITIONGL (TEditionGrandLivre) : %.3f s, %d lignes lues\n", table, edition.NbLignesLues());
  std::printf("lecture brute des mêmes lignes (libsqlite3) : %.3f s\n", lecture);
  std::printf("rapport : %.1f\n", table / lecture);
  if (static_cast<long long>(totalTable * 100 + 0.5) != static_cast<long long>(totalLecture * 100 + 0.5))
    std::printf("totaux différents : %.2f / %.2f\n", totalTable, totalLecture);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
