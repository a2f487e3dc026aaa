// Display kinds and their texts, the options of the process, the user masks, the roundings of money with
// their tolerance, the exact roundings of Currency, and the RTF fragments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELTypes.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::C;

namespace {

// One row of the ChaineParType table: the input text, with a decimal comma, the display kind and
// the text expected.
struct CasChaine {
  const char* chn;
  TKELTypeChamp fmt;
  std::string attendu;
};

// Two tests loop over this list to cover the kinds, #DPZ and amounts against their text. A new
// kind has to be added here by hand, or those loops will silently miss it.
const TKELTypeChamp TousLesTypes[] = {ktcAlphaNum,
                                      ktcNumerique,
                                      ktcMonnetaire,
                                      ktcPourcentage,
                                      ktcMonnetaireSansZeroEtCts,
                                      ktcMonnetaireSansZero,
                                      ktc4Decimales,
                                      ktcMonnetaireSansCts,
                                      ktcMonnetaireCpt,
                                      ktcMonnetaireSansZeroEtCtsCpt,
                                      ktcMonnetaireSansZeroCpt,
                                      ktcMonnetaireSansCtsCpt,
                                      ktcPersonnalise,
                                      ktcDate1,
                                      ktcDate2,
                                      ktc4DecimalesSansZeros,
                                      ktc3DecimalesSansZeros,
                                      ktc5Decimales};
// Puts the start-up options back, so that the tests also pass when run in one process.
struct OptionsRestaurees {
  // The values are captured when the object is built, so it must be declared before the first
  // change of an option.
  bool sansCentimes = OptionSansCentimes, milliers = OptionSeparateurMilliers, zero = OptionZeroNumerique,
       parentheses = OptionNegatifParentheses;
  int32_t decimales = NbDecimalesMonetaires;
  // Runs however the test ends, including on an early return or an exception, so a failed test
  // does not pass its options on to the next one.
  ~OptionsRestaurees() {
    OptionSansCentimes = sansCentimes;
    OptionSeparateurMilliers = milliers;
    OptionZeroNumerique = zero;
    OptionNegatifParentheses = parentheses;
    NbDecimalesMonetaires = decimales;
  }
};
}  // namespace

// The expected texts of the other tests assume these values unless a test sets its own. When the
// tests share a process, this one also needs the earlier ones to have restored them.
TEST(KELFormater, OptionsAuDemarrage) {
  EXPECT_FALSE(OptionSansCentimes);
  EXPECT_EQ(NbDecimalesMonetaires, 2);
  EXPECT_TRUE(OptionSeparateurMilliers);
  EXPECT_FALSE(OptionZeroNumerique);
  EXPECT_TRUE(OptionNegatifParentheses);
}

