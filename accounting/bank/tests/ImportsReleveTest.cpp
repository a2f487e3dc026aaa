// The OFX, QIF and text-layout importers: their readers on small texts, and the statements they file for the
// open dossier (a new one, or the account's open statement completed), with the balance checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/ImportsReleve.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TListeErreurs.h"

namespace kel {
namespace {

// The first three values are bank, branch and account number. They come back in the CFONB "01"
// record, in messages as "30003 01234 00012345678", and, for the account alone, in KEL_BQCPT.
const TBanqueReleve Banque{"30003", "01234", "00012345678", "FR7630003012340001234567890", "SOGEFRPP", "BQ"};

// Builds one operation in the tag style without closing tags for values. The type stays DEBIT and
// FITID stays 1 whatever the arguments, so in these tests only the sign of the amount separates
// debit from credit, and two different operations share an identifier without being taken for one.
// CHECKNUM and MEMO are left out when empty, while NAME is written even when empty.
std::string Transaction(const std::string& Date, const std::string& Montant, const std::string& Nom,
                        const std::string& Memo = "", const std::string& Cheque = "") {
  return "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>" + Date + "<TRNAMT>" + Montant + "<FITID>1" +
         (Cheque.empty() ? "" : "<CHECKNUM>" + Cheque) + "<NAME>" + Nom + (Memo.empty() ? "" : "<MEMO>" + Memo) +
         "</STMTTRN>";
}

// The period is fixed at 1 to 31 March 2024. Tests that need another period, or a broken one,
// write DTSTART and DTEND themselves and leave out the envelope, which the reader does not
// require.
std::string OFX(const std::string& Transactions) {
  return "OFXHEADER:100\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST><DTSTART>20240301<DTEND>20240331" +
         Transactions + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
}

TEST(LireOFX, UneLigneOuPlusieurs) {
  TListeErreurs erreurs;
  // The first operation has a time after its date, an apostrophe and a semicolon. The second has a
  // space in its amount and a cheque number in place of a name. The third has an amount that
  // cannot be read.
  const std::string texte = OFX(Transaction("20240305120000", "-12.50", "CB L'EPICERIE", "achat; divers") +
                                Transaction("20240306", "1 200.00", "", "", "0001234") +
                                Transaction("20240307", "12,5x", "BAD"));
  const TResultatOFX r = LireOFX(texte, erreurs);
  EXPECT_EQ(r.Debut, EncodeDate(2024, 3, 1));
  EXPECT_EQ(r.Fin, EncodeDate(2024, 3, 31));
  // Fields are separated by semicolons, so one inside a text must go: "achat; divers" comes out
  // with two spaces, and the apostrophe of the name becomes a space too. Dates are day, month and
  // two-digit year. The amount is unsigned, in the debit field (12,5 then 0) or the credit field
  // (0 then 1200). With no name, the label is made from the cheque number.
  EXPECT_EQ(r.Memo, (TStringList{";050324;050324;CB L EPICERIE;;;;12,5;0;;achat  divers",
                                 ";060324;060324;Chèque n°0001234;;;;0;1200;;"}));
  // -12.50 + 1200.00 = 1187.50: the refused operation does not count in the total of movements.
  EXPECT_EQ(r.Mouvements, StrToCurr("1187,5"));
  EXPECT_EQ(erreurs.Nombre(), 1);
  // The same statement laid out one tag per line reads the same.
  std::string joli;
  // Each value is now followed by a line break and four spaces before the next tag, so the reader
  // must trim values for the two results to be equal.
  for (char c : texte) joli += c == '<' ? std::string("\n    <") : std::string(1, c);
  TListeErreurs autres;
  EXPECT_EQ(LireOFX(joli, autres).Memo, r.Memo);
}

TEST(LireOFX, StructureIncorrecteOuTropGrande) {
  TListeErreurs e;
  // A text without any operation is an ordinary result with a message, not an exception. It is
  // settled before the period is checked: the end date is missing here too, and nothing is said of
  // it.
  EXPECT_TRUE(LireOFX("<OFX><DTSTART>20240301</OFX>", e).SansOperation);
  EXPECT_EQ(e.Lignes(), TStringList{"Aucune opération dans ce fichier !"});
  // Each text has one defect: a start date cut to its year, an end date in month 13, an operation
  // never closed, an operation date cut to its year. A wrong operation date stops the whole file,
  // whereas a wrong amount only costs its own operation.
  const std::pair<std::string, const char*> cas[] = {
      {"<DTSTART>2024<DTEND>20240331" + Transaction("20240305", "1", "A"), "Fichier incorrect : Date début relevé inexistante ou invalide"},
      {"<DTSTART>20240301<DTEND>20241331" + Transaction("20240305", "1", "A"), "Fichier incorrect : Date fin relevé inexistante ou invalide"},
      {OFX("<STMTTRN><DTPOSTED>20240305<TRNAMT>1"), "Fichier incorrect : probleme de balisage d'opération"},
      {OFX(Transaction("2024", "1", "A")), "Fichier incorrect : Date d'opération inexistante ou invalide"},
  };
  for (const auto& [texte, message] : cas) {
    try {
      LireOFX(texte, e);
      // Reached only when the reader accepts the text, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << message;
    } catch (const EGestion& x) {
      EXPECT_STREQ(x.what(), message);
    }
  }
  std::string trop;
  // The limit is 5000 operations: one more stops the file, exactly 5000 are all read. The
  // operations are identical, which also shows that the reader itself removes no duplicates.
  for (int i = 0; i < 5001; ++i) trop += Transaction("20240305", "1", "A");
  EXPECT_THROW(LireOFX(OFX(trop), e), EGestion);
  std::string assez;
  for (int i = 0; i < 5000; ++i) assez += Transaction("20240305", "1", "A");
  EXPECT_EQ(LireOFX(OFX(assez), e).Memo.size(), 5000u);
}

TEST(QIF, EnregistrementsCFONB) {
  TListeErreurs e;
  // "LOYER MARS" is 10 characters, and 21 spaces bring it to 31, the width of the label in an "04"
  // record. "Complément" therefore starts just past it and must go to an "05" record.
  const TStringList qif = {"!Type:Bank", "D01/03/2024", "T-30.00", "PFOURNISSEUR", "M" + std::string("LOYER MARS") + std::string(21, ' ') + "Complément", "^",
                           "D02/03/24", "T1,234.56", "PCLIENT", "^", "D03/03/2024", "T-1,234.56", "^", "^"};
  const TStringList r = ConvertirQIFEnCFONB(qif, Banque, Currency::DepuisEntier(100), e);
  // Each transaction gives an "01" (opening balance), an "04" (operation) and an "07" (closing
  // balance). The first has an "05" as well, so 4 + 3 + 3 = 10, with the "04" records at 1, 5 and
  // 8.
  ASSERT_EQ(r.size(), 10u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 120u) << l;
  // Positions count from 0: record code at 0, bank at 2, branch at 11, account at 21, date at 34
  // as day, month, two-digit year.
  EXPECT_EQ(r[0].substr(0, 2) + r[0].substr(2, 5) + r[0].substr(11, 5) + r[0].substr(21, 11) + r[0].substr(34, 6),
            "01300030123400012345678010324");
  // Amounts take 14 characters at position 90, in cents, zero-filled, with a leading minus when
  // negative: 100.00 is "00000000010000" and -30.00 is "-0000000003000".
  EXPECT_EQ(r[0].substr(90, 14), "00000000010000");
  // The transaction has both a payee and a memo, and the memo becomes the label. The payee is used
  // when there is no memo, as for CLIENT below.
  EXPECT_EQ(r[1].substr(0, 2) + Trim(r[1].substr(48, 31)) + r[1].substr(90, 14), "04LOYER MARS-0000000003000");
  // Records are in the ANSI page, where an accented letter is one byte. This keeps positions and
  // the length of 120 exact, and is why the text is converted back before being compared.
  EXPECT_EQ(r[2].substr(0, 2) + r[2].substr(45, 3) + Trim(pagescode::DepuisANSI(r[2].substr(48, 70))), "05LCCComplément");
  EXPECT_EQ(r[3].substr(0, 2) + r[3].substr(90, 14), "0700000000007000");
  // The closing balance of one transaction is the opening one of the next: 100.00 - 30.00 = 70.00,
  // then 70.00 + 1234.56 = 1304.56 in the second "07".
  EXPECT_EQ(r[4].substr(90, 14), "00000000007000");
  EXPECT_EQ(r[5].substr(34, 6) + Trim(r[5].substr(48, 31)) + r[5].substr(90, 14), "020324CLIENT00000000123456");
  EXPECT_EQ(r[6].substr(90, 14), "00000000130456");
  // The third transaction has neither payee nor memo, so a fixed label stands in for them.
  EXPECT_EQ(Trim(pagescode::DepuisANSI(r[8].substr(48, 31))) + r[8].substr(90, 14), "Pas de libellé.-0000000123456");
  EXPECT_EQ(LireMontantCFONB(r[8].substr(90, 14)), StrToCurr("-1234,56"));
  // The last "^" closes an empty transaction: nothing.
  EXPECT_EQ(r[9].substr(0, 2) + r[9].substr(90, 14), "0700000000007000");
  EXPECT_TRUE(e.EstVide());
  TListeErreurs sansDate;
  // A transaction without a date gives no record at all, not even its balances, and one error.
  EXPECT_TRUE(ConvertirQIFEnCFONB({"T5.00", "^"}, Banque, Currency(), sansDate).empty());
  EXPECT_EQ(sansDate.Nombre(), 1);
  // An amount beyond the 14 characters of a record costs its transaction only.
  TListeErreurs trop;
  // 99999999999999.99 is 16 digits in cents, more than the 14 positions hold. The whole
  // transaction is dropped before its "01" is written, and the error names the line of the amount,
  // not that of the date.
  const TStringList r2 = ConvertirQIFEnCFONB({"D01/03/2024", "T99999999999999.99", "^", "D02/03/2024", "T5", "^"}, Banque, Currency(), trop);
  ASSERT_EQ(r2.size(), 3u);  // the second transaction's "01", "04" and "07"
  for (const std::string& l : r2) EXPECT_EQ(l.size(), 120u);
  EXPECT_EQ(trop.Lignes(), TStringList{"(REJ) Ligne 2 : montant \"99999999999999.99\" incorrect, opération non importée !"});
}

// Amounts as Quicken and French banks write them; one that cannot be read exactly is refused, never read as
// the number its digits would make.
TEST(QIF, Montants) {
  // The last separator is the decimal one when one or two digits follow it: "12,5" is 12.50 and
  // "1.234,56" is 1234.56. A lone comma followed by three digits groups thousands, so "1,234" is
  // 1234.00. "0.125" and "1.2345" fit neither reading and are refused. The no-break space literal
  // is cut in two because the digits after it would otherwise be taken into the hexadecimal
  // escape.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"-1,234.56", "-0000000123456"}, {"1.234,56", "00000000123456"}, {"-1 234,56", "-0000000123456"},
      {"1\xC2\xA0" "234,56", "00000000123456"}, {"+50", "00000000005000"}, {"12,5", "00000000001250"},
      {"1,234", "00000000123400"}, {".75", "00000000000075"}, {"0", "00000000000000"},
      {"12,5x", ""}, {"", ""}, {"ABC", ""}, {"0.125", ""}, {"1.2345", ""}, {"--5", ""}, {"1-2", ""}};
  for (const auto& [texte, attendu] : cas) {
    TListeErreurs e;
    // The amount is on the second line of this small file, hence "Ligne 2" in the message. An
    // empty text leaves a bare "T", refused like the others.
    const TStringList r = ConvertirQIFEnCFONB({"D01/03/2024", "T" + texte, "^"}, Banque, Currency(), e);
    if (attendu.empty()) {
      EXPECT_TRUE(r.empty()) << texte;
      EXPECT_EQ(e.Lignes(), TStringList{"(REJ) Ligne 2 : montant \"" + texte + "\" incorrect, opération non importée !"}) << texte;
    } else {
      ASSERT_EQ(r.size(), 3u) << texte;
      EXPECT_EQ(r[1].substr(90, 14), attendu) << texte;
      EXPECT_TRUE(e.EstVide()) << texte;
    }
  }
}

// A file as Quicken writes it: the account list, category and class lists, memorized transactions and two
// registers. Only the registers' transactions are operations; each other kind of section is said once.
TEST(QIF, SeulesLesSectionsDeCompte) {
  TListeErreurs e;
  // The same letters mean other things outside a register: the D of a category is a description
  // and the T of an account its kind, so reading them as operations would raise false errors. The
  // register headers also vary, with a trailing blank on one and lower case on the other, and one
  // year is written after an apostrophe.
  const TStringList qif = {"!Option:AutoSwitch", "!Account", "NCompte courant", "TBank", "^", "!Clear:AutoSwitch",
                           "!Type:Cat", "NAlimentation", "DDépenses de nourriture", "E", "^",
                           "!Type:Class", "NPro", "DProfessionnel", "^",
                           "!Account", "NCompte courant", "TInvst", "^",
                           "!Type:Bank ", "D01/03/2024", "T-30.00", "PLOYER", "^",
                           "!Type:Memorized", "KC", "T-50.00", "PABONNEMENT", "^",
                           "!type:invst", "D05/03'24", "NBuy", "T-100.00", "PACTIONS", "^"};
  const TStringList r = ConvertirQIFEnCFONB(qif, Banque, Currency::DepuisEntier(100), e);
  TStringList operations;
  // Only "04" records are operations. Keeping date, label and amount is enough to show that the
  // memorized transaction of -50.00 was left out.
  for (const std::string& l : r)
    if (l.compare(0, 2, "04") == 0) operations.push_back(l.substr(34, 6) + Trim(l.substr(48, 31)) + l.substr(90, 14));
  EXPECT_EQ(operations, (TStringList{"010324LOYER-0000000003000", "050324ACTIONS-0000000010000"}));
  // "!Account" appears twice in the file but is reported once. The "!Option" and "!Clear" lines
  // are passed over without a message.
  EXPECT_EQ(e.Lignes(), (TStringList{"(AVE) Section \"!Account\" du fichier ignorée : elle ne contient pas d'opérations bancaires.",
                                     "(AVE) Section \"!Type:Cat\" du fichier ignorée : elle ne contient pas d'opérations bancaires.",
                                     "(AVE) Section \"!Type:Class\" du fichier ignorée : elle ne contient pas d'opérations bancaires.",
                                     "(AVE) Section \"!Type:Memorized\" du fichier ignorée : elle ne contient pas d'opérations bancaires."}));
}

TEST(QIF, SoldesSuccessifs) {
  TListeErreurs e;
  const TStringList r = ConvertirQIFEnCFONB({"D01/03/2024", "T-30", "Ma", "^", "D02/03/2024", "T50", "Mb", "^"}, Banque,
                                            Currency::DepuisEntier(100), e);
  ASSERT_EQ(r.size(), 6u);
  // Records 0 and 3 are the two "01", records 2 and 5 the two "07": 100 to 70 after -30, then 70
  // to 120 after +50.
  EXPECT_EQ(r[0].substr(90, 14) + " " + r[3].substr(90, 14), "00000000010000 00000000007000");
  EXPECT_EQ(r[2].substr(90, 14) + " " + r[5].substr(90, 14), "00000000007000 00000000012000");
}

TEST(Texte, EnregistrementsEtChamps) {
  // Column numbers count from 1, and Entete is the number of lines skipped at the top. No credit
  // column is set, so the sign of the single amount column decides: -450,00 is filed as a debit of
  // 450 and 1 200,50 as a credit.
  TInterfaceTexte i;
  i.Date = 1;
  i.LibelleCol = 2;
  i.Debit = 3;
  i.Entete = 2;
  TListeErreurs e;
  Currency mouvements;
  // A quoted field may hold the separator, which becomes a space, and may run over two lines,
  // which are joined by a space. The record of 14 March has no amount and is passed over without
  // an error. The last two are errors, one for its amount and one for its date.
  const TStringList lignes = {"Relevé", "Date;Libellé;Montant", "12/03/2024;\"LOYER; MARS\";-450,00",
                              "13/03/2024;\"SUR DEUX", "LIGNES\";1 200,50 €", "14/03/2024;X;;", "15/03/2024;Y;12 EUR",
                              "3X/03/2024;Z;1"};
  EXPECT_EQ(LireFichierTexte(lignes, i, mouvements, e),
            (TStringList{";120324;;LOYER  MARS;;;;450;0;;", ";130324;;SUR DEUX LIGNES;;;;0;1200,5;;"}));
  // 1200.50 - 450.00 = 750.50, from the two accepted records only.
  EXPECT_EQ(mouvements, StrToCurr("750,5"));
  ASSERT_EQ(e.Nombre(), 2);
  // The message shows the values after cleaning, not as the file has them: the date without its
  // slashes, and "12 EUR" as "12UR".
  EXPECT_EQ(e.Lignes()[0], "Une date ou un montant est incorrect :  \"Date d'opération = 150324\", \"Date de valeur = \", "
                           "\"Montant débit = 12UR\", \"Montant crédit = 0\" !");
  // A year first, and separate debit and credit columns.
  TInterfaceTexte a;
  a.Date = 1;
  a.LibelleCol = 2;
  a.Debit = 3;
  a.Credit = 4;
  a.FormatDate = "AAAAMMJJ";
  a.Separateur = "TAB";
  TListeErreurs e2;
  // The date format gives the order of the parts, and separators are optional: "20240312" and
  // "2024/03/13" both read. With a credit column set, an amount in the debit column is a debit
  // even when written with a minus, so -3.5 gives 3,5.
  EXPECT_EQ(LireFichierTexte({"20240312\tFRAIS\t-3.5\t", "2024/03/13\tVIR\t\t10"}, a, mouvements, e2),
            (TStringList{";120324;;FRAIS;;;;3,5;0;;", ";130324;;VIR;;;;0;10;;"}));
  EXPECT_TRUE(e2.EstVide());
}

// Runs the imports against the test databases with dossier D1 of cabinet 1 open. The QIF import
// reports to the error list of the bank data module, which is shared between tests, so the list is
// emptied before and after each one. A test that runs several imports must empty it itself between
// them.
class ImportsDossier : public TDossierOuvertTest {
protected:
  ImportsDossier() {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~ImportsDossier() override { DataModuleKELBank().FormIntErreurs().Liste().Vider(); }
  // Gives each statement as one string, its columns joined by "|", in the order of KEL_CODE.
  // KEL_CONTENU comes last because it holds the operations, separated by CR LF, and may be empty.
  static std::vector<std::string> Releves() {
    return Lignes("SELECT CAB_CODE, DOS_CODE, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_AVANC, KEL_CONTENU FROM "
                  "KEL_BANQUE ORDER BY KEL_CODE",
                  "DB_C_COMPTA");
  }
};

TEST_F(ImportsDossier, OFXNouveauPuisComplete) {
  const std::string f = Ecrire("mars.ofx", OFX(Transaction("20240305", "-12.50", "CB")));
  TListeErreurs e;
  // 100 - 12.50 = 87.50, so the balance check is silent. The two texts are the balances as typed
  // and are what the messages quote. The last flag asks to complete the account's open statement
  // instead of filing a new one.
  EXPECT_TRUE(ImporterFichierOFX(f, Banque, Currency::DepuisEntier(100), StrToCurr("87,5"), "100,00", "87,50", false, e));
  EXPECT_TRUE(e.EstVide());
  // The statement of 1 to 15 March completed by a file of 10 to 31 March.
  Sql("UPDATE KEL_BANQUE SET KEL_PERF = DATESERIAL(2024, 3, 15), KEL_SLDF = 87.5", "DB_C_COMPTA");
  const std::string g = Ecrire("suite.ofx", "<DTSTART>20240310<DTEND>20240331" + Transaction("20240320", "10", "VIR"));
  // 90 + 10 = 100, not 99, so four lines are reported, yet the file is filed and the call returns
  // true: an incoherent balance is a warning. The completed statement keeps its start and its
  // opening balance of 100, and takes the end date and closing balance of the new file.
  EXPECT_TRUE(ImporterFichierOFX(g, Banque, Currency::DepuisEntier(90), Currency::DepuisEntier(99), "90", "99", true, e));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|00012345678|01/03/2024|31/03/2024|100|99|-1|;050324;050324;CB;;;;12,5;0;;\r\n"
                                                ";200324;200324;VIR;;;;0;10;;"});
  EXPECT_EQ(e.Lignes(), (TStringList{"Le total des mouvements n'est pas cohérent avec le solde final. ", "Solde initial : \"90\"",
                                     "Solde final : \"99\"", "Solde final calculé : \"100,00\""}));
}

