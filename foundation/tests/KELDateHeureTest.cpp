// Stored date and time texts with their messages, durations between texts, date-times and decimal hours,
// the duration and time-of-day checks, and the date arithmetic: weeks, working days, 30/360 periods, month
// ends and leap years, and the empty date 30/12/1899.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::C;
using kel::test::DT;

namespace {
// Midnight of the given day, so the value is a whole number and can be compared exactly.
TDateTime D(int a, int m, int j) { return EncodeDate(a, m, j); }
// No range is applied here, so a duration such as 26 h or 100 h can be built as easily as a time
// of day.
TKELHrsMinSec HMS(int32_t h, uint16_t m, uint16_t s) { return TKELHrsMinSec{h, m, s}; }

// Runs f, which must raise EKELException, and returns it.
template <typename F> EKELException Leve(F f) {
  // Just EKELException is caught. An exception of an unrelated type leaves this function and fails
  // the test that called it. The caught object is returned by value, so it can still be read after
  // the handler has ended.
  try {
    f();
  } catch (const EKELException& e) {
    return e;
  }
  // ADD_FAILURE records the failure and carries on, whereas FAIL would return without a value and
  // could not compile in a function with a result. The empty exception returned next makes the
  // caller's checks on the texts fail too.
  ADD_FAILURE() << "EKELException attendue";
  return EKELException("", "");
}

// Each text is refused by convertir with EKELException naming fonction, code 0 and the details given.
template <typename F>
void VerifierRefus(const std::string& fonction, const std::vector<std::pair<std::string, std::string>>& refus,
                   F convertir) {
  // The checks are EXPECT ones, so a wrong message for one text does not hide the results of the
  // next, and each failure prints the text concerned.
  for (const auto& cas : refus) {
    auto e = Leve([&] { convertir(cas.first); });
    EXPECT_EQ(e.Fonction(), fonction) << cas.first;
    EXPECT_EQ(e.Details(), cas.second) << cas.first;
    EXPECT_EQ(e.Code(), 0) << cas.first;
  }
}
}  // namespace

TEST(KELDateHeure, ChainesDateBase) {
  EXPECT_EQ(KELDateHeure::ConvertirChaineDateEnChaineBase("01/03/2024"), "20240301");
  EXPECT_EQ(KELDateHeure::ConvertirChaineBaseEnChaineDate("20240301"), "01/03/2024");
  EXPECT_EQ(KELDateHeure::ConvertirAnMoJoEnChaineBase(2024, 3, 1), "20240301");
  EXPECT_EQ(KELDateHeure::ConvertirAnMoJoEnChaineBase("2024", "02", "29"), "20240229");
  // The parts are checked as a real date: 2023 is not a leap year, so 29 February is refused with
  // EConvertError, as is a part that is not a number.
  EXPECT_THROW(KELDateHeure::ConvertirAnMoJoEnChaineBase(2023, 2, 29), EConvertError);
  EXPECT_THROW(KELDateHeure::ConvertirAnMoJoEnChaineBase("x", "1", "1"), EConvertError);

  // One digit too many in the year must be refused, not cut off. The message quotes the whole text
  // received.
  auto e = Leve([] { KELDateHeure::ConvertirChaineDateEnChaineBase("01/03/20245"); });
  EXPECT_EQ(e.Fonction(), "KELDateHeure.ConvertirChaineDateEnChaineBase(Valeur)");
  EXPECT_EQ(e.Details(), "Echec de conversion de la chaine (01/03/20245)");
  EXPECT_EQ(e.Code(), 0);
  e = Leve([] { KELDateHeure::ConvertirChaineBaseEnChaineDate("202403011"); });
  EXPECT_EQ(e.Fonction(), "KELDateHeure.ConvertirChaineBaseEnChaineDate(Valeur)");
  EXPECT_EQ(e.Details(), "Echec de conversion de la chaine (202403011)");
}

