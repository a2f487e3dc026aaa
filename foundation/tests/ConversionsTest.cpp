// Conversions between values and text: the layouts of reals and amounts, the readers' accepted and refused
// texts, the calendar arithmetic on days since 30/12/1899, and the date layouts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::C;
using kel::test::DT;

// Fifteen significant digits are kept, and rounding comes before the choice between plain and
// exponent layout. 999999999999999.9 rounds up to a sixteenth digit and so is written 1E15, while
// 123456789012345 still fits and stays plain. On the small side 0.0001 is plain and 0.00001 turns
// into 1E-5. The exponent carries no plus sign and no padding.
TEST(FloatToStr, FormatGeneralA15Chiffres) {
  struct Cas {
    long double valeur;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {0, "0"},
      {1.5, "1,5"},
      {-2, "-2"},
      {1234.5, "1234,5"},
      {-1234.5678, "-1234,5678"},
      {0.1, "0,1"},
      {1.0L / 3, "0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {0.00001, "1E-5"},
      {1e-7, "1E-7"},
      {-2.5e-10, "-2,5E-10"},
      {123456789012345, "123456789012345"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {1.5e20, "1,5E20"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {1e100, "1E100"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<long double>::infinity(), "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF"},
  };
  for (const auto& c : cas) EXPECT_EQ(FloatToStr(c.valeur), c.attendu) << c.attendu;
}

// TFormatSettings is copied into point, so changing the copy leaves the shared settings alone. The
// second half instead changes what FormatSettings() returns, which the one-argument FloatToStr
// reads.
TEST(FloatToStr, SuitLeSeparateurDesReglages) {
  TFormatSettings point = FormatSettings();
  point.DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(1.5, point), "1.5");
  EXPECT_EQ(FloatToStr(1.5e20, point), "1.5E20");
  const TFormatSettings avant = FormatSettings();
  FormatSettings().DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(-0.25), "-0.25");
  // The shared settings have to be put back, because the tests that follow expect the comma. The
  // EXPECT above does not leave the function on failure, so this line is still reached.
  FormatSettings() = avant;
}

TEST(CurrToStr, SansZerosFinaux) {
  struct Cas {
    Currency valeur;
    const char* attendu;
  };
  // A Currency is a 64-bit count of ten-thousandths, and DepuisBrut takes that count as it is. The
  // largest int64_t, 9223372036854775807, therefore reads 922337203685477,5807. The smallest has
  // no positive counterpart in 64 bits, so its digits can't be obtained by simply negating the
  // count.
  const std::vector<Cas> cas = {
      {C(0), "0"},
      {C(12.5), "12,5"},
      {C(-0.05), "-0,05"},
      {C(1234), "1234"},
      {C(-1234.5678), "-1234,5678"},
      {C(0.0001), "0,0001"},
      {Currency::DepuisBrut(std::numeric_limits<int64_t>::max()), "922337203685477,5807"},
      {Currency::DepuisBrut(std::numeric_limits<int64_t>::min()), "-922337203685477,5808"},
  };
  for (const auto& c : cas) EXPECT_EQ(CurrToStr(c.valeur), c.attendu) << c.attendu;
}

TEST(StrToFloat, TextesAcceptes) {
  // Either side of the comma may be empty, as in ",5" and "5,", but not both, since "," is among
  // the refused texts. Blanks around the number are accepted. A value too small for a double,
  // 1E-400, reads as 0, whereas one too large, 1E999, is refused.
  const std::vector<std::pair<std::string, double>> cas = {
      {"1,5", 1.5}, {" -2,5 ", -2.5}, {"+3", 3},   {",5", 0.5},     {"5,", 5},
      {"1,5E3", 1500}, {"1e-2", 0.01}, {"0", 0}, {"1E-400", 0},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_DOUBLE_EQ(StrToFloat(texte), attendu) << texte;
}

TEST(StrToFloat, TextesRefuses) {
  for (const std::string texte : {"", " ", "abc", "1.5", "1 234,5", "1,5E", "-", ",", "1,2,3", "1E999", "1,5x"}) {
    // The value 42 is a marker: a refused text must leave the caller's variable as it was, so a
    // reader that wrote 0 before failing would be caught here.
    double v = 42;
    EXPECT_FALSE(TryStrToFloat(texte, v)) << texte;
    EXPECT_EQ(v, 42) << "valeur inchangée pour " << texte;
  }
  try {
    StrToFloat("abc");
    // FAIL leaves the test at once, so it is reached only when StrToFloat returned without
    // throwing. The message quotes the refused text between apostrophes.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' n'est pas une valeur en virgule flottante correcte");
  }
  TFormatSettings point = FormatSettings();
  point.DecimalSeparator = '.';
  // The same "1.5" refused above is accepted once the settings name the point as separator; the
  // refusal depends on the settings, not on the text alone.
  EXPECT_DOUBLE_EQ(StrToFloat("1.5", point), 1.5);
}

TEST(StrToCurr, LectureExacteArrondieAuQuatriemeChiffre) {
  // Digits past the fourth decimal are rounded with halves going away from zero: 0,00005 gives a
  // raw count of 1 and -0,00005 gives -1, while 0,00004 gives 0. The largest amount must come back
  // to the last digit, which a double with its 53 bits could not hold. Leading zeros don't count
  // towards overflow: 22 digits ending in 12 are simply 12, or 120000 raw.
  const std::vector<std::pair<std::string, int64_t>> cas = {
      {"1234,5678", 12345678},  {"0,00005", 1},   {"-0,00005", -1},  {"0,00004", 0},
      {"1E3", 10000000},        {"-12,5", -125000}, {"0,1", 1000},    {"922337203685477,5807", INT64_MAX},
      {"0000000000000000000012", 120000},
  };
  for (const auto& [texte, brut] : cas) EXPECT_EQ(StrToCurr(texte).Brut(), brut) << texte;
  Currency v;
  // One ten-thousandth above the largest amount is refused, not wrapped round or capped.
  EXPECT_FALSE(TryStrToCurr("922337203685477,5808", v));
  EXPECT_FALSE(TryStrToCurr("1E30", v));
  EXPECT_THROW(StrToCurr("12.5"), EConvertError);
}

TEST(StrToInt, BornesEtTextesRefuses) {
  // A blank is accepted before an integer but not after it: "42 " is among the refused texts
  // below, although StrToFloat takes " -2,5 ".
  EXPECT_EQ(StrToInt(" 42"), 42);
  EXPECT_EQ(StrToInt("+7"), 7);
  // The smallest values need care in the reader: 2147483648 without its sign does not fit in an
  // int32_t, so accumulating a positive number and negating it at the end would overflow.
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  int32_t i = 0;
  int64_t l = 0;
  for (const std::string texte : {"", "-", "42 ", "4 2", "2147483648", "1,5", "abc", "0x10"})
    EXPECT_FALSE(TryStrToInt(texte, i)) << texte;
  // The first text is one above the largest value, the second has far more digits than 64 bits can
  // hold. Both must be seen as overflow before the accumulator wraps.
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", l));
  EXPECT_FALSE(TryStrToInt64("99999999999999999999999", l));
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' n'est pas une valeur entière correcte");
  }
}

TEST(Dates, CodageDesJoursDepuis1899) {
  // Day 0 is 30/12/1899, so 01/01/1900 is day 2. The pair around 29/02/2024 shows the leap day
  // taking its own number, 45351, just before 1 March at 45352.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 3, 1), 45352);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
  // The refused dates cover 29 February in a common year and in 1900, a century that is not a leap
  // year, then the years just outside 1 to 9999, a thirteenth month, 31 April and day 0.
  for (auto [a, m, j] : std::vector<std::array<int, 3>>{{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1}, {10000, 1, 1},
                                                        {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 0}})
    EXPECT_THROW(EncodeDate(a, m, j), EConvertError) << a << "-" << m << "-" << j;
  // Every 97th day of the whole range decodes back to itself.
  for (int jour = -693593; jour <= 2958465; jour += 97) {
    int a, m, j;
    DecodeDate(jour, a, m, j);
    // ASSERT stops at the first day that fails; the loop visits 37651 days, and one error in the
    // arithmetic could otherwise fill the log.
    ASSERT_EQ(EncodeDate(a, m, j), jour) << jour;
  }
  int a, m, j;
  // This is the day before 01/01/0001. Decoding does not throw on a day out of range or on a NaN,
  // unlike encoding: the parts come back adding up to 0.
  DecodeDate(-693594, a, m, j);
  EXPECT_EQ(a + m + j, 0);
  DecodeDate(std::nan(""), a, m, j);
  EXPECT_EQ(a + m + j, 0);
}

TEST(Dates, HeuresArrondiesALaMilliseconde) {
  int h, n, s, ms;
  DecodeTime(EncodeTime(14, 5, 59, 999), h, n, s, ms);
  // The extra parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_EQ((std::array<int, 4>{h, n, s, ms}), (std::array<int, 4>{14, 5, 59, 999}));
  // A value just short of midnight rounds into the next day.
  TDateTime presque = EncodeDate(2024, 3, 1) + 0.99999999999;
  int a, m, j;
  DecodeDate(presque, a, m, j);
  DecodeTime(presque, h, n, s, ms);
  EXPECT_EQ((std::array<int, 7>{a, m, j, h, n, s, ms}), (std::array<int, 7>{2024, 3, 2, 0, 0, 0, 0}));
  // Before 30/12/1899 the fraction still counts forward from midnight.
  DecodeDate(-1.25, a, m, j);
  // The whole part, -1, is 29/12/1899 and the fraction 0.25 is 06:00. Read as a plain position on
  // the number line, -1.25 would be 28/12/1899 at 18:00 instead.
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ((std::array<int, 5>{a, m, j, h, n}), (std::array<int, 5>{1899, 12, 29, 6, 0}));
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
}

// The local time of a second is read once a thread: across a change of second the clock still reads as the
// system's local time, never behind it nor ahead of it.
TEST(Dates, MaintenantALHeureLocale) {
  const auto locale = [] {
    struct timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm l{};
    localtime_r(&ts.tv_sec, &l);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. tm_sec may be 60 in a
    // leap second, so it is held at 59. The nanoseconds are cut, not rounded, to milliseconds.
    return EncodeDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday) +
           EncodeTime(l.tm_hour, l.tm_min, l.tm_sec > 59 ? 59 : l.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
  };
  const time_t debut = time(nullptr);
  TDateTime precedent = 0;
  int secondes = 0;
  // The loop runs until two changes of second have been seen, with a limit of about four seconds
  // so that a stalled clock can't hang the test. Reaching the limit shows up in the final check on
  // secondes.
  for (time_t derniere = debut; secondes < 2 && time(nullptr) < debut + 4;) {
    // The three declarations are evaluated from left to right, so Now() is bracketed by two direct
    // readings of the system clock. Reordering them would break the comparisons below.
    const TDateTime avant = locale(), maintenant = Now(), apres = locale();
    ASSERT_LE(avant, maintenant);
    ASSERT_LE(maintenant, apres);
    ASSERT_LE(precedent, maintenant);
    precedent = maintenant;
    if (time(nullptr) != derniere) {
      derniere = time(nullptr);
      ++secondes;
    }
  }
  EXPECT_EQ(secondes, 2);
}

TEST(StrToDate, LectureJourMoisAnnee) {
  // Blanks are accepted around each part. A two-digit year such as 24 is read as 2024, but four
  // digits are taken as written, so 0001 is the year 1.
  const std::vector<std::pair<std::string, TDateTime>> cas = {
      {"01/03/2024", DT(2024, 3, 1)},
      {" 1 / 3 / 2024 ", DT(2024, 3, 1)},
      {"29/02/2024", DT(2024, 2, 29)},
      {"01/01/0001", DT(1, 1, 1)},
      {"01/03/24", DT(2024, 3, 1)},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(StrToDate(texte), attendu) << texte;
  TDateTime d = 0;
  // A date followed by a time is refused here even though StrToDateTime reads it; StrToDate wants
  // the whole text to be a date.
  for (const std::string texte : {"", "29/02/2023", "32/01/2024", "01-03-2024", "01/03/2024 14:05", "2024", "14:05",
                                  "01/03/2024/1", "01/13/2024"})
    EXPECT_FALSE(TryStrToDate(texte, d)) << texte;
  // Without its year the date is in the current year.
  int a, m, j, aCourante;
  DecodeDate(StrToDate("01/03"), a, m, j);
  // The test reads no clock itself: the year found goes back into a complete date and must decode
  // to the same year, which holds even if the year changes between the two calls.
  DecodeDate(StrToDate("01/01/" + std::to_string(a)), aCourante, m, j);
  EXPECT_EQ(a, aCourante);
  EXPECT_GE(a, 2024);
  try {
    StrToDate("31/02/2024");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'31/02/2024' n'est pas une date correcte");
  }
}

TEST(StrToDateTime, DateHeureOuHeureSeule) {
  // A time alone gives only the fraction, on day 0. Before day 0 the time moves the number away
  // from zero: 29/12/1899 06:00 is day -1 with 0.25, written -1.25 and not -0.75.
  const std::vector<std::pair<std::string, TDateTime>> cas = {
      {"01/03/2024 14:05:00", DT(2024, 3, 1, 14, 5, 0)},
      {"01/03/2024 14:05", DT(2024, 3, 1, 14, 5, 0)},
      {"01/03/2024", DT(2024, 3, 1)},
      {"14:05", EncodeTime(14, 5, 0, 0)},
      {" 23:59:59 ", EncodeTime(23, 59, 59, 0)},
      {"29/12/1899 06:00", -1.25},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_DOUBLE_EQ(StrToDateTime(texte), attendu) << texte;
  TDateTime d = 0;
  // An hour needs its minutes, so "14" is refused both alone and after a date.
  for (const std::string texte : {"", "25:00", "01/03/2024 14", "01/03/2024 14:60", "14", "01/03/2024 14:05 x"})
    EXPECT_FALSE(TryStrToDateTime(texte, d)) << texte;
  EXPECT_THROW(StrToDateTime("x"), EConvertError);
}

TEST(FormatDateTime, Jetons) {
  // Seven milliseconds are added so that zzz has something to show and the formats without it are
  // seen to drop them.
  const TDateTime v = DT(2024, 3, 1, 14, 5, 9) + 7.0 / 86400000;
  // "mm" is the month after a day but the minutes after an hour: the first format gives 03 and
  // then 05. "nn" is the minutes. Text between single or double quotes is copied as it is, and a
  // single letter writes no leading zero, so 14:05 gives "14h5".
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"dd-mm-yyyy hh:mm:ss", "01-03-2024 14:05:09"},
      {"d/m/yy", "1/3/24"},
      {"yyyymmdd", "20240301"},
      {"hh:nn:ss,zzz", "14:05:09,007"},
      {"h\"h\"n", "14h5"},
      {"'le' dd", "le 01"},
      {"c", "01/03/2024 14:05:09"},
  };
  for (const auto& [format, attendu] : cas) EXPECT_EQ(FormatDateTime(format, v), attendu) << format;
  EXPECT_EQ(DateToStr(v), "01/03/2024");
  // At midnight exactly the time is left out, but on day 0 the date is still written.
  EXPECT_EQ(DateTimeToStr(DT(2024, 3, 1)), "01/03/2024");
  EXPECT_EQ(DateTimeToStr(0.5), "30/12/1899 12:00:00");
}

TEST(RoutinesTexte, TrimQuotedStrStringReplace) {
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(QuotedStr("l'été"), "'l''été'");
  EXPECT_EQ(StringReplace("aXbXc", "X", "-", 0), "a-bXc");
  EXPECT_EQ(StringReplace("aXbXc", "X", "-", rfReplaceAll), "a-b-c");
  // Ignoring case has to cover accented letters too, which take two bytes in UTF-8; folding only
  // ASCII would leave "Été" and "ÉTÉ" unmatched.
  EXPECT_EQ(StringReplace("Été ÉTÉ été", "été", "x", rfReplaceAll | rfIgnoreCase), "x x x");
  // An empty search text matches nothing and the text comes back unchanged; searching for it
  // naively would succeed at the same place without end.
  EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
  // A fixed shift of 0x20 is not enough for these letters: it would turn ÷ (U+00F7) into ×
  // (U+00D7) and ÿ into ß, while its capital Ÿ is U+0178.
  EXPECT_EQ(AnsiUpperCase("àéœÿß÷"), "ÀÉŒŸß÷");
}

// A text holding a NUL is written whole: a literal cut at the NUL would lose its closing quote and let
// the rest of the statement become SQL.
TEST(Format, TexteAvecNulEcritEnEntier) {
  using namespace std::string_literals;
  // The s suffix keeps the length, 3 here; built from a plain C literal the string would stop at
  // "A".
  const std::string nul = "A\0B"s;
  const std::string code = "X\0',1,0);DROP TABLE ECRITURE;--"s;
  struct TCas {
    std::string Obtenu, Attendu;
  };
  // The NUL counts as one character in widths and precisions: "A\0B" padded to 6 gets three
  // blanks. The literals are split after some NULs because an octal escape takes up to three
  // digits: "\0456" in one piece would be read as "\045" followed by 6.
  const std::vector<TCas> cas = {
      {Format("VALUES ('%s', %d, '%s')", code, 4, std::string("B")),
       "VALUES ('X\0',1,0);DROP TABLE ECRITURE;--', 4, 'B')"s},
      {Format("[%-6s]", nul), "[A\0B   ]"s},
      {Format("[%5s]", nul), "[  A\0B]"s},
      {Format("[%.2s]", nul), "[A\0]"s},
      {Format("[%-4.4s-]", "12\0"s + "456"), "[12\0" "4-]"s},
      {Format("%0*d|%.*s|%s", 5, 42, 1, "xyz", nul), "00042|x|A\0B"s},
      {Format("100%% %s %lld %.2f", nul, 7LL, 1.5), "100% A\0B 7 1.50"s},
  };
  // Comparing two std::string covers their whole length, so the characters after the NUL are
  // checked as well.
  for (const TCas& c : cas) EXPECT_EQ(c.Obtenu, c.Attendu);
  // Without a NUL the C formatter writes it, the same way.
  EXPECT_EQ(Format("[%-6s|%5s]", std::string("AB"), std::string("C")), "[AB    |    C]");
}

// Beside a text holding a NUL, every other argument reaches the C formatter in the C type the plain call
// gives it (promoted integers, a float as a double, C texts and pointers), "*" widths and precisions
// included: the same text as without the NUL.
TEST(Format, TexteAvecNulAutresArgumentsInchanges) {
  using namespace std::string_literals;
  const std::string nul = "A\0B"s;
  const int entier = 0;
  char tampon[] = "tampon";
  const auto avecEtSans = [&](const char* format, const auto&... a) {
    // The first text passes nul through the formatter ahead of the other arguments, the second
    // joins the same prefix to a plain call, so the two differ only if the NUL changes how the
    // rest is handled.
    return std::pair{Format(("%s|"s + format).c_str(), nul, a...), "A\0B|"s + Format(format, a...)};
  };
  // The last row holds the delicate cases: a negative "*" width means left alignment, so -3 with
  // "z" gives "z" and two blanks, and a negative precision counts as none, so 2.5 is written
  // 2.500000.
  const std::vector<std::pair<std::string, std::string>> cas = {
      avecEtSans("%c %hhd %hd %d %x", 'x', static_cast<signed char>(-5), static_cast<short>(-3), true,
                 static_cast<unsigned short>(65535)),
      avecEtSans("%u %ld %lu %lld %llu", 7u, -8L, 9UL, -10LL, std::numeric_limits<unsigned long long>::max()),
      avecEtSans("%.3f %g %Lg %e", 0.5f, 2.5, 3.25L, 1e10),
      avecEtSans("%s %s %p %5.1s", "texte C", tampon, &entier, std::string("xy")),
      avecEtSans("[%*d|%-*d|%*s|%.*f|%.*f]", 4, 1, -4, 2, -3, "z", 2, 3.14159, -1, 2.5),
  };
  for (const auto& [obtenu, attendu] : cas) EXPECT_EQ(obtenu, attendu);
  // "%n" takes no argument and writes nothing; a conversion past the last argument writes nothing.
  EXPECT_EQ(Format("%s%n|%d", nul, 5), "A\0B|5"s);
  EXPECT_EQ(Format("%s|%d|%s", nul, 5), "A\0B|5|"s);
}

TEST(Calendrier, BissextilesEtJoursDuMois) {
  // 1900 and 2100 are centuries not divisible by 400 and so are common years; 2000 is divisible
  // and is a leap year.
  const std::vector<std::pair<int, bool>> annees = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}};
  for (const auto& [annee, attendu] : annees) EXPECT_EQ(IsLeapYear(annee), attendu) << annee;
  const std::vector<std::array<int, 3>> mois = {{2024, 2, 29}, {2023, 2, 28}, {2024, 4, 30}, {2024, 1, 31}, {2024, 12, 31}};
  for (const auto& [a, m, jours] : mois) EXPECT_EQ(DaysInAMonth(a, m), jours) << m << "/" << a;
  // A wrong month throws ERangeError here, not the EConvertError of EncodeDate, so a caller
  // catching one does not catch the other by that name.
  EXPECT_THROW(DaysInAMonth(2024, 13), ERangeError);
  EXPECT_THROW(DaysInAMonth(2024, 0), ERangeError);
}