// Runs under the start-up options: two decimals, grouped thousands, hidden zeros where the kind
// asks for it, and parentheses for negative accounting amounts.
TEST(KELFormater, ChaineParType) {
  // Rounding comes before the choice of sign and the test for zero: "-0,001" becomes "0,00"
  // without a minus, and "-0,4" in whole units is an empty text or "0", never "(0)". Two roundings
  // can follow one another: 0,495 becomes 0,50 and then 1, where a single rounding would give 0. A
  // percentage is shown up to 1000 included and is "N/S" beyond, on both sides. The 15 characters
  // of the grouping limit include the comma: "123456789012,34" just fits, while "1234567890123,45"
  // has 16.
  const std::vector<CasChaine> cas = {
      // Amounts: rounded half away from zero, grouped by three, completed to their decimals.
      {"1234567,891", ktcMonnetaire, "1 234 567,89"},
      {"2,345", ktcMonnetaire, "2,35"},
      {"-2,345", ktcMonnetaire, "-2,35"},
      {"-1234", ktcMonnetaire, "-1 234,00"},
      {"12,5", ktcMonnetaire, "12,50"},
      {"", ktcMonnetaire, "0,00"},
      {"-0,001", ktcMonnetaire, "0,00"},
      {"1234,5", ktcAlphaNum, "1 234,50"},
      {"", ktcAlphaNum, "0"},
      // Accounting kinds: negatives between parentheses, without the sign.
      {"-1234,5", ktcMonnetaireCpt, "(1 234,50)"},
      {"1234,5", ktcMonnetaireCpt, "1 234,50"},
      {"-12", ktcMonnetaireSansZeroCpt, "(12,00)"},
      {"-1234,5", ktcMonnetaireSansZeroEtCtsCpt, "(1 235)"},
      {"-0,4", ktcMonnetaireSansZeroEtCtsCpt, ""},
      {"-0,4", ktcMonnetaireSansCtsCpt, "0"},
      {"-0,5", ktcMonnetaireSansCtsCpt, "(1)"},
      // Without cents: whole units from the value already rounded to the amount decimals.
      {"1234,5", ktcMonnetaireSansCts, "1 235"},
      {"0,4", ktcMonnetaireSansCts, "0"},
      {"0,495", ktcMonnetaireSansCts, "1"},
      {"0,4", ktcMonnetaireSansZeroEtCts, ""},
      {"0,5", ktcMonnetaireSansZeroEtCts, "1"},
      {"0", ktcMonnetaireSansZero, ""},
      {"-0,5", ktcMonnetaireSansZero, "-0,50"},
      // Percentages.
      {"1000", ktcPourcentage, "1 000,00"},
      {"1000,01", ktcPourcentage, "N/S"},
      {"-1000,01", ktcPourcentage, "N/S"},
      {"0", ktcPourcentage, ""},
      // Fixed decimals.
      {"1,23456", ktc4Decimales, "1,2346"},
      {"0", ktc4Decimales, "0,0000"},
      {"1,5", ktc5Decimales, "1,50000"},
      {"0", ktc5Decimales, "0,00000"},
      {"12,5", ktc4DecimalesSansZeros, "12,5000"},
      {"0", ktc4DecimalesSansZeros, ""},
      {"1234,5678", ktc3DecimalesSansZeros, "1 234,568"},
      // Numbers: up to 15 decimals, trailing zeros dropped, never grouped.
      {"12,5", ktcNumerique, "12,5"},
      {"100", ktcNumerique, "100"},
      {"0", ktcNumerique, "0"},
      {"1234567,125", ktcNumerique, "1234567,125"},
      {"-0,000001", ktcNumerique, "-0,000001"},
      // Grouping stops beyond 15 characters.
      {"123456789012,34", ktcMonnetaire, "123 456 789 012,34"},
      {"1234567890123,45", ktcMonnetaire, "1234567890123,45"},
      // Dates from their serial number; the empty date shows nothing.
      {"45352", ktcDate1, "01/03/24"},
      {"45352", ktcDate2, "01/03/2024"},
      {"45352,75", ktcDate2, "01/03/2024"},
      {"0", ktcDate2, ""},
  };
  for (const auto& c : cas) EXPECT_EQ(KELFormater::Chaine(c.chn, c.fmt), c.attendu) << c.chn << " / " << c.fmt;
}

// "#DPZ" is a special text that shows as nothing, where other text that is not a number raises an
// error. The two date kinds do not know it and fail. ktcPersonnalise gives an empty text as well,
// as it does for "abc", which has no mask after a ";" either.
TEST(KELFormater, DPZVideSaufPersonnaliseEtDates) {
  for (TKELTypeChamp fmt : TousLesTypes) {
    if (fmt == ktcDate1 || fmt == ktcDate2) {
      EXPECT_THROW(KELFormater::Chaine("#DPZ", fmt), EConvertError);
    } else {
      EXPECT_EQ(KELFormater::Chaine("#DPZ", fmt), "") << fmt;
    }
  }
}

