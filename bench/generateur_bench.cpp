// Posting speed of the direct entry generator: balanced entries of three lines (charge, VAT, supplier)
// posted through the generator into the dossier of a fresh firm installation on the SQLite engine, checks
// and balance updates on, beside the raw insert rate of the same rows (one header and three lines an entry)
// written by prepared libsqlite3 statements auto-committed in the same journal mode, and, for scale, in one
// transaction. Prints entries per second and the ratio.
// Usage: generateur_bench [entries] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is
// removed at the end.
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/InstallationTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KelMessageDlg.h"

namespace {

using namespace kel;
namespace fs = std::filesystem;

double Secondes(std::chrono::steady_clock::time_point Debut) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
}

struct TEntree {
  uint8_t Mois, Jour;
  std::string Piece, Libelle;
  Currency HT, TVA, TTC;
};

TEntree Entree(int i) {
  TEntree e;
  e.Mois = static_cast<uint8_t>(1 + i % 12);
  e.Jour = static_cast<uint8_t>(1 + i % 28);
  e.Piece = Format("F%07d", i);
  e.Libelle = Format("Facture fournisseur %d", i);
  e.HT = Currency::DepuisBrut(1000000 + (i % 9973) * 100);  // 100,00 and up, to the cent
  e.TVA = e.HT.DiviserArrondi(5);                            // 20 %
  e.TTC = e.HT + e.TVA;
  return e;
}

// The firm installation of the tests, in a workspace of the bench's own, opened on the SQLite engine.
void Installer(const fs::path& Racine) {
  auto chemin = [&](const std::string& r) { return (Racine / r).string(); };
  auto ecrire = [&](const std::string& r, const std::string& c) {
    fs::create_directories((Racine / r).parent_path());
    std::ofstream(Racine / r, std::ios::binary) << c;
    return (Racine / r).string();
  };
  for (const char* d : {"tmp", "prog", "home", "config"}) fs::create_directories(Racine / d);
  ::setenv("HOME", chemin("home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", chemin("config").c_str(), 1);
  ::setenv("KEL_REGISTRE_MACHINE", chemin("machine.ini").c_str(), 1);
  ::setenv("TMPDIR", chemin("tmp").c_str(), 1);
  DefinirRepertoireExecutable(chemin("prog"));
  KELLog::CreerFichierLog(chemin("tmp"), "rapport.rpt");
  KelMessageDlg::DefinirRedirectionMessages([](const std::string& m, TMsgDlgType) {
    std::fprintf(stderr, "message : %s\n", m.c_str());
  });
  InstallerCabinetEtDossier(chemin, ecrire);
  TServicesCompta services;
  services.TypeMoteurDossier = [] { return TTypeMoteurKEL::SQLite(); };
  DefinirServicesCompta(services);
  fs::create_directories(Racine / "dossiers/1D1");
  for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
    fs::copy_file(Racine / "prog/Base" / nom, Racine / "dossiers/1D1" / nom);
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", {aCompta});
  OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
  for (const char* sql : {"INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('607000', 'Achats', 'G', FALSE)",
                          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('445660', 'TVA', 'G', FALSE)",
                          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('F001', 'Fournisseur', 'F', FALSE)",
                          "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', 'Achats', 1, 'A')"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
}

double ParGenerateur(int NbEcritures) {
  TGenererEcriture generateur;
  int refusees = 0;
  const auto debut = std::chrono::steady_clock::now();
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    if (generateur._InitEcriture(2024, e.Mois, 'E', "HA", 0) != eeOk) { ++refusees; continue; }
    generateur._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, e.HT, Currency(), "607000", "", 1.0, 0, '\0', Currency(),
                             "", "", "", false, Currency(), "", "");
    generateur._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, e.TVA, Currency(), "445660", "", 1.0, 0, '\0', Currency(),
                             "", "", "", false, Currency(), "", "");
    generateur._AjouterLigne(e.Jour, e.Piece, "", e.Libelle, Currency(), e.TTC, "F001", "", 1.0, 0, '\0', Currency(),
                             "", "", "", false, Currency(), "", "");
    if (generateur.Valider(false) != eeOk) ++refusees;
  }
  const double duree = Secondes(debut);
  if (refusees > 0) std::fprintf(stderr, "%d écriture(s) refusée(s) !\n", refusees);
  return duree;
}

// The same rows, straight into a copy of the delivered dossier database.
double ParSQLite(const std::string& Fichier, int NbEcritures, bool UneTransaction) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  sqlite3_stmt* entete = nullptr;
  sqlite3_stmt* ligne = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT, ECR_REF, ECR_STATUT) "
                         "VALUES (2024, ?, 'E', 'HA', 0, '', 0)", -1, &entete, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_PIECE, LE_LIB, CPT_CODE, LE_DEB_ORG, "
                         "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_ORDRE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                     -1, &ligne, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  if (UneTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    sqlite3_bind_int(entete, 1, e.Mois);
    if (sqlite3_step(entete) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_reset(entete);
    const sqlite3_int64 code = sqlite3_last_insert_rowid(db);
    const struct { const char* Compte; Currency Debit, Credit; } lignes[] = {
        {"607000", e.HT, Currency()}, {"445660", e.TVA, Currency()}, {"F001", Currency(), e.TTC}};
    int ordre = 0;
    for (const auto& l : lignes) {
      sqlite3_bind_int64(ligne, 1, code);
      sqlite3_bind_int(ligne, 2, e.Jour);
      sqlite3_bind_text(ligne, 3, e.Piece.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ligne, 4, e.Libelle.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ligne, 5, l.Compte, -1, SQLITE_STATIC);
      for (int c = 0; c < 2; ++c) {
        sqlite3_bind_double(ligne, 6 + 2 * c, l.Debit.EnDouble());
        sqlite3_bind_double(ligne, 7 + 2 * c, l.Credit.EnDouble());
      }
      sqlite3_bind_int(ligne, 10, ordre++);
      if (sqlite3_step(ligne) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
      sqlite3_reset(ligne);
    }
  }
  if (UneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double duree = Secondes(debut);
  sqlite3_finalize(entete);
  sqlite3_finalize(ligne);
  sqlite3_close(db);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const char* tmp = std::getenv("TMPDIR");
  const fs::path racine =
      fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") / Format("kel_generateur_bench_%d", static_cast<int>(::getpid()));
  fs::create_directories(racine);
  double generateur = 0;
  try {
    Installer(racine);
    generateur = ParGenerateur(nb);
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "BRUT.DB");
  fs::copy_file(racine / "prog/Base/D_COMPTA.MDB", racine / "TRANSACTION.DB");
  const double brut = ParSQLite((racine / "BRUT.DB").string(), nb, false);
  const double transaction = ParSQLite((racine / "TRANSACTION.DB").string(), nb, true);
  fs::remove_all(racine);

  const double rGen = nb / generateur, rBrut = nb / brut, rTransaction = nb / transaction;
  std::printf("%d écritures de 3 lignes, dossier sur SQLite (journal WAL, synchronous NORMAL)\n", nb);
  std::printf("  générateur (contrôles et balance)      : %10.0f écritures/s (%.2f s)\n", rGen, generateur);
  std::printf("  libsqlite3 préparée, auto-commit       : %10.0f écritures/s (%.2f s)\n", rBrut, brut);
  std::printf("  libsqlite3 préparée, une transaction   : %10.0f écritures/s (%.2f s)\n", rTransaction, transaction);
  std::printf("  générateur / auto-commit brut          : %10.1f %%\n", 100.0 * rGen / rBrut);
  return 0;
}