TEST(KELDateHeure, ChaineDateBaseEnDateTime) {
  // An empty text stands for the empty date and gives 0 without an error. A stored date has no
  // fraction of a day, so the comparison can be exact.
  EXPECT_EQ(KELDateHeure::ConvertirChaineDateBaseEnDateTime("20240301"), D(2024, 3, 1));
  EXPECT_EQ(KELDateHeure::ConvertirChaineDateBaseEnDateTime(""), 0);
  // Three kinds of refusal, each with its message: a length other than eight (seven here), a
  // character that is not a digit, then a month or day out of range (month 13, day 32, month 0).
  const std::vector<std::pair<std::string, std::string>> refus = {
      {"2024031", "Le format donné est invalide (\"2024031\")"},
      {"2024AB01", "La date donnée est invalide (\"2024AB01\")"},
      {"20241301", "La date donnée est incohérente (\"20241301\")"},
      {"20240132", "La date donnée est incohérente (\"20240132\")"},
      {"20240001", "La date donnée est incohérente (\"20240001\")"},
  };
  VerifierRefus("KELDateHeure.ConvertirChaineDateBaseEnDateTime(ChaineDate)", refus,
                [](const std::string& t) { KELDateHeure::ConvertirChaineDateBaseEnDateTime(t); });
  // Day 30 is a possible day number, unlike 32 above, but February 2023 does not have it. This
  // case is expected as EConvertError and not with the "incohérente" message.
  EXPECT_THROW(KELDateHeure::ConvertirChaineDateBaseEnDateTime("20230230"), EConvertError);
}

TEST(KELDateHeure, ChaineHeureEtDateHeureBase) {
  // A time is a fraction of a day, here 45045 s / 86400, which binary cannot hold exactly, hence
  // the comparison with a small tolerance.
  EXPECT_DOUBLE_EQ(KELDateHeure::ConvertirChaineHeureBaseEnDateTime("123045"), EncodeTime(12, 30, 45, 0));
  EXPECT_EQ(KELDateHeure::ConvertirChaineHeureBaseEnDateTime(""), 0);
  // The details speak of "La date" for a time as well, and are compared word for word. Hour 24 and
  // minute 60 are the first values out of range.
  const std::vector<std::pair<std::string, std::string>> refus = {
      {"1230", "Le format donné est invalide (\"1230\")"},
      {"12a045", "La date donnée est invalide (\"12a045\")"},
      {"240000", "La date donnée est incohérente (\"240000\")"},
      {"126000", "La date donnée est incohérente (\"126000\")"},
  };
  VerifierRefus("KELDateHeure.ConvertirChaineHeureBaseEnDateTime(ChaineHeure)", refus,
                [](const std::string& t) { KELDateHeure::ConvertirChaineHeureBaseEnDateTime(t); });

  EXPECT_DOUBLE_EQ(KELDateHeure::ConvertirChaineDateHeureBaseEnDateTime("20240301123045"), DT(2024, 3, 1, 12, 30, 45));
  // Ten characters instead of fourteen: the error must name the combined conversion and quote the
  // full text, not one of its halves.
  auto e = Leve([] { KELDateHeure::ConvertirChaineDateHeureBaseEnDateTime("2024030112"); });
  EXPECT_EQ(e.Fonction(), "KELDateHeure.ConvertirChaineDateHeureBaseEnDateTime(ChaineDateHeure)");
  EXPECT_EQ(e.Details(), "Le format donné est invalide (\"2024030112\")");
  EXPECT_THROW(KELDateHeure::ConvertirChaineDateHeureBaseEnDateTime("20241301123045"), EKELException);
}

TEST(KELDateHeure, DateTimeEnChaineEtMillisecondes) {
  // 0 is the empty date, so it gives an empty text and not 30/12/1899.
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnChaine(0), "");
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnChaine(DT(2024, 3, 1, 14, 5)), "01/03/2024 14:05:00");

  EXPECT_EQ(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(D(1970, 1, 2)), 86400000);
  EXPECT_EQ(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(D(1970, 1, 1) + EncodeTime(0, 0, 1, 500)), 1500);
  // A date before 1970 is brought up to 0; the plain difference would be -86400000.
  EXPECT_EQ(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(D(1969, 12, 31)), 0);
  // 19783 days after 1 January 1970, times 86400000 ms. The result needs more than 32 bits.
  EXPECT_EQ(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(D(2024, 3, 1)), 1709251200000);
  // Without an argument the count is taken from the current time, so this check relies on the
  // machine's clock being later than 1 March 2024.
  EXPECT_GT(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(), 1709251200000);
  EXPECT_THROW(KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(1e300), ERangeError);
}