TEST(KELFormater, EchecsEnErreurDeConversion) {
  // The input may not contain grouping spaces, so a formatted amount such as "1 234,50" cannot be
  // fed back in. An empty text is zero for ktcMonnetaire but an error for ktcNumerique and the
  // dates. The last case fails inside the custom mask, and its own message is replaced by the
  // general one.
  const std::vector<std::pair<std::string, TKELTypeChamp>> cas = {
      {"abc", ktcMonnetaire},         {"1 234,5", ktcMonnetaire},          {"", ktcNumerique},
      {"", ktcDate2},                 {"1e300", ktcMonnetaireSansCts},     {"x", ktcDate1},
      {"32/13/2024;jj/mm/aaaa", ktcPersonnalise},
  };
  for (const auto& [chn, fmt] : cas) {
    try {
      KELFormater::Chaine(chn, fmt);
      // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
      ADD_FAILURE() << chn;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Paramètre incorrect dans le formatage de chaine !") << chn;
    }
  }
}

TEST(KELFormater, OptionSansCentimes) {
  OptionsRestaurees restaurees;
  // The option swaps an amount kind for its counterpart without cents, following the table in
  // TypesSansCentimesEtDates.
  OptionSansCentimes = true;
  EXPECT_EQ(KELFormater::Chaine("1234,56", ktcMonnetaire), "1 235");
  EXPECT_EQ(KELFormater::Chaine("-1234,56", ktcMonnetaireCpt), "(1 235)");
  // ktc4DecimalesSansZeros turns into ktcMonnetaireSansZeroEtCts here: 0,3 rounds to 0, and that
  // kind hides a zero.
  EXPECT_EQ(KELFormater::Chaine("0,3", ktc4DecimalesSansZeros), "");
  // ktc4Decimales has no counterpart without cents and keeps its four decimals.
  EXPECT_EQ(KELFormater::Chaine("1,23456", ktc4Decimales), "1,2346");
  EXPECT_EQ(KELFormater::Zero(ktcMonnetaire), "0");
  EXPECT_EQ(KELFormater::Nombre(C(1234.56), ktcMonnetaire), "1 235");
}

// The options add up through the test: each one set stays in force for the checks after it, so the
// order of the lines matters.
TEST(KELFormater, AutresOptions) {
  OptionsRestaurees restaurees;
  OptionZeroNumerique = true;
  // The kinds that hide a zero now show "0", without decimals, even for a kind that otherwise
  // shows cents.
  EXPECT_EQ(KELFormater::Chaine("0", ktcMonnetaireSansZero), "0");
  EXPECT_EQ(KELFormater::Chaine("0,4", ktcMonnetaireSansZeroEtCts), "0");
  OptionSeparateurMilliers = false;
  EXPECT_EQ(KELFormater::Chaine("1234567,891", ktcMonnetaire), "1234567,89");
  OptionNegatifParentheses = false;
  // Without parentheses the minus sign comes back, and the thousands are still not grouped because
  // of the option set above.
  EXPECT_EQ(KELFormater::Chaine("-1234,5", ktcMonnetaireCpt), "-1234,50");
  NbDecimalesMonetaires = 3;
  // The number of decimals drives both the rounding, 2,3455 to 2,346, and the zeros that fill the
  // text of zero.
  EXPECT_EQ(KELFormater::Chaine("2,3455", ktcMonnetaire), "2,346");
  EXPECT_EQ(KELFormater::Zero(ktcMonnetaireCpt), "0,000");
}

TEST(KELFormater, NombreReel) {
  EXPECT_EQ(KELFormater::Nombre(1234567.891L, ktcMonnetaire), "1 234 567,89");
  // 2.675 has no exact binary form, so the rounding needs a tolerance to treat it as a half and go
  // up.
  EXPECT_EQ(KELFormater::Nombre(2.675L, ktcMonnetaire), "2,68");
  // 15 significant digits: the binary noise of 0.1 + 0.2 never shows.
  EXPECT_EQ(KELFormater::Nombre(0.1 + 0.2, ktcNumerique), "0,3");
  EXPECT_EQ(KELFormater::Nombre(-1234.5L, ktcMonnetaireCpt), "(1 234,50)");
  EXPECT_EQ(KELFormater::Nombre(0.0L, ktcMonnetaireSansZero), "");
  // A value that is not a number raises the conversion error and is never turned into text.
  EXPECT_THROW(KELFormater::Nombre(std::numeric_limits<long double>::quiet_NaN(), ktcMonnetaire), EConvertError);
}

