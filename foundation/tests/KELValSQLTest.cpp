// SQL literals, to the character: the Jet dialect's forms, the text forms read with the process settings,
// and the field-value literals of INSERT and UPDATE statements.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::DT;

// Compares generated SQL text to the character. Forms that depend on the dialect go through the
// shared KELValSQLJet object, while Monnaie, Double, BooleenFrancais and ValeurChamp are called on
// the class itself. Input texts are read with the process-wide FormatSettings, here a decimal
// comma and day/month/year dates, whereas numbers are written with a point.
static_assert(std::is_abstract_v<KELValSQL>, "the literals exist only for a dialect");

namespace {
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
}  // namespace

TEST(KELValSQLJet, FormesDuDialecte) {
  EXPECT_EQ(Jet().Booleen(true), "TRUE");
  EXPECT_EQ(Jet().Booleen(false), "FALSE");
  // Inner quotes are doubled, so the result ends with three: two for the quote after oui and one
  // that closes the literal.
  EXPECT_EQ(Jet().Texte("il dit \"oui\""), "\"il dit \"\"oui\"\"\"");
  EXPECT_EQ(Jet().Texte(""), "\"\"");
  // The apostrophe needs no doubling here because double quotes delimit the text; ValeurChamp
  // delimits with apostrophes and does double it.
  EXPECT_EQ(Jet().Texte("l'été"), "\"l'été\"");
  EXPECT_EQ(Jet().Reel(1.5), "1.5");
  EXPECT_EQ(Jet().Reel(-1234.5), "-1234.5");
  EXPECT_EQ(Jet().Reel(1e-7), "1E-7");
  EXPECT_EQ(Jet().Reel(1.5e20), "1.5E20");
  EXPECT_EQ(Jet().LaDate(DT(2024, 3, 1)), "DATESERIAL(2024, 3, 1)");
  // A time in the value is dropped without error, unlike a time in a date text, which is refused.
  EXPECT_EQ(Jet().LaDate(DT(2024, 3, 1, 23, 59)), "DATESERIAL(2024, 3, 1)");
  EXPECT_EQ(Jet().Heure(DT(2024, 3, 1, 14, 5, 0)), "TIMESERIAL(14, 5, 0)");
  // Milliseconds are cut, not rounded: 7.6 seconds gives 7.
  EXPECT_EQ(Jet().Heure(EncodeTime(9, 0, 7, 600)), "TIMESERIAL(9, 0, 7)");
  EXPECT_EQ(Jet().DateHeure(DT(2024, 3, 1, 14, 5, 0)), "DATESERIAL(2024, 3, 1) + TIMESERIAL(14, 5, 0)");
}

TEST(KELValSQL, MonnaieEtDouble) {
  const std::vector<std::pair<double, std::string>> monnaies = {
      {0, "0"}, {12.50, "12.5"}, {-1234.5678, "-1234.5678"}, {1234.5, "1234.5"}, {-0.05, "-0.05"},
      {1000000, "1000000"},
  };
  // Up to four decimals are written, without trailing zeros: 12.50 gives 12.5 and 1000000 has no
  // point.
  for (const auto& [montant, attendu] : monnaies)
    EXPECT_EQ(KELValSQL::Monnaie(Currency::DepuisDouble(montant)), attendu) << attendu;
  EXPECT_EQ(KELValSQL::Double(1234.5), "1234.5");
  EXPECT_EQ(KELValSQL::Double(-2.5e-10), "-2.5E-10");
  EXPECT_EQ(KELValSQL::BooleenFrancais(true), "VRAI");
  EXPECT_EQ(KELValSQL::BooleenFrancais(false), "FAUX");
}

TEST(KELValSQL, MonnaieAvecUnPointDecimal) {
  // The settings are shared by the whole process, so they are put back at the end; EXPECT, unlike
  // ASSERT, lets a mismatch run on to that line.
  const TFormatSettings avant = FormatSettings();
  FormatSettings().DecimalSeparator = '.';
  EXPECT_EQ(KELValSQL::Monnaie(Currency::DepuisDouble(12.5)), "12.5");
  EXPECT_EQ(KELValSQL::Double(0.25), "0.25");
  EXPECT_EQ(Jet().Reel(0.25), "0.25");
  FormatSettings() = avant;
}

TEST(KELValSQL, FormesTexte) {
  // Only an empty text, 0 and Faux written exactly so are false; another case, such as faux,
  // counts as true.
  const std::vector<std::pair<std::string, std::string>> booleens = {
      {"", "FALSE"}, {"0", "FALSE"}, {"Faux", "FALSE"}, {"faux", "TRUE"}, {"FAUX", "TRUE"}, {"1", "TRUE"},
      {"x", "TRUE"},
  };
  for (const auto& [texte, attendu] : booleens) EXPECT_EQ(Jet().Booleen(texte), attendu) << texte;
  // C++ prefers turning a pointer into bool over building a std::string, so with only those two
  // overloads this call would give TRUE.
  EXPECT_EQ(Jet().Booleen("Faux"), "FALSE");  // a literal text takes the text form, not the Boolean one

  EXPECT_EQ(Jet().Reel(std::string("1,5")), "1.5");
  // The point is refused because the text is read with the process's decimal comma.
  EXPECT_THROW(Jet().Reel(std::string("1.5")), EConvertError);
  EXPECT_EQ(Jet().LaDate("01/03/2024"), "DATESERIAL(2024, 3, 1)");
  EXPECT_THROW(Jet().LaDate("01/03/2024 14:05"), EConvertError);
  // The time form reads a date: always midnight, and a time text is refused.
  EXPECT_EQ(Jet().Heure("01/03/2024"), "TIMESERIAL(0, 0, 0)");
  EXPECT_THROW(Jet().Heure("14:05"), EConvertError);
  EXPECT_EQ(Jet().DateHeure("01/03/2024"), "DATESERIAL(2024, 3, 1) + TIMESERIAL(0, 0, 0)");
  EXPECT_THROW(Jet().DateHeure("01/03/2024 14:05"), EConvertError);
}

