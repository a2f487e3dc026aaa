// Text helpers: list walking, replacement outside SQL literals, number readers and their errors, the OEM
// round trip with the euro sign, truncation, JSON probes, tolerance comparisons, texts of mixed values,
// zoned decimals, RTF decoding, short strings and the list of integers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "foundation/KELChaine.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::MessageDe;

namespace {
// Every element ExtraireEltSyntaxical cuts off, until the text is empty, plus the one of the empty rest.
std::vector<std::string> Elements(std::string chaine, const std::string& separateur, bool inverse = false) {
  // The text is taken by value because each call removes the element it returns. The loop ends
  // only if every call shortens what is left.
  std::vector<std::string> r;
  while (!chaine.empty()) r.push_back(KELChaine::ExtraireEltSyntaxical(chaine, separateur, inverse));
  // Calling once more on the emptied text must give an empty element, hence the "" that closes
  // each expected list below.
  r.push_back(KELChaine::ExtraireEltSyntaxical(chaine, separateur, inverse));
  return r;
}

}  // namespace

TEST(ExtraireEltSyntaxical, ParcourtLesListes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Elements("a;b;c", ";"), (V{"a", "b", "c", ""}));
  // Cutting from the end gives the elements in reverse order.
  EXPECT_EQ(Elements("a;b;c", ";", true), (V{"c", "b", "a", ""}));
  EXPECT_EQ(Elements("a;;b", ";"), (V{"a", "", "b", ""}));
  // A closing separator adds no element of its own: once "a" is cut the rest is empty, so the
  // single "" comes from the helper's extra call.
  EXPECT_EQ(Elements("a;", ";"), (V{"a", ""}));
  EXPECT_EQ(Elements("abc", ";"), (V{"abc", ""}));
  // A separator of several characters is consumed whole, here with each character taking two bytes
  // in UTF-8.
  EXPECT_EQ(Elements("été£¤hiver£¤", "£¤"), (V{"été", "hiver", ""}));
  // The separator is matched with its case: "X" does not cut.
  EXPECT_EQ(Elements("aXbxc", "x"), (V{"aXb", "c", ""}));
  // An empty separator cuts nowhere, so the whole text comes out as one element and the loop still
  // ends.
  EXPECT_EQ(Elements("a;b", ""), (V{"a;b", ""}));

  std::string chaine = "x|y";
  EXPECT_EQ(KELChaine::ExtraireEltSyntaxical(chaine, '|'), "x");
  // The separator goes with the element: the rest is "y", not "|y".
  EXPECT_EQ(chaine, "y");
  chaine = "a;b;c";
  EXPECT_EQ(KELChaine::ExtraireEltSyntaxical(chaine, ';', true), "c");
  EXPECT_EQ(chaine, "a;b");
}

TEST(RemplacerHorsChaines, EpargneLesLitteraux) {
  struct Cas {
    const char* chaine;
    const char* attendu;
  };
  // Names match in any case, but text between single or double quotes is left alone. The doubled
  // quote in 'it''s TBL' does not end the literal, and the apostrophe in "l'TBL" does not open
  // one. "T" checks a text shorter than the name sought.
  const std::vector<Cas> cas = {
      {"SELECT * FROM TBL WHERE A = 'TBL'", "SELECT * FROM X WHERE A = 'TBL'"},
      {"select * from tbl where a = \"tbl\" and b = tBl", "select * from X where a = \"tbl\" and b = X"},
      {"A = 'it''s TBL' OR TBL.B = 1", "A = 'it''s TBL' OR X.B = 1"},
      {"A = \"l'TBL\" + TBL", "A = \"l'TBL\" + X"},
      {"TBL", "X"},
      {"T", "T"},
      {"'TBL' TBL", "'TBL' X"},
      {"FROM TBL é", "FROM X é"},
      {"SELECT 1", "SELECT 1"},
  };
  for (const auto& c : cas) EXPECT_EQ(KELChaine::RemplacerHorsChaines(c.chaine, "TBL", "X"), c.attendu) << c.chaine;
  // The list form replaces each name by the same text, still sparing the literal 'A'.
  EXPECT_EQ(KELChaine::RemplacerHorsChaines("A.B = 'A'", std::vector<std::string>{"A", "B"}, "Z"), "Z.Z = 'A'");
  // An empty name to search for leaves the text as it is.
  EXPECT_EQ(KELChaine::RemplacerHorsChaines("TBL", "", "X"), "TBL");
}