TEST(KELFormater, NombreMontantCommeSonTexte) {
  // An amount shows exactly as its text does, for every kind.
  const std::vector<double> montants = {0, 0.4, 0.495, -0.5, 0.0001, 2.345, -2.345, 12.5, 1000, 1000.01,
                                        -1234.5, 1234567.8912, 45352};
  // Both paths, direct and through CurrToStr, must agree. An amount added here has to be accepted
  // by both for the whole list of kinds, since an exception from either would end the test.
  for (double m : montants)
    for (TKELTypeChamp fmt : TousLesTypes)
      EXPECT_EQ(KELFormater::Nombre(C(m), fmt), KELFormater::Chaine(CurrToStr(C(m)), fmt)) << m << " / " << fmt;
}

TEST(KELFormater, NombreMontantExactAuDelaDesReels) {
  // DepuisBrut takes ten-thousandths of a unit. This amount has 19 digits, more than a double can
  // hold, so a detour through floating point would change the last ones.
  const Currency max = Currency::DepuisBrut(std::numeric_limits<int64_t>::max());  // 922337203685477,5807
  EXPECT_EQ(KELFormater::Nombre(max, ktc4Decimales), "922337203685477,5807");
  // No grouping here, as the text is longer than 15 characters. The amount of 123456789012345
  // ten-thousandths gives "12345678901,23", 14 characters, and is grouped.
  EXPECT_EQ(KELFormater::Nombre(max, ktcMonnetaire), "922337203685477,58");
  EXPECT_EQ(KELFormater::Nombre(-max, ktcMonnetaireCpt), "(922337203685477,58)");
  EXPECT_EQ(KELFormater::Nombre(max, ktcNumerique), "922337203685477,5807");
  EXPECT_EQ(KELFormater::Nombre(Currency::DepuisBrut(123456789012345), ktcMonnetaire), "12 345 678 901,23");
  EXPECT_EQ(KELFormater::Nombre(Currency::DepuisBrut(123456789012345), ktcMonnetaireSansCts), "12 345 678 901");
  // Rounding the largest amount up to whole units leaves the range.
  EXPECT_THROW(KELFormater::Nombre(max, ktcMonnetaireSansCts), EConvertError);
}

TEST(KELFormater, Dates) {
  // The day is the whole part and the time the fraction; 14:05 must not appear in the texts nor
  // move the day.
  const TDateTime d = EncodeDate(2024, 3, 1) + EncodeTime(14, 5, 0, 0);
  EXPECT_EQ(KELFormater::Date(d, ktcDate1), "01/03/24");
  EXPECT_EQ(KELFormater::Date(d, ktcDate2), "01/03/2024");
  // A kind that is not a date gives this fixed text instead of raising an error.
  EXPECT_EQ(KELFormater::Date(d, ktcMonnetaire), "00/00/00");
  EXPECT_EQ(KELFormater::Date(0, ktcDate2), "");
  EXPECT_EQ(KELFormater::Date(d), "01/03/2024");
  // Zero, a negative, a value beyond the calendar and NaN all count as an empty date, without an
  // exception.
  for (TDateTime vide : {0.0, -5.0, 1e12, std::nan("")}) EXPECT_EQ(KELFormater::Date(vide), "") << vide;
  // Year, month, day without separators, so names built from it sort in date order.
  EXPECT_EQ(KELFormater::DatePourFichier(d), "20240301");
}

