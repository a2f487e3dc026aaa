// The balance file conversions: the opening entries of N and N+1, the account records with the N-1 and N-2
// cumulative amounts, the archived balance, and the lines that give nothing or fail alone.
#include <gtest/gtest.h>

#include "foundation/FichierIN.h"
#include "integration/generique/U_ConversionBalanceGenerique.h"
#include "integration/generique/tests/DispositionsGeneriquesTest.h"
#include "integration/generique/tests/OutilsGeneriqueTest.h"
#include "ui/TListeErreurs.h"

namespace kel::test {
namespace {

// Each test writes a small balance file, converts it into sortie.in and reads the records back,
// checking them by type character, by named field or to the character. Convertir wraps
// ConvertirBalanceIN for the separated files; the fixed-width test calls that conversion itself,
// and the archived tests call ConvertirBalanceArchiveeIN. Problems with lines and balances land in
// FErreurs, which the tests compare with the amounts that reached the output. Record indexes
// depend on the output order: entries of N, entries of N+1, then accounts.
TEnregIntGen GenBalance() {
  TEnregIntGen g;
  g.INT_TYPE_SEP = "P";
  return g;
}

TEnregIntBal BalSeparee() { return DispositionBalanceSeparee(); }

class ConversionBalance : public ConversionGeneriqueTest {
protected:
  // AvecEcritures false leaves only the account records. D dates the entries of N, and those of
  // N+1 fall one year later. FErreurs is not emptied here, so a test that calls this twice and
  // checks the messages has to empty it in between.
  std::vector<std::string> Convertir(const std::string& Contenu, const TEnregIntBal& Bal, bool AvecEcritures = true,
                                     TDateTime D = EncodeDate(2024, 12, 31)) {
    ConvertirBalanceIN(Chemin("sortie.in"), Ecrire("balance.csv", Contenu), "AN", GenBalance(), Bal, AvecEcritures,
                       true, D, true, -1, nullptr, &FErreurs);
    return LignesIN();
  }
  // GoogleTest builds a new fixture for each test, so the list starts empty in each one.
  TListeErreurs FErreurs;
};

// Columns 3 and 4 hold debit and credit of N, 5 and 6 an earlier year's amounts that go only to
// the account record, 7 and 8 those of N+1. Accounts 40 and GS1 have a debit of 10 but give no
// entry, only an account record.
TEST_F(ConversionBalance, PassesEcrituresEtComptes) {
  const auto lignes = Convertir(
      "512000;Banque;1000;0;500;0;200;0\n"
      "401000;Fournisseurs;0;300;0;0;0;0\n"
      "40;Collectif;10;0;0;0;0;0\n"
      "GS1;Suspens;10;0;0;0;0;0\n"
      "\n"
      "602000;Mauvais;1a;0;0;0;0;0\n"
      "601000;Achats;45,5;12;0;0;0;0\n",
      BalSeparee());
  std::vector<std::string> types;
  for (const std::string& l : lignes) types.push_back(l.substr(0, 1));
  // N: 512 debit, 401 credit, 601 on both sides; N+1: 512; then six account records (not the empty line).
  EXPECT_EQ(types, (std::vector<std::string>{"1", "2", "2", "2", "2", "3", "1", "2", "3", "4", "4", "4", "4", "4", "4"}));
  EXPECT_EQ(Champ2(lignes[1], "INT_CPT"), "G512000");
  EXPECT_EQ(Champ2(lignes[1], "INT_DAT"), "241231");
  EXPECT_EQ(Champ2(lignes[1], "INT_LIB"), "Reprise de balance");
  EXPECT_EQ(Champ2(lignes[1], "INT_JAL"), "AN");
  EXPECT_EQ(Champ2(lignes[1], "INT_DC"), "0");
  // Amounts are in hundredths, padded with zeros to 14 digits: 1000 gives 100000.
  EXPECT_EQ(Champ2(lignes[1], "INT_LONG_MT"), "00000000100000");
  EXPECT_EQ(Champ2(lignes[1], "INT_TAUX"), "000000100000");
  EXPECT_EQ(Champ2(lignes[1], "INT_INT_50"), "Banque");
  EXPECT_EQ(Champ2(lignes[2], "INT_DC"), "1");
  // The joined string also fixes the order: the debit entry (0) comes before the credit entry (1).
  EXPECT_EQ(Champ2(lignes[3], "INT_DC") + Champ2(lignes[4], "INT_DC"), "01");  // both sides of 601
  EXPECT_EQ(Champ2(lignes[7], "INT_DAT"), "251231");
  EXPECT_EQ(Champ2(lignes[7], "INT_LIB"), "Reprise de balance N + 1");
  EXPECT_EQ(Champ2(lignes[7], "INT_LONG_MT"), "00000000020000");
  // The account record to the character.
  const std::string z18(18, '0');
  // The 500 of column 5 appears as 50000 hundredths in the seventh of ten 18-digit amounts. The
  // title is written twice, once after the account and once from offset 609.
  std::string attendu = "4G512000      Banque" + std::string(26, ' ') + "00000" + std::string(6 * 18, '0') +
                        "000000000000050000" + z18 + z18 + z18 + "0EE";
  attendu += std::string(609 - attendu.size(), ' ') + "Banque";
  EXPECT_EQ(lignes[9], attendu);
  EXPECT_EQ(lignes[10].substr(47, 1), "1");  // 401 is lettered
  EXPECT_EQ(lignes[11].substr(1, 13), "G40          ");
  // The bad amount costs its line in pass N only, numbered with the empty line counted; neither balance
  // taken over balances, which is said.
  ASSERT_EQ(FErreurs.Nombre(), 3);
  // The 13 counts bytes, since the degree sign takes two in UTF-8.
  EXPECT_EQ(FErreurs.Lignes()[0].substr(0, 13), "Ligne N°6   ");
  // Only amounts that became entries are summed: 1000 + 45,50 at debit and 300 + 12 at credit. The
  // 10 of account 40, the 10 of GS1 and the refused line stay out. The gap is debit minus credit.
  EXPECT_EQ(FErreurs.Lignes()[1], "La balance reprise au 31/12/2024 n'est pas équilibrée : 1045,50 au débit, 312,00 au "
                                  "crédit (écart de 733,50).");
  EXPECT_EQ(FErreurs.Lignes()[2], "La balance reprise au 31/12/2025 n'est pas équilibrée : 200,00 au débit, 0,00 au "
                                  "crédit (écart de 200,00).");
}

TEST_F(ConversionBalance, SansEcrituresSeulementLesComptes) {
  const auto lignes = Convertir("512000;Banque;1000;0;0;0;0;0\n", BalSeparee(), false);
  // Without entries the "1" and "3" records that frame each pass disappear too.
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0][0], '4');
}