TEST(KELDateHeure, HeuresDecimales) {
  // Hours are rounded to the four decimals of Currency. 1:30:36 is 1 + 30/60 + 36/3600 = 1.51; one
  // second is 0.00027..., which rounds to 0.0003; 40 minutes round up to 0.6667.
  const std::vector<std::pair<TKELHrsMinSec, Currency>> versDec = {
      {HMS(1, 30, 36), C(1.51)}, {HMS(0, 0, 0), C(0)},      {HMS(100, 0, 0), C(100)},
      {HMS(0, 0, 1), C(0.0003)}, {HMS(0, 0, 18), C(0.005)}, {HMS(0, 20, 0), C(0.3333)},
      {HMS(0, 40, 0), C(0.6667)},
  };
  for (const auto& [hms, dec] : versDec)
    EXPECT_EQ(KELDateHeure::ConvertirHrsMinSecEnHeuresDec(hms), dec) << hms.Heures << ":" << hms.Minutes;

  // In this direction the part of a second is dropped, not rounded: 0.1234 h is 444.24 s, so 7 min
  // 24 s, and 0.9999 h is 3599.64 s, which stays at 59:59 instead of becoming one hour.
  const std::vector<std::pair<Currency, TKELHrsMinSec>> depuisDec = {
      {C(1.51), HMS(1, 30, 36)}, {C(0.1234), HMS(0, 7, 24)}, {C(0.9999), HMS(0, 59, 59)},
      {C(2), HMS(2, 0, 0)},      {C(0.5), HMS(0, 30, 0)},
  };
  for (const auto& [dec, hms] : depuisDec)
    EXPECT_EQ(KELDateHeure::ConvertirHeuresDecEnHrsMinSec(dec), hms) << CurrToStr(dec);
  // The decimal form refuses a negative duration, and the next line a number of hours too large
  // for a 32-bit integer.
  EXPECT_THROW(KELDateHeure::ConvertirHeuresDecEnHrsMinSec(C(-1.5)), ERangeError);
  EXPECT_THROW(KELDateHeure::ConvertirHeuresDecEnHrsMinSec(C(3e9)), ERangeError);
  // 26.5 h is one whole day plus 2.5 h; the days are kept in the integer part of the result.
  EXPECT_DOUBLE_EQ(KELDateHeure::ConvertirHeuresDecEnDateTime(C(26.5)), 1 + 2.5 / 24);
}

TEST(KELDateHeure, DateTimeEtHrsMinSec) {
  // Whole days are turned into hours, 24 + 2 = 26, so the result is a duration and not a time of
  // day.
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnHrsMinSec(1 + 2.0 / 24), HMS(26, 0, 0));
  // The 600 ms are dropped: 3.6 s gives 3 and not 4.
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnHrsMinSec(EncodeTime(1, 2, 3, 600)), HMS(1, 2, 3));
  // A rounding to the millisecond carries into the day rather than giving 0 h.
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnHrsMinSec(1 - 1e-12), HMS(24, 0, 0));
  // A thousand million days make 24 thousand million hours, beyond the 32-bit hours field.
  EXPECT_THROW(KELDateHeure::ConvertirDateTimeEnHrsMinSec(1e9), ERangeError);
  EXPECT_DOUBLE_EQ(KELDateHeure::ConvertirHrsMinSecEnDateTime(HMS(26, 30, 0)), 1 + 2.5 / 24);
  // The flag chooses whether seconds are written. Hours have at least two digits and grow to three
  // when needed, as in "100:00".
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnChaineHeures(1 + 2.0 / 24, false), "26:00");
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnChaineHeures(EncodeTime(9, 5, 7, 0), true), "09:05:07");
  EXPECT_EQ(KELDateHeure::ConvertirHrsMinSecEnChaineHeures(HMS(100, 0, 0), false), "100:00");
  EXPECT_EQ(KELDateHeure::ConvertirDateTimeEnHeuresDec(EncodeTime(1, 30, 36, 0)), C(1.51));
}