TEST(KELFormater, TexteDuZero) {
  // These texts follow the start-up options. The custom and date kinds answer "0" here, although
  // Chaine shows an empty text for "0" as ktcDate2.
  const std::vector<std::pair<TKELTypeChamp, std::string>> cas = {
      {ktcAlphaNum, "0"},           {ktcNumerique, "0"},
      {ktcMonnetaire, "0,00"},      {ktcPourcentage, ""},
      {ktcMonnetaireSansZeroEtCts, ""}, {ktcMonnetaireSansZero, ""},
      {ktc4Decimales, "0,0000"},    {ktcMonnetaireSansCts, "0"},
      {ktcMonnetaireCpt, "0,00"},   {ktcMonnetaireSansZeroEtCtsCpt, ""},
      {ktcMonnetaireSansZeroCpt, ""}, {ktcMonnetaireSansCtsCpt, "0"},
      {ktcPersonnalise, "0"},       {ktcDate1, "0"},
      {ktcDate2, "0"},              {ktc4DecimalesSansZeros, ""},
      {ktc3DecimalesSansZeros, ""}, {ktc5Decimales, "0,00000"},
  };
  for (const auto& [fmt, attendu] : cas) EXPECT_EQ(KELFormater::Zero(fmt), attendu) << fmt;
}

TEST(KELFormater, TypesSansCentimesEtDates) {
  // The counterpart keeps the other traits of its kind: an accounting kind stays one, and a kind
  // that hides zero still does. Both kinds with 3 or 4 decimals that hide zero lead to the same
  // one. The last three rows show kinds that come back unchanged.
  const std::vector<std::pair<TKELTypeChamp, TKELTypeChamp>> sansCts = {
      {ktcMonnetaire, ktcMonnetaireSansCts},
      {ktcMonnetaireSansZero, ktcMonnetaireSansZeroEtCts},
      {ktcMonnetaireCpt, ktcMonnetaireSansCtsCpt},
      {ktcMonnetaireSansZeroCpt, ktcMonnetaireSansZeroEtCtsCpt},
      {ktc4DecimalesSansZeros, ktcMonnetaireSansZeroEtCts},
      {ktc3DecimalesSansZeros, ktcMonnetaireSansZeroEtCts},
      {ktc4Decimales, ktc4Decimales},
      {ktcPourcentage, ktcPourcentage},
      {ktcMonnetaireSansCts, ktcMonnetaireSansCts},
  };
  for (const auto& [fmt, attendu] : sansCts) EXPECT_EQ(KELFormater::EstFormatMonnetaireSansCts(fmt), attendu) << fmt;

  // One date part is enough, such as "mmmm", and even the "a" of "ab" counts. "dddd" is a date
  // part but "ddd" is not, a leading "@" rules a date out, and upper case is not recognised here.
  const std::vector<std::pair<std::string, bool>> masques = {
      {"jj/mm/aaaa", true}, {"mmmm", true}, {"dddd", true}, {"ddd", false},  {"@jj", false},
      {"xx xx", false},     {"", false},    {"JJ/MM", false}, {"ab", true},
  };
  for (const auto& [masque, attendu] : masques) EXPECT_EQ(KELFormater::EstFormatDatePerso(masque), attendu) << masque;

  EXPECT_TRUE(KELFormater::EstFormatDate(ktcDate1, ""));
  // For the date kinds the mask plays no part; it is looked at for ktcPersonnalise and ignored for
  // ktcMonnetaire.
  EXPECT_TRUE(KELFormater::EstFormatDate(ktcDate2, "xx"));
  EXPECT_TRUE(KELFormater::EstFormatDate(ktcPersonnalise, "jj/mm"));
  EXPECT_FALSE(KELFormater::EstFormatDate(ktcPersonnalise, "xx"));
  EXPECT_FALSE(KELFormater::EstFormatDate(ktcMonnetaire, "jj/mm"));
}