// A file whose structure is wrong files nothing; its stop is a line of the error report, whether tracing is on
// or not, and a warning.
TEST_F(ImportsDossier, OFXIncorrectSignaleAuRapport) {
  const std::string dossier = Chemin("rapport");
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier, "rapport.rpt", true));
  // The warning would open a dialogue. This answers it with OK and keeps its text for the
  // comparison below, and the dialogue is reset once the import is done.
  auto reponses = test::RepondreAuxQuestions(mrOk);
  TListeErreurs e;
  EXPECT_FALSE(ImporterFichierOFX(Ecrire("sans-debut.ofx", "<DTEND>20240331" + Transaction("20240305", "-12.50", "CB")), Banque,
                                  Currency(), Currency(), "0", "0", false, e));
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Fichier incorrect : Date début relevé inexistante ou invalide"});
  // The log is closed before the file is read back, so that the comparison is made on the finished
  // report.
  KELLog::Finaliser();
  std::ifstream f(dossier + "/rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  const std::string rapport = pagescode::DepuisANSI(contenu.str());  // the report is written in the ANSI page
  EXPECT_NE(rapport.find("Fichier incorrect : Date début relevé inexistante ou invalide"), std::string::npos) << rapport;
  EXPECT_TRUE(Releves().empty());
}