TEST_F(ConversionBalance, MontantSigneEtCodeSens) {
  TEnregIntBal signe;
  signe.IB_CPT_POS = 1;
  signe.IB_INT_POS = 2;
  signe.IB_DEB_N_POS = 3;
  // With a single amount column the sign gives the side: -250 becomes a credit of 250,00, written
  // without its sign.
  auto lignes = Convertir("701000;Ventes;-250\n", signe);
  EXPECT_EQ(Champ2(lignes[1], "INT_DC"), "1");
  EXPECT_EQ(Champ2(lignes[1], "INT_LONG_MT"), "00000000025000");
  TEnregIntBal sens = signe;
  sens.IB_DC_N_POS = 4;
  // A code equal to this value means debit; the other code used here, "C", gives a credit.
  sens.IB_DC_N_VAL = "D";
  lignes = Convertir("601000;Achats;150;D\n701000;Ventes;200;C\n", sens);
  EXPECT_EQ(Champ2(lignes[1], "INT_DC"), "0");
  EXPECT_EQ(Champ2(lignes[2], "INT_DC"), "1");
  EXPECT_EQ(Champ2(lignes[2], "INT_LONG_MT"), "00000000020000");
}

TEST_F(ConversionBalance, DateNPlusUnAnneeBissextile) {
  const auto lignes = Convertir("512000;Banque;0;0;0;0;5;0\n", BalSeparee(), true, EncodeDate(2023, 2, 28));
  // The last day of February stays the last day: 28/02/2023 gives 29/02/2024, not 28/02/2024.
  // Index 3 is the N+1 entry because pass N, though it has no entry, still writes its "1" and "3"
  // records.
  EXPECT_EQ(Champ2(lignes[3], "INT_DAT"), "240229");
}

