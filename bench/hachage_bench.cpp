// Speed of the entry hash chain: the creation of the hashes of validated entries of three lines in a dossier
// on the SQLite engine, then their verification, beside a raw pass over the same lines: prepared libsqlite3
// reads in the chain's order, the same text built and hashed (SHA-256 of the content, then of the chain), no
// write. The target is a creation rate of at least 25 % of the raw rate. Prints entries per second and the
// ratios.
// Usage: hachage_bench [entries] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is
// removed at the end.
#include <openssl/evp.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "entries/engine/HachageEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"

namespace {

using namespace kel;
using namespace kel::bench;

// The entries written straight into the closed dossier's file, in one transaction.
void Remplir(const std::string& Fichier, int NbEcritures) {
  ParSQLite(Fichier, NbEcritures, TValidationBrute::UneTransaction, "F001");
}

std::string Sha(const std::string& Octets) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_Digest(Octets.data(), Octets.size(), d, &n, EVP_sha256(), nullptr);
  static const char h[] = "0123456789abcdef";
  std::string r = "45";
  for (unsigned i = 0; i < n; ++i) {
    r += h[d[i] >> 4];
    r += h[d[i] & 15];
  }
  return r;
}

std::string Nombre(double v) {
  std::string s = FloatToStr(v);
  return s;
}

// The raw pass: the lines read in order, each entry's text in the hashed form, its content hash and its
// chained hash.
double ParSQLiteBrut(const std::string& Fichier, int& Ecritures) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT E.ECR_CODE, ECR_NUM_FEC, ECR_COL_VAL, JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, "
                     "LE_LIB, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_REGL, LE_QTE FROM ECRITURE E INNER JOIN "
                     "LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE ORDER BY ECR_NUM_FEC, E.ECR_CODE, LE_ORDRE",
                     -1, &q, nullptr);
  const std::string sep = "\xC2\xA3\xC2\xA4";
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_int64 courant = -1;
  std::string texte, precedent;
  Ecritures = 0;
  auto fermer = [&] {
    if (courant < 0) return;
    const std::string contenu = Sha(pagescode::VersANSI(texte));
    Sha(pagescode::VersANSI(precedent + contenu));
    precedent = contenu;
    ++Ecritures;
  };
  auto col = [&](int i) {
    const unsigned char* t = sqlite3_column_text(q, i);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while (sqlite3_step(q) == SQLITE_ROW) {
    const sqlite3_int64 code = sqlite3_column_int64(q, 0);
    if (code != courant) {
      fermer();
      courant = code;
      texte = col(1) + sep + "31/12/2024" + sep + Trim(col(2)) + sep + UpperCase(Trim(col(3))) + sep + col(4) + sep +
              col(5) + "\r\n";
    }
    const std::string compte = col(7);
    texte += col(6) + sep + (compte[0] == 'F' || compte[0] == 'C' ? Trim(compte) : UpperCase(compte.substr(0, 4))) +
             sep + Trim(col(8)) + sep + Trim(col(9)) + sep + Nombre(sqlite3_column_double(q, 10)) + sep +
             Nombre(sqlite3_column_double(q, 11)) + sep + Trim(col(12)) + sep + Trim(col(13)) + "\r\n";
  }
  fermer();
  const double duree = Secondes(debut);
  sqlite3_finalize(q);
  sqlite3_close(db);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "hachage_bench [écritures] (100000 par défaut)", codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("hachage_bench");
  double creation = 0, verification = 0, brut = 0;
  int lues = 0;
  bool valide = false;
  try {
    InstallerDossier(racine);
    FermerDossierEtCommun({aCompta}, false);
    Remplir((racine / "dossiers/1D1/D_COMPTA.MDB").string(), nb);
    OuvrirCommun("1", "", {aCompta});
    OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 12, 31), ECR_COL_VAL = "
                                       "\"JD\", ECR_NUM_FEC = ECR_CODE");
    auto debut = std::chrono::steady_clock::now();
    THachageEcriture(false, 0, 0).CreerHachageEcriture();
    creation = Secondes(debut);
    debut = std::chrono::steady_clock::now();
    valide = THachageEcriture(false, 0, 0).VerifierHachageEcriture();
    verification = Secondes(debut);
    FermerDossierEtCommun({aCompta}, false);
    brut = ParSQLiteBrut((racine / "dossiers/1D1/D_COMPTA.MDB").string(), lues);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);
  const double rCreation = nb / creation, rVerification = nb / verification, rBrut = lues / brut;
  std::printf("%d écritures validées de 3 lignes, dossier sur SQLite\n", nb);
  std::printf("  création du chaînage              : %10.0f écritures/s (%.2f s)\n", rCreation, creation);
  std::printf("  vérification (%s)            : %10.0f écritures/s (%.2f s)\n", valide ? "valide " : "INVALIDE",
              rVerification, verification);
  std::printf("  libsqlite3 + SHA-256 brut         : %10.0f écritures/s (%.2f s, %d écritures)\n", rBrut, brut, lues);
  std::printf("  création / brut                   : %10.1f %% (cible 25 %%)\n", 100.0 * rCreation / rBrut);
  std::printf("  vérification / brut               : %10.1f %%\n", 100.0 * rVerification / rBrut);
  return valide ? 0 : 1;
}
