// Reading the lines of a generic interface file: separators, qualifier protection, ignored characters,
// field cutting, and the one decoding of a UTF-8, CP1252 or CP850 file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/log/U_KELException.h"
#include "integration/generique/U_InterfaceGenerique.h"

namespace kel {
namespace {

// Checks the path of one line from file to field. TLecteurGenerique decodes the bytes into UTF-8
// lines, ProtegerSeparateurs replaces separators between qualifiers by a marker, TDecoupeLigne
// cuts the line by position or by separator, and RestaurerSeparateur turns the marker back into
// the separator of the code given. The protection has to come before the cutting, or a quoted
// separator would split its field. A code without a letter of its own, such as # or é, is itself
// the separator.
TEST(InterfaceGenerique, Separateurs) {
  const std::pair<const char*, const char*> cas[] = {{"P", ";"}, {"V", ","}, {"E", " "}, {"T", "\t"},
                                                     {"I", "|"}, {"#", "#"}, {"", ""}, {"é", "é"}};
  for (const auto& [code, sep] : cas) EXPECT_EQ(SeparateurInterface(code), sep) << code;
}

// In "A;B";12 the first semicolon lies between qualifiers and becomes SEP_FIC, while the second
// still separates. A qualifier never closed protects to the end of the line and loses the trailing
// blanks, which a line without qualifiers keeps.
TEST(InterfaceGenerique, ProtegerSeparateurs) {
  struct Cas {
    const char *Ligne, *Code, *Q, *Attendu;
  } cas[] = {
      {"\"A;B\";12", "P", "\"", "ASEP_FICB;12"},
      {"X;\"A;B\";\"C\"", "P", "\"", "X;ASEP_FICB;C"},
      {"\"Le \"\"grand\"\" magasin\";5", "P", "\"", "Le grand magasin;5"},  // doubled qualifier disappears
      {"sans;guillemets  ", "P", "\"", "sans;guillemets  "},
      {"\"ouvert;jamais   ", "P", "\"", "ouvertSEP_FICjamais"},
      {"'a,b',c", "V", "'", "aSEP_FICb,c"},
      {"\"\"", "P", "\"", "\"\""},  // an empty result leaves the line unchanged
      {"\"a;b\"   ", "P", "\"", "aSEP_FICb"},  // a blank rest is dropped
  };
  for (const Cas& c : cas) EXPECT_EQ(ProtegerSeparateurs(c.Ligne, c.Code, c.Q), c.Attendu) << c.Ligne;
}

TEST(InterfaceGenerique, NeutraliserEtRestaurer) {
  EXPECT_EQ(NeutraliserCaracteres("12*34", "*"), "12 34");
  // The euro sign takes three bytes in UTF-8 but leaves one blank, so replacement goes by
  // character.
  EXPECT_EQ(NeutraliserCaracteres("a€b*c", " €*"), "a b c");
  EXPECT_EQ(NeutraliserCaracteres("abc", ""), "abc");
  EXPECT_EQ(RestaurerSeparateur("ASEP_FICBSEP_FIC", "P"), "A;B;");
  EXPECT_EQ(RestaurerSeparateur("ASEP_FICB", "I"), "A|B");
}

TEST(InterfaceGenerique, DecoupeLargeurFixe) {
  TDecoupeLigne d("X");
  ASSERT_TRUE(d.LargeurFixe());
  d.Definir("AC240305Libellé  ");
  EXPECT_EQ(d.Champ(1, 2), "AC");
  EXPECT_EQ(d.Champ(3, 6), "240305");
  // Characters 9 to 15: é takes two bytes, so seven bytes would cut it in half.
  EXPECT_EQ(d.Champ(9, 7), "Libellé");  // characters, not bytes
  EXPECT_EQ(d.Champ(0, 5), "");
  EXPECT_EQ(d.Champ(3, 0), "");
  EXPECT_EQ(d.Champ(40, 5), "");
}

TEST(InterfaceGenerique, DecoupeSeparee) {
  TDecoupeLigne d("P");
  // The final separator opens a fourth, empty field. The length argument has no effect here, and a
  // position of 0 or past the end gives an empty string.
  d.Definir("a;;c;");
  EXPECT_EQ(d.Champ(1, 0), "a");
  EXPECT_EQ(d.Champ(2, 99), "");
  EXPECT_EQ(d.Champ(3, 0), "c");
  EXPECT_EQ(d.Champ(4, 0), "");
  EXPECT_EQ(d.Champ(0, 3), "");
  EXPECT_EQ(d.Champ(9, 0), "");
  // 5001 fields are read; one more fails the line.
  d.Definir(std::string(5000, ';'));
  EXPECT_EQ(d.Champ(5001, 0), "");
  EXPECT_THROW(d.Definir(std::string(5001, ';')), EConvertError);
}

class LecteurGenerique : public ::testing::Test {
protected:
  void SetUp() override {
    // Process number and test name keep tests running at the same time out of each other's
    // directory.
    FRep = std::filesystem::temp_directory_path() /
           ("kel_generique_lecteur_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FRep);
  }
  void TearDown() override { std::filesystem::remove_all(FRep); }
  std::string Ecrire(const std::string& Nom, const std::string& Octets) {
    const std::string chemin = (FRep / Nom).string();
    // Binary mode keeps the bytes and line ends as given; the temporary stream closes at the end
    // of the statement, before the file is read.
    std::ofstream(chemin, std::ios::binary) << Octets;
    return chemin;
  }
  static std::vector<std::string> Lire(const std::string& Fichier, bool FormatWin) {
    TLecteurGenerique l(Fichier, FormatWin);
    std::vector<std::string> lignes;
    std::string ligne;
    while (l.LireLigne(ligne)) lignes.push_back(ligne);
    return lignes;
  }
  std::filesystem::path FRep;
};

TEST_F(LecteurGenerique, UTF8AvecMarque) {
  const std::string f = Ecrire("u.txt", "\xEF\xBB\xBF" "Élan;1\r\nfin\n");
  // The mark decides the decoding, whatever FormatWin says, and is not part of the first line.
  EXPECT_EQ(Lire(f, true), (std::vector<std::string>{"Élan;1", "fin"}));
  EXPECT_EQ(Lire(f, false), (std::vector<std::string>{"Élan;1", "fin"}));
}

TEST_F(LecteurGenerique, PageWindowsOuOEM) {
  // "é" and "€" in CP1252 (0xE9, 0x80); in CP850 "é" is 0x82 and 0x80 is "Ç".
  const std::string f1252 = Ecrire("w.txt", "Caf\xE9 \x80\r\n");
  // These bytes are not valid UTF-8, so FormatWin chooses the code page.
  EXPECT_EQ(Lire(f1252, true), (std::vector<std::string>{"Café €"}));
  const std::string f850 = Ecrire("o.txt", "Caf\x82 \x80\r\n");
  EXPECT_EQ(Lire(f850, false), (std::vector<std::string>{"Café Ç"}));
  // The no-break space of a Windows file is the OEM byte 0xFF's character, which RemplacerFF blanks.
  EXPECT_EQ(Lire(Ecrire("n.txt", "1\xA0" "000"), true), (std::vector<std::string>{"1\u00A0" "000"}));
}

TEST_F(LecteurGenerique, FichierAbsent) {
  EXPECT_THROW(TLecteurGenerique((FRep / "absent.txt").string(), false), Exception);
}

TEST(InterfaceGenerique, TablesDesChamps) {
  // Fields are checked by index, so inserting one earlier in a table shifts those after it.
  EXPECT_STREQ(ChampsParamBalance.front().Lib, "Compte");
  EXPECT_STREQ(ChampsParamBalance[16].Val, "IB_ENTETE");
  EXPECT_STREQ(ChampsParamEcriture[29].Lib, "Entête");
  EXPECT_STREQ(ChampsParamEcriture[30].Val, "IE_SEP_TXT");
}

}  // namespace
}  // namespace kel
