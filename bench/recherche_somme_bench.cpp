// Speed of the entry search by amount (RechercherSomme: the query across the archived and the current exercise
// read through the data layer into result lines) on 100,000 current and 100,000 archived entry lines of a fresh
// firm's dossier on the SQLite engine, beside the same UNION ALL read straight through libsqlite3 in the same run.
// Prints the best of a few rounds of each, the lines found and the ratio.
// Usage: recherche_somme_bench [current lines] [archived lines] (default 100000 100000); the workspace goes to
// $TMPDIR (default /tmp) and is removed.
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
#include "entries/forms/RechercheSomme.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"

namespace {

using namespace kel;
using namespace kel::bench;

// Archived lines of 2023, two an entry, amounts as RemplirComptesEtLignes spreads them.
void RemplirHistorique(const std::string& Fichier, int NbLignes, const std::vector<std::string>& Comptes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  // One transaction holds all the inserts. Without it SQLite would commit each row on its own, and
  // filling 100,000 lines would take far longer.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* entete = nullptr;
  sqlite3_stmt* ligne = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO HISTO_ECRITURE (HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (2023, ?, 'OD')", -1, &entete,
                     nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, HLE_ORDRE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, "
                         "HLE_CRE_PIV) VALUES (?, ?, ?, ?, ?, ?)",
                     -1, &ligne, nullptr);
  // The division rounds down, so an odd count drops a line: 5 gives 2 entries.
  for (int e = 0; e < NbLignes / 2; ++e) {
    // Months cycle through the year: entry 0 goes to month 1, entry 11 to month 12, entry 12 back
    // to month 1.
    sqlite3_bind_int(entete, 1, 1 + e % 12);
    sqlite3_step(entete);
    // The statement must be reset before its next bind, which SQLite refuses on a statement that
    // has been stepped and not reset.
    sqlite3_reset(entete);
    // The rowid of the header just inserted becomes the HE_CODE of its lines. It is read before
    // the line inserts, which change the connection's last rowid.
    InsererLignesEcriture(db, ligne, sqlite3_last_insert_rowid(db), e, Comptes);
  }
  sqlite3_finalize(entete);
  sqlite3_finalize(ligne);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The bounds are 50 plus or minus 0.07, the Somme and Tolerance set in main, so both places must
// change together. A line matches when one side is in range and the other is exactly zero: debit
// 50.05 with credit 0 is kept, with credit 10 it is not. LectureBrute reads the columns by
// position, so their order matters too.
const char* const RequeteBrute =
    "SELECT h.HE_CODE, h.HE_ANNEE, h.HE_MOIS, l.HLE_JOUR, h.JNL_CODE, l.HLE_PIECE, l.HLE_FACTURE, l.CPT_CODE, l.HLE_LIB, "
    "l.HLE_LET, l.HLE_DEB_PIV, l.HLE_CRE_PIV, l.HLE_DEB_ORG, l.HLE_CRE_ORG, l.HLE_CODE, l.HLE_LET_PARTIEL, l.HLE_ORDRE, 0, "
    "c.CPT_JNL_CENTR, 1 FROM HISTO_LIGNE_ECRITURE l JOIN HISTO_ECRITURE h ON l.HE_CODE = h.HE_CODE LEFT JOIN COMPTE c ON "
    "l.CPT_CODE = c.CPT_CODE WHERE ((l.HLE_DEB_PIV BETWEEN 49.93 AND 50.07 AND l.HLE_CRE_PIV = 0) OR (l.HLE_CRE_PIV "
    "BETWEEN 49.93 AND 50.07 AND l.HLE_DEB_PIV = 0)) UNION ALL "
    "SELECT e.ECR_CODE, e.ECR_ANNEE, e.ECR_MOIS, l.LE_JOUR, e.JNL_CODE, l.LE_PIECE, l.LE_FACTURE, l.CPT_CODE, l.LE_LIB, "
    "l.LE_LET, l.LE_DEB_PIV, l.LE_CRE_PIV, l.LE_DEB_ORG, l.LE_CRE_ORG, l.LE_CODE, l.LE_LET_PARTIEL, l.LE_ORDRE, "
    "e.ECR_EIC, c.CPT_JNL_CENTR, 0 FROM LIGNE_ECRITURE l JOIN ECRITURE e ON l.ECR_CODE = e.ECR_CODE LEFT JOIN COMPTE c ON "
    "l.CPT_CODE = c.CPT_CODE WHERE ((l.LE_DEB_PIV BETWEEN 49.93 AND 50.07 AND l.LE_CRE_PIV = 0) OR (l.LE_CRE_PIV BETWEEN "
    "49.93 AND 50.07 AND l.LE_DEB_PIV = 0))";

size_t LectureBrute(const std::string& Fichier) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, RequeteBrute, -1, &s, nullptr);
  size_t n = 0;
  // The copied texts stay in memory until the read ends, so building and storing them counts in
  // the measured time.
  std::vector<std::string> textes;
  while (sqlite3_step(s) == SQLITE_ROW) {
    // Positions 4 to 9 run from the journal code to HLE_LET, and 18 is CPT_JNL_CENTR. A NULL
    // column comes back as a null pointer, which std::string cannot be built from, hence the empty
    // text.
    for (int c : {4, 5, 6, 7, 8, 9, 18})
      textes.emplace_back(sqlite3_column_text(s, c) ? reinterpret_cast<const char*>(sqlite3_column_text(s, c)) : "");
    for (int c : {10, 11, 12, 13}) (void)sqlite3_column_double(s, c);
    ++n;
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  int nbCourantes = 100000, nbHisto = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nbCourantes, &nbHisto},
                   "recherche_somme_bench [lignes courantes] [lignes archivées] (100000 100000 par défaut)", codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("recherche_somme_bench");
  InstallerDossier(racine);
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  std::vector<std::string> comptes;
  for (int i = 0; i < 3000; ++i) comptes.push_back(Format("%d", 401000 + i));
  RemplirComptesEtLignes(fichier, nbCourantes, comptes);
  // Archived lines draw on the first 1000 codes only, 401000 to 401999.
  RemplirHistorique(fichier, nbHisto, {comptes.begin(), comptes.begin() + 1000});

