// The transfer of statements into entries on a real dossier: the checks and their list, the entries by line
// group and by day with their bank lines, the waiting account, the counterpart label's tokens, the CSV file's
// bytes, the statement marked, and a failure mid-statement that leaves neither entries nor mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "accounting/bank/ExportKELBanque.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

// One row of KEL_BANQUE_LIGNE as a test writes it. Lot numbers the line group and Ord the line's
// place inside it. Date is SQL text that Releve() puts in the statement without quotes, so it has
// to be an expression such as DATESERIAL(2024, 3, 5). The other strings go between double quotes
// and must not contain one. Nat "I" marks an ignored line. Amounts are whole units, and a line
// normally fills only one of Deb and Cre.
struct TLigneStockee {
  int Lot, Ord;
  std::string Date, Cpt, Lib, Nat;
  int Deb, Cre;
  std::string Piece = "";
};

// Each test starts from emptied statements and entries, with three bank journals that differ in
// one respect: BQ (type "P") posts one entry per line group, BJ (type "B") one per day with a
// templated counterpart label, and BB has a blocking date. A test writes its statements with
// Releve(), runs a TExportKELBanque, then reads the outcome back through Ecritures() and
// Transfert().
class TransfertReleve : public TDossierOuvertTest {
protected:
  explicit TransfertReleve(bool MagasinSQLite = false) : TDossierOuvertTest(MagasinSQLite) {
    // Statement headers live in DB_C_COMPTA, while their lines and the entries are in the database
    // Sql() uses by default. A query on KEL_BANQUE therefore needs the second argument and one on
    // KEL_BANQUE_LIGNE does not.
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Sql("DELETE FROM JOURNAL WHERE JNL_CODE IN (\"BQ\", \"BJ\", \"BB\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_CF0, JNL_MON, JNL_LIB_CONTR) VALUES (\"BQ\", "
        "\"Banque\", \"P\", 3, \"512000\", \"E\", \"\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_CF0, JNL_MON, JNL_LIB_CONTR) VALUES (\"BJ\", "
        "\"Banque jour\", \"B\", 3, \"512000\", \"E\", \"[JOUR]/[MOIS]/[ANNEE]\")");
    // The blocking date is the first day of the period that Releve() gives every statement, which
    // is what gets a statement on BB refused.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_CF0, JNL_MON, JNL_DATE_BLOQ) VALUES (\"BB\", "
        "\"Bloqué\", \"P\", 3, \"512000\", \"E\", DATESERIAL(2024, 3, 1))");
    Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"627000\", \"706000\", \"471000\", \"512000\")");
    for (const char* c : {"627000", "706000", "471000", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE) VALUES "
                 "(\"%s\", \"Compte %s\", FALSE, FALSE, FALSE, \"N\")",
                 c, c));
    // The rows above were written by plain SQL, past the shared table objects of Compta().
    // Refreshing them lets the transfer find the new accounts and journals. Tests that change
    // JOURNAL, COMPTE or PARITES_JOUR later repeat this step for the same reason.
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  }

  // Stores a statement for March 2024 that has not been transferred. Avanc stays at 100 for a
  // validated statement; -1 gives one that the check reports as not validated.
  static void Releve(int Code, const std::string& Jnl, const std::string& Cpt, const std::vector<TLigneStockee>& Lignes,
                     int Avanc = 100) {
    // KEL_TRANSFERT 0 is day zero of the date type and reads back as 30/12/1899. With the "memo"
    // content it gives the untouched state "30/12/1899|memo"; a transfer replaces the date and
    // empties the content, so both halves of Transfert() change.
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQCPT, KEL_JNL, KEL_CPT, KEL_PERD, KEL_PERF, "
               "KEL_CONTENU, KEL_AVANC, KEL_TRANSFERT) VALUES (%d, \"1\", \"D1\", \"00012345678\", \"%s\", \"%s\", "
               "DATESERIAL(2024, 3, 1), DATESERIAL(2024, 3, 31), \"memo\", %d, 0)",
               Code, Jnl, Cpt, Avanc),
        "DB_C_COMPTA");
    // LE_CODE 0 means that no existing entry line was matched, and an empty KEL_LI_GED that no
    // document is attached. Tests needing either one set it afterwards with an UPDATE.
    for (const TLigneStockee& l : Lignes)
      Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_DATM, KEL_LI_CPT, KEL_LI_LIBM, "
                 "KEL_LI_PIEM, KEL_LI_NATM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_REGL, KEL_LI_NOTE, LE_CODE, KEL_LI_GED) VALUES "
                 "(%d, %d, %d, %s, \"%s\", \"%s\", \"%s\", \"%s\", %d, %d, \"V\", \"\", 0, \"\")",
                 Code, l.Lot, l.Ord, l.Date, l.Cpt, l.Lib, l.Piece, l.Nat, l.Deb, l.Cre));
  }
  // The entries: per line, journal|month|day|account|label|piece|debit|credit, by entry then line order.
  static std::vector<std::string> Ecritures() {
    // The entry code comes first in each result, before the journal, so a full line reads
    // "<code>|BQ|3|5|627000|Frais|P1|10|0". Tests cut that first field off before comparing,
    // because its value depends on the numbering. ECR_STATUT is the column that gives the 3 for an
    // entry of March.
    return Lignes("SELECT ECRITURE.ECR_CODE, ECRITURE.JNL_CODE, ECRITURE.ECR_STATUT, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.CPT_CODE, "
                  "LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG FROM "
                  "ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE ORDER BY "
                  "ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE");
  }
  // Returns the mark and the content as "date|content". A missing statement gives "?", which
  // matches neither the marked nor the unmarked state, so a test cannot mistake it for one of
  // them.
  static std::string Transfert(int Code) {
    const auto v = Lignes(Format("SELECT KEL_TRANSFERT, KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = %d", Code), "DB_C_COMPTA");
    return v.empty() ? "?" : v[0];
  }
  // The mark is a day without a time, so the fraction of Now() is dropped before formatting.
  static std::string Aujourdhui() { return DateToStr(std::floor(Now())); }
};