TEST(KELDateHeure, ChaineHeuresEnHrsMinSec) {
  EXPECT_EQ(KELDateHeure::ConvertirChaineHeuresEnHrsMinSec("12:30"), HMS(12, 30, 0));
  EXPECT_EQ(KELDateHeure::ConvertirChaineHeuresEnHrsMinSec("125:30:15"), HMS(125, 30, 15));
  // The type of the exception is left open here because the texts fail for different reasons.
  // 70000, for instance, is a valid number but does not fit the 16-bit minutes field.
  for (const std::string texte : {"12:3a", "12", "a:30", "12:30:x", "12:70000"})
    EXPECT_ANY_THROW(KELDateHeure::ConvertirChaineHeuresEnHrsMinSec(texte)) << texte;
  EXPECT_THROW(KELDateHeure::ConvertirChaineHeuresEnHrsMinSec("12:3a"), EConvertError);
  EXPECT_DOUBLE_EQ(KELDateHeure::ConvertirChaineHeuresEnDateTime("26:30"), 1 + 2.5 / 24);
}

TEST(KELDateHeure, PlageHoraire) {
  struct Cas {
    TDateTime deb, fin;
    Currency attendu;
  };
  // The expected values fix three rules. An end at or before the start gives 0, with no passage
  // over midnight. Seconds do not count, so 59 s gives 0. The day is ignored: from 08:00 on 1
  // March to 09:00 on 2 March gives 1 h and not 25.
  const std::vector<Cas> cas = {
      {EncodeTime(8, 0, 0, 0), EncodeTime(17, 30, 0, 0), C(9.5)},
      {EncodeTime(17, 30, 0, 0), EncodeTime(8, 0, 0, 0), C(0)},
      {EncodeTime(8, 0, 0, 0), EncodeTime(8, 0, 0, 0), C(0)},
      {EncodeTime(8, 0, 0, 0), EncodeTime(8, 20, 0, 0), C(0.3333)},
      {EncodeTime(8, 0, 0, 0), EncodeTime(8, 0, 59, 0), C(0)},
      {DT(2024, 3, 1, 8, 0), DT(2024, 3, 2, 9, 0), C(1)},
  };
  for (const auto& c : cas) EXPECT_EQ(KELDateHeure::ConvertirPlageHoraireEnNbHeuresDec(c.deb, c.fin), c.attendu);
}

TEST(KELDateHeure, ValiderChaineHeures) {
  struct Cas {
    const char* texte;
    bool avecSecondes;
    const char* message;  // "" when valid
  };
  // Hours have no upper limit here, since the text is a duration. Seconds must be present with the
  // flag and absent without it. An empty third part and a surplus fourth part are both reported as
  // seconds that are not numeric.
  const std::vector<Cas> cas = {
      {"125:30", false, ""},
      {"12:30:15", true, ""},
      {"1230", false, "Le format n'est pas valide"},
      {"ab:30", false, "Les heures ne sont pas de forme numérique"},
      {"-1:30", false, "Les heures sont négatives"},
      {"12:xx", false, "Les minutes ne sont pas de forme numérique"},
      {"12:60", false, "Les minutes ne sont pas dans la plage 0-59"},
      {"12:30:00", false, "Il ne doit pas y avoir de secondes"},
      {"12:30", true, "Les secondes ne sont pas de forme numérique"},
      {"12:30:", true, "Les secondes ne sont pas de forme numérique"},
      {"12:30:60", true, "Les secondes ne sont pas dans la plage 0-59"},
      {"12:30:15:10", true, "Les secondes ne sont pas de forme numérique"},
  };
  for (const auto& c : cas) {
    // The message starts with an old text so that a valid case proves it is emptied, and not
    // merely left alone.
    std::string msg = "ancien";
    // An empty expected message means the text is valid, so the one column gives both the result
    // and the message to check.
    EXPECT_EQ(KELDateHeure::ValiderChaineHeures(c.texte, c.avecSecondes, msg), *c.message == 0) << c.texte;
    EXPECT_EQ(msg, c.message) << c.texte;
  }
}

TEST(KELDateHeure, ValiderChaineHeure) {
  struct Cas {
    const char* texte;
    bool avecSecondes;
    const char* message;
  };
  // A time of day adds a limit of 23 hours and a fixed length to the duration rules. "125:30" is
  // six characters long yet gets the message about hours, so that check comes before the one on
  // length. "9:30" passes the hours check and then fails for its missing zero.
  const std::vector<Cas> cas = {
      {"09:30", false, ""},
      {"23:59:59", true, ""},
      {"125:30", false, "Les heures dépassent 23 heures"},
      {"24:00", false, "Les heures dépassent 23 heures"},
      {"9:30", false, "La taille est invalide"},
      {"09:30:5", true, "La taille est invalide"},
      {"12:60", false, "Les minutes ne sont pas dans la plage 0-59"},
  };
  for (const auto& c : cas) {
    std::string msg;
    EXPECT_EQ(KELDateHeure::ValiderChaineHeure(c.texte, c.avecSecondes, msg), *c.message == 0) << c.texte;
    EXPECT_EQ(msg, c.message) << c.texte;
  }
}