TEST(Remplacer, ChaqueTexteDansLOrdre) {
  EXPECT_EQ(KELChaine::Remplacer("a-b_c-d", {"-", "_"}, "+", rfReplaceAll), "a+b+c+d");
  // Without rfReplaceAll only the first occurrence changes.
  EXPECT_EQ(KELChaine::Remplacer("a-b-c", {"-"}, "+", 0), "a+b-c");
  EXPECT_EQ(KELChaine::Remplacer("Ab ab", {"AB"}, "x", rfReplaceAll | rfIgnoreCase), "x x");
  // The texts are handled one after the other, each on the result of the one before: "a" becomes
  // "x", giving "xb", which the second entry then turns into "x".
  EXPECT_EQ(KELChaine::Remplacer("ab", {"a", "xb"}, "x", rfReplaceAll), "x");
}

TEST(ConvertirChaineEnCurr, BlancsEtLesDeuxSeparateurs) {
  // Brut() counts ten-thousandths, so 1234.56 is 12345600. Ordinary, no-break (U+00A0) and narrow
  // no-break (U+202F) spaces are dropped, and a text made only of blanks is worth 0.
  const std::vector<std::pair<std::string, int64_t>> cas = {
      {"1 234.56", 12345600}, {"1 234,56", 12345600}, {"", 0}, {"   ", 0}, {" -0.05 ", -500}, {"12", 120000},
      {"1\u00A0234,56", 12345600}, {"1\u202F234\u202F567,5", 12345675000}, {"\u00A0", 0},
  };
  for (const auto& [texte, brut] : cas) EXPECT_EQ(KELChaine::ConvertirChaineEnCurr(texte).Brut(), brut) << texte;
  // A tab is not among the blanks that are dropped, so it makes the text invalid.
  EXPECT_THROW(KELChaine::ConvertirChaineEnCurr("1\t2"), EConvertError);
  EXPECT_THROW(KELChaine::ConvertirChaineEnCurr("abc"), EConvertError);
}

TEST(ConvertirEnEntier, ZeroOuErreurSelonLaDemande) {
  EXPECT_EQ(KELChaine::ConvertirEnEntier(""), 0);
  // Empty text is 0 even when errors are asked for; only text that cannot be read throws.
  EXPECT_EQ(KELChaine::ConvertirEnEntier("", true), 0);
  EXPECT_EQ(KELChaine::ConvertirEnEntier("-17"), -17);
  EXPECT_EQ(KELChaine::ConvertirEnEntier("abc"), 0);
  EXPECT_THROW(KELChaine::ConvertirEnEntier("abc", true), EConvertError);
  // The plain reader refuses an inner blank and falls back to 0, where the IgnorerEspace form
  // joins the digits into 12.
  EXPECT_EQ(KELChaine::ConvertirEnEntier("1 2"), 0);
  EXPECT_EQ(KELChaine::ConvertirEnEntierIgnorerEspace(" 1 2 "), 12);
  EXPECT_EQ(KELChaine::ConvertirEnEntierIgnorerEspace("1\u00A0234\u202F5"), 12345);

  // The accepted range is that of 32 bits: 3000000000 is above 2147483647, so it gives 0, or
  // ERangeError rather than EConvertError when errors are asked for.
  EXPECT_EQ(KELChaine::ConvertirEnEntier64("3000000000"), 0);
  EXPECT_THROW(KELChaine::ConvertirEnEntier64("3000000000", true), ERangeError);
  // Both ends of the 32-bit range are still accepted, the lower one here and the upper one two
  // lines below.
  EXPECT_EQ(KELChaine::ConvertirEnEntier64("-2147483648", true), INT32_MIN);
  EXPECT_THROW(KELChaine::ConvertirEnEntier64("x", true), EConvertError);
  EXPECT_EQ(KELChaine::ConvertirEnEntier64IgnorerEspace(" 2 147 483 647"), INT32_MAX);

  EXPECT_DOUBLE_EQ(KELChaine::ConvertirEnDouble("1,5"), 1.5);
  // This reader takes only the comma as decimal separator; ConvertirEnDoubleIgnorerEspace takes
  // the point as well.
  EXPECT_EQ(KELChaine::ConvertirEnDouble("1.5"), 0);
  EXPECT_THROW(KELChaine::ConvertirEnDouble("1.5", true), EConvertError);
  EXPECT_DOUBLE_EQ(KELChaine::ConvertirEnDoubleIgnorerEspace(" 1 234.5 "), 1234.5);
  EXPECT_DOUBLE_EQ(KELChaine::ConvertirEnDoubleIgnorerEspace("-0,25"), -0.25);
}