// A file imported again files nothing: as a new statement (the same day and opening balance), or completing
// the open statement that already holds its lines; a file that brings new lines to it adds only those.
TEST_F(ImportsDossier, OFXDejaPresentNonRepris) {
  const std::string f = Ecrire("mars.ofx", OFX(Transaction("20240305", "-12.50", "CB")));
  const std::string deja = "(REJ) Le relevé 30003 01234 00012345678 du 1/3/2024 est déjà présent  dans le cabinet 1 - dossier : D1 !";
  TListeErreurs e;
  EXPECT_TRUE(ImporterFichierOFX(f, Banque, Currency::DepuisEntier(100), StrToCurr("87,5"), "100", "87,5", false, e));
  // The second call is refused by its day and opening balance, the third because the statement
  // already holds its only line. Both give the same message, hence two equal lines.
  EXPECT_FALSE(ImporterFichierOFX(f, Banque, Currency::DepuisEntier(100), StrToCurr("87,5"), "100", "87,5", false, e));
  EXPECT_FALSE(ImporterFichierOFX(f, Banque, Currency::DepuisEntier(100), StrToCurr("87,5"), "100", "87,5", true, e));
  EXPECT_EQ(e.Lignes(), TStringList(2, deja));
  const std::vector<std::string> un = {"1|D1|00012345678|01/03/2024|31/03/2024|100|87,5|-1|;050324;050324;CB;;;;12,5;0;;"};
  EXPECT_EQ(Releves(), un);

  // Completing: from another day, the lines the statement holds are not appended a second time.
  const std::string g = Ecrire("suite.ofx", "<DTSTART>20240310<DTEND>20240415" + Transaction("20240305", "-12.50", "CB") +
                                                Transaction("20240320", "10", "VIR"));
  TListeErreurs c;
  // The file starts on another day with another opening balance, so it does not count as already
  // present. Its operation of 5 March is held already and only that of 20 March is appended. The
  // balance check still counts both: 90 - 12.50 + 10 = 87.50.
  EXPECT_TRUE(ImporterFichierOFX(g, Banque, Currency::DepuisEntier(90), StrToCurr("87,5"), "90", "87,5", true, c));
  // This time nothing is left to add, so the import is refused. The message gives the start date
  // of the file, 10 March, not that of the statement it would have completed.
  EXPECT_FALSE(ImporterFichierOFX(g, Banque, Currency::DepuisEntier(90), StrToCurr("87,5"), "90", "87,5", true, c));
  EXPECT_EQ(c.Lignes(), TStringList{"(REJ) Le relevé 30003 01234 00012345678 du 10/3/2024 est déjà présent  dans le cabinet 1 - "
                                    "dossier : D1 !"});
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|00012345678|01/03/2024|15/04/2024|100|87,5|-1|;050324;050324;CB;;;;12,5;0;;\r\n"
                                                ";200324;200324;VIR;;;;0;10;;"});
}