// These are SQL expressions and not C++ dates. Expected texts build the same days separately with
// EncodeDate.
const std::string D5 = "DATESERIAL(2024, 3, 5)", D6 = "DATESERIAL(2024, 3, 6)", D7 = "DATESERIAL(2024, 3, 7)";

// Each statement has its own reason to be reported. The first collects two messages, no journal
// and not validated. The second has both an unknown journal and no bank account, which the check
// joins with " / " in one message.
TEST_F(TransfertReleve, RefusListes) {
  Releve(1, "", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}}, -1);
  Releve(2, "ZZ", "", {{0, 0, D5, "627000", "Frais", "O", 10, 0}});
  Releve(3, "BB", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}});
  Releve(4, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "I", 10, 0}});
  Releve(5, "BQ", "512000", {{0, 0, D5, "", "Sans compte", "O", 10, 0}});
  TExportKELBanque e;
  e.ListeRB = {1, 2, 3, 4, 5};
  e.CptAtt = "471000";
  e.Silencieux = true;
  // Verifier() returns true although four of the five statements are refused, since one can still
  // be transferred.
  EXPECT_TRUE(e.Verifier());
  // Statement 5 is not in the refused list: its line has no account, but CptAtt is filled, so the
  // line can go to 471000 and the message is only a warning.
  EXPECT_EQ(e.ListeRBAnnul(), (std::vector<int32_t>{1, 2, 3, 4}));
  const std::string t = "* Relevé du compte 00012345678 du 01/03/2024 au 31/03/2024 *";
  // The list opens with the count of correct statements and a blank line, then has one block per
  // reported statement: title, reasons, blank line. The comparison is exact, including the space
  // that ends "lignes ignorées ".
  EXPECT_EQ(e.Erreurs().Liste().Lignes(),
            (TStringList{"Il y a 1 relevé(s) correct(s)", "",
                         t, "Le code journal n'est pas renseigné", "Le relevé n'a pas été validé. Le relevé ne sera pas transféré !", "",
                         t, "Le journal ZZ n'est pas correct / Le numéro de compte comptable de la banque n'est pas renseigné",
                         "Le relevé ne sera pas transféré !", "",
                         t, "Le journal BB est bloqué", "Le relevé ne sera pas transféré !", "",
                         t, "Le relevé ne contient que des lignes ignorées ", "Le relevé ne sera pas transféré !", "",
                         t, "Des numéros de comptes ne sont pas renseignés, ils seront affectés au compte précédemment indiqué !", ""}));
  EXPECT_TRUE(e.Erreurs().BoutonContinuer);
}

TEST_F(TransfertReleve, LigneSansCompteSansCompteDAttenteRefuseLeReleve) {
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}, {1, 0, D6, "", "Inconnu", "O", 0, 7}});
  // A wait account made only of spaces has to count as none. The same statement serves both
  // passes, because a refusal leaves it unmarked and without entries.
  for (const char* attente : {"", "   "}) {
    TExportKELBanque e;
    e.ListeRB = {1};
    e.CptAtt = attente;
    e.Silencieux = true;
    // Executer() returns true even when every statement was refused. A refusal is read from
    // ListeRBAnnul() and Erreurs(), not from the return value.
    EXPECT_TRUE(e.Executer());
    EXPECT_EQ(e.ListeRBAnnul(), (std::vector<int32_t>{1}));
    EXPECT_EQ(e.Erreurs().Liste().Lignes(),
              (TStringList{"Il y a 0 relevé(s) correct(s)", "", "* Relevé du compte 00012345678 du 01/03/2024 au 31/03/2024 *",
                           "Des numéros de comptes ne sont pas renseignés et aucun compte d'attente n'est indiqué !",
                           "Le relevé ne sera pas transféré !", ""}));
    EXPECT_FALSE(e.Erreurs().BoutonContinuer);  // nothing to continue with
    EXPECT_TRUE(Ecritures().empty());
    EXPECT_EQ(Transfert(1), "30/12/1899|memo");
  }
}