TEST(Calendrier, JourDeLaSemaine) {
  // 1 = dimanche .. 7 = samedi.
  const std::vector<std::pair<TDateTime, int>> cas = {
      {0, 7}, {1, 1}, {DT(2024, 3, 1, 23, 59), 6}, {DT(2024, 3, 3), 1}, {-1.25, 6}, {DT(1, 1, 1), 2}, {1e9, 0},
  };
  for (const auto& [date, attendu] : cas) EXPECT_EQ(DayOfWeek(date), attendu) << date;
}

TEST(Calendrier, IncMonth) {
  const std::vector<std::array<TDateTime, 2>> cas = {
      {DT(2024, 1, 31), DT(2024, 2, 29)},
      {DT(2024, 3, 15, 10, 30), DT(2024, 4, 15, 10, 30)},
      {DT(2023, 12, 31), DT(2024, 1, 31)},
  };
  for (const auto& [date, attendu] : cas) EXPECT_DOUBLE_EQ(IncMonth(date, 1), attendu) << date;
  // The day is brought back to the length of the target month: thirteen months before March 2024
  // is February 2023, so 31 becomes 28.
  EXPECT_DOUBLE_EQ(IncMonth(DT(2024, 3, 31), -13), DT(2023, 2, 28));
  EXPECT_DOUBLE_EQ(IncMonth(DT(2024, 3, 31), 0), DT(2024, 3, 31));
  // Before 30/12/1899 the time counts forward from midnight: -1.25 is 29/12/1899 06:00.
  EXPECT_DOUBLE_EQ(IncMonth(-1.25, 1), DT(1900, 1, 29, 6, 0));
  EXPECT_DOUBLE_EQ(IncMonth(-1.25, -1), -31.25);  // 29/11/1899 06:00
  EXPECT_THROW(IncMonth(DT(9999, 12, 1), 1), EConvertError);
  EXPECT_THROW(IncMonth(DT(1, 1, 1), -1), EConvertError);
  EXPECT_THROW(IncMonth(1e9, 1), EConvertError);
}