TEST_F(ConversionBalance, Archivee) {
  // An account already in this set gets no "4" record, so 512000 appears only among the "8"
  // records.
  FComptes.insert("512000");
  ConvertirBalanceArchiveeIN(Chemin("sortie.in"),
                             Ecrire("balance.csv", "512000;Banque;100;0\n401000;Fournisseurs;0;30\n\n"
                                                   "401000;Fournisseurs;0;20\n601000;Achats;x;0\n"),
                             GenBalance(), BalSeparee(), EncodeDate(2022, 12, 31), true, -1, nullptr, &FErreurs);
  const auto lignes = LignesIN();
  std::vector<std::string> types;
  for (const std::string& l : lignes) types.push_back(l.substr(0, 1));
  // 401000 comes twice in the file: one account record, but one balance record per line, with
  // amounts not added together.
  EXPECT_EQ(types, (std::vector<std::string>{"4", "4", "8", "8", "8", "8"}));
  EXPECT_EQ(lignes[0].substr(1, 13), "G401000      ");
  EXPECT_EQ(lignes[1].substr(1, 13), "G601000      ");
  const std::string z12(12, '0');
  EXPECT_EQ(lignes[2], "8202212G512000      000000010000" + z12 + "E000000010000" + z12);
  EXPECT_EQ(lignes[3], "8202212G401000      " + z12 + "000000003000E" + z12 + "000000003000");
  EXPECT_EQ(lignes[5], "8202212G601000      " + z12 + z12 + "E" + z12 + z12);  // no number: zero
  // Unlike in the entries conversion, the unreadable amount "x" adds no message of its own; only
  // the imbalance is reported, 100 against 30 + 20.
  EXPECT_EQ(FErreurs.Lignes(), TStringList{"La balance reprise au 31/12/2022 n'est pas équilibrée : 100,00 au débit, "
                                           "50,00 au crédit (écart de 50,00)."});
}