// A download from the 1st to the 10th, then one from the 1st to the month's end completing it: the statement
// starting on the same day with the same opening balance is the one completed, not a statement already
// present; only the operation it lacks is added. Once transferred, it is no longer completed, and the same
// download is refused as present rather than filed a second time.
TEST_F(ImportsDossier, OFXCompleteDepuisLeDebutDuReleve) {
  const std::string deux = Transaction("20240305", "-12.50", "CB") + Transaction("20240308", "100", "VIR");
  const std::string f = Ecrire("debut.ofx", "<DTSTART>20240301<DTEND>20240310" + deux);
  const std::string g = Ecrire("mois.ofx", OFX(deux + Transaction("20240320", "-20", "PRLV")));
  TListeErreurs e;
  // Asking to complete when the account has no open statement files a new one.
  EXPECT_TRUE(ImporterFichierOFX(f, Banque, Currency(), StrToCurr("87,5"), "0", "87,5", true, e));
  // The file covers the whole period, so its movements are checked from the opening balance of 0:
  // -12.50 + 100 - 20 = 67.50.
  EXPECT_TRUE(ImporterFichierOFX(g, Banque, Currency(), StrToCurr("67,5"), "0", "67,5", true, e));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(e.EstVide()) << e.Lignes().front();
  const std::vector<std::string> complete = {"1|D1|00012345678|01/03/2024|31/03/2024|0|67,5|-1|;050324;050324;CB;;;;12,5;0;;\r\n"
                                             ";080324;080324;VIR;;;;0;100;;\r\n;200324;200324;PRLV;;;;20;0;;"};
  EXPECT_EQ(Releves(), complete);
  EXPECT_FALSE(ImporterFichierOFX(g, Banque, Currency(), StrToCurr("67,5"), "0", "67,5", true, e));
  // A transfer date closes the statement to completion. The next import then finds nothing to
  // complete and is refused for its day and opening balance. The message is the same as before,
  // but by another path.
  Sql("UPDATE KEL_BANQUE SET KEL_TRANSFERT = DATESERIAL(2024, 4, 2)", "DB_C_COMPTA");
  EXPECT_FALSE(ImporterFichierOFX(g, Banque, Currency(), StrToCurr("67,5"), "0", "67,5", true, e));
  EXPECT_EQ(e.Lignes(), TStringList(2, "(REJ) Le relevé 30003 01234 00012345678 du 1/3/2024 est déjà présent  dans le "
                                       "cabinet 1 - dossier : D1 !"));
  EXPECT_EQ(Releves(), complete);
}