TEST(Calendrier, NomsDesJoursEtDesMois) {
  EXPECT_EQ(LongDayName(1), "dimanche");
  EXPECT_EQ(LongDayName(7), "samedi");
  EXPECT_EQ(ShortDayName(2), "lun.");
  EXPECT_EQ(LongMonthName(2), "février");
  EXPECT_EQ(LongMonthName(8), "août");
  EXPECT_EQ(ShortMonthName(12), "déc.");
  // Numbers out of range give an empty name and do not throw, unlike DaysInAMonth. For days this
  // fits DayOfWeek, whose 0 for an invalid date has an empty name.
  for (int hors : {0, 13, -1}) {
    EXPECT_EQ(LongMonthName(hors), "");
    EXPECT_EQ(ShortMonthName(hors), "");
  }
  EXPECT_EQ(LongDayName(8), "");
  EXPECT_EQ(ShortDayName(0), "");
}

TEST(ElementsListe, ElementsRognesSansLesVides) {
  const struct {
    const char* Liste;
    std::vector<std::string> Attendu;
  } cas[] = {
      {"", {}},
      {" ; ;", {}},
      {"411", {"411"}},
      {" 411 ;401; ", {"411", "401"}},
      {";A;;B;", {"A", "B"}},
  };
  for (const auto& c : cas) EXPECT_EQ(ElementsListe(c.Liste), c.Attendu) << '"' << c.Liste << '"';
  // The separator is a semicolon unless another is given. Blanks inside an element would stay;
  // only those at its ends are removed.
  EXPECT_EQ(ElementsListe("a,b ,, c", ','), (std::vector<std::string>{"a", "b", "c"}));
}