// The previous accountant's balance taken over as archived balances: a stray CR in a title costs that line
// (no account is made of the title's tail), a NUL reads as a blank, and a balance that no longer balances, a
// line cut or lost, is said; a balance that balances says nothing.
TEST_F(ConversionBalance, ArchiveeLigneIllisibleEtDesequilibre) {
  const std::string balance = "Compte;Intitulé;Débit;Crédit\r\n"
                              "101000;Capital social;0,00;15000,00\r\n"
                              "512000;Banque Populaire;14350,20;0,00\r\n"
                              "601000;Achats;649,80;0,00\r\n";
  TEnregIntBal b = BalSeparee();
  b.IB_ENTETE = 1;
  // Empties FErreurs first, so that each case sees only its own messages, then reduces each record
  // to its type and account.
  const auto convertir = [&](const std::string& Contenu) {
    FErreurs.Vider();
    ConvertirBalanceArchiveeIN(Chemin("sortie.in"), Ecrire("balance.csv", Contenu), GenBalance(), b,
                               EncodeDate(2023, 12, 31), true, -1, nullptr, &FErreurs);
    std::vector<std::string> comptes;
    // In an "8" record the account follows the type and a six-digit year and month, hence offset
    // 7; in a "4" record it follows the type directly.
    for (const std::string& l : LignesIN()) comptes.push_back(l.substr(0, 1) + Trim(l.substr(l[0] == '8' ? 7 : 1, 13)));
    return comptes;
  };
  EXPECT_EQ(convertir(balance), (std::vector<std::string>{"4G101000", "4G512000", "4G601000", "8G101000", "8G512000",
                                                          "8G601000"}));
  // 14350,20 + 649,80 equals the 15000,00 of capital, so each line lost below must show up as a
  // gap of exactly its amount.
  EXPECT_TRUE(FErreurs.EstVide());

  std::string casse = balance;
  casse.replace(casse.find("Banque") + 3, 0, "\r");
  EXPECT_EQ(convertir(casse), (std::vector<std::string>{"4G101000", "4G601000", "8G101000", "8G601000"}));
  EXPECT_EQ(FErreurs.Lignes(), (TStringList{std::string("Ligne N°2   ") + MessageCRIsole,
                                            "La balance reprise au 31/12/2023 n'est pas équilibrée : 649,80 au débit, "
                                            "15000,00 au crédit (écart de -14350,20)."}));

  // The file cut in its last line ("601000;Achats;64"): the line is named and left out, not read as 64.
  const std::string coupee = balance.substr(0, balance.size() - 11);
  EXPECT_EQ(convertir(coupee), (std::vector<std::string>{"4G101000", "4G512000", "8G101000", "8G512000"}));
  EXPECT_EQ(FErreurs.Lignes(), (TStringList{std::string("Ligne N°3   ") + MessageLigneCoupee,
                                            "La balance reprise au 31/12/2023 n'est pas équilibrée : 14350,20 au débit, "
                                            "15000,00 au crédit (écart de -649,80)."}));

  // Binary bytes in a line (a damaged file): the line is refused.
  std::string binaire = balance;
  binaire.replace(binaire.find("Achats"), 2, "\x01\x7F");
  EXPECT_EQ(convertir(binaire), (std::vector<std::string>{"4G101000", "4G512000", "8G101000", "8G512000"}));
  // Stops the test here if the list is empty, as the next line reads its first element.
  ASSERT_FALSE(FErreurs.EstVide());
  EXPECT_EQ(FErreurs.Lignes()[0], std::string("Ligne N°3   ") + MessageCaracteresControle);

  std::string nul = balance;
  // Offset 6 is the blank between the two words, so a NUL read as a blank restores the original
  // title.
  nul[nul.find("Banque") + 6] = '\0';
  convertir(nul);
  EXPECT_TRUE(FErreurs.EstVide());
  const std::vector<std::string> lignes = LignesIN();
  EXPECT_EQ(lignes[1].substr(14, 16), "Banque Populaire");
}

// Positions count from 1. The debit field covers columns 19 to 26, while the line ends at 25: the
// amount is still read, its leading blanks ignored, as 120,50. The two heading lines are skipped.
TEST_F(ConversionBalance, LargeurFixeEtEntete) {
  TEnregIntBal b;
  b.IB_ENTETE = 2;
  b.IB_CPT_POS = 1;
  b.IB_CPT_LG = 8;
  b.IB_INT_POS = 9;
  b.IB_INT_LG = 10;
  b.IB_DEB_N_POS = 19;
  b.IB_DEB_N_LG = 8;
  TEnregIntGen g;
  g.INT_TYPE_SEP = "X";
  ConvertirBalanceIN(Chemin("sortie.in"), Ecrire("b.txt", "BALANCE\nCOMPTE\n512000  Banque      120,5\n"), "AN", g, b,
                     true, true, EncodeDate(2024, 12, 31), true, -1, nullptr, &FErreurs);
  const auto lignes = LignesIN();
  // One entry framed by "1" and "3", an empty N+1 pass with its own two framing records, and one
  // account record.
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(Champ2(lignes[1], "INT_LONG_MT"), "00000000012050");
  EXPECT_EQ(Champ2(lignes[1], "INT_INT"), "Banque");
}

}  // namespace
}  // namespace kel::test