TEST(ConvertirCodeNum, ZerosAGaucheEtCodeNonNumerique) {
  EXPECT_EQ(KELChaine::ConvertirCodeNumSur2Digits(5), "05");
  // -1 gives an empty code, both as a number and as the text "-1" below.
  EXPECT_EQ(KELChaine::ConvertirCodeNumSur2Digits(-1), "");
  // The width is a minimum: a longer code is not cut.
  EXPECT_EQ(KELChaine::ConvertirCodeNumSur2Digits(123), "123");
  EXPECT_EQ(KELChaine::ConvertirCodeNumSur2Digits("7"), "07");
  EXPECT_EQ(KELChaine::ConvertirCodeNumSurNDigits("42", 5), "00042");
  EXPECT_EQ(KELChaine::ConvertirCodeNumSurNDigits("-1", 5), "");
  // The message names ConvertirCodeNumSurNDigits although the two-digit form is called, so callers
  // see that name for either width.
  EXPECT_EQ(MessageDe<EKELException>([] { KELChaine::ConvertirCodeNumSur2Digits("A1"); }),
            "KELChaine.ConvertirCodeNumSurNDigits() : Le code donné \"A1\" doit être de type numérique pour être "
            "traité");
}

TEST(OEM, AllerRetourEtSigneEuro) {
  // The euro sign is tried at the start, at the end, alone and repeated, since it has no ordinary
  // place in the OEM set and needs its own handling.
  for (const std::string texte : {"Élève à l'école : ü ñ ß ½ É", "€10", "10 €", "€", "a€b€", "ligne\r\n", ""}) {
    std::string retour;
    EXPECT_TRUE(KELOEM::ConvertirEnChar(KELChaine::ConvertirEnOEM(texte), retour));
    EXPECT_EQ(retour, texte);
  }
  // Each character is the ANSI reading of one OEM byte: é is OEM 0x82, read in CP1252 as U+201A.
  EXPECT_EQ(KELChaine::ConvertirEnOEM("é"), "\u201A");
  // ß is OEM byte 0xE1, which CP1252 reads as "á".
  EXPECT_EQ(KELChaine::ConvertirEnOEM("ß"), "á");
  // A character with no OEM counterpart becomes "?", so it cannot survive a round trip.
  EXPECT_EQ(KELChaine::ConvertirEnOEM("中"), "?");
  // OEM "Ç" is byte 0x80, the byte the euro sign is written as: it reads back as the euro sign.
  std::string retour;
  KELOEM::ConvertirEnChar(KELChaine::ConvertirEnOEM("Ça"), retour);
  EXPECT_EQ(retour, "€a");
  // Source and destination may be the same text.
  std::string meme = KELChaine::ConvertirEnOEM("dû");
  KELOEM::ConvertirEnChar(meme, meme);
  EXPECT_EQ(meme, "dû");

  TStringList liste = {KELChaine::ConvertirEnOEM("première"), KELChaine::ConvertirEnOEM("€ seconde")};
  // The list is converted in place, element by element.
  KELChaine::ConvertirListeOEMEnChar(liste);
  EXPECT_EQ(liste, (TStringList{"première", "€ seconde"}));
}