TEST(KELDateHeure, ChaineEnHrsMinSecEtHeuresDec) {
  TKELHrsMinSec hms;
  std::string msg;
  // A text without a colon is read as decimal hours with a comma: 1.51 h is 1 h 30 min 36 s. With
  // a colon it is read as hours, minutes and optional seconds.
  EXPECT_TRUE(KELDateHeure::ConvertirChaineEnHrsMinSec("1,51", hms, msg));
  EXPECT_EQ(hms, HMS(1, 30, 36));
  EXPECT_TRUE(KELDateHeure::ConvertirChaineEnHrsMinSec("12:30:15", hms, msg));
  EXPECT_EQ(hms, HMS(12, 30, 15));
  EXPECT_EQ(msg, "");
  // With a colon, the precise message of the duration check reaches the caller. The decimal form
  // has a single general message for its failures.
  EXPECT_FALSE(KELDateHeure::ConvertirChaineEnHrsMinSec("12:75", hms, msg));
  EXPECT_EQ(msg, "Les minutes ne sont pas dans la plage 0-59");
  for (const std::string texte : {"abc", "", "-1,5"}) {
    // Emptied on each turn so that the message of one text cannot satisfy the check of the next.
    // "-1,5" is a number, but is refused for its sign.
    msg.clear();
    EXPECT_FALSE(KELDateHeure::ConvertirChaineEnHrsMinSec(texte, hms, msg)) << texte;
    EXPECT_EQ(msg, "Echec de conversion des heures décimales en heures, minutes et secondes") << texte;
  }

  Currency dec;
  EXPECT_TRUE(KELDateHeure::ConvertirChaineEnHeuresDec("1:30", dec, msg));
  EXPECT_EQ(dec, C(1.5));
  // The form without a message parameter returns the value directly, 125 + 30/60 + 36/3600 =
  // 125.51, and reports a bad text with an exception instead of false.
  EXPECT_EQ(KELDateHeure::ConvertirChaineEnHeuresDec("125:30:36"), C(125.51));
  EXPECT_EQ(KELDateHeure::ConvertirChaineEnHeuresDec("2,25"), C(2.25));
  auto e = Leve([] { KELDateHeure::ConvertirChaineEnHeuresDec("x"); });
  EXPECT_EQ(e.Fonction(), "KELDateHeure.ConvertirChaineEnHeuresDec(Chaine)");
  EXPECT_EQ(e.Details(), "Echec de conversion de la chaine (x)");
}