// The converted records carry no value date: the CFONB import keeps the blanks it reads.
TEST_F(ImportsDossier, QIFParLImportCFONB) {
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  const std::string f = Ecrire("releve.qif", "!Type:Bank\r\nD01/03/2024\r\nT-30.00\r\nMLOYER\r\n^\r\nD05/03/2024\r\nT50\r\nMVIR\r\n^\r\n");
  ImporterFichierQIF(f, Banque, Currency::DepuisEntier(100), false);
  // No closing balance or period is passed in: both come from the operations, 100 - 30 + 50 = 120,
  // from 1 to 5 March. The six blanks after each date are the value date that the records lack.
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???|00012345678|01/03/2024|05/03/2024|100|120|-1|"
                                                "00;010324;      ;LOYER;; ; ;30;0;0000000000000000;\r\n"
                                                "00;050324;      ;VIR;; ; ;0;50;0000000000000000;"});
}

// A file written month/day is refused whole: read day first, two of its dates would be filed swapped and
// the others refused. The same file imported twice files its statement once.
TEST_F(ImportsDossier, QIFMoisJourRefuseEtDejaPresent) {
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  const std::string us = Ecrire("us.qif", "!Type:Bank\nD02/03/2024\nT-10\nPA\n^\nD01/15/2024\nT-20\nPB\n^\nD02/28/2024\nT30\nPC\n^\n"
                                          "D03/04/2024\nT5\nPD\n^\n");
  ImporterFichierQIF(us, Banque, Currency::DepuisEntier(100), false);
  EXPECT_TRUE(Releves().empty());
  EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(),
            TStringList{"(REJ) Ligne 6 : la date \"01/15/2024\" se lit mois/jour : les dates de ce fichier sont écrites "
                        "mois/jour et non jour/mois, fichier non importé !"});

  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  const std::string fr = Ecrire("fr.qif", "!Type:Bank\nD02/03/2024\nT-10\nPA\n^\nD04/03/2024\nT5\nPD\n^\n");
  // The first call files the statement, 100 - 10 + 5 = 95. The two others are refused, whether
  // asked to file a new one or to complete.
  ImporterFichierQIF(fr, Banque, Currency::DepuisEntier(100), false);
  ImporterFichierQIF(fr, Banque, Currency::DepuisEntier(100), false);
  ImporterFichierQIF(fr, Banque, Currency::DepuisEntier(100), true);
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???|00012345678|02/03/2024|04/03/2024|100|95|-1|"
                                                "00;020324;      ;A;; ; ;10;0;0000000000000000;\r\n"
                                                "00;040324;      ;D;; ; ;0;5;0000000000000000;"});
  // The list also holds the warning about the unassigned account, so only the refusals are
  // counted.
  EXPECT_EQ(std::count_if(DataModuleKELBank().FormIntErreurs().Liste().Lignes().begin(),
                          DataModuleKELBank().FormIntErreurs().Liste().Lignes().end(),
                          [](const std::string& l) { return l.find("est déjà présent") != std::string::npos; }),
            2);
}

