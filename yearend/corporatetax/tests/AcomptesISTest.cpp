// The instalment calendar over the four windows of a start date (bounds included, the shift of the first four
// instalments only), the prorating of the reduced-rate ceiling, the scale of a year and the year of the tax
// package.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/Conversions.h"
#include "yearend/corporatetax/AcomptesIS.h"

namespace kel {
namespace {

TEST(AcomptesIS, Calendrier) {
  struct TCas {
    TDateTime Debut;
    int32_t Decalage;
    std::array<const char*, 8> Dates;
  };
  const TCas cas[] = {
      {EncodeDate(2025, 1, 1), 0, {"15/03/2025", "15/06/2025", "15/09/2025", "15/12/2025", "15/03/2026", "15/06/2026",
                                   "15/09/2026", "15/12/2026"}},
      {EncodeDate(2025, 7, 1), 0, {"15/09/2025", "15/12/2025", "15/03/2026", "15/06/2026", "15/09/2026", "15/12/2026",
                                   "15/03/2027", "15/06/2027"}},
      {EncodeDate(2025, 7, 1), 1, {"15/09/2026", "15/12/2026", "15/03/2027", "15/06/2027", "15/09/2026", "15/12/2026",
                                   "15/03/2027", "15/06/2027"}},
      {EncodeDate(2024, 11, 25), 0, {"15/03/2025", "15/06/2025", "15/09/2025", "15/12/2025", "15/03/2026",
                                     "15/06/2026", "15/09/2026", "15/12/2026"}},
      {EncodeDate(2024, 11, 20), 0, {"15/12/2024", "15/03/2025", "15/06/2025", "15/09/2025", "15/12/2025",
                                     "15/03/2026", "15/06/2026", "15/09/2026"}},
      {EncodeDate(2025, 2, 20), 0, {"15/03/2025", "15/06/2025", "15/09/2025", "15/12/2025", "15/03/2026", "15/06/2026",
                                    "15/09/2026", "15/12/2026"}},
      {EncodeDate(2025, 2, 21), 0, {"15/06/2025", "15/09/2025", "15/12/2025", "15/03/2026", "15/06/2026", "15/09/2026",
                                    "15/12/2026", "15/03/2027"}},
      {EncodeDate(2025, 5, 21), 0, {"15/09/2025", "15/12/2025", "15/03/2026", "15/06/2026", "15/09/2026", "15/12/2026",
                                    "15/03/2027", "15/06/2027"}},
  };
  for (const TCas& c : cas)
    for (int32_t n = 1; n <= 8; ++n)
      EXPECT_EQ(DateAcompteIS(n, c.Decalage, c.Debut), c.Dates[static_cast<size_t>(n - 1)])
          << DateToStr(c.Debut) << " décalage " << c.Decalage << " acompte " << n;
  for (const int32_t n : {0, 9, -1}) EXPECT_EQ(DateAcompteIS(n, 0, EncodeDate(2025, 1, 1)), "--/--/----");
}

TEST(AcomptesIS, ProrataBaremeEtLiasse) {
  const Currency plafond = Currency::DepuisEntier(42500);
  // Six months of 30 days: half of it.
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 6, 30), EncodeDate(2025, 1, 1), plafond), Currency::DepuisEntier(21250));
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 12, 31), EncodeDate(2025, 1, 1), plafond), plafond);
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), plafond), plafond);
  // 31 March is a month's last day: one day less (a 31st counts as the 30th); 15 March is not.
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 3, 31), EncodeDate(2025, 1, 1), plafond),
            Currency::DepuisEntier(10625));  // (91 - 1) / 30 x 42500 / 12
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 3, 15), EncodeDate(2025, 1, 1), plafond),
            Currency::DepuisEntier(8854));  // 75 / 30 x 42500 / 12 = 8 854,17
  // A February's last day counts as its 30th: two months.
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 2, 28), EncodeDate(2025, 1, 1), plafond), Currency::DepuisEntier(7083));
  // Eighteen months: above the year.
  EXPECT_EQ(PlafondProrataExercice(EncodeDate(2025, 6, 30), EncodeDate(2024, 1, 1), plafond), Currency::DepuisEntier(63750));

  using B = TBaremeCalculIS;
  for (const auto& [annee, bareme] : {std::pair{2010, B::tbc2016}, {2016, B::tbc2016}, {2017, B::tbc2017}, {2019, B::tbc2019},
                                      {2021, B::tbc2021}, {2022, B::tbcAPartir2022}, {2030, B::tbcAPartir2022}})
    EXPECT_EQ(BaremeCalculISAnnee(annee), bareme) << annee;

  EXPECT_EQ(AnneeLiasse("02/03/", EncodeDate(2026, 3, 1)), 2025);
  EXPECT_EQ(AnneeLiasse("02/03/", EncodeDate(2026, 3, 2)), 2026);
}

}  // namespace
}  // namespace kel
