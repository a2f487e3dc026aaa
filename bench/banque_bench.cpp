// Speed of the bank-statement store's two heavy runs on a fresh firm's dossier (SQLite engine): the CFONB 120
// import of 100,000 operations (100 statements of 1,000), beside a plain read of the same records (each line
// split into its fields and its amount decoded); and the allocation of a statement of 5,000 lines against
// 200 dossier rules and 50,000 learned lines, beside plain reads of the same rules, learned lines and memo
// through the data layer. Each is run a few times; the best of each is printed with their ratio.
// Usage: banque_bench [operations lines rules learned] (default 100000 5000 200 50000); the workspace goes to
// $TMPDIR (default /tmp) and is removed.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "accounting/bank/D_KELBank.h"
#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

// Writes an amount as 13 digits followed by one character that carries both the last digit and the
// sign: 1234 gives "0000000000123D", -105 gives "0000000000010N". The 14 characters fill exactly
// the field that Enreg reserves at offset 90.
std::string Montant(int64_t Centimes) {
  const char* chiffres = Centimes < 0 ? "}JKLMNOPQR" : "{ABCDEFGHI";
  const int64_t a = Centimes < 0 ? -Centimes : Centimes;
  return Format("%013lld", static_cast<long long>(a / 10)) + chiffres[a % 10];
}

// Starts from 120 blanks and overwrites fields at fixed offsets. Each text must be exactly as long
// as the range it replaces, or every later field shifts; hence the label is cut or padded to 31.
// LireCFONB reads back at the same offsets.
std::string Enreg(const std::string& Code, int Compte, const std::string& Date, int64_t Centimes, const std::string& Libelle) {
  std::string r(120, ' ');
  r.replace(0, 2, Code);
  r.replace(2, 5, "30003");
  r.replace(11, 5, "01234");
  r.replace(21, 11, Format("%011d", Compte));
  r.replace(32, 2, "05");
  r.replace(34, 6, Date);
  r.replace(42, 6, Date);
  std::string l = Libelle;
  l.resize(31, ' ');
  r.replace(48, 31, l);
  r.replace(81, 7, "0000000");
  r.replace(90, 14, Montant(Centimes));
  return r;
}

// Cuts the operations into statements of 1,000, the last one possibly shorter: 2,500 operations
// give three statements, the third with 500. The statement's rank serves as its account number, so
// no two statements share an account.
std::string EcrireCFONB(const fs::path& Racine, int NbOperations) {
  const int parReleve = 1000;
  const std::string chemin = (Racine / "cfonb.txt").string();
  std::ofstream f(chemin, std::ios::binary);
  for (int releve = 0; releve * parReleve < NbOperations; ++releve) {
    int64_t solde = 100000;
    f << Enreg("01", releve, "010324", solde, "") << "\r\n";
    for (int i = 0; i < parReleve && releve * parReleve + i < NbOperations; ++i) {
      // Debits and credits alternate and grow by one centime: -100, +101, -102 and so on. Each
      // pair adds 1, so a full statement goes from 100000 to 100500, the balance its "07" record
      // carries.
      const int64_t m = (i % 2 == 0 ? -1 : 1) * (100 + i);
      solde += m;
      f << Enreg("04", releve, Format("%02d0324", 1 + i % 28), m, Format("OPERATION %d", i)) << "\r\n";
    }
    f << Enreg("07", releve, "310324", solde, "") << "\r\n";
  }
  return chemin;
}

// The plain read: every line split into the fields the import takes, its amount decoded.
double LireCFONB(const std::string& Chemin, int64_t& Somme) {
  // The clock starts before the file is opened, so opening it counts in the reading time.
  const auto debut = std::chrono::steady_clock::now();
  std::ifstream f(Chemin, std::ios::binary);
  std::string ligne;
  Somme = 0;
  while (std::getline(f, ligne)) {
    // The file is opened in binary and getline removes only the line feed, so the carriage return
    // is still there. The substr calls below need full records: an offset past the end of a line
    // throws.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const std::string compte = ligne.substr(2, 5) + ligne.substr(11, 5) + ligne.substr(21, 11);
    const std::string libelle = Trim(ligne.substr(48, 31));
    // Adding the lengths to the amount makes the sum depend on each extracted field, not on the
    // amount alone.
    Somme += LireMontantCFONB(ligne.substr(90, 14)).Brut() + static_cast<int64_t>(compte.size() + libelle.size());
  }
  return Secondes(debut);
}