TEST(KELDateHeure, EstUneDureeEnHeures) {
  // Both notations count as a duration, with or without seconds, and a plain "12" is read as
  // decimal hours. An empty text is not a duration.
  const std::vector<std::pair<std::string, bool>> cas = {
      {"125:30", true}, {"1:30:15", true}, {"1,5", true}, {"12", true},
      {"abc", false},   {"12:60", false},  {"", false},   {"1:2:3:4", false},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(KELDateHeure::EstUneDureeEnHeures(texte), attendu) << texte;
}

TEST(KELDateHeure, NettoyerChaineHeure) {
  struct Cas {
    const char* texte;
    bool avecSecondes;
    const char* attendu;
  };
  // Separators are put back by counting digits: three or four give hours and minutes, five or six
  // add seconds, and a missing leading zero is supplied, so "123" is 01:23. The flag adds ":00"
  // when seconds are missing but does not remove seconds already there, as "9:30:00" with false
  // shows. Blank text gives midnight.
  const std::vector<Cas> cas = {
      {"930", false, "09:30"},      {"9:30", true, "09:30:00"},  {"93000", false, "09:30:00"},
      {" 9 30 ", false, "09:30"},   {"", false, "00:00"},        {"  ", true, "00:00:00"},
      {"0930", true, "09:30:00"},   {"930", true, "09:30:00"},   {"9:30:00", false, "09:30:00"},
      {"12:30", false, "12:30"},    {"1230", false, "12:30"},    {"123", false, "01:23"},
  };
  for (const auto& c : cas) EXPECT_EQ(KELDateHeure::NettoyerChaineHeure(c.texte, c.avecSecondes), c.attendu) << c.texte;
}

TEST(KELDateHeure, VerifDate) {
  EXPECT_TRUE(KELDateHeure::VerifDate("29/02/2024"));
  EXPECT_FALSE(KELDateHeure::VerifDate("29/02/2023"));
  // The text must be in day/month/year form; a valid date written in another order is refused.
  EXPECT_FALSE(KELDateHeure::VerifDate("2024-03-01"));
  EXPECT_TRUE(KELDateHeure::VerifDate(2000, 2, 29));
  // 1900 is divisible by 100 but not by 400, so it is not a leap year, whereas 2000 is.
  EXPECT_FALSE(KELDateHeure::VerifDate(1900, 2, 29));
  EXPECT_FALSE(KELDateHeure::VerifDate(0, 1, 1));
  EXPECT_FALSE(KELDateHeure::VerifDate(2024, 4, 31));
}

TEST(KELDateHeure, Semaine) {
  // The input counts from Sunday = 1 and the result from Monday = 1, so Sunday moves from first to
  // seventh.
  const std::vector<std::pair<int32_t, int32_t>> jours = {{1, 7}, {2, 1}, {6, 5}, {7, 6}};
  for (const auto& [dow, num] : jours) EXPECT_EQ(KELDateHeure::ConvertirDayOfWeekVersNumJourSem(dow), num);

  const TDateTime vendredi = DT(2024, 3, 1, 14, 0);
  EXPECT_EQ(KELDateHeure::ObtenirNumJourSemaine(vendredi), 5);
  EXPECT_EQ(KELDateHeure::ObtenirNumJourSemaine(0), 6);  // 30/12/1899 was a Saturday
  // 1 March 2024 is a Friday, so its week runs from Monday 26 February to Sunday 3 March. The time
  // of day is kept at both ends, and a Monday or a Sunday is its own start or end.
  EXPECT_DOUBLE_EQ(KELDateHeure::ObtenirDateDebutSemaine(vendredi), DT(2024, 2, 26, 14, 0));
  EXPECT_DOUBLE_EQ(KELDateHeure::ObtenirDateFinSemaine(vendredi), DT(2024, 3, 3, 14, 0));
  EXPECT_DOUBLE_EQ(KELDateHeure::ObtenirDateDebutSemaine(D(2024, 3, 4)), D(2024, 3, 4));
  EXPECT_DOUBLE_EQ(KELDateHeure::ObtenirDateFinSemaine(D(2024, 3, 3)), D(2024, 3, 3));

  // A number outside 1 to 7 gives an empty name, not an error.
  const std::vector<std::pair<int32_t, std::string>> noms = {
      {1, "lundi"}, {5, "vendredi"}, {6, "samedi"}, {7, "dimanche"}, {0, ""}, {8, ""}};
  for (const auto& [num, nom] : noms) EXPECT_EQ(KELDateHeure::ObtenirNomJourDepuisNum(num), nom);

  EXPECT_TRUE(KELDateHeure::EstJourOuvre(vendredi));
  EXPECT_FALSE(KELDateHeure::EstJourOuvre(D(2024, 3, 2)));
  EXPECT_FALSE(KELDateHeure::EstJourOuvre(D(2024, 3, 3)));
  EXPECT_TRUE(KELDateHeure::EstJourOuvre(D(2024, 3, 4)));
}

TEST(KELDateHeure, NombreJoursOuvres) {
  struct Cas {
    TDateTime deb, fin;
    int32_t attendu;
  };
  // Both ends count, in either order, and times are ignored: Friday 23:00 to Monday 01:00 is 2
  // days. Public holidays are not taken off: 2023 has 365 days less 52 Saturdays and 53 Sundays,
  // so 260.
  const std::vector<Cas> cas = {
      {D(2024, 3, 2), D(2024, 3, 3), 0},           {D(2024, 3, 3), D(2024, 3, 2), 0},
      {D(2024, 3, 4), D(2024, 3, 8), 5},           {D(2024, 3, 8), D(2024, 3, 4), 5},
      {D(2024, 3, 1), D(2024, 3, 31), 21},         {DT(2024, 3, 1, 23, 0), DT(2024, 3, 4, 1, 0), 2},
      {D(2024, 3, 4), D(2024, 3, 4), 1},           {D(2023, 1, 1), D(2023, 12, 31), 260},
  };
  for (const auto& c : cas) EXPECT_EQ(KELDateHeure::NombreJoursOuvres(c.deb, c.fin), c.attendu);
  EXPECT_THROW(KELDateHeure::NombreJoursOuvres(0, 1e300), ERangeError);
}

// The parts of a date: its time of day does not carry into the next day, and a value outside years 1 to 9999
// gives 0, as the decoding does.
TEST(KELDateHeure, AnneeMoisJour) {
  const TDateTime soir = D(2024, 2, 29) + 0.99;
  EXPECT_EQ(KELDateHeure::Annee(soir), 2024);
  EXPECT_EQ(KELDateHeure::Mois(soir), 2);
  EXPECT_EQ(KELDateHeure::Jour(soir), 29);
  // For a negative value the fraction still runs forward from midnight of the day given by the
  // integer part. Rounding -1.25 down to -2 would wrongly give the 28th.
  EXPECT_EQ(KELDateHeure::Jour(-1.25), 29);  // 29/12/1899 06:00
  EXPECT_EQ(KELDateHeure::Annee(1e9), 0);
  EXPECT_EQ(KELDateHeure::Mois(1e9), 0);
}

TEST(KELDateHeure, PeriodesTrenteTroisCentSoixante) {
  // Months are compared without their days: 15 January to 1 March is 2, and 31 December to 1
  // January is already 1. The order of the dates does not matter.
  EXPECT_EQ(KELDateHeure::DifferenceMois(D(2024, 1, 15), D(2024, 3, 1)), 2);
  EXPECT_EQ(KELDateHeure::DifferenceMois(D(2024, 3, 1), D(2024, 1, 15)), 2);
  EXPECT_EQ(KELDateHeure::DifferenceMois(D(2023, 12, 31), D(2024, 1, 1)), 1);

  struct Cas {
    TDateTime d1, d2;
    int32_t taille, nbMois, nbJours;
  };
  // The size is 30 per month plus the difference in days, plus 1, but 0 for equal dates: 1 January
  // to 31 December is 330 + 30 + 1 = 361. The months agree with that size over 30, rounded to the
  // nearest, with 15 days giving 1. The day count treats a month's last day as the 30th, so 28
  // February gives 60 in 2023 but 58 in leap year 2024.
  const std::vector<Cas> cas = {
      {D(2024, 1, 1), D(2024, 12, 31), 361, 12, 360},
      {D(2024, 1, 1), D(2024, 12, 30), 360, 12, 360},
      {D(2023, 1, 1), D(2023, 2, 28), 58, 2, 60},
      {D(2024, 1, 1), D(2024, 2, 28), 58, 2, 58},
      {D(2024, 1, 1), D(2024, 2, 29), 59, 2, 60},
      {D(2024, 1, 1), D(2024, 1, 15), 15, 1, 15},
      {D(2024, 1, 31), D(2024, 3, 1), 31, 1, 32},
      {D(2024, 3, 1), D(2024, 3, 1), 0, 0, 1},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(KELDateHeure::TaillePeriode(c.d1, c.d2), c.taille) << DateToStr(c.d1) << " " << DateToStr(c.d2);
    EXPECT_EQ(KELDateHeure::NbMoisPeriode(c.d1, c.d2), c.nbMois) << DateToStr(c.d1) << " " << DateToStr(c.d2);
    EXPECT_EQ(KELDateHeure::NbJours(c.d1, c.d2), c.nbJours) << DateToStr(c.d1) << " " << DateToStr(c.d2);
  }
  // Dates given the wrong way round give a negative count.
  EXPECT_EQ(KELDateHeure::NbJours(D(2024, 3, 1), D(2024, 1, 1)), -59);
}

TEST(KELDateHeure, DatePlusNMois) {
  struct Cas {
    TDateTime date;
    int32_t mois;
    TDateTime attendu;
  };
  // A month's last day stays a last day, so 28 February 2023 becomes 31 March, while 28 February
  // 2024 is an ordinary day. A negative count goes back across years. The time is kept for 15
  // January, lost when 31 March moves back to 29 February, and kept when no month is added.
  const std::vector<Cas> cas = {
      {D(2023, 2, 28), 1, D(2023, 3, 31)},           {D(2024, 4, 30), 1, D(2024, 5, 31)},
      {D(2024, 2, 29), 12, D(2025, 2, 28)},          {D(2024, 1, 31), 1, D(2024, 2, 29)},
      {D(2023, 1, 31), 1, D(2023, 2, 28)},           {DT(2024, 1, 15, 10, 0), 1, DT(2024, 2, 15, 10, 0)},
      {D(2024, 3, 15), -14, D(2023, 1, 15)},         {DT(2024, 3, 31, 10, 0), -1, D(2024, 2, 29)},
      {DT(2024, 3, 31, 10, 0), 0, DT(2024, 3, 31, 10, 0)}, {D(2024, 2, 28), 12, D(2025, 2, 28)},
  };
  for (const auto& c : cas)
    EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusNMois(c.date, c.mois), c.attendu) << DateToStr(c.date) << " " << c.mois;
  // The result would fall in year 10000, past the last year a date can hold.
  EXPECT_THROW(KELDateHeure::DatePlusNMois(D(9999, 12, 1), 1), EConvertError);
  // Two thousand million years, or twelve times as many months, must end in this error and not
  // wrap round to a plausible date.
  EXPECT_THROW(KELDateHeure::DatePlusNAnnee(D(2024, 1, 1), 2000000000), EConvertError);
}