TEST_F(TransfertReleve, EcrituresParLotEtCompteDAttente) {
  // Group 0 has an expense of 10 and a receipt of 4. The bank side is not netted to 6: it gets a
  // debit of 4 and a credit of 10, so the entry totals 14 on each side. Group 1 has no account and
  // goes to 471000. Groups 2 (zero amounts) and 3 (nature "I") must leave no trace, which makes 4
  // + 2 = 6 lines.
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0, "P1"},
                          {0, 1, D5, "706000", "Vente", "A", 0, 4, "P2"},
                          {1, 0, D6, "", "Inconnu", "O", 0, 7, "P3"},
                          {2, 0, D6, "627000", "Zéro", "O", 0, 0},
                          {3, 0, D6, "627000", "Ignorée", "I", 5, 0}});
  TExportKELBanque e;
  e.ListeRB = {1};
  e.CptAtt = "471000";
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  const std::vector<std::string> ecr = Ecritures();
  ASSERT_EQ(ecr.size(), 6u);
  // Two entries, each closed by its bank lines carrying the group's last piece; receipts and expenses apart.
  const auto sansCode = [&](size_t i) { return ecr[i].substr(ecr[i].find('|') + 1); };
  EXPECT_EQ(sansCode(0), "BQ|3|5|627000|Frais|P1|10|0");
  EXPECT_EQ(sansCode(1), "BQ|3|5|706000|Vente|P2|0|4");
  EXPECT_EQ(sansCode(2), "BQ|3|5|512000|Vente|P2|4|0");
  EXPECT_EQ(sansCode(3), "BQ|3|5|512000|Vente|P2|0|10");
  EXPECT_EQ(sansCode(4), "BQ|3|6|471000|Inconnu|P3|0|7");
  EXPECT_EQ(sansCode(5), "BQ|3|6|512000|Inconnu|P3|7|0");
  EXPECT_NE(ecr[0].substr(0, ecr[0].find('|')), ecr[4].substr(0, ecr[4].find('|')));
  EXPECT_EQ(Transfert(1), Aujourdhui() + "|");
  // The wait window's last step: one position per line posted (the ignored and zero lines are not read).
  EXPECT_EQ(e.Attente.Texte(), "Transfert en cours...");
  EXPECT_EQ(e.Attente.ValeurMax(), 3);
  EXPECT_EQ(e.Attente.Position(), 3);
}

// A dossier kept on the SQLite engine transfers too: the entries and the statement's mark are written in one
// transaction over its database whatever its engine.
class TransfertReleveSQLite : public TransfertReleve {
protected:
  // The flag travels through TransfertReleve to TDossierOuvertTest, so the whole setup of the base
  // fixture runs again on the SQLite store.
  TransfertReleveSQLite() : TransfertReleve(true) {}
};

TEST_F(TransfertReleveSQLite, TransfertSurUnDossierSQLite) {
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0, "P1"}});
  TExportKELBanque e;
  e.ListeRB = {1};
  // CptAtt is left empty here, which is accepted because every line of the statement names its
  // account.
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  const std::vector<std::string> ecr = Ecritures();
  ASSERT_EQ(ecr.size(), 2u);
  EXPECT_EQ(ecr[0].substr(ecr[0].find('|') + 1), "BQ|3|5|627000|Frais|P1|10|0");
  EXPECT_EQ(ecr[1].substr(ecr[1].find('|') + 1), "BQ|3|5|512000|Frais|P1|0|10");
  EXPECT_EQ(Transfert(1), Aujourdhui() + "|");
}