TEST(KELFormater, ChainePersonnaliseeTexte) {
  // The text before the ";" fills the x of the mask one character at a time, accented letters
  // included, and other signs are copied. Characters left over are dropped, as "tu" is with
  // "XX-XX", and an x left without a character becomes a space. A double quote in the mask yields
  // two spaces, and "~" and "_" yield eight between them: with the two unfilled x, that makes the
  // ten at the end. A blank value gives an empty text, not a row of spaces.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"pqrstu;xx xx xx", "pq rs tu"},
      {"pqrstu;xx xx xx xx", "pq rs tu   "},
      {"pqrstu;XX-XX", "pq-rs"},
      {"ab;x\"x~x_x", "a  b" + std::string(10, ' ')},
      {"éèà;x-x-x", "é-è-à"},
      {"abc;@xx", "abc"},
      {" ;xx", ""},
      {"abc", ""},
  };
  for (const auto& [chn, attendu] : cas) {
    EXPECT_EQ(KELFormater::ChainePersonnalisee(chn), attendu) << chn;
    // Chaine with ktcPersonnalise must give the same result as the direct call.
    EXPECT_EQ(KELFormater::Chaine(chn, ktcPersonnalise), attendu) << chn;
  }
}

TEST(KELFormater, ChainePersonnaliseeDate) {
  // The value may be a serial number or a date text, and "1/3/2024" is completed to two digits.
  // Masks work in upper case too, although EstFormatDatePerso refuses "JJ/MM". Six "a" give 2024
  // followed by 20, not by the short year 24. Serial number 0 is the empty date.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"45352;jj/mm/aaaa", "01/03/2024"},
      {"45352;jj/mm/aa", "01/03/24"},
      {"01/03/2024;jj mmmm aaaa", "01 mars 2024"},
      {"45627;JJ MMM AAAA", "01 déc. 2024"},
      {"45352;dddd jj/mm", "vendredi 01/03"},
      {"1/3/2024;jj.mm.aaaa", "01.03.2024"},
      {"45352;aaaaaa", "202420"},
      {"0;jj/mm/aaaa", ""},
  };
  for (const auto& [chn, attendu] : cas) EXPECT_EQ(KELFormater::ChainePersonnalisee(chn), attendu) << chn;
  // A number beyond the calendar, such as 1e9, raises an error here, whereas Date returns an empty
  // text for one.
  for (const std::string chn : {"32/13/2024;jj/mm/aaaa", "abc;jj/mm/aaaa", "1e9;jj/mm/aaaa"}) {
    try {
      KELFormater::ChainePersonnalisee(chn);
      ADD_FAILURE() << chn;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Format de date incorrect !") << chn;
    }
  }
}