TEST(Casse, AccentsEtMajuscules) {
  // Ligatures expand to two letters, so the result can hold more characters than the source.
  EXPECT_EQ(KELChaine::ConvertirCaracteresEtendus("ÀÁÂÃÄÅ Æ Ç ÈÉÊË ÌÍÎÏ Ð Ñ ÒÓÔÕÖØ ÙÚÛÜ ÝŸ"),
            "AAAAAA AE C EEEE IIII D N OOOOOO UUUU YY");
  EXPECT_EQ(KELChaine::ConvertirCaracteresEtendus("àáâãäå æ ç èéêë ìíîï ñ òóôõöø ùúûü ýÿ Œœ Šš"),
            "aaaaaa ae c eeee iiii n oooooo uuuu yy OEoe Ss");
  // Characters without a base letter pass unchanged. The small ð is among them, although the
  // capital Ð above becomes D.
  EXPECT_EQ(KELChaine::ConvertirCaracteresEtendus("× Þ ß ð ÷ þ €"), "× Þ ß ð ÷ þ €");
  // Small accented letters become bare capitals, except ç, which stays as it is. Capitals that
  // already carry an accent keep it, as the next line shows.
  EXPECT_EQ(KELChaine::ConvertirEnMajuscule("élève à l'île où ça"), "ELEVE A L'ILE OU çA");
  EXPECT_EQ(KELChaine::ConvertirEnMajuscule("ÉTÉ"), "ÉTÉ");
  // Positions start at 1, which leaves 0 to mean not found, including for an empty search text.
  EXPECT_EQ(KELChaine::PosIgnoreCase("tbl", "Select TBL"), 8);
  // The position counts characters: é takes two bytes, yet "TBL" is at 3, not 4.
  EXPECT_EQ(KELChaine::PosIgnoreCase("tbl", "é TBL"), 3);
  EXPECT_EQ(KELChaine::PosIgnoreCase("x", "abc"), 0);
  EXPECT_EQ(KELChaine::PosIgnoreCase("", "abc"), 0);
}

TEST(Espaces, RetirerSupprimerEtChiffres) {
  EXPECT_EQ(KELChaine::RetirerEspaces(" 1\u00A02\u202F3 "), "123");
  // Unlike RetirerEspaces, this one removes only the ordinary space and keeps the no-break one.
  EXPECT_EQ(KELChaine::SupprimerEspaces(" 1\u00A02 3 "), "1\u00A023");
  EXPECT_EQ(KELChaine::SupprimerCaractereNonEntier("FR76 3000-é6"), "7630006");
  // Eleven digits pass, so this tests the form of the text and does not promise that a 32-bit
  // reader will accept it.
  EXPECT_TRUE(KELChaine::EstUnEntier(" 12 345 678 901 "));
  EXPECT_FALSE(KELChaine::EstUnEntier("12,5"));
  EXPECT_FALSE(KELChaine::EstUnEntier(""));
  EXPECT_TRUE(KELChaine::EstUnEntierFlottant("1 234,5"));
  // As with ConvertirEnDouble, only the comma is accepted as decimal separator.
  EXPECT_FALSE(KELChaine::EstUnEntierFlottant("1.5"));
}

TEST(Caracteres, AlphanumeriqueEtTouchesDeCode) {
  // An empty text passes, since it holds no forbidden character; callers that need a value must
  // test for that themselves.
  EXPECT_TRUE(KELChaine::EstAlphaNumerique("", false));
  EXPECT_TRUE(KELChaine::EstAlphaNumerique("Abc123", false));
  EXPECT_FALSE(KELChaine::EstAlphaNumerique("Abc 123", false));
  EXPECT_TRUE(KELChaine::EstAlphaNumerique("Abc 123", true));
  // Only unaccented letters count, even when blanks are allowed.
  EXPECT_FALSE(KELChaine::EstAlphaNumerique("é", true));
  EXPECT_FALSE(KELChaine::EstAlphaNumerique("A_B", true));

  struct Cas {
    char32_t touche;
    bool diese, meta;
    char32_t attendu;
  };
  // A refused key becomes 0 and a small letter becomes its capital. The first flag opens "#", the
  // second opens * - ? [ ], and neither lets through é or a space.
  const std::vector<Cas> cas = {
      {U'a', false, false, U'A'}, {U'Z', false, false, U'Z'}, {U'7', false, false, U'7'},
      {U'_', false, false, U'_'}, {8, false, false, 8},         {U'#', false, false, 0},
      {U'#', true, false, U'#'},  {U'*', false, false, 0},      {U'*', false, true, U'*'},
      {U'-', false, true, U'-'},  {U'?', false, true, U'?'},    {U'[', false, true, U'['},
      {U']', false, true, U']'},  {U'é', true, true, 0},        {U' ', true, true, 0},
  };
  for (const auto& c : cas) {
    // The call rewrites its argument, so it works on a copy and the original key stays available
    // for the failure message.
    char32_t touche = c.touche;
    KELChaine::CaracteresCodeAutorise(touche, c.diese, c.meta);
    EXPECT_EQ(touche, c.attendu) << static_cast<uint32_t>(c.touche);
  }
}