// The statement of a QIF file: the typed opening balance, the closing one after the operations filed, the
// period of their dates, whatever the file's order; two operations of one day both filed; a refused
// transaction counted nowhere and named by its line and text in the QIF file. LF line ends.
TEST_F(ImportsDossier, QIFSoldesEtPeriode) {
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  const std::string f = Ecrire("mars.qif", "!Type:Bank\nD05/11/2024\nT-10.00\nPA\n^\nD05/11/2024\nT99999999999999.99\nPC\n^\n"
                                           "D05/11/2024\nT20.00\nPB\n^\nD3/3/24\nT5\nPD\n^\nD31/02/2024\nT7\nPE\n^\n"
                                           "D04/03/2024\nT12,5x\nPF\n^\n");
  ImporterFichierQIF(f, Banque, Currency::DepuisEntier(100), false);
  // Operations are sorted by date, and the two of 5 November keep the order of the file. Only
  // those filed count: 100 + 5 - 10 + 20 = 115. "31/02/2024" cannot be read month first either, so
  // it costs its own transaction and not the file.
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???|00012345678|03/03/2024|05/11/2024|100|115|-1|"
                                                "00;030324;      ;D;; ; ;0;5;0000000000000000;\r\n"
                                                "00;051124;      ;A;; ; ;10;0;0000000000000000;\r\n"
                                                "00;051124;      ;B;; ; ;0;20;0000000000000000;"});
  EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(),
            (TStringList{"(REJ) Ligne 7 : montant \"99999999999999.99\" incorrect, opération non importée !",
                         "(REJ) Ligne 18 : date \"31/02/2024\" incorrecte, opération non importée !",
                         "(REJ) Ligne 23 : montant \"12,5x\" incorrect, opération non importée !",
                         "(AVE) Le numéro de compte bancaire 30003 01234 00012345678 n'est affecté à aucun dossier !"}));

  // Two-digit years of the last century, CR line ends, no "!Type:" line, a file cut in its last transaction.
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  // "99" is read as 1999 and "00" as 2000, and the sort must use the full year or December would
  // come last: 50 - 1 + 2 = 51. The transaction cut before its "^" is refused, named by its first
  // line, 9, and its 3.00 is not in the closing balance.
  ImporterFichierQIF(Ecrire("siecle.qif", "D03/01/00\rT2.00\rPY\r^\rD28/12/99\rT-1.00\rPX\r^\rD04/01/00\rT3"), Banque,
                     Currency::DepuisEntier(50), false);
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???|00012345678|28/12/1999|03/01/2000|50|51|-1|"
                                                "00;281299;      ;X;; ; ;1;0;0000000000000000;\r\n"
                                                "00;030100;      ;Y;; ; ;0;2;0000000000000000;"});
  EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(),
            (TStringList{"(REJ) Ligne 9 : opération sans fin (\"^\"), non importée !",
                         "(AVE) Le numéro de compte bancaire 30003 01234 00012345678 n'est affecté à aucun dossier !"}));

  // A file whose lines end by LF, CR LF and CR alone by turns: each ends its line, no operation is lost.
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  // CR LF must count as one line end, and a CR or LF alone as one too. The result is the same
  // statement as above, without the cut transaction.
  ImporterFichierQIF(Ecrire("melange.qif", "!Type:Bank\nD03/01/00\rT2.00\r\nPY\n^\rD28/12/99\nT-1.00\rPX\r^\n"), Banque,
                     Currency::DepuisEntier(50), false);
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???|00012345678|28/12/1999|03/01/2000|50|51|-1|"
                                                "00;281299;      ;X;; ; ;1;0;0000000000000000;\r\n"
                                                "00;030100;      ;Y;; ; ;0;2;0000000000000000;"});
  EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(),
            TStringList{"(AVE) Le numéro de compte bancaire 30003 01234 00012345678 n'est affecté à aucun dossier !"});
}

