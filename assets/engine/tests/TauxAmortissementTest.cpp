// The rates and coefficients of the depreciation engine, and the small routines of durations, dates and print
// labels, as tables of cases; the exercise counts on a real dossier (exercise 2024), with and without the
// dossier's recorded past exercises.
#include <gtest/gtest.h>

#include <string>

#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using namespace test_immo;

// The cases sit on both sides of each limit. A duration of 4 still gives 1.25 while 4.0833, one
// month more, gives 1.75, and the scale changes between 3 and 4 December 2008. An empty mode is
// read as declining, "L" and "M" give 0, and so does a duration outside the brackets (-1 or 100).
TEST(TauxAmortissement, CoefficientDegressifParDureeEtDate) {
  const struct {
    const char* Mode;
    double Duree;
    TDateTime Date;
    double Attendu;
  } cas[] = {
      {"D", 5, EncodeDate(2020, 6, 15), 1.75},       {"D", 4, EncodeDate(2020, 6, 15), 1.25},
      {"D", 4.0833, EncodeDate(2020, 6, 15), 1.75},  {"D", 6, EncodeDate(2020, 6, 15), 1.75},
      {"D", 7, EncodeDate(2020, 6, 15), 2.25},       {"D", 5, EncodeDate(1997, 1, 31), 3},
      {"D", 5, EncodeDate(1997, 2, 1), 2},           {"D", 3, EncodeDate(2008, 12, 4), 1.75},
      {"D", 3, EncodeDate(2008, 12, 3), 1.25},       {"D", 3, EncodeDate(2009, 12, 31), 1.75},
      {"D", 8, EncodeDate(1990, 1, 1), 2.5},         {"L", 5, EncodeDate(2020, 6, 15), 0},
      {"M", 5, EncodeDate(2020, 6, 15), 0},          {"", 4, EncodeDate(2020, 6, 15), 1.25},
      {"D", -1, EncodeDate(2020, 6, 15), 0},         {"D", 100, EncodeDate(2020, 6, 15), 0},
      // A time of day compares after its day: the last day of the 1996 row at noon is no longer in it.
      {"D", 5, EncodeDate(1997, 1, 31) + 0.5, 2},
  };
  for (const auto& c : cas)
    EXPECT_EQ(CoefficientDegressif(c.Mode, C(c.Duree), c.Date), C(c.Attendu)) << c.Mode << " " << c.Duree;
}

// Straight line is 100 / duration, held at 100 for a duration of 0 or below one year (0.5 would
// give 200). Declining multiplies that rate by the coefficient: 1.25 x 25 = 31.25. Manual and
// non-depreciated plans have no rate.
TEST(TauxAmortissement, TauxParMethode) {
  const struct {
    char Mode;
    double Coeff, Duree, Attendu;
  } cas[] = {{'L', 0, 3, 33.3333}, {'L', 0, 0, 100},     {'L', 0, 0.5, 100}, {'D', 1.25, 4, 31.25},
             {'D', 1.75, 5, 35},   {'M', 0, 5, 0},       {'N', 0, 5, 0},
             // 100 / 128 = 0.78125: the tie goes to the even digit.
             {'L', 0, 128, 0.7812}};
  for (const auto& c : cas)
    EXPECT_EQ(TauxAmortissement(c.Mode, C(c.Coeff), C(c.Duree)), C(c.Attendu)) << c.Mode << " " << c.Duree;
  // The raw variant keeps the full quotient; the 33.3333 of the rounded one would fail this
  // comparison.
  EXPECT_DOUBLE_EQ(TauxAmortissementBrut('L', Currency(), 3), 100.0 / 3);
}

TEST(TauxAmortissement, FinDePlanEtMajoration) {
  // The end is the last day covered, so the anniversary less one day.
  EXPECT_EQ(DateFinPlan(5, EncodeDate(2020, 3, 15)), EncodeDate(2025, 3, 14));
  // One month after 31 January is clamped to 29 February 2020, and the day taken off then gives
  // the 28th.
  EXPECT_EQ(DateFinPlan(1.0 / 12, EncodeDate(2020, 1, 31)), EncodeDate(2020, 2, 28));
  EXPECT_EQ(DateFinPlan(5.5, EncodeDate(2024, 7, 1)), EncodeDate(2029, 12, 31));
  // The increase is extracted from an amount that already includes it: 1300 x 30 / 130 = 300. The
  // next case, 230.769..., is rounded to the cent.
  EXPECT_EQ(Majoration30Pct(C(1300)), C(300));
  EXPECT_EQ(Majoration30Pct(C(1000)), C(230.77));
}