TEST_F(TransfertReleve, ParJourLibelleDeContrepartieEtFichierCSV) {
  Releve(1, "BJ", "512000", {{0, 0, D5, "627000", "Frais é", "O", 10, 0, "P1"}, {1, 0, D5, "706000", "Vente", "O", 0, 4, "P2"},
                             {2, 0, D6, "627000", "Autre", "O", 3, 0, "P3"}});
  TExportKELBanque e;
  // The label depends on the journal named by sJnlCode. BJ has the template
  // "[JOUR]/[MOIS]/[ANNEE]", so day 7, year 2025 and month 3, passed in that order, give
  // "07/03/2025" with both parts padded to two digits, and "x" is dropped. BQ has an empty
  // template, so the label passed in comes back unchanged.
  e.sJnlCode = "BJ";
  EXPECT_EQ(e.LibelleContrepartie("x", 7, 2025, 3), "07/03/2025");
  e.sJnlCode = "BQ";
  EXPECT_EQ(e.LibelleContrepartie("dernier", 7, 2025, 3), "dernier");

  // The process id in the name keeps test runs that share the temporary directory apart. The file
  // is removed first so that a leftover cannot be taken for the result.
  const std::string fichier = (std::filesystem::temp_directory_path() / Format("releve_%d.csv", static_cast<int>(getpid()))).string();
  std::filesystem::remove(fichier);
  e.ListeRB = {1};
  e.FormatExp = feCSV;
  e.Fichier = fichier;
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  // Binary mode keeps the bytes as written. A text-mode read could turn \r\n into \n on Windows
  // and hide a wrong line ending.
  std::ifstream f(fichier, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string c5 = DateToStr(EncodeDate(2024, 3, 5)), c6 = DateToStr(EncodeDate(2024, 3, 6));
  // BJ groups by day, so two line groups of the 5th share one pair of bank lines, debit 4 then
  // credit 10. Bank lines have no piece, take the templated date as label and stop after the
  // credit. The é of the label must come out as the single byte E9; in the literal, the semicolon
  // after \xE9 also ends the escape, where a hex digit would be read as part of it.
  const std::string attendu = "BJ;" + c5 + ";627000;P1;Frais \xE9;10;0;V;\r\n" + "BJ;" + c5 + ";706000;P2;Vente;0;4;V;\r\n" +
                              "BJ;" + c5 + ";512000;;05/03/2024;4;0\r\n" + "BJ;" + c5 + ";512000;;05/03/2024;0;10\r\n" + "BJ;" +
                              c6 + ";627000;P3;Autre;3;0;V;\r\n" + "BJ;" + c6 + ";512000;;06/03/2024;0;3\r\n";
  EXPECT_EQ(s.str(), attendu);
  EXPECT_EQ(Transfert(1), Aujourdhui() + "|");
  // A CSV export marks the statement as transferred but posts nothing in the dossier.
  EXPECT_TRUE(Ecritures().empty());
  std::filesystem::remove(fichier);
}

TEST_F(TransfertReleve, LettrageDesComptesLettrables) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"411000\", \"411100\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE, CPT_DER_LET) VALUES "
      "(\"411000\", \"Clients\", FALSE, FALSE, FALSE, \"O\", \"\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE, CPT_DER_LET) VALUES "
      "(\"411100\", \"Clients non lettrables\", FALSE, FALSE, FALSE, \"N\", \"\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  // Three invoices of 1 March: 50 (the line the allocation matched), 120 and 120 again on another piece; one of 30
  // on the account that is not letterable.
  {
    // The invoices go through the entry engine and not through SQL, so they get real line codes.
    // The four debits, 50 + 120 + 120 + 30, are balanced by one credit of 320 on 706000.
    TGenererEcriture g;
    g.SetMAJBalance(false);
    g.SetControles(false);
    ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "BQ", false, "", "", TStatutEcriture::tseSaisie, -1, 0), eeOk);
    const std::pair<const char*, int> factures[] = {{"411000", 50}, {"411000", 120}, {"411000", 120}, {"411100", 30}};
    int n = 0;
    for (const auto& [cpt, mt] : factures)
      ASSERT_EQ(g._AjouterLigne(1, Format("F%d", ++n), "", "Facture", Currency::DepuisEntier(mt), Currency(), cpt, "", 1, 0, 'R', Currency(),
                                " ", "", "", false, Currency(), "", ""),
                eeOk);
    ASSERT_EQ(g._AjouterLigne(1, "F", "", "Ventes", Currency(), Currency::DepuisEntier(320), "706000", "", 1, 0, 'R', Currency(), " ",
                              "", "", false, Currency(), "", ""),
              eeOk);
    ASSERT_EQ(g.Valider(true), eeOk);
  }
  // Codes rise in the order the lines were added: index 0 is the invoice of 50 and index 4 the
  // sales line.
  const std::vector<std::string> factures = Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE");
  ASSERT_EQ(factures.size(), 5u);
  Releve(1, "BQ", "512000", {{0, 0, D5, "411000", "Reglement 50", "O", 0, 50}, {1, 0, D5, "411000", "Reglement 120", "O", 0, 120},
                             {2, 0, D6, "411100", "Reglement 30", "O", 0, 30}, {3, 0, D6, "411000", "Acompte", "O", 0, 7}});
  // Only the first payment names its invoice. The other three keep LE_CODE 0, so any match for
  // them has to be found by account and amount.
  Sql("UPDATE KEL_BANQUE_LIGNE SET LE_CODE = " + factures[0] + " WHERE KEL_LI_LOT = 0");
  const auto lettres = [] {
    return Lignes("SELECT LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG, "
                  "LIGNE_ECRITURE.LE_LET FROM LIGNE_ECRITURE WHERE LIGNE_ECRITURE.CPT_CODE LIKE \"411*\" ORDER BY LE_CODE");
  };
  TExportKELBanque e;
  e.ListeRB = {1};
  e.Silencieux = true;
  e.AppliquerLettrage = true;
  ASSERT_TRUE(e.Executer());
  const std::vector<std::string> l = lettres();
  // Indexes 0 to 3 are the invoices (50, 120, 120, and 30 on 411100). Indexes 4 to 7 are the
  // payments in statement order (50, 120, 30, 7). The sales and bank lines are left out by the
  // filter on 411.
  ASSERT_EQ(l.size(), 8u);
  const auto lettre = [&](size_t i) { return l[i].substr(l[i].rfind('|') + 1); };
  // The matched line and its payment; the oldest invoice of the same amount and its payment; the second 120, the
  // account not letterable and the payment without invoice left open.
  EXPECT_FALSE(lettre(0).empty());
  EXPECT_EQ(lettre(0), lettre(4)) << l[0] << " " << l[4];
  EXPECT_FALSE(lettre(1).empty());
  // Each matched pair gets its own letter, although both pairs are on the same account and come
  // from the same run.
  EXPECT_NE(lettre(1), lettre(0));
  EXPECT_EQ(lettre(1), lettre(5)) << l[1] << " " << l[5];
  EXPECT_EQ(lettre(2), "");
  EXPECT_EQ(lettre(3), "");
  EXPECT_EQ(lettre(6), "");
  EXPECT_EQ(lettre(7), "");
}

