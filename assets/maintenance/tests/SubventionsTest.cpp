// The subsidy prints' selections and follow-up figures on a real dossier on each store (exercise 2024): the
// list's date conditions under the ranges, the follow-up's subsidies and their earlier, period, cumulative and
// remaining amounts, and the figures of an exercise straddling two years.
#include <gtest/gtest.h>

#include "assets/maintenance/Subventions.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/Format.h"

namespace kel {
namespace {

using namespace test_immo;

// Each test writes its rows straight into SUB_EQUIP and SUB_ETAL with SQL, reads them back through
// the selection functions and compares codes or amounts. Codes joins the codes with spaces in the
// order returned, so one expected string checks both which subsidies are kept and how they are
// sorted. The follow-up arithmetic is tested apart, with a schedule passed directly to
// CalculerSuiviSubvention and no row at all.
class TSubventionsTest : public TMaintenanceTest {
protected:
  static void Subvention(const std::string& Code, const std::string& Compte, TDateTime Debut, TDateTime Fin,
                         double Montant = 1000, const std::string& ImNum = "") {
    // The amount is cut to a whole number, so a test amount with cents would lose them. Dates go
    // in as DATESERIAL parts rather than as text, and a subsidy without asset stores an empty
    // IM_NUM, not a null.
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO SUB_EQUIP (SUB_CODE, SUB_OBJET, CPT_SUBVENTION, SUB_MONTANT, "
                               "SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE, IM_NUM, SUB_AMORTISSEMENT) VALUES ('%s', "
                               "'Objet %s', '%s', %d, DATESERIAL(%d, %d, %d), DATESERIAL(%d, %d, %d), '%s', 'L')",
                               Code, Code, Compte, static_cast<int>(Montant), Annee(Debut), Mois(Debut), Jour(Debut),
                               Annee(Fin), Mois(Fin), Jour(Fin), ImNum));
  }
  static void Etalement(const std::string& Code, int An, int Montant) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES "
                                                "('%s', %d, %d)", Code, An, Montant));
  }
  static int Annee(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return a; }
  static int Mois(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return m; }
  static int Jour(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return j; }
  static std::string Codes(const std::vector<TSubvention>& L) {
    std::string r;
    for (const TSubvention& s : L) r += (r.empty() ? "" : " ") + s.Code;
    return r;
  }
};

TEST_P(TSubventionsTest, SelectionDeLaListe) {
  // A: starts in the exercise; B: ends in it; C: starts after it; D: ended years ago; E: like A, another account.
  Subvention("A", "1310", EncodeDate(2024, 3, 1), EncodeDate(2028, 2, 28));
  Subvention("B", "1310", EncodeDate(2019, 1, 1), EncodeDate(2024, 6, 30));
  Subvention("C", "1310", EncodeDate(2025, 2, 1), EncodeDate(2030, 1, 31));
  Subvention("D", "1310", EncodeDate(2010, 1, 1), EncodeDate(2015, 12, 31));
  Subvention("E", "1390", EncodeDate(2024, 3, 1), EncodeDate(2028, 2, 28));
  // The two flags add up rather than narrow each other: Acquises keeps starts in 2024 (A, E),
  // Cedees keeps ends in 2024 (B), both together give the three. With neither flag, the long-ended
  // D comes in but C, which starts in 2025, stays out. In the second case the code range drops A
  // and the account range drops E, whose 1390 lies above 1319, leaving B.
  const struct {
    bool Acquises, Cedees;
    const char *CodeDeb, *CodeFin, *CptDeb, *CptFin, *Attendu;
  } cas[] = {
      {true, true, "", "", "", "", "A B E"},
      {true, true, "B", "Z", "1300", "1319", "B"},
      {true, false, "", "", "", "", "A E"},
      {false, true, "", "", "", "", "B"},
      {false, false, "", "", "", "", "A B D E"},
      // A range with one bound alone is not applied.
      {false, false, "A", "", "", "", "A B D E"},
  };
  for (const auto& c : cas) {
    TSelectionListeSubventions s;
    s.Acquises = c.Acquises;
    s.Cedees = c.Cedees;
    s.CodeDeb = c.CodeDeb, s.CodeFin = c.CodeFin, s.CptDeb = c.CptDeb, s.CptFin = c.CptFin;
    EXPECT_EQ(Codes(SubventionsListe(s)), c.Attendu) << c.Acquises << c.Cedees << c.CodeDeb << c.CptDeb;
  }
  TSelectionListeSubventions parCompte;
  parCompte.TriParCompte = true;
  // Inserted after the table of cases so that it does not disturb them. Its code sorts first but
  // its account 1399 last, so its place at the end proves the sort by account.
  Subvention("0", "1399", EncodeDate(2024, 1, 1), EncodeDate(2025, 1, 1));
  EXPECT_EQ(Codes(SubventionsListe(parCompte)), "A B D E 0");
  // Both bounds are included, and C appears although the list leaves it out: its later start does
  // not exclude it here.
  EXPECT_EQ(Codes(SubventionsCaracteristiques("B", "D")), "B C D");
}