TEST(RoutinesImmo, DureesDatesEtLibelles) {
  // The fraction of a year is told in months and left out when zero; "an" stays singular for 0 and
  // 1.
  EXPECT_EQ(DureeEnTexte(5.5), "5 ans, 6 mois.");
  EXPECT_EQ(DureeEnTexte(1), "1 an.");
  EXPECT_EQ(DureeEnTexte(0.5), "0 an, 6 mois.");
  EXPECT_EQ(DureeEnTexte(2), "2 ans.");
  EXPECT_DOUBLE_EQ(DureeEnAnnees(5, 6), 5.5);
  // A declining plan starts on the first of the month, a straight-line one on the day itself.
  EXPECT_EQ(DateDebutAmortissement("D", EncodeDate(2021, 6, 15)), EncodeDate(2021, 6, 1));
  EXPECT_EQ(DateDebutAmortissement("L", EncodeDate(2021, 6, 15)), EncodeDate(2021, 6, 15));
  // The key is set again before each call, so no case depends on what the previous call left in
  // it.
  char touche = '.';
  EXPECT_EQ(FiltrerToucheDecimale(touche), ',');
  touche = '-';
  EXPECT_EQ(FiltrerToucheDecimale(touche), '\0');
  touche = '7';
  EXPECT_EQ(FiltrerToucheDecimale(touche), '7');

  // Labels are joined by " / ". "Except." goes before a scrapping or a partial exit, but not
  // before "Rebut sans exept." or a plain "Sortie", and the fourth case does not repeat it.
  const struct {
    const char *Actuel, *Ajoute, *Attendu;
  } libelles[] = {{"", "Rebut sans exept.", "Rebut sans exept."},
                  {"30%", "Rebut", "30% / Except. Rebut"},
                  {"", "(Sortie part.)", "Except. (Sortie part.)"},
                  {"Except. Rebut", "Dépréc.", "Except. Rebut / Dépréc."},
                  {"30%", "Sortie", "30% / Sortie"}};
  for (const auto& l : libelles) EXPECT_EQ(LibelleSortieDotation(l.Actuel, l.Ajoute), l.Attendu) << l.Ajoute;

  std::string phrase;
  // 01/01/1900 and 31/12/3000 stand for open bounds, and each one drops its side of the phrase.
  LibellePeriodeAcquisition("01/01/1900", "31/12/3000", phrase);
  EXPECT_EQ(phrase, "Pour toutes les immobilisations du dossier");
  LibellePeriodeAcquisition("01/03/2024", "31/12/3000", phrase);
  EXPECT_EQ(phrase, "Pour les immobilisations acquises à partir du 01/03/2024");
  LibellePeriodeAcquisition("01/01/1900", "30/06/2024", phrase);
  // The two spaces before the date belong to the expected text.
  EXPECT_EQ(phrase, "Pour les immobilisations acquises jusqu'au  30/06/2024");
  LibellePeriodeAcquisition("01/03/2024", "30/06/2024", phrase);
  EXPECT_EQ(phrase, "Pour les immobilisations acquises entre le 01/03/2024 et le 30/06/2024");
  // An unfilled date mask and an empty string also count as open bounds.
  LibellePeriodeAcquisition("  /  /    ", "", phrase);
  EXPECT_EQ(phrase, "Pour toutes les immobilisations du dossier");
  // The end date itself is inside the period.
  EXPECT_TRUE(DateComprise(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), EncodeDate(2024, 12, 31)));
  EXPECT_FALSE(DateCompriseDotation(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 1)));
}

TEST(RoutinesImmo, PasDeNumerotation) {
  // Both '9' and 'Z' wrap to '0', which is why the counters below must carry to the character on
  // their left.
  EXPECT_EQ(CaractereSuivant('9'), '0');
  EXPECT_EQ(CaractereSuivant('Z'), '0');
  EXPECT_EQ(CaractereSuivant('A'), 'B');
  EXPECT_EQ(IncrementerCompteur("09"), "10");
  EXPECT_EQ(IncrementerCompteur("A9"), "B0");
  // Only the last two characters advance; the year and month prefix is kept.
  EXPECT_EQ(NumeroSuivant("C403A5"), "C403A6");
  // Back at "00": the prefix is exhausted.
  EXPECT_EQ(NumeroSuivant("C403Z9"), "C403--");
  // 2051 is coded by its plain last two digits, whereas the numbers of 2024 begin with "C4".
  EXPECT_EQ(CodeAnneeImmo(EncodeDate(2051, 2, 1)), "51");
}

// These counts depend on the exercise dates held in the dossier, so they need an open one, unlike
// the pure routines above.
class TExercicesImmo : public TDossierOuvertTest {};

TEST_F(TExercicesImmo, ExercicesEcoulesEtAVenir) {
  EXPECT_EQ(NombreExercicesEcoules(false, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 10)), 0);
  // Steps back from 01/01/2025 to 01/01/2024, then to 01/01/2023, the first start not after the
  // target.
  EXPECT_EQ(NombreExercicesEcoules(false, EncodeDate(2025, 1, 1), EncodeDate(2023, 7, 1)), 2);
  // Later in the same month: no exercise with the flag, one without.
  EXPECT_EQ(NombreExercicesEcoules(true, EncodeDate(2025, 3, 15), EncodeDate(2025, 3, 10)), 0);
  EXPECT_EQ(NombreExercicesEcoules(false, EncodeDate(2025, 3, 15), EncodeDate(2025, 3, 10)), 1);
  // With no past exercise recorded, one step of a year reaches 01/01/2023. This must run before
  // the parameters below are set, as they change the answer for the same dates.
  EXPECT_EQ(NombreExercicesEcoules(false, EncodeDate(2024, 1, 1), EncodeDate(2023, 3, 1)), 1);
  // A recorded past exercise (N-1 from 01/07/2023) is the step back.
  Parametre("PAR_DEB_EX1", EncodeDate(2023, 7, 1));
  Parametre("PAR_FIN_EX1", EncodeDate(2023, 12, 31));
  // The first step now stops at 01/07/2023, still after 01/03/2023, so a second one is needed.
  EXPECT_EQ(NombreExercicesEcoules(false, EncodeDate(2024, 1, 1), EncodeDate(2023, 3, 1)), 2);
  // The exercise starts after the current one: 01/01/2025, 01/01/2026, then 01/01/2027 reaches the target.
  EXPECT_EQ(NombreExercicesAVenir(EncodeDate(2024, 12, 31), EncodeDate(2026, 3, 1)), 3);
  EXPECT_EQ(NombreExercicesAVenir(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 1)), 0);
}

}  // namespace
}  // namespace kel