// Fills the three sources of the allocation so that they overlap. With the defaults, memo labels
// run from 0 to 999, rule labels from 900 to 1099 and learned labels from 0 to 1499. Below 1,000,
// memo line i and learned line i share label and amount: for i = 5, "PRLV FOURNISSEUR 5" and
// 15.50.
void PreparerVentilation(const fs::path& Racine, int NbLignes, int NbRegles, int NbAppris) {
  std::string memo;
  for (int i = 0; i < NbLignes; ++i)
    memo += Format("05;%02d0324;%02d0324;PRLV FOURNISSEUR %d;;;;%d,50;0;;ref %d\r\n", 1 + i % 28, 1 + i % 28, i % 1000, 10 + i % 97, i);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, "
                                "KEL_CONTENU, KEL_TRANSFERT) VALUES (1, \"1\", \"D1\", \"30003\", \"01234\", \"99999999999\", :M, 0)",
                                false);
  q->ParamByName("M").SetAsString(memo);
  q->ExecSQL();
  sqlite3* db = nullptr;
  sqlite3_open((Racine / "dossiers/1D1/D_COMPTA.MDB").c_str(), &db);
  // This is a second connection, beside the data layer's own; it waits up to ten seconds for a
  // lock instead of failing at once.
  sqlite3_busy_timeout(db, 10000);
  // One transaction for all the inserts; otherwise SQLite would commit each row separately, which
  // is far slower with 50,000 rows.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "DELETE FROM KEL_BANQUE_PARAM", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "DELETE FROM KEL_BANQUE_LIGNE", nullptr, nullptr, nullptr);
  // The UPDATE that follows needs a row to act on, so one is inserted when PARAMETRE is empty.
  sqlite3_exec(db, "INSERT INTO PARAMETRE (PAR_APPRENTISSAGE) SELECT 'VRAI' WHERE NOT EXISTS (SELECT 1 FROM PARAMETRE)", nullptr,
               nullptr, nullptr);
  sqlite3_exec(db, "UPDATE PARAMETRE SET PAR_APPRENTISSAGE = 'VRAI'", nullptr, nullptr, nullptr);
  sqlite3_stmt* r = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_MT, "
                         "KEL_PARAM_TOLERANCE, KEL_PARAM_REG_CODE, KEL_PARAM_COPIER_LIB) VALUES (?, ?, ?, 0, 0, 0, 0)",
                     -1, &r, nullptr);
  for (int i = 0; i < NbRegles; ++i) {
    sqlite3_bind_int(r, 1, i + 1);
    const std::string lib = Format("*FOURNISSEUR %d *", 900 + i);
    // The label dies at the end of the iteration, so SQLite must take its own copy; the literal
    // account below can be bound without one.
    sqlite3_bind_text(r, 2, lib.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(r, 3, "401000", -1, SQLITE_STATIC);
    sqlite3_step(r);
    sqlite3_reset(r);
  }
  sqlite3_finalize(r);
  sqlite3_stmt* l = nullptr;
  // The learned lines are attached to statement 2, apart from statement 1, which is the one
  // allocated.
  sqlite3_prepare_v2(db, "INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DEB, "
                         "KEL_LI_CRE, KEL_LI_OPE, KEL_LI_CPT, KEL_LI_NAT) VALUES (?, 2, ?, 0, ?, ?, 0, '05', ?, 'O')",
                     -1, &l, nullptr);
  for (int i = 0; i < NbAppris; ++i) {
    sqlite3_bind_int(l, 1, i + 1);
    sqlite3_bind_int(l, 2, i);
    const std::string lib = Format("PRLV FOURNISSEUR %d", i % 1500);
    sqlite3_bind_text(l, 3, lib.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(l, 4, 10 + i % 97 + 0.5);
    // 1500 is a multiple of 300, so a label always comes with the same account: label 301 has
    // 600001 each time it recurs. Changing one modulus alone could give a label several accounts.
    const std::string cpt = Format("6%05d", i % 300);
    sqlite3_bind_text(l, 5, cpt.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(l);
    sqlite3_reset(l);
  }
  // The statement is finalized before the connection closes, as sqlite3_close refuses while one is
  // still alive.
  sqlite3_finalize(l);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The plain reads of what the allocation reads: the rules, the learned lines and the memo.
double LireVentilation(int64_t& Somme) {
  const auto debut = std::chrono::steady_clock::now();
  Somme = 0;
  for (const char* sql : {"SELECT * FROM KEL_BANQUE_PARAM ORDER BY KEL_PARAM_CODE",
                          "SELECT KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_OPE, KEL_LI_CPT FROM KEL_BANQUE_LIGNE ORDER BY KEL_LI_CODE"}) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next()) Somme += static_cast<int64_t>(q->Fields()[0]->AsString().size());
  }
  auto m = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = 1");
  Somme += static_cast<int64_t>(LignesMemo(m->FieldByName("KEL_CONTENU").AsString()).size());
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  int nbOperations = 100000, nbLignes = 5000, nbRegles = 200, nbAppris = 50000, code = 0;
  // Done before the workspace exists, so a refused command line leaves nothing on disk.
  if (!LireNombres(argc, argv, {&nbOperations, &nbLignes, &nbRegles, &nbAppris}, "banque_bench [operations lignes regles appris]", code))
    return code;
  const fs::path racine = EspaceBench("banque_bench");
  InstallerDossier(racine);
  TDataModuleKELBank& m = DataModuleKELBank();

  const std::string fichier = EcrireCFONB(racine, nbOperations);
  double import = 1e9, lecture = 1e9;
  int64_t somme = 0;
  for (int essai = 0; essai < 3; ++essai) {
    // Each pass imports into an empty table, outside the timing; the count taken after the loop is
    // therefore that of one pass.
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
    m.FormIntErreurs().Liste().Vider();
    const auto debut = std::chrono::steady_clock::now();
    m.AjoutReleve(fichier, false, trTousReleves, false, nullptr);
    import = std::min(import, Secondes(debut));
    lecture = std::min(lecture, LireCFONB(fichier, somme));
  }
  const int releves = KELBdd::CompterNbEnregTable("DB_C_COMPTA", "KEL_BANQUE");
  std::printf("import CFONB : %d opérations, %d relevés déposés\n", nbOperations, releves);
  std::printf("AjoutReleve : %.3f s ; lecture simple des enregistrements : %.3f s ; rapport : %.1f\n", import, lecture,
              import / lecture);

  // Empties KEL_BANQUE of the imported statements, so it must come after they are counted.
  PreparerVentilation(racine, nbLignes, nbRegles, nbAppris);
  double ventilation = 1e9, lectures = 1e9;
  for (int essai = 0; essai < 3; ++essai) {
    const auto debut = std::chrono::steady_clock::now();
    // Loading the settings is timed with the allocation, as LireVentilation also reads the rules.
    m.ChargerParametrageKELBank(true);
    m.KELBanqueVentilation(1, "", true);
    ventilation = std::min(ventilation, Secondes(debut));
    lectures = std::min(lectures, LireVentilation(somme));
  }
  // Counts the lines marked "P" in the last pass.
  int appris = 0;
  for (const TLigneVentilee& l : m.LignesVentilees()) appris += l.KEL_LI_NAT == "P" ? 1 : 0;
  std::printf("ventilation : %d lignes, %d règles, %d lignes apprises ; %d lignes proposées par apprentissage\n", nbLignes,
              nbRegles, nbAppris, appris);
  std::printf("KELBanqueVentilation : %.3f s ; lectures simples des mêmes données : %.3f s ; rapport : %.1f\n", ventilation,
              lectures, ventilation / lectures);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