// Under VAT on receipts, each customer receipt and supplier payment posted gets its VAT distribution through the
// windows' hook, given the stored line; other accounts none. A silent run distributes only when that needs no
// answer, and an automatic distribution shows no entry summary.
TEST_F(TransfertReleve, RepartitionDeLaTVASurEncaissements) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"C001\", \"F001\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE) "
      "VALUES (\"C001\", \"Client\", \"C\", \"E\", FALSE, FALSE, FALSE, \"N\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE) "
      "VALUES (\"F001\", \"Fournisseur\", \"F\", \"E\", FALSE, FALSE, FALSE, \"N\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Parametre("PAR_SAISIE_ENC_CLIENT", Variant(true));
  Parametre("PAR_SAISIE_ENC_FOURN", Variant(true));
  struct TAppel {
    std::string Ligne;
    TTypeTVAEncaissDecaiss Type;
    bool Auto;
  };
  std::vector<TAppel> appels;
  int visus = 0;
  // The hook reads the line back by its code, so a result other than "?" shows that the line was
  // already stored when the hook was called.
  DefinirFenetresTVATransfert({[&](int32_t LeCode, TTypeTVAEncaissDecaiss Type, bool Auto) {
                                 const auto l = Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
                                 appels.push_back({l.empty() ? "?" : l[0], Type, Auto});
                                 return true;
                               },
                               [&](int32_t, const std::string&) { ++visus; }});
  // The hooks hold references to appels and visus and stay installed until replaced. This guard
  // removes them on every way out of the test, including the early return of a failed ASSERT. It
  // is declared after both variables, so it is destroyed before them.
  struct TRetrait {
    ~TRetrait() { DefinirFenetresTVATransfert({}); }
  } retrait;
  for (const bool automatique : {true, false}) {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Parametre("PAR_REP_AUTO", Variant(automatique));
    appels.clear();
    Releve(1, "BQ", "512000", {{0, 0, D5, "C001", "Encaissement", "O", 0, 120}, {0, 1, D5, "627000", "Frais", "O", 10, 0},
                               {1, 0, D6, "F001", "Paiement", "O", 60, 0}});
    TExportKELBanque e;
    e.ListeRB = {1};
    e.Silencieux = true;
    ASSERT_TRUE(e.Executer());
    // Without PAR_REP_AUTO the distribution would need an answer from the user, so the silent run
    // must not call the hook at all. The transfer itself still succeeds.
    if (!automatique) {
      EXPECT_TRUE(appels.empty());
      continue;
    }
    // Three lines are posted but only two calls are expected: 627000 is neither a customer nor a
    // supplier account.
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].Ligne, "C001|0|120");
    EXPECT_EQ(appels[0].Type, TTypeTVAEncaissDecaiss::tedEncaissement);
    EXPECT_EQ(appels[1].Ligne, "F001|60|0");
    EXPECT_EQ(appels[1].Type, TTypeTVAEncaissDecaiss::tedDecaissement);
    EXPECT_TRUE(appels[0].Auto && appels[1].Auto);
  }
  EXPECT_EQ(visus, 0);
}