TEST(Tronquer, CoupeEnCaracteres) {
  const std::string dix = "abcdefghij";
  EXPECT_EQ(KELChaine::Tronquer(dix, 10, false), dix);
  // The limit includes the three dots: 6 leaves room for three characters of text.
  EXPECT_EQ(KELChaine::Tronquer(dix, 6, false), "abc...");
  EXPECT_EQ(KELChaine::Tronquer("éééééééééé", 6, false), "ééé...");
  // A limit too small for the dots still gives all three, so the result can be longer than asked.
  EXPECT_EQ(KELChaine::Tronquer(dix, 2, false), "...");
  // The last separator of the whole text cuts only when it lies inside the kept part.
  EXPECT_EQ(KELChaine::Tronquer("un deux trois", 12, true), "un deux...");
  // The last separator of the whole text is at index 13, beyond the 7 characters kept, so the cut
  // is the plain one; it falls after "deux" by chance.
  EXPECT_EQ(KELChaine::Tronquer("un deux trois quatre", 10, true), "un deux...");
  EXPECT_EQ(KELChaine::Tronquer("un\r\ndeuxtrois", 12, true), "un...");
  // The only separator is at index 0, and cutting there would leave nothing but the dots, so the
  // plain cut applies.
  EXPECT_EQ(KELChaine::Tronquer(" abcdefghij", 8, true), " abcd...");
  // Unlike PosIgnoreCase, the index starts at 0, with -1 for not found. It counts characters, so é
  // is one.
  EXPECT_EQ(KELChaine::LastIndexOfAny("é b\r\nc", {" ", "\r\n"}), 3);
  // An empty separator is ignored instead of matching everywhere.
  EXPECT_EQ(KELChaine::LastIndexOfAny("abc", {" ", ""}), -1);
}

TEST(JSON, SondesEtChemins) {
  for (const std::string oui : {"{\"a\":1}", "[{\"a\":1}]", "{}", "[]"}) EXPECT_TRUE(KELChaine::EstDebutJSON(oui)) << oui;
  // The probe is stricter than JSON itself: a blank after the opening brace, or an array of plain
  // numbers, is valid JSON but refused.
  for (const std::string non : {"", "{ \"a\":1}", "[1]", "[ ]", "texte"}) EXPECT_FALSE(KELChaine::EstDebutJSON(non)) << non;
  // Likewise, an empty object written with a blank inside does not count as empty.
  EXPECT_FALSE(KELChaine::EstJSONVide("{ }"));

  const nlohmann::json json = nlohmann::json::parse(
      R"({"a":{"b":[{"c":"x"},{"c":12},{"c":1.5}]},"t":true,"n":null,"p.q":"r","vide":""})");
  // A missing key, an index past the end, a malformed path, a null, an object or an array all give
  // empty text without throwing. A key that holds a dot must be written in brackets with quotes,
  // or the dot would split it.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"a.b[0].c", "x"}, {"a.b[1].c", "12"}, {"a.b[2].c", "1.5"}, {"t", "true"}, {"n", ""},
      {"a", ""},         {"a.b", ""},        {"z", ""},          {"a.b[3].c", ""}, {"a.b[x]", ""},
      {"a..b", ""},      {".a", ""},         {"a.", ""},         {"['p.q']", "r"}, {"[\"p.q\"]", "r"},
      {"['p.q'", ""},    {"t[0]", ""},       {"vide", ""},       {"", ""},
  };
  for (const auto& [chemin, attendu] : cas) EXPECT_EQ(KELChaine::RecupererValeurJSON(chemin, json), attendu) << chemin;
  // The root may itself be an array; indexes start at 0.
  EXPECT_EQ(KELChaine::RecupererValeurJSON("[1]", nlohmann::json::parse("[0,\"un\"]")), "un");
}