TEST_P(TSubventionsTest, SuiviDesReprises) {
  Actif("I1", {{"IM_NPCI", "21540000"}, {"IM_LIB", "Presse"}});
  Subvention("S1", "1310", EncodeDate(2022, 1, 1), EncodeDate(2026, 12, 31), 1000, "I1");
  // Five equal years of 200 make up the 1000. Seen from 2024, 2022 and 2023 give 400 earlier, 2024
  // gives 200, the cumulative is 600 and 400 remains.
  for (int an = 2022; an <= 2026; ++an) Etalement("S1", an, 200);
  // Rows all after the revision year.
  Subvention("S2", "1310", EncodeDate(2025, 1, 1), EncodeDate(2026, 12, 31), 600);
  Etalement("S2", 2025, 300);
  Etalement("S2", 2026, 300);
  // Ended before the exercise: left out.
  Subvention("S3", "1310", EncodeDate(2018, 1, 1), EncodeDate(2023, 12, 31), 500);
  const std::vector<TLigneSuiviSubvention> l = SubventionsSuivi({});
  // An assertion that stops the test, because the lines below index both elements.
  ASSERT_EQ(l.size(), 2u);
  // Ordered by asset then number: S2 has none.
  EXPECT_EQ(l[0].Subvention.Code, "S2");
  EXPECT_EQ(l[0].Suivi.Anterieurs + l[0].Suivi.Reprise, Currency());
  EXPECT_EQ(l[0].Suivi.Reste, C(600));
  EXPECT_EQ(l[1].Subvention.ImLib, "Presse");
  EXPECT_EQ(l[1].Suivi.Anterieurs, C(400));
  EXPECT_EQ(l[1].Suivi.Reprise, C(200));
  EXPECT_EQ(l[1].Suivi.Cumul, C(600));
  EXPECT_EQ(l[1].Suivi.Reste, C(400));
  // The asset's account range keeps a subsidy without stored asset.
  TSelectionSuiviSubventions plage;
  // S1 hangs on an asset of account 21540000, outside 2180 to 2189, and drops out.
  plage.CptDeb = "2180", plage.CptFin = "2189";
  const std::vector<TLigneSuiviSubvention> p = SubventionsSuivi(plage);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].Subvention.Code, "S2");
}

TEST_P(TSubventionsTest, ChiffresDuSuivi) {
  const std::vector<TEtalementSubvention> e = {{2022, C(100)}, {2023, C(200)}, {2024, C(360)}, {2025, C(400)}};
  const TDateTime d24 = EncodeDate(2024, 1, 1), f24 = EncodeDate(2024, 12, 31);
  // Only the year being released is prorated: at 30 June, six months of 360 give 180, while 2022
  // and 2023 stay whole at 300. In the straddling exercise a revision at 31 December 2023 finds
  // 2023 already counted as earlier, hence a period amount of 0.
  const struct {
    const char* Cas;
    TDateTime Debut, Fin, Revision;
    double Anterieurs, Reprise;
  } cas[] = {
      {"révision à la fin", d24, f24, f24, 300, 360},
      {"révision à six mois", d24, f24, EncodeDate(2024, 6, 30), 300, 180},
      {"à cheval, révision au 31/12", EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2023, 12, 31), 300, 0},
      {"à cheval, révision à la fin", EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2024, 6, 30), 300, 360},
  };
  for (const auto& c : cas) {
    const TSuiviSubvention s = CalculerSuiviSubvention(C(1060), e, c.Debut, c.Fin, c.Revision);
    EXPECT_EQ(s.Anterieurs, C(c.Anterieurs)) << c.Cas;
    EXPECT_EQ(s.Reprise, C(c.Reprise)) << c.Cas;
    // The schedule adds up to 1060, so the remainder is 400, 580, 760 and 400 for the four cases.
    EXPECT_EQ(s.Reste, C(1060 - c.Anterieurs - c.Reprise)) << c.Cas;
  }
  // Without a schedule nothing is released and the whole amount remains.
  EXPECT_EQ(CalculerSuiviSubvention(C(50), {}, d24, f24, f24).Reste, C(50));
  // A revision date past the end of the exercise moves the period to the revision's own year.
  EXPECT_EQ(DebutPeriodeSuivi(d24, f24, EncodeDate(2025, 3, 31)), EncodeDate(2025, 1, 1));
}

KEL_INSTANCIER_MAGASINS(TSubventionsTest);

}  // namespace
}  // namespace kel
