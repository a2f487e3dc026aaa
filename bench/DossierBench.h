// What the entry benchmarks share: a firm installation in a workspace of the benchmark's own with its dossier
// opened on the SQLite engine, the generated supplier invoices (three lines: charge, VAT, supplier), the
// raw insert rate of the same rows through prepared libsqlite3 statements, and a run of the program in a
// process of its own.
#pragma once

#include <sqlite3.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/MesuresBench.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

extern char** environ;

namespace kel::bench {

namespace fs = std::filesystem;

// A path inside the workspace Racine, and a file written there (its folders made): what the installations
// are given.
inline std::function<std::string(const std::string&)> CheminDans(const fs::path& Racine) {
  return [Racine](const std::string& r) { return (Racine / r).string(); };
}
inline std::function<std::string(const std::string&, const std::string&)> EcrireDans(const fs::path& Racine) {
  return [Racine](const std::string& r, const std::string& c) {
    fs::create_directories((Racine / r).parent_path());
    std::ofstream(Racine / r, std::ios::binary) << c;
    return (Racine / r).string();
  };
}

// This program again with the arguments Arguments (the first one its name), in a process of its own (its
// own peak memory, nothing process-wide shared); its exit code, 1 when it did not end normally.
inline int RelancerBench(const std::vector<std::string>& Arguments) {
  std::vector<char*> args;
  for (const std::string& a : Arguments) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return 1;
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : 1;
}

struct TEntree {
  uint8_t Mois, Jour;
  std::string Piece, Libelle;
  Currency HT, TVA, TTC;
};

inline TEntree Entree(int i) {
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

// The process's environment in the workspace Racine: home, settings, temporary folder, program folder, the
// run report, the messages on standard error.
inline void PreparerEnvironnement(const fs::path& Racine) {
  auto chemin = [&](const std::string& r) { return (Racine / r).string(); };
  for (const char* d : {"tmp", "prog", "home", "config"}) fs::create_directories(Racine / d);
  ::setenv("HOME", chemin("home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", chemin("config").c_str(), 1);
  ::setenv("KEL_REGISTRE_MACHINE", chemin("machine.ini").c_str(), 1);
  ::setenv("TMPDIR", chemin("tmp").c_str(), 1);
  // A debugger someone runs elsewhere on the machine would make the interchange records strict halfway
  // through a run (a file refused for its dossier record's firm code): the answer is pinned, as in the tests.
  ::setenv("KEL_DEBOGUEUR_SUR_MACHINE", "0", 1);
  DefinirRepertoireExecutable(chemin("prog"));
  KELLog::CreerFichierLog(chemin("tmp"), "rapport.rpt");
  KelMessageDlg::DefinirRedirectionMessages([](const std::string& m, TMsgDlgType) {
    std::fprintf(stderr, "message : %s\n", m.c_str());
  });
}

// The commons of firm "1" and its dossier "D1" opened for the accounting, without an operator.
inline void OuvrirCabinetEtDossier() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", {aCompta});
  OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
}

// Environment, installation and opening; the dossier's own rows are the caller's. The dossier's files are
// served by the SQLite engine, or with SurJet by the Jet-file engine (the same files, the Jet dialect).
inline void InstallerDossier(const fs::path& Racine, bool SurJet = false) {
  PreparerEnvironnement(Racine);
  InstallerCabinetEtDossier(CheminDans(Racine), EcrireDans(Racine));
  if (!SurJet) PreparerDossierSurSQLite(CheminDans(Racine));
  OuvrirCabinetEtDossier();
}

// Every column of every row the statement gives, read as text: the number of rows. A statement that gives no byte
// at all is said on the error output.
inline int LireLignesBrutes(sqlite3_stmt* S) {
  int lignes = 0;
  size_t octets = 0;
  while (sqlite3_step(S) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(S); ++c)
      if (sqlite3_column_text(S, c) != nullptr) octets += static_cast<size_t>(sqlite3_column_bytes(S, c));
    ++lignes;
  }
  if (octets == 0) std::fprintf(stderr, "aucune donnée lue\n");
  return lignes;
}

// The two lines of the e-th entry, whose header is Code: one debit and one credit of the same amount, on two
// accounts of Comptes, through Ligne (header, order, account, day, debit, credit).
inline void InsererLignesEcriture(sqlite3* Db, sqlite3_stmt* Ligne, sqlite3_int64 Code, int e,
                                  const std::vector<std::string>& Comptes) {
  const int nb = static_cast<int>(Comptes.size());
  const double montant = 10 + (e % 9973) / 100.0;
  for (int o = 0; o < 2; ++o) {
    sqlite3_bind_int64(Ligne, 1, Code);
    sqlite3_bind_int(Ligne, 2, o);
    sqlite3_bind_text(Ligne, 3, Comptes[static_cast<size_t>((e * 7 + o * 13) % nb)].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(Ligne, 4, 1 + e % 28);
    sqlite3_bind_double(Ligne, 5, o == 0 ? montant : 0);
    sqlite3_bind_double(Ligne, 6, o == 0 ? 0 : montant);
    if (sqlite3_step(Ligne) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(Db));
    sqlite3_reset(Ligne);
  }
}

// The accounts Comptes and NbLignes entry lines over them (two an entry, one debit and one credit, over N and
// N+1), straight into the dossier's file in one transaction.
inline void RemplirComptesEtLignes(const std::string& Fichier, int NbLignes, const std::vector<std::string>& Comptes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_busy_timeout(db, 10000);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* compte = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (?, ?, 0, 'O')", -1, &compte,
                     nullptr);
  for (const std::string& code : Comptes) {
    sqlite3_bind_text(compte, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(compte, 2, ("Compte " + code).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(compte);
    sqlite3_reset(compte);
  }
  sqlite3_stmt* entete = nullptr;
  sqlite3_stmt* ligne = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF) VALUES (?, ?, 'OD', '')", -1,
                     &entete, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                     -1, &ligne, nullptr);
  for (int e = 0; e < NbLignes / 2; ++e) {
    sqlite3_bind_int(entete, 1, 2024 + e % 2);
    sqlite3_bind_int(entete, 2, 1 + (e / 2) % 12);
    if (sqlite3_step(entete) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_reset(entete);
    InsererLignesEcriture(db, ligne, sqlite3_last_insert_rowid(db), e, Comptes);
  }
  sqlite3_finalize(compte);
  sqlite3_finalize(entete);
  sqlite3_finalize(ligne);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// How the raw writer commits its rows: each statement on its own, all of them in one transaction, or each
// entry (its header and its three lines) in a transaction of its own, as the importer stores an entry.
enum class TValidationBrute { AutoCommit, UneTransaction, ParEcriture };

// The same rows, straight into a copy of the delivered dossier database.
inline double ParSQLite(const std::string& Fichier, int NbEcritures, TValidationBrute Validation,
                        const char* Fournisseur) {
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
  const bool une = Validation == TValidationBrute::UneTransaction, parEcriture = Validation == TValidationBrute::ParEcriture;
  if (une) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < NbEcritures; ++i) {
    const TEntree e = Entree(i);
    if (parEcriture) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(entete, 1, e.Mois);
    if (sqlite3_step(entete) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_reset(entete);
    const sqlite3_int64 code = sqlite3_last_insert_rowid(db);
    const struct { const char* Compte; Currency Debit, Credit; } lignes[] = {
        {"607000", e.HT, Currency()}, {"445660", e.TVA, Currency()}, {Fournisseur, Currency(), e.TTC}};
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
    if (parEcriture) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (une) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double duree = Secondes(debut);
  sqlite3_finalize(entete);
  sqlite3_finalize(ligne);
  sqlite3_close(db);
  return duree;
}

// The baseline the import's speed is set against: NbLignes rows written by one prepared libsqlite3 INSERT each,
// auto-committed, into a table of 20 columns (integers, texts, a date and amounts, no index beyond the key) of
// a new file Fichier in WAL with synchronous NORMAL: what storing an entry line costs at the least on this
// disk. Returns the elapsed seconds; the file is left to the caller's workspace.
inline double LignesBrutes(const std::string& Fichier, int NbLignes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
               "CREATE TABLE LIGNE (LE_CODE INTEGER PRIMARY KEY, ECR_CODE INTEGER, LE_ORDRE INTEGER, LE_JOUR INTEGER, "
               "LE_FOLIO INTEGER, LE_PIECE TEXT, LE_FACTURE TEXT, LE_LIB TEXT, CPT_CODE TEXT, TVA_CODE TEXT, "
               "LE_LET TEXT, LE_REGL TEXT, LE_DATE_TVA TEXT, LE_DEB_ORG REAL, LE_CRE_ORG REAL, LE_DEB_PIV REAL, "
               "LE_CRE_PIV REAL, LE_QTE REAL, LE_TAUX REAL, LE_INFOS_EIC TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* ligne = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO LIGNE (ECR_CODE, LE_ORDRE, LE_JOUR, LE_FOLIO, LE_PIECE, LE_FACTURE, LE_LIB, CPT_CODE, "
                     "TVA_CODE, LE_LET, LE_REGL, LE_DATE_TVA, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_QTE, "
                     "LE_TAUX, LE_INFOS_EIC) VALUES (?, ?, ?, 0, ?, '', ?, ?, '', '', 'R', ?, ?, ?, ?, ?, 0, 1, '')",
                     -1, &ligne, nullptr);
  static const char* const Comptes[] = {"607000", "445660", "FFOURN"};
  const auto debut = std::chrono::steady_clock::now();
  for (int n = 0; n < NbLignes; ++n) {
    const int i = n / 3, k = n % 3;
    const TEntree e = Entree(i);
    const Currency montant = k == 0 ? e.HT : (k == 1 ? e.TVA : e.TTC);
    const double debit = k < 2 ? montant.EnDouble() : 0, credit = k < 2 ? 0 : montant.EnDouble();
    const std::string date = Format("2024-%.2d-%.2d 00:00:00", static_cast<int>(e.Mois), static_cast<int>(e.Jour));
    sqlite3_bind_int(ligne, 1, i + 1);
    sqlite3_bind_int(ligne, 2, k);
    sqlite3_bind_int(ligne, 3, e.Jour);
    sqlite3_bind_text(ligne, 4, e.Piece.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ligne, 5, e.Libelle.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ligne, 6, Comptes[k], -1, SQLITE_STATIC);
    sqlite3_bind_text(ligne, 7, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(ligne, 8, debit);
    sqlite3_bind_double(ligne, 9, credit);
    sqlite3_bind_double(ligne, 10, debit);
    sqlite3_bind_double(ligne, 11, credit);
    if (sqlite3_step(ligne) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_reset(ligne);
  }
  const double duree = Secondes(debut);
  sqlite3_finalize(ligne);
  sqlite3_close(db);
  return duree;
}

}  // namespace kel::bench
