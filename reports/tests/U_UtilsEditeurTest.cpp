/*
 * Checks the report editor's small helpers on fixed values: number and unit conversions, point
 * comparisons, path shortening and font style letters.
 */
#include <gtest/gtest.h>

#include "reports/ICanevas.h"
#include "reports/U_UtilsEditeur.h"

using namespace kel;

TEST(UtilsEditeur, ConversionsEtTextes) {
  EXPECT_EQ(EntierAvecZeros(7, 3), "007");
  EXPECT_EQ(EntierAvecZeros(1234, 3), "1234");
  // 2.54 cm is one inch, 96 pixels; 1 cm is 37.8, rounded to 38.
  EXPECT_EQ(CmEnPixels(2.54f), 96);
  EXPECT_EQ(CmEnPixels(1), 38);
  // A point is 1/72 inch: 96 x 12 / 72 = 16.
  EXPECT_EQ(PointsEnPixels(96, 12), 16);
  EXPECT_EQ(PointsEnPixels(600, 9), 75);
  EXPECT_FLOAT_EQ(DistancePoints({0, 0}, {3, 4}), 5.0f);
  EXPECT_TRUE(PointsEgaux({1, 2}, {1, 2}));
  EXPECT_FALSE(PointsEgaux({1, 2}, {2, 1}));

  const std::string trente = "C:\\Etats\\Bilan\\Annexe\\a1234.vr";  // 30 characters
  ASSERT_EQ(trente.size(), 30u);
  EXPECT_EQ(CheminAbrege(trente), trente);
  EXPECT_EQ(CheminAbrege("C:\\Etats\\Bilan\\Annexe\\a12345.vre"), "C:\\...\\a12345.vre");
  EXPECT_EQ(CheminAbrege("/srv/etats/bilan/annexes/compte.vre"), "/s\\.../compte.vre");
  // Without a separator the last 27 characters are kept after the first two.
  EXPECT_EQ(CheminAbrege(std::string(40, 'x')), "xx\\..." + std::string(27, 'x'));

  std::string lettres = "police:";
  StyleEnLettres(fsGras | fsSouligne | fsBarre, lettres);
  EXPECT_EQ(lettres, "police:BUS");
  EXPECT_EQ(LettresEnStyle("BU"), fsGras | fsSouligne);
  // Lower-case letters are ignored, like unknown ones.
  EXPECT_EQ(LettresEnStyle("bu"), 0);
  EXPECT_EQ(LettresEnStyle("xIxSx"), fsItalique | fsBarre);
}