TEST(ConvertirUTF8EnString, RetireLaMarqueDOrdre) {
  // The three leading bytes are the UTF-8 byte order mark.
  EXPECT_EQ(KELChaine::ConvertirUTF8EnString("\xEF\xBB\xBFété"), "été");
  EXPECT_EQ(KELChaine::ConvertirUTF8EnString("été"), "été");
  EXPECT_EQ(KELChaine::ConvertirUTF8EnString(""), "");
}

TEST(KELBooleen, TextesReconnus) {
  EXPECT_EQ(KELBooleen::ConvertirEnChaine(true), "True");
  EXPECT_EQ(KELBooleen::ConvertirEnChaine(false), "False");
  // Case and surrounding blanks do not matter.
  for (const std::string vrai : {"TRUE", " vrai ", "1", "True"}) EXPECT_TRUE(KELBooleen::ObtenirDepuisChaine(vrai)) << vrai;
  for (const std::string faux : {"false", "Faux", " 0"}) EXPECT_FALSE(KELBooleen::ObtenirDepuisChaine(faux)) << faux;
  // The message quotes the text with its own blanks, hence the double spaces around "oui".
  EXPECT_EQ(MessageDe<EKELException>([] { KELBooleen::ObtenirDepuisChaine(" oui "); }),
            "KELBooleen.ObtenirDepuisChaine() : La valeur  oui  ne peut être interprétée en valeur booléenne");
}

TEST(KELDecimal, ComparaisonDesGrandeurs) {
  // Signs are ignored: 5 is compared with 3, so -5 counts as the greater.
  EXPECT_TRUE(KELDecimal::EstSuperieur(-5, 3, 0.01));
  // A negative tolerance selects the default one, which absorbs a gap of 0.000000001 but not the
  // 0.0001 of the next line.
  EXPECT_TRUE(KELDecimal::EstEgal(1.000000001L, 1, -1));
  EXPECT_FALSE(KELDecimal::EstEgal(1.0001L, 1, -1));
  EXPECT_TRUE(KELDecimal::EstEgal(1.0001L, 1, 0.001));
  // Opposite amounts are equal even with zero tolerance, so these functions cannot be used to tell
  // a debit from a credit by its sign.
  EXPECT_TRUE(KELDecimal::EstEgal(-2, 2, 0));
  EXPECT_TRUE(KELDecimal::EstDifferent(2, 2.5, 0));
  EXPECT_TRUE(KELDecimal::EstInferieur(1, -2, 0));
  EXPECT_TRUE(KELDecimal::EstInferieurOuEgal(1, 1.000000001L));
  EXPECT_TRUE(KELDecimal::EstSuperieurOuEgal(1, 1));
  // A gap that only reaches the tolerance does not make the first value greater.
  EXPECT_FALSE(KELDecimal::EstSuperieur(1.05L, 1, 0.05L));
  EXPECT_FALSE(KELDecimal::EstInferieur(1, 1));
}

TEST(KELVarRec, TexteDeChaqueGenre) {
  // Booleans read VRAI and FAUX here, but True and False through KELVariant. Decimals use the
  // comma whatever the numeric type.
  const std::vector<std::pair<TVarRec, std::string>> cas = {
      {TVarRec(int32_t{-5}), "-5"},
      {TVarRec(int64_t{9000000000}), "9000000000"},
      {TVarRec(true), "VRAI"},
      {TVarRec(false), "FAUX"},
      {TVarRec(U'é'), "é"},
      {TVarRec(1.5L), "1,5"},
      {TVarRec(Currency::DepuisDouble(12.5)), "12,5"},
      {TVarRec(std::string("texte")), "texte"},
      {TVarRec(Variant::Null()), ""},
  };
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(KELVarRec::ConvertirEnChaine(valeur), attendu) << attendu;
  int objet = 0;
  // An address has no text form and is refused with an exception rather than rendered as empty.
  EXPECT_EQ(MessageDe<EKELException>([&] { KELVarRec::ConvertirEnChaine(TVarRecAdresse{&objet}); }),
            "KELVarRec.ConvertirEnChaine() : Type de paramêtre pour l'array de constantes non géré !");
}