TEST(KELFormater, Arrondis) {
  // Halves go away from zero, with a small tolerance below the half: 2.4999999999 counts as 2.5
  // and gives 3, but 2.49 gives 2.
  const std::vector<std::pair<double, int64_t>> arrondi = {
      {2.5, 3}, {-2.5, -3}, {2.4999999999, 3}, {2.49, 2}, {0, 0}, {-0.4, 0}, {1e15 + 0.5, 1000000000000001},
  };
  for (const auto& [x, attendu] : arrondi) EXPECT_EQ(KELFormater::Arrondi(x), attendu) << x;

  struct CasDecimal {
    double c;
    int decimales;
    double attendu;
  };
  // The double nearest to 1.005 lies slightly below it, so a plain rounding would give 1.00. The
  // tolerance brings it to 1.01.
  const std::vector<CasDecimal> decimal = {
      {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {3, 2, 3},          {1.005, 2, 1.01},
      {2.675, 2, 2.68}, {0.12345, 4, 0.1235}, {-0.004, 2, 0}, {1234567.891, 2, 1234567.89},
  };
  for (const auto& c : decimal) EXPECT_DOUBLE_EQ(KELFormater::ArrondiDecimal(c.c, c.decimales), c.attendu) << c.c;

  // Here an exact half goes down, and the excess over the half has to be large enough to count:
  // 2.5001 gives 3 but 2.50001 still gives 2.
  const std::vector<std::pair<double, int64_t>> defaut = {{2.5, 2}, {2.5001, 3}, {2.50001, 2}, {-2.7, -3}, {2.4, 2}};
  for (const auto& [x, attendu] : defaut) EXPECT_EQ(KELFormater::ArrondiDefaut(x), attendu) << x;

  // Rounds towards positive infinity, so -2.3 gives -2 and a whole number stays as it is.
  const std::vector<std::pair<double, int64_t>> superieur = {{2.01, 3}, {2, 2}, {0, 0}, {-2.3, -2}};
  for (const auto& [x, attendu] : superieur) EXPECT_EQ(KELFormater::ArrondiSuperieur(x), attendu) << x;
}

TEST(KELFormater, ArrondisHorsLimites) {
  // A signed 64-bit integer ends near 9.22e18, so 1e19 does not fit, and neither infinity nor NaN
  // has an integer value.
  for (double x : {1e19, -1e19, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_THROW(KELFormater::Arrondi(x), EIntOverflow) << x;
    EXPECT_THROW(KELFormater::ArrondiDefaut(x), EIntOverflow) << x;
    EXPECT_THROW(KELFormater::ArrondiSuperieur(x), EIntOverflow) << x;
  }
  EXPECT_THROW(KELFormater::ArrondiDecimal(std::nan(""), 2), EIntOverflow);
  // 1e16 would fit a 64-bit integer as such, but not once counted in ten-thousandths, so the error
  // is that of Currency.
  EXPECT_THROW(KELFormater::ArrondiMonnetaire(1e16), ERangeError);
}

TEST(KELFormater, ArrondiMonnetaire) {
  EXPECT_EQ(KELFormater::ArrondiMonnetaire(2.345), C(2.35));
  EXPECT_EQ(KELFormater::ArrondiMonnetaire(-2.345), C(-2.35));
  EXPECT_EQ(KELFormater::ArrondiMonnetaire(C(2.345)), C(2.35));
  // Exactly half a cent moves away from zero; 0.0049 is below the half and gives 0, with no
  // tolerance that large.
  EXPECT_EQ(KELFormater::ArrondiMonnetaire(C(-0.005)), C(-0.01));
  EXPECT_EQ(KELFormater::ArrondiMonnetaire(C(-0.0049)), C(0));
  EXPECT_EQ(KELFormater::ArrondiDecimal(C(1.23456), 3), C(1.235));
  EXPECT_EQ(KELFormater::Arrondi(C(-2.5)), -3);
  EXPECT_EQ(KELFormater::Arrondi(C(2.4999)), 2);
}

TEST(KELFormater, ConvertirDureeEnAnneeMois) {
  struct Cas {
    double duree;
    int32_t annee, mois;
  };
  // The months are the fraction of the year times 12, rounded: 0.04 gives 0.48, so 0, and 0.0417
  // gives 0.5004, so 1. Twelve months are not carried over: 1.99 leaves 11.88 and stays 1 year 12
  // months. From 100 years on, the result is held at 99 years 12 months.
  const std::vector<Cas> cas = {
      {2.5, 2, 6}, {1.99, 1, 12}, {0.04, 0, 0}, {0.0417, 0, 1}, {100, 99, 12}, {150.5, 99, 12}, {3, 3, 0},
  };
  for (const auto& c : cas) {
    // Starting from -1 reveals an output that the call failed to set, even where 0 is expected.
    int32_t annee = -1, mois = -1;
    KELFormater::ConvertirDureeEnAnneeMois(c.duree, annee, mois);
    EXPECT_EQ(annee, c.annee) << c.duree;
    EXPECT_EQ(mois, c.mois) << c.duree;
  }
}

TEST(Currency, ArrondisExacts) {
  struct Cas {
    int64_t brut;
    int decimales;
    int64_t attendu;
  };
  // The raw values are ten-thousandths: 23450 is 2.3450 and rounds to 2.35, or 23500. Four
  // decimals or more change nothing. A negative count acts like 0 and does not round to tens: 1.5
  // with -1 gives 2.
  const std::vector<Cas> cas = {
      {23450, 2, 23500},  {-23450, 2, -23500}, {23449, 2, 23400}, {5000, 0, 10000}, {-5000, 0, -10000},
      {4999, 0, 0},       {12345, 4, 12345},   {12345, 9, 12345}, {12345, 3, 12350}, {15000, -1, 20000},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Currency::DepuisBrut(c.brut).Arrondir(c.decimales).Brut(), c.attendu) << c.brut << " " << c.decimales;
  // Rounding up would need 9223372036854780000 ten-thousandths, more than the 64-bit maximum of
  // 9223372036854775807.
  EXPECT_THROW(Currency::DepuisBrut(std::numeric_limits<int64_t>::max()).Arrondir(0), ERangeError);

  // 5436 seconds divided by 3600 is 1.51 hours, exact in four decimals.
  EXPECT_EQ(Currency::DepuisEntier(5436).DiviserArrondi(3600).Brut(), 15100);  // 1 h 30 min 36 s
  EXPECT_EQ(Currency::DepuisEntier(1).DiviserArrondi(3).Brut(), 3333);
  EXPECT_EQ(Currency::DepuisEntier(2).DiviserArrondi(3).Brut(), 6667);
  EXPECT_EQ(Currency::DepuisEntier(-2).DiviserArrondi(3).Brut(), -6667);
  // One ten-thousandth divided by -2 is half a step, which goes away from zero to -1.
  EXPECT_EQ(Currency::DepuisBrut(1).DiviserArrondi(-2).Brut(), -1);
  EXPECT_THROW(Currency::DepuisEntier(1).DiviserArrondi(0), ERangeError);
  // The negation of the smallest 64-bit integer does not fit in the type, so this division must be
  // refused rather than wrap around.
  EXPECT_THROW(Currency::DepuisBrut(std::numeric_limits<int64_t>::min()).DiviserArrondi(-1), ERangeError);
  // The whole part is cut towards zero: -12.3456 gives -12, not -13.
  EXPECT_EQ(Currency::DepuisBrut(-123456).PartieEntiere(), -12);
}

TEST(KELFormaterEnRTF, Fragments) {
  // The braces form an RTF group, so the style ends with the fragment and does not spread to the
  // text after it.
  EXPECT_EQ(KELFormaterEnRTF::Gras("a"), "{\\b a}");
  EXPECT_EQ(KELFormaterEnRTF::Italique("a"), "{\\i a}");
  EXPECT_EQ(KELFormaterEnRTF::Souligner("a"), "{\\ul a}");
  EXPECT_EQ(KELFormaterEnRTF::Barre("a"), "{\\strike a}");
  EXPECT_EQ(KELFormaterEnRTF::LigneHorizontale(), "{\\brdrt\\brdrs\\brdrw0\\ql\\li0\\fi0\\ri0\\sb0\\sl\\sa0 \\par}");
  EXPECT_EQ(KELFormaterEnRTF::SautLigne(), "{\\par}");
  EXPECT_EQ(KELFormaterEnRTF::SautPage(), "{\\page }");
  // The group opened here is left open on purpose; FermerMiseEnFormeRTF supplies its closing brace
  // once the body is written. RTF counts font sizes in half-points, so size 10 becomes \fs20.
  EXPECT_EQ(KELFormaterEnRTF::OuvrirMiseEnFormeRTF("Arial", 10, "Courier New"),
            "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}\\f0\\fs20");
  EXPECT_EQ(KELFormaterEnRTF::FermerMiseEnFormeRTF(), "}");
  // A backslash is doubled because RTF would read it as the start of a command. The pair "£¤" also
  // comes out as an escaped backslash.
  EXPECT_EQ(KELFormaterEnRTF::AfficherAntiSlash("C:\\temp£¤x"), "C:\\\\temp\\\\x");
}
