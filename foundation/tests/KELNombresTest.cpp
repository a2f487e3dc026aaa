// Numbers in words (one table covering every rule of the 0-99 words, the hundreds, the scales and the
// "mille" cases), the currency form with its cents, numeric texts, the fixed-width layout and its errors,
// the one-argument text format, and the amount and date arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELNombres.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::MessageDe;

namespace {
Currency M(const char* texte) { return StrToCurr(texte); }

}  // namespace

TEST(MontantEnLettres, ChaqueRegleDesMots) {
  struct Cas {
    int64_t n;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      // 0 to 19, tens alone, "et" from 21 to 61 only, hyphens elsewhere.
      {0, ""}, {1, " un"}, {16, " seize"}, {17, " dix-sept"}, {20, " vingt"}, {21, " vingt et un"},
      {22, " vingt-deux"}, {60, " soixante"}, {61, " soixante et un"}, {69, " soixante-neuf"},
      // 70 to 79 on "soixante", 80 to 99 on "quatre-vingt", no "et" and no plural.
      {70, " soixante-dix"}, {71, " soixante-onze"}, {79, " soixante-dix-neuf"}, {80, " quatre-vingt"},
      {81, " quatre-vingt-un"}, {90, " quatre-vingt-dix"}, {91, " quatre-vingt-onze"},
      {99, " quatre-vingt-dix-neuf"},
      // Hundreds: "cent" alone for 1, singular always.
      {100, " cent"}, {101, " cent un"}, {180, " cent quatre-vingt"}, {200, " deux cent"},
      {221, " deux cent vingt et un"},
      // Thousands: never "un mille", also inside a larger number.
      {1000, " mille"}, {1001, " mille un"}, {2000, " deux mille"}, {21000, " vingt et un mille"},
      {100000, " cent mille"}, {101000, " cent un mille"}, {1001000, " un million mille"},
      {1234, " mille deux cent trente-quatre"},
      // Larger scales, singular, empty groups skipped.
      {1000000, " un million"}, {2002000, " deux million deux mille"}, {1000000000, " un milliard"},
      {1000000000000, " un billion"},
      {999999999999, " neuf cent quatre-vingt-dix-neuf milliard neuf cent quatre-vingt-dix-neuf million neuf cent"
                     " quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
      // The largest whole part an amount holds.
      {922337203685477,
       " neuf cent vingt-deux billion trois cent trente-sept milliard deux cent trois million six cent"
       " quatre-vingt-cinq mille quatre cent soixante-dix-sept"},
  };
  for (const auto& c : cas) EXPECT_EQ(MontantEnLettres(Currency::DepuisEntier(c.n)), c.attendu) << c.n;
  // Without a currency name the fraction is ignored.
  EXPECT_EQ(MontantEnLettres(M("21,99")), " vingt et un");
}

TEST(MontantEnLettres, DeviseEtCentimes) {
  struct Cas {
    const char* montant;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {"1234,56", "Mille deux cent trente-quatre euros, et 56 centimes"},
      {"10", "Dix euros"},
      {"0", " euros"},
      {"0,05", " euros, et 05 centimes"},
      {"21,5", "Vingt et un euros, et 50 centimes"},
      // Cents rounded half away from zero; a fraction that rounds to nothing still writes its figures.
      {"2,125", "Deux euros, et 13 centimes"},
      {"2,0049", "Deux euros, et 00 centimes"},
      {"2,9949", "Deux euros, et 99 centimes"},
      // 100 cents carry into the units.
      {"2,995", "Trois euros"},
  };
  for (const auto& c : cas) EXPECT_EQ(MontantEnLettres(M(c.montant), "euros", "centimes"), c.attendu) << c.montant;
}

TEST(MontantEnLettres, RefusDesNegatifs) {
  EXPECT_EQ(MessageDe<Exception>([] { MontantEnLettres(M("-1"), "euros", "centimes"); }),
            "Impossible d'exprimer un nombre négatif !");
}

TEST(TextesNumeriques, EstNumerique) {
  struct Cas {
    const char* texte;
    bool blancs;
    bool attendu;
  };
  const std::vector<Cas> cas = {
      {"-12,5", false, true}, {"  42  ", false, true}, {"1,2,3", false, true}, {"1 000", false, false},
      {"1 000", true, true},  {"-", true, false},      {"", true, false},      {"   ", true, false},
      {"12a", true, false},   {"12.5", false, false},  {"5-", false, false},   {"--5", false, false},
  };
  for (const auto& c : cas) EXPECT_EQ(EstNumerique(c.texte, c.blancs), c.attendu) << c.texte << " " << c.blancs;
  EXPECT_TRUE(EstNumeriqueOuVide("  "));
  EXPECT_TRUE(EstNumeriqueOuVide("12"));
  EXPECT_FALSE(EstNumeriqueOuVide("1 0"));
}

TEST(TextesNumeriques, ExtraireMontant) {
  EXPECT_EQ(ExtraireMontant("Total : 1 234.56 €"), M("1234,56"));
  EXPECT_EQ(ExtraireMontant("-12,5 EUR"), M("-12,5"));
  EXPECT_EQ(ExtraireMontant("néant"), Currency());
  EXPECT_THROW(ExtraireMontant("1.2.3"), EConvertError);
}

TEST(TextesNumeriques, ChaineEnListeEntier) {
  TListeEntier l = ChaineEnListeEntier("1;-2;30");
  EXPECT_EQ(l.EnChaine(';'), "1;-2;30");
  EXPECT_EQ(ChaineEnListeEntier("").Count(), 0);
  EXPECT_EQ(MessageDe<EConvertError>([] { ChaineEnListeEntier("1;2;x"); }), "Format de données incorrect \"x\" !");
  EXPECT_EQ(MessageDe<EConvertError>([] { ChaineEnListeEntier("1;;2"); }), "Format de données incorrect \"\" !");
}

TEST(TextesNumeriques, Binaire) {
  struct Cas {
    int32_t valeur;
    const char* binaire;
  };
  const std::vector<Cas> cas = {{0, "0"}, {1, "1"}, {2, "10"}, {4, "100"}, {5, "101"}, {6, "110"}, {8, "1000"},
                                {INT_MAX, "1111111111111111111111111111111"}};
  for (const auto& c : cas) {
    EXPECT_EQ(EntierEnBinaire(c.valeur), c.binaire) << c.valeur;
    EXPECT_EQ(BinaireEnEntier(c.binaire), c.valeur) << c.binaire;
  }
  EXPECT_EQ(BinaireEnEntier("1010"), 10);
  EXPECT_EQ(BinaireEnEntier("0001"), 1);
  EXPECT_EQ(BinaireEnEntier("1x1"), 5);
  EXPECT_EQ(BinaireEnEntier(""), 0);
  EXPECT_EQ(BinaireEnEntier(std::string(300, '0')), 0);
  EXPECT_THROW(BinaireEnEntier("1" + std::string(31, '0')), ERangeError);
  EXPECT_EQ(BooleenEnEntier(true), 1);
  EXPECT_TRUE(NormaliserBooleen(2));
  EXPECT_FALSE(NormaliserBooleen(0));
}

TEST(Textes, RemplacerEtContientMot) {
  std::string t = "a-b-c";
  EXPECT_EQ(RemplacerChaine(t, "-", "+", false), 2);
  EXPECT_EQ(t, "a+b-c");
  EXPECT_EQ(RemplacerChaine(t, "-", "+", true), 1);
  EXPECT_EQ(t, "a+b+c");
  t = "aaa";
  EXPECT_EQ(RemplacerChaine(t, "aa", "x", true), 1);
  EXPECT_EQ(t, "xa");
  EXPECT_EQ(RemplacerChaine(t, "", "x", true), 0);

  EXPECT_TRUE(ContientMot("PAIE", "la paie du mois", true));
  EXPECT_TRUE(ContientMot("mois", "la paie du\r\nmois", true));
  EXPECT_TRUE(ContientMot("été", "L'ÉTÉ", false));
  EXPECT_TRUE(ContientMot("pai", "la paie", false));
  EXPECT_FALSE(ContientMot("pai", "la paie", true));
  // Only the first occurrence counts for a whole word.
  EXPECT_FALSE(ContientMot("pa", "paie pa", true));
  EXPECT_FALSE(ContientMot("", "texte", false));
}

TEST(Textes, Transformations) {
  EXPECT_EQ(RendreInsecable("a b-c"), "a\u00A0b\u00ADc");
  EXPECT_EQ(RendreInsecable("a\u00A0b c-d"), "a\u00A0b c\u00ADd");
  EXPECT_EQ(RendreInsecable("a b\u00AD-"), "a\u00A0b\u00AD-");
  EXPECT_EQ(SoulignesEnEspaces("A_B__C"), "A B  C");
  EXPECT_EQ(SupprimerNulsFinaux(std::string("ab\0\0", 4)), "ab");
  EXPECT_EQ(SupprimerNulsFinaux(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(NettoyerCode("  ab#C-é ", false), "ab_C__");
  EXPECT_EQ(NettoyerCode("ab#C", true), "ab#C");
}

TEST(Textes, LireParametreURL) {
  const std::string url = "https://hote/page?a=1&Code=abc&vide&t=x=y";
  EXPECT_EQ(LireParametreURL(url, "code"), "abc");
  EXPECT_EQ(LireParametreURL(url, "A"), "1");
  EXPECT_EQ(LireParametreURL(url, "t"), "x=y");
  EXPECT_EQ(LireParametreURL(url, "vide"), "");
  EXPECT_EQ(LireParametreURL(url, "absent"), "");
  EXPECT_EQ(LireParametreURL("a=1&b=2", "b"), "2");
}

TEST(Formats, FormaterTexte) {
  EXPECT_EQ(FormaterTexte("'%s'", "x"), "'x'");
  EXPECT_EQ(FormaterTexte("%-4s|%%", "é"), "é   |%");
  EXPECT_EQ(FormaterTexte("[%4.2s]", "abc"), "[  ab]");
  EXPECT_EQ(FormaterTexte("%0:s-%0:s", "x"), "x-x");
  EXPECT_THROW(FormaterTexte("%d", "x"), EConvertError);
  EXPECT_THROW(FormaterTexte("%s%s", "x"), EConvertError);
  EXPECT_THROW(FormaterTexte("50%", "x"), EConvertError);
}

TEST(Formats, FormaterLargeurFixe) {
  struct Cas {
    std::vector<TVarRec> valeurs;
    int32_t largeur, decimales;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {{std::string("AB"), int32_t{12}}, 5, 0, "AB      12"},
      {{std::string("ABCDEFG")}, 5, 0, "ABCDE"},
      {{char32_t{U'é'}, int64_t{-7}}, 3, 2, "é  -07"},
      {{3.14159L, 2.0L}, 6, 0, "  3,14  2,00"},
      {{3.14159L}, 6, 3, " 3,142"},
      {{M("1234,5")}, 10, 0, "  1 234,50"},
      {{M("-0,125")}, 6, 2, " -0,13"},
      {{Variant(int64_t{5}), Variant("x"), Variant(true), Variant(1.5)}, 5, 0, "    5x     True 1,50"},
      {{Variant(M("2,5"))}, 4, 0, " 2,5"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterLargeurFixe(c.valeurs, c.largeur, c.decimales), c.attendu) << c.attendu;

  EXPECT_EQ(MessageDe<Exception>([] { FormaterLargeurFixe({std::string("AB"), int32_t{1234567}}, 5, 0); }),
            "Un ou plusieurs éléments ont une longueur supérieure à la longueur prévue (5).\r\n"
            "Le nombre de caractères en trop est de 2");
  EXPECT_EQ(MessageDe<Exception>([] { FormaterLargeurFixe({int32_t{1}, true}, 5, 0); }),
            "Type non pris en charge pour l'élément d'indice 1");
  EXPECT_EQ(MessageDe<Exception>([] { FormaterLargeurFixe({Variant::Null()}, 5, 0); }),
            "Sous-type non pris en charge pour l'élément d'indice 0");
  EXPECT_EQ(FormaterLargeurFixe({}, 5, 0), "");
}

// The currency formats of the settings: the French ones (1: amount then symbol, 5: minus, amount, symbol, no
// blank), the others as the system numbers them, and no blank left where there is no symbol.
TEST(Formats, FormatsMonetaires) {
  struct TGarde {
    TFormatSettings Reglages = FormatSettings();
    ~TGarde() { FormatSettings() = Reglages; }
  } garde;
  struct Cas {
    uint8_t Positif, Negatif;
    const char *Symbole, *Plus, *Moins;
  };
  const Cas cas[] = {
      {1, 5, "€", "1 234,50€", "-1 234,50€"}, {1, 5, "", "1 234,50", "-1 234,50"},
      {3, 8, "€", "1 234,50 €", "-1 234,50 €"}, {3, 8, "", "1 234,50", "-1 234,50"},
      {0, 0, "€", "€1 234,50", "(€1 234,50)"},  {2, 12, "€", "€ 1 234,50", "€ -1 234,50"},
      {1, 15, "", "1 234,50", "(1 234,50)"},    {9, 42, "€", "1 234,50€", "-1 234,50€"},
  };
  for (const Cas& c : cas) {
    FormatSettings().CurrencyFormat = c.Positif;
    FormatSettings().NegCurrFormat = c.Negatif;
    FormatSettings().CurrencyString = c.Symbole;
    EXPECT_EQ(FormaterLargeurFixe({M("1234,5")}, 0, 0), c.Plus) << int(c.Positif) << c.Symbole;
    EXPECT_EQ(FormaterLargeurFixe({M("-1234,5")}, 0, 0), c.Moins) << int(c.Negatif) << c.Symbole;
  }
}

TEST(MontantsEtDates, Tolerances) {
  EXPECT_EQ(SigneMontant(Currency()), 1);
  EXPECT_EQ(SigneMontant(M("-0,0001")), -1);
  EXPECT_EQ(DivisionSecurisee(1, 0), 0);
  EXPECT_EQ(DivisionSecurisee(1, 4), 0.25);
  EXPECT_TRUE(EcartDansTolerance(M("10"), M("10,01"), M("0,01")));
  EXPECT_TRUE(EcartDansTolerance(M("-10,01"), M("-10"), M("0,01")));
  EXPECT_FALSE(EcartDansTolerance(M("10"), M("10,02"), M("0,01")));
  EXPECT_TRUE(EcartHorsTolerance(M("10"), M("10,02"), M("0,01")));
}

TEST(MontantsEtDates, NbMoisEntreDates) {
  const TDateTime janv1 = EncodeDate(2024, 1, 1);
  EXPECT_EQ(NbMoisEntreDates(janv1, EncodeDate(2024, 1, 31)), M("1"));
  EXPECT_EQ(NbMoisEntreDates(janv1, EncodeDate(2024, 1, 15)), M("0,4839"));  // 1 - 16/31
  EXPECT_EQ(NbMoisEntreDates(EncodeDate(2024, 1, 15), janv1), M("0,4839"));
  EXPECT_EQ(NbMoisEntreDates(janv1 + 0.75, EncodeDate(2024, 1, 31) + 0.25), M("1"));
  EXPECT_EQ(NbMoisEntreDates(janv1, EncodeDate(2024, 12, 31)), M("12"));
  EXPECT_THROW(NbMoisEntreDates(-800000, janv1), EConvertError);
}

TEST(MontantsEtDates, FinDeMoisEtLecture) {
  EXPECT_TRUE(EstFinDeMois(EncodeDate(2024, 2, 29)));
  EXPECT_FALSE(EstFinDeMois(EncodeDate(2024, 2, 28)));
  EXPECT_TRUE(EstFinDeMois(EncodeDate(2023, 2, 28) + 0.5));
  EXPECT_FALSE(EstFinDeMois(-1e9));
  EXPECT_EQ(ChaineEnDate("01/03/2024"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(ChaineEnDate("  "), 0);
  EXPECT_EQ(ChaineEnDate("32/01/2024"), 0);
  EXPECT_EQ(ChaineEnDate("abc"), 0);
}