TEST_F(TransfertReleve, SansLettrageDemandeRienNEstLettre) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"411000\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE, CPT_DER_LET) VALUES "
      "(\"411000\", \"Clients\", FALSE, FALSE, FALSE, \"O\", \"\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  // Account and amount would allow a match, a debit of 20 against a credit of 20 on a letterable
  // account. What prevents it is that AppliquerLettrage is not set.
  Releve(1, "BQ", "512000", {{0, 0, D5, "411000", "Facture", "O", 20, 0}, {1, 0, D6, "411000", "Reglement", "O", 0, 20}});
  TExportKELBanque e;
  e.ListeRB = {1};
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET <> \"\""), std::vector<std::string>{"0"});
}

TEST_F(TransfertReleve, JournalEnDeviseAuTauxDuJour) {
  Parametre("PAR_MULTI_DEVISE", true);
  Sql("DELETE FROM PARITES_JOUR WHERE PARITES_CODE = \"D\"", "DB_C_COMMUN");
  // There is no rate for the 5th. A line of that day takes the latest earlier one, 2 from the 1st,
  // while a line of the 6th takes 4. The amounts stay in the journal's currency, so 10 is still
  // stored as 10.
  Sql("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
      "(\"D\", DATESERIAL(2024, 3, 1), 2, 0.5)",
      "DB_C_COMMUN");
  Sql("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
      "(\"D\", DATESERIAL(2024, 3, 6), 4, 0.25)",
      "DB_C_COMMUN");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  Sql("UPDATE JOURNAL SET JNL_MON = \"D\" WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}, {1, 0, D6, "706000", "Vente", "O", 0, 3}});
  TExportKELBanque e;
  e.ListeRB = {1};
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  // Each entry in the journal's currency, every line at the rate of its day, the bank lines too.
  EXPECT_EQ(Lignes("SELECT ECRITURE.ECR_MON, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_TAUX, LIGNE_ECRITURE.LE_DEB_ORG, "
                   "LIGNE_ECRITURE.LE_CRE_ORG FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE ORDER BY ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE"),
            (std::vector<std::string>{"D|627000|2|10|0", "D|512000|2|0|10", "D|706000|4|0|3", "D|512000|4|3|0"}));

  // No rate for the currency: the statement is refused whole, nothing posted, not marked.
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Sql("DELETE FROM PARITES_JOUR WHERE PARITES_CODE = \"D\"", "DB_C_COMMUN");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  Releve(2, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}});
  TExportKELBanque sansTaux;
  sansTaux.ListeRB = {2};
  sansTaux.Silencieux = true;
  // A missing rate is not one of the refusals that Verifier() lists: it leaves Executer() as an
  // exception.
  EXPECT_ANY_THROW(sansTaux.Executer());
  EXPECT_TRUE(Ecritures().empty());
  EXPECT_EQ(Transfert(2), "30/12/1899|memo");
  Parametre("PAR_MULTI_DEVISE", false);
  Sql("UPDATE JOURNAL SET JNL_MON = \"E\" WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
}

TEST_F(TransfertReleve, EchecEnCoursDeReleveNeLaisseNiEcritureNiMarque) {
  // The dossier refuses a second line of one account in one entry: the second entry of statement 1 fails after
  // its first entry was posted.
  Sql("CREATE UNIQUE INDEX TEST_CPT ON LIGNE_ECRITURE (ECR_CODE, CPT_CODE)");
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}, {1, 0, D6, "627000", "Un", "O", 3, 0},
                             {1, 1, D6, "627000", "Deux", "A", 2, 0}});
  Releve(2, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}});
  TExportKELBanque e;
  // Statement 2 runs first, so the failure of statement 1 also shows that each statement is
  // committed on its own.
  e.ListeRB = {2, 1};
  e.Silencieux = true;
  EXPECT_ANY_THROW(e.Executer());
  // The statement before stays transferred; the failed one has neither entries nor mark.
  EXPECT_EQ(Transfert(2), Aujourdhui() + "|");
  EXPECT_EQ(Transfert(1), "30/12/1899|memo");
  // The two lines are the 627000 and 512000 of statement 2. The first entry of statement 1, valid
  // in itself, was rolled back.
  EXPECT_EQ(Ecritures().size(), 2u);
  Sql("DROP INDEX TEST_CPT ON LIGNE_ECRITURE");
}