TEST(KELValSQL, ValeurSelonLeType) {
  struct Cas {
    std::string valeur;
    TFieldType type;
    std::string attendu;
  };
  // ftFloat reads 2,5 with the process settings, but integer, currency and BCD texts are checked
  // and then copied as they stand: +.5 stays +.5.
  const std::vector<Cas> cas = {
      {"a\"b", ftString, "\"a\"\"b\""}, {"m", ftMemo, "\"m\""},         {"w", ftWideMemo, "\"w\""},
      {"Faux", ftBoolean, "FALSE"},     {"2,5", ftFloat, "2.5"},        {"01/03/2024", ftDate, "DATESERIAL(2024, 3, 1)"},
      {"01/03/2024", ftTime, "TIMESERIAL(0, 0, 0)"},
      {"01/03/2024", ftDateTime, "DATESERIAL(2024, 3, 1) + TIMESERIAL(0, 0, 0)"},
      {"12", ftInteger, "12"},          {"-1.5", ftCurrency, "-1.5"},   {"+.5", ftBCD, "+.5"},
      {"9000000000", ftLargeint, "9000000000"},
  };
  for (const auto& c : cas) EXPECT_EQ(Jet().Valeur(c.valeur, c.type), c.attendu) << c.valeur;
  // The copied text goes into the statement without quotes, so commas, exponents, blanks, a second
  // point or a sign without digits are refused.
  for (const std::string refuse : {"1,5", "1.2.3", "", "-", "1e5", " 1"})
    EXPECT_THROW(Jet().Valeur(refuse, ftInteger), EConvertError) << refuse;
}

TEST(KELValSQL, ValeurChamp) {
  struct Cas {
    TFieldType type;
    std::string valeur;
    std::string attendu;
  };
  // For dates the value decides the form, not the field type: midnight gives DATESERIAL, day zero
  // (30/12/1899) gives TIMESERIAL, both at once give 0, and a day with a time gives quoted text,
  // even for ftDate. An empty text gives NULL for numbers, FALSE for Booleans and 0 for dates. The
  // explicit length 5 keeps the final null character in the input, which the literal drops.
  // ftTime, ftLargeint and ftUnknown come out as quoted text.
  const std::vector<Cas> cas = {
      {ftString, "l'été", "'l''été'"},
      {ftWideString, "", "''"},
      {ftMemo, std::string("note\0", 5), "'note'"},
      {ftWideMemo, "a'b", "'a''b'"},
      {ftInteger, "  ", "NULL"},
      {ftInteger, "", "NULL"},
      {ftSmallint, " -12 ", "-12"},
      {ftWord, "+7", "+7"},
      {ftAutoInc, "42", "42"},
      {ftBoolean, "1", "TRUE"},
      {ftBoolean, "0", "FALSE"},
      {ftBoolean, "-3", "TRUE"},
      {ftBoolean, "Faux", "FALSE"},
      {ftBoolean, "vrai", "TRUE"},
      {ftBoolean, "True", "TRUE"},
      {ftBoolean, "false", "FALSE"},
      {ftBoolean, "", "FALSE"},
      {ftFloat, "", "NULL"},
      {ftCurrency, " ", "NULL"},
      {ftFloat, "1234,5", "1234.5"},
      {ftBCD, "-0,05", "-0.05"},
      {ftDate, "01/03/2024", "DATESERIAL(2024,3,1)"},
      {ftDateTime, "01/03/2024 14:05:00", "'01-03-2024 14:05:00'"},
      {ftDate, "01/03/2024 00:00:01", "'01-03-2024 00:00:01'"},
      {ftDateTime, "14:05", "TIMESERIAL(14,5,0)"},
      {ftDateTime, "", "0"},
      {ftDate, "30/12/1899", "0"},
      {ftDateTime, "30/12/1899 08:30", "TIMESERIAL(8,30,0)"},
      {ftDateTime, "01/01/1800 10:00", "'01-01-1800 10:00:00'"},
      {ftTime, "14:05", "'14:05'"},
      {ftLargeint, "9000000000", "'9000000000'"},
      {ftUnknown, "x'y", "'x''y'"},
  };
  for (const auto& c : cas) EXPECT_EQ(KELValSQL::ValeurChamp(c.type, c.valeur), c.attendu) << c.valeur;

  EXPECT_THROW(KELValSQL::ValeurChamp(ftInteger, "12a"), EConvertError);
  EXPECT_THROW(KELValSQL::ValeurChamp(ftInteger, "1.5"), EConvertError);
  EXPECT_THROW(KELValSQL::ValeurChamp(ftBoolean, "peut-être"), EConvertError);
  // A blank is refused although an empty text gives FALSE; integer and currency fields take both
  // as NULL.
  EXPECT_THROW(KELValSQL::ValeurChamp(ftBoolean, " "), EConvertError);
  EXPECT_THROW(KELValSQL::ValeurChamp(ftFloat, "abc"), EConvertError);
  EXPECT_THROW(KELValSQL::ValeurChamp(ftDate, "32/01/2024"), EConvertError);
  EXPECT_THROW(KELValSQL::ValeurChamp(ftDateTime, "01/03/2024 25:00"), EConvertError);
}