TEST(KELDateHeure, JoursEtAnnees) {
  // Adding days drops the time of day: 14:00 on 1 March gives midnight on 2 March.
  EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusNJour(DT(2024, 3, 1, 14, 0), 1), D(2024, 3, 2));
  EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusNJour(D(2024, 3, 1), -1), D(2024, 2, 29));
  EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusNAnnee(D(2024, 2, 29), 4), D(2028, 2, 29));
  // With true the result is the last day of a one-year period that starts on the date, one day
  // before the anniversary. DateMoinsUnAn mirrors it, going from the last day back to the first.
  EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusUnAn(D(2024, 1, 1), true), D(2024, 12, 31));
  EXPECT_DOUBLE_EQ(KELDateHeure::DatePlusUnAn(D(2024, 1, 1), false), D(2025, 1, 1));
  EXPECT_DOUBLE_EQ(KELDateHeure::DateMoinsUnAn(D(2024, 12, 31), true), D(2024, 1, 1));
  // The target year has no 29 February, so the date falls back to the 28th.
  EXPECT_DOUBLE_EQ(KELDateHeure::DateMoinsUnAn(D(2024, 2, 29), false), D(2023, 2, 28));
}

TEST(KELDateHeure, JoursDuMois) {
  struct Cas {
    int32_t mois, annee, jours;
  };
  const std::vector<Cas> cas = {
      {2, 2024, 29}, {2, 2023, 28}, {2, 1900, 28}, {2, 2000, 29}, {4, 2024, 30}, {12, 2024, 31}, {1, 2023, 31},
  };
  for (const auto& c : cas) EXPECT_EQ(KELDateHeure::NbJoursMois(c.mois, c.annee), c.jours) << c.mois << "/" << c.annee;
  // A month outside 1 to 12 raises an error and does not return a default length.
  EXPECT_THROW(KELDateHeure::NbJoursMois(13, 2024), ERangeError);
  EXPECT_THROW(KELDateHeure::NbJoursMois(0, 2024), ERangeError);

  // A day past the end of the month is brought down to its last day, and a day that exists is
  // returned unchanged. The arguments are day, month, year.
  EXPECT_EQ(KELDateHeure::TestJour(31, 4, 2024), 30);
  EXPECT_EQ(KELDateHeure::TestJour(15, 4, 2024), 15);
  EXPECT_EQ(KELDateHeure::TestJour(30, 2, 2023), 28);
}

TEST(KELDateHeure, Periode) {
  const TPeriode p = TPeriode::Create(D(2024, 1, 1), D(2024, 12, 31));
  // Both bounds are kept exactly as given, start first, with the end not moved to the following
  // day.
  EXPECT_EQ(p.Deb, D(2024, 1, 1));
  EXPECT_EQ(p.Fin, D(2024, 12, 31));
}