TEST_F(TransfertReleve, EchecEnCoursDeReleveNeLaissePasSesEcrituresDansLeFichierIN) {
  // A rate of 0 from the 6th: statement 1 fails at its third line group, after its first entry went to the file.
  Parametre("PAR_MULTI_DEVISE", true);
  Sql("DELETE FROM PARITES_JOUR WHERE PARITES_CODE = \"D\"", "DB_C_COMMUN");
  // Each text supplies the date and the rate of the VALUES list, and the statement then adds the 0
  // of the last column. Groups 0 and 1 of statement 1 fall on the 5th and use rate 2; group 2
  // falls on the 6th and meets the 0.
  for (const char* jour : {"DATESERIAL(2024, 3, 1), 2", "DATESERIAL(2024, 3, 6), 0"})
    Sql(std::string("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
                    "(\"D\", ") + jour + ", 0)",
        "DB_C_COMMUN");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  Sql("UPDATE JOURNAL SET JNL_MON = \"D\" WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Releve(2, "BQ", "512000", {{0, 0, D5, "627000", "Premier", "O", 10, 0}});
  Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0}, {1, 0, D5, "706000", "Vente", "O", 0, 3},
                             {2, 0, D6, "627000", "Sans taux", "O", 2, 0}});
  const std::string fichier = Chemin("in/1D1in");
  std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
  const auto contenu = [&] {
    std::ifstream f(fichier, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  TExportKELBanque e;
  e.ListeRB = {2, 1};
  e.FormatExp = feIN;
  e.Fichier = fichier;
  e.Silencieux = true;
  EXPECT_ANY_THROW(e.Executer());
  EXPECT_EQ(Transfert(2), Aujourdhui() + "|");
  EXPECT_EQ(Transfert(1), "30/12/1899|memo");
  // The file holds statement 2 only: what statement 1 wrote before it failed is gone with it.
  const std::string ecrit = contenu();
  // The three labels tell the statements apart: "Premier" occurs only in statement 2, "Frais" and
  // "Vente" only in statement 1.
  EXPECT_NE(ecrit.find("Premier"), std::string::npos);
  EXPECT_EQ(ecrit.find("Frais"), std::string::npos);
  EXPECT_EQ(ecrit.find("Vente"), std::string::npos);

  // Failing as the first statement, the file it began is not left behind.
  Sql("UPDATE KEL_BANQUE SET KEL_TRANSFERT = 0 WHERE KEL_CODE = 2", "DB_C_COMPTA");
  // The file of the previous run is still on disk when this one starts, so its absence afterwards
  // shows that the failed run does not leave the old content behind either.
  TExportKELBanque seul;
  seul.ListeRB = {1};
  seul.FormatExp = feIN;
  seul.Fichier = fichier;
  seul.Silencieux = true;
  EXPECT_ANY_THROW(seul.Executer());
  EXPECT_FALSE(std::filesystem::exists(fichier));
  Parametre("PAR_MULTI_DEVISE", false);
  Sql("UPDATE JOURNAL SET JNL_MON = \"E\" WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
}

// Files the basket documents it is given as 70 + their number, but document 6, which it refuses.
class TDepotNote : public IDepotDocumentsReleve {
public:
  std::vector<std::string> Appels;
  // Notes each request as "document node nom date". The name is reduced to "nom" or "-", because
  // the tests only check that one was given. A result of 0 means refused; otherwise document 5
  // gives 75, which the transfer stores as "GED;75".
  int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, const std::string& Nom, TDateTime DateDoc) override {
    Appels.push_back(Format("%lld %d %s %s", static_cast<long long>(DocID), ArbogedID, Nom.empty() ? "-" : "nom", DateToStr(DateDoc)));
    return DocID == 6 ? 0 : static_cast<int32_t>(70 + DocID);
  }
};

// A basket document goes to the document store with its line: the entry (group mode) or the line (day mode)
// carries the stored link, and every statement line that named it names the stored document; a refused one
// keeps its basket reference and gives no link, a stored reference is kept as it is.
TEST_F(TransfertReleve, DocumentsDuPanierDeposesAvecLeursEcritures) {
  // The two journals get different nodes so that the calls show which journal's node was used.
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12 WHERE JNL_CODE = \"BQ\"");
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 13 WHERE JNL_CODE = \"BJ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  // Index n goes to line group n. "PANIERE;" marks a document still in the basket and "GED;" one
  // already in the store.
  const std::string ged[] = {"PANIERE;5", "PANIERE;6", "GED;9"};
  struct TCas {
    const char* Jnl;
    const char* Colonne;  // where the link lands
    const char* Classement;
  };
  for (const TCas& c : {TCas{"BQ", "ECRITURE.ECR_GED", "12"}, TCas{"BJ", "LIGNE_ECRITURE.LE_GED", "13"}}) {
    SCOPED_TRACE(c.Jnl);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Releve(1, c.Jnl, "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0, "P1"}, {1, 0, D6, "627000", "Autre", "O", 3, 0, "P2"},
                               {2, 0, D7, "627000", "Stock", "O", 2, 0, "P3"}});
    // Another statement, not transferred, that names document 5 too.
    Releve(2, c.Jnl, "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0, "P1"}});
    for (int lot = 0; lot < 3; ++lot)
      Sql(Format("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"%s\" WHERE KEL_CODE = 1 AND KEL_LI_LOT = %d", ged[lot], lot));
    Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;5\" WHERE KEL_CODE = 2");
    TDepotNote depot;
    TExportKELBanque e;
    e.ListeRB = {1};
    e.Silencieux = true;
    e.DepotDocuments = &depot;
    ASSERT_TRUE(e.Executer());
    const std::string d5 = DateToStr(EncodeDate(2024, 3, 5)), d6 = DateToStr(EncodeDate(2024, 3, 6));
    // Only the two basket documents are submitted, each with the date of its own statement line.
    // "GED;9" causes no call.
    EXPECT_EQ(depot.Appels, (std::vector<std::string>{std::string("5 ") + c.Classement + " nom " + d5,
                                                      std::string("6 ") + c.Classement + " nom " + d6}));
    // The filter on 627000 leaves out the bank lines. The empty value comes from document 6, which
    // was refused, and the order is that of text, so "GED;75" precedes "GED;9".
    EXPECT_EQ(Lignes(Format("SELECT DISTINCT %s FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.CPT_CODE = \"627000\" ORDER BY 1",
                            c.Colonne)),
              (std::vector<std::string>{"", "GED;75", "GED;9"}));
    EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_LI_GED FROM KEL_BANQUE_LIGNE ORDER BY KEL_CODE, KEL_LI_LOT"),
              (std::vector<std::string>{"1|GED;75", "1|PANIERE;6", "1|GED;9", "2|GED;75"}));
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A statement whose basket documents would have no filing node (none on its journal, no "CSAI" plan) is refused
// with its reason; a stored document alone, a node on the journal or a "CSAI" plan lets it through.
TEST_F(TransfertReleve, DocumentsDuPanierSansPlanDeClassementRefusentLeReleve) {
  struct TCas {
    int ArbogedJournal;
    bool PlanCSAI;
    bool Refuse;
  };
  // The cases are no node at all, a node on the journal only, and a "CSAI" plan only. An
  // ARBOGED_ID of -1 stands for a journal without a node.
  for (const TCas& c : {TCas{-1, false, true}, TCas{12, false, false}, TCas{-1, true, false}}) {
    SCOPED_TRACE(Format("%d %d", c.ArbogedJournal, c.PlanCSAI ? 1 : 0));
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Sql(Format("UPDATE JOURNAL SET ARBOGED_ID = %d WHERE JNL_CODE = \"BQ\"", c.ArbogedJournal));
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = \"CSAI\"", "DB_C_COMMUN");
    if (c.PlanCSAI)
      Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID, ARBOGED_CH) VALUES (\"CSAI\", 30, \"Saisie\")", "DB_C_COMMUN");
    Releve(1, "BQ", "512000", {{0, 0, D5, "627000", "Frais", "O", 10, 0, "P1"}, {1, 0, D6, "627000", "Autre", "O", 3, 0, "P2"}});
    Releve(2, "BQ", "512000", {{0, 0, D5, "627000", "Stocke", "O", 4, 0, "P3"}});
    // Only the second group, dated the 6th, carries the basket document. One such line is enough
    // to have the whole statement refused.
    Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;5\" WHERE KEL_CODE = 1 AND KEL_LI_LOT = 1");
    Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"GED;9\" WHERE KEL_CODE = 2");
    TDepotNote depot;
    TExportKELBanque e;
    e.ListeRB = {1, 2};
    e.Silencieux = true;
    e.DepotDocuments = &depot;
    ASSERT_TRUE(e.Executer());
    if (c.Refuse) {
      EXPECT_EQ(e.ListeRBAnnul(), (std::vector<int32_t>{1}));
      EXPECT_EQ(e.Erreurs().Liste().Lignes(),
                (TStringList{"Il y a 1 relevé(s) correct(s)", "", "* Relevé du compte 00012345678 du 01/03/2024 au 31/03/2024 *",
                             "Des documents iVarko sont rattachés au relevé, cependant aucun plan de classement n'est défini pour "
                             "la fonction CSAI ni pour le journal BQ ! Le relevé ne sera pas transféré !",
                             ""}));
      // The refusal comes before any deposit, so no document has left the basket for a statement
      // that is not transferred.
      EXPECT_TRUE(depot.Appels.empty());
      EXPECT_EQ(Transfert(1), "30/12/1899|memo");
    } else {
      EXPECT_TRUE(e.ListeRBAnnul().empty());
      // The node is 12 when the journal has one, and 30, from the "CSAI" plan, when it has none.
      EXPECT_EQ(depot.Appels, (std::vector<std::string>{(c.PlanCSAI ? "5 30 nom " : "5 12 nom ") +
                                                        DateToStr(EncodeDate(2024, 3, 6))}));
      EXPECT_EQ(Transfert(1), Aujourdhui() + "|");
    }
    // Statement 2 passes in all three cases: its document is already stored and needs no filing
    // node. It also shows that refusing statement 1 does not stop the run.
    EXPECT_EQ(Transfert(2), Aujourdhui() + "|");
  }
  // The plan is in the common database, which the fixture does not reset, so the test removes its
  // row itself.
  Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = \"CSAI\"", "DB_C_COMMUN");
}

}  // namespace
}  // namespace kel