TEST(KELVariant, TexteDeChaqueGenre) {
  // Dates count days from 30/12/1899: 45352 is 01/03/2024 and the .5 is noon. A whole number of
  // days is written without a time.
  const std::vector<std::pair<Variant, std::string>> cas = {
      {Variant(), ""},
      {Variant::Null(), ""},
      {Variant(true), "True"},
      {Variant(int64_t{42}), "42"},
      {Variant(1.5), "1,5"},
      {Variant(Currency::DepuisDouble(-0.05)), "-0,05"},
      {Variant(VarDate{45352.5}), "01/03/2024 12:00:00"},
      {Variant(VarDate{45352}), "01/03/2024"},
      {Variant("texte"), "texte"},
  };
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(KELVariant::ConvertirEnChaine(valeur), attendu) << attendu;
}

TEST(MemoEtRichText, NulFinalEtTaille) {
  // The length is passed because a string built from the literal alone would stop at the first NUL
  // and test nothing.
  EXPECT_EQ(KELMemo::Formater(std::string("abc\0", 4)), "abc");
  // Only one final NUL is removed; a second one stays in the text.
  EXPECT_EQ(KELMemo::Formater(std::string("abc\0\0", 5)), std::string("abc\0", 4));
  EXPECT_EQ(KELMemo::Formater(""), "");
  // Rich text also gets a line end once the NUL is gone.
  EXPECT_EQ(KELRichText::Formater(std::string("x\0", 2)), "x\r\n");
  // The limit is inclusive: 1,000,000 characters pass and one more fails.
  EXPECT_TRUE(KELRichText::VerifierTailleRichText(std::string(1000000, 'a')));
  EXPECT_FALSE(KELRichText::VerifierTailleRichText(std::string(1000001, 'a')));
  // Characters, not bytes: 1,000,000 "é" are 2,000,000 bytes.
  std::string accents;
  for (int i = 0; i < 1000000; ++i) accents += "é";
  EXPECT_TRUE(KELRichText::VerifierTailleRichText(accents));
}