// Whatever their line breaks and end marks: an OFX or QIF file that holds operations files them; one that holds
// none files nothing (an OFX one says so).
TEST_F(ImportsDossier, FichiersVidesOuSansSautsDeLigne) {
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  // One file content, with Nom shown when a check fails and Releve telling whether a statement
  // must be filed.
  struct TCas {
    const char* Nom;
    std::string Contenu;
    bool Releve;
  };
  const std::string ofx = OFX(Transaction("20240305", "-12.50", "CB"));
  std::string ofxCR = ofx;
  // Puts a CR before each tag. After the insertion the tag is at p + 1, so the search resumes at p
  // + 2; from any earlier position it would find the same tag again and never end.
  for (size_t p = ofxCR.find('<', 1); p != std::string::npos; p = ofxCR.find('<', p + 2)) ofxCR.insert(p, "\r");
  // "\x1a" is the old DOS end-of-file mark. It must neither count as content when alone nor spoil
  // the last operation when it follows one. The last case starts with the UTF-8 byte order mark.
  const std::vector<TCas> casOFX = {{"vide", "", false},
                                    {"blancs", "  \r\n \r\n", false},
                                    {"fin de fichier seule", "\x1a", false},
                                    {"une ligne", ofx, true},
                                    {"une ligne et fin de fichier", ofx + "\r\n\x1a", true},
                                    {"CR seul", ofxCR, true},
                                    {"UTF-8 marqué", "\xEF\xBB\xBF" + ofx, true}};
  for (const TCas& c : casOFX) {
    SCOPED_TRACE(std::string("OFX ") + c.Nom);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    TListeErreurs e;
    EXPECT_EQ(ImporterFichierOFX(Ecrire("cas.ofx", c.Contenu), Banque, Currency::DepuisEntier(100), StrToCurr("87,5"), "100",
                                 "87,5", false, e),
              c.Releve);
    EXPECT_EQ(Releves().size(), c.Releve ? 1u : 0u);
    EXPECT_EQ(e.Lignes(), c.Releve ? TStringList{} : TStringList{"Aucune opération dans ce fichier !"});
  }
  const std::string qif = "!Type:Bank\r\nD01/03/2024\r\nT-30.00\r\nMLOYER\r\n^\r\n";
  std::string qifCR = qif;
  qifCR.erase(std::remove(qifCR.begin(), qifCR.end(), '\n'), qifCR.end());
  const std::vector<TCas> casQIF = {{"vide", "", false},
                                    {"blancs", "  \r\n \r\n", false},
                                    {"fin de fichier seule", "\x1a", false},
                                    {"en-tête seul", "!Type:Bank\r\n", false},
                                    {"CR LF et fin de fichier", qif + "\x1a", true},
                                    {"LF et fin de fichier", "!Type:Bank\nD01/03/2024\nT-30.00\nMLOYER\n^\n\x1a", true},
                                    {"CR seul", qifCR, true},
                                    {"CR seul et fin de fichier", qifCR + "\x1a", true}};
  const std::string aucunDossier = "(AVE) Le numéro de compte bancaire 30003 01234 00012345678 n'est affecté à aucun dossier !";
  for (const TCas& c : casQIF) {
    SCOPED_TRACE(std::string("QIF ") + c.Nom);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    // The QIF import takes no error list as a parameter, so the shared one is emptied for each
    // case; otherwise the warnings of earlier cases would add up.
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    ImporterFichierQIF(Ecrire("cas.qif", c.Contenu), Banque, Currency::DepuisEntier(100), false);
    EXPECT_EQ(Releves(), c.Releve ? std::vector<std::string>{"?|???|00012345678|01/03/2024|01/03/2024|100|70|-1|"
                                                              "00;010324;      ;LOYER;; ; ;30;0;0000000000000000;"}
                                  : std::vector<std::string>{});
    // A file without operations stays silent: even the warning about the unassigned account is
    // given only when there is a statement to file.
    EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(), c.Releve ? TStringList{aucunDossier} : TStringList{});
  }
}