  TCriteresRechercheSomme c;
  c.Somme = Currency::DepuisEntier(50);
  c.Tolerance = Currency::DepuisBrut(700);
  // Starting far above any real duration lets the first round replace both values.
  double recherche = 1e9, brute = 1e9;
  size_t lignes = 0, lignesBrutes = 0;
  for (int essai = 0; essai < 3; ++essai) {
    std::vector<TLigneRechercheSomme> l;
    // The clock starts after the result vector is created, and its destruction falls outside both
    // timings.
    auto debut = std::chrono::steady_clock::now();
    RechercherSomme(c, l);
    recherche = std::min(recherche, Secondes(debut));
    lignes = l.size();
    debut = std::chrono::steady_clock::now();
    lignesBrutes = LectureBrute(fichier);
    brute = std::min(brute, Secondes(debut));
  }
  std::printf("lignes courantes : %d, archivées : %d\n", nbCourantes, nbHisto);
  std::printf("recherche par somme (RechercherSomme) : %.3f s, %zu lignes\n", recherche, lignes);
  std::printf("même lecture par libsqlite3 : %.3f s, %zu lignes\n", brute, lignesBrutes);
  std::printf("rapport : %.2f\n", brute > 0 ? recherche / brute : 0.0);
  // A difference in counts means the two reads did not do the same work, so the ratio is not
  // comparable. It is only printed, and the exit code stays 0.
  if (lignes != lignesBrutes) std::printf("lignes différentes : %zu / %zu\n", lignes, lignesBrutes);

  // The dossier is closed before its files are deleted below.
  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  // With the error code overload a failed removal does not throw, and the results already printed
  // stand.
  fs::remove_all(racine, ec);
  return 0;
}