TEST(KELCobol, DecimalZone) {
  struct Cas {
    double montant;
    int32_t lg;
    const char* attendu;
  };
  // The amount is written in hundredths, padded with zeros to the width but never cut. For a
  // negative amount the last digit becomes a letter from p (0) to y (9): -12.34 gives 1234, padded
  // to 00001234, and the final 4 becomes t. Finer fractions stay behind a comma, as 12.345 gives
  // 1234,5.
  const std::vector<Cas> cas = {
      {-12.34, 8, "0000123t"}, {5, 4, "0500"},  {0, 3, "000"},         {123456, 4, "12345600"},
      {-0.01, 3, "00q"},       {-0.1, 4, "001p"}, {-9.99, 5, "0099y"}, {12.345, 8, "001234,5"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(KELCobol::Convertir(Currency::DepuisDouble(c.montant), c.lg), c.attendu) << c.montant;
  // The most negative amount has no overflow.
  EXPECT_EQ(KELCobol::Convertir(Currency::DepuisBrut(INT64_MIN), 1), "92233720368547758,0x");
}

TEST(KELRTF, TexteDesParagraphes) {
  // Control words and hexadecimal digits are recognised in either case. \line becomes a line end,
  // and the blank behind it stays in the text.
  EXPECT_EQ(KELRTF::DecoderRTF(R"({\rtf1 {\fs22 Bonjour \'e9t\'E9\par}{\FS22 Ligne\line suite\PAR}})"),
            "Bonjour été\r\n Ligne\r\n suite");
  // A raw line break between the font size and \par keeps the paragraph from being recognised, so
  // nothing comes out.
  EXPECT_EQ(KELRTF::DecoderRTF("{\\fs22 a\nb\\par}"), "");
  EXPECT_EQ(KELRTF::DecoderRTF("sans paragraphe"), "");
  // An escape without valid hexadecimal digits stays as written, and a byte that is not valid
  // UTF-8 passes through.
  EXPECT_EQ(KELRTF::DecoderRTF("\\fs22 \\'zz \xff\\par"), "\\'zz \xff");
}

TEST(ShortString, Limite255Caracteres) {
  TShortString s;
  // With the é this makes 255 characters but 256 bytes in UTF-8. It fits because the limit applies
  // to the CP1252 form, one byte per character.
  std::string texte(254, 'a');
  texte += "é";
  TKELWPChaine::ConvertirEnShortString(texte, s);
  EXPECT_EQ(s.Longueur(), 255);
  // Characters start at index 1, so the 255th is at index 255; 0xE9 is é in CP1252.
  EXPECT_EQ(s.Octets[255], 0xE9);
  EXPECT_EQ(s.Texte(), texte);
  TKELWPChaine::ConvertirEnShortString("€", s);
  EXPECT_EQ(s.Longueur(), 1);
  EXPECT_EQ(s.Octets[1], 0x80);
  // The previous text had left an "a" here: a shorter one must clear what follows it, not just
  // change the length.
  EXPECT_EQ(s.Octets[2], 0);

  const std::string trop(256, 'a');
  const std::string message = "La chaine ne peut pas être convertie car elle dépasse les 255 caractères.";
  EXPECT_EQ(MessageDe<EKELWPTailleChaineException>([&] { TKELWPChaine::ConvertirEnShortString(trop, s); }), message);
  // The KELChaine form reports the same refusal as an EKELException, with its own name in front of
  // the message.
  EXPECT_EQ(MessageDe<EKELException>([&] { KELChaine::ConvertirEnShortString(trop, s); }),
            "KELChaine.ConvertirEnShortString() : " + message);
}

TEST(KELChaine, EchapperXML) {
  // Carriage returns are dropped, so a CRLF pair becomes a single line feed and a lone \r at the
  // end vanishes.
  const struct { const char* Texte; const char* Attendu; } Cas[] = {
      {"", ""},
      {"Matériel & outillage", "Matériel &amp; outillage"},
      {"a<b>\"c\"", "a&lt;b&gt;&quot;c&quot;"},
      {"d\u00e9j\u00e0 &lt;", "d\u00e9j\u00e0 &amp;lt;"},  // an entity already there is text like any other
      {"l'an", "l'an"},                          // the apostrophe stays: attributes are double-quoted
      {"ligne 1\r\nligne 2\r", "ligne 1\nligne 2"},
  };
  for (const auto& c : Cas) EXPECT_EQ(KELChaine::EchapperXML(c.Texte), c.Attendu) << c.Texte;
}

TEST(KELListeEntier, AjoutRechercheCopie) {
  KELListeEntier liste;
  EXPECT_EQ(liste.EnChaine(';'), "");
  for (int32_t v : {5, -3, 5, 12}) liste.Ajouter(v);
  EXPECT_EQ(liste.Count(), 4);
  // With duplicates, the first index is returned.
  EXPECT_EQ(liste.Trouver(5), 0);
  EXPECT_EQ(liste.Trouver(12), 3);
  EXPECT_EQ(liste.Trouver(7), -1);
  // The index comes first, then the value: this overwrites the -3 at index 1 and adds nothing.
  liste.EElements(1, 8);
  EXPECT_EQ(liste.LElements(1), 8);
  EXPECT_EQ(liste.EnChaine(';'), "5;8;5;12");

  KELListeEntier copie;
  // The target starts with a value so that the test shows Copier replaces its content instead of
  // appending. The list it is called on is the source.
  copie.Ajouter(99);
  liste.Copier(copie);
  EXPECT_EQ(copie.EnChaine(','), "5,8,5,12");
  // Copying onto itself must keep the elements; clearing the target first would lose them.
  liste.Copier(liste);
  EXPECT_EQ(liste.Count(), 4);

  // Four elements make 0 to 3 the valid indexes. Reading just past the end and writing before the
  // start both throw.
  EXPECT_THROW(liste.LElements(4), ERangeError);
  EXPECT_THROW(liste.EElements(-1, 0), ERangeError);
  liste.ToutSupprimer();
  EXPECT_EQ(liste.Count(), 0);
}