TEST_F(ImportsDossier, TexteUnReleveMemeVide) {
  Sql("DELETE FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA");
  // Column number 0 means that the layout has no such column. Here only date, label and a single
  // signed amount are set, after one header line.
  Sql("INSERT INTO KEL_BANQUE_INTERFACE (KEL_BQI_CODE, KEL_BQI_LIB_INT, KEL_BQI_SEP, KEL_BQI_FORMAT_DATE, KEL_BQI_ENTETE, "
      "KEL_BQI_DATE, KEL_BQI_LIBELLE, KEL_BQI_DEBIT, KEL_BQI_CREDIT, KEL_BQI_PIECE, KEL_BQI_DATE_VALEUR, "
      "KEL_BQI_CODE_OPERATION) VALUES (\"CSV1\", \"Banque\", \";\", \"\", 1, 1, 2, 3, 0, 0, 0, 0)",
      "DB_C_COMPTA");
  // An unknown layout code stops with an exception rather than giving an empty layout.
  EXPECT_THROW(LireInterfaceTexte("XX"), EGestion);
  const TInterfaceTexte i = LireInterfaceTexte("CSV1");
  // A text file carries neither period nor balances, so the caller supplies them along with the
  // bank.
  TReleveADeposer m;
  m.Banque = Banque;
  m.Debut = EncodeDate(2024, 3, 1);
  m.Fin = EncodeDate(2024, 3, 31);
  m.SoldeInitial = Currency::DepuisEntier(10);
  m.SoldeFinal = Currency::DepuisEntier(5);
  TListeErreurs e;
  ImporterFichierTexte(Ecrire("r.csv", "Date;Libellé;Montant\r\n12/03/2024;A;-5\r\n"), i, m, "10", "5", e);
  // The only record has an unreadable date, yet a statement with empty content is filed. It has
  // the same day and opening balance as the first and is not refused as already present. With no
  // movement the computed balance stays at 10 against the 5 given, which sets off the balance
  // check.
  ImporterFichierTexte(Ecrire("v.csv", "Date;Libellé;Montant\r\n1X/03/2024;A;-5\r\n"), i, m, "10", "5", e);
  EXPECT_EQ(Releves(), (std::vector<std::string>{"1|D1|00012345678|01/03/2024|31/03/2024|10|5|-1|;120324;;A;;;;5;0;;",
                                                 "1|D1|00012345678|01/03/2024|31/03/2024|10|5|-1|"}));
  EXPECT_EQ(e.Nombre(), 5);  // the bad record, then the four lines of the balance check
}

}  // namespace
}  // namespace kel
