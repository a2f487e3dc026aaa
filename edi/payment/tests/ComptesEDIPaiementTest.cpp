// The EDI-Paiement accounts brought back from the saved settings.
#include "edi/payment/ComptesEDIPaiement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kel {
namespace {

TEST(ComptesEDIPaiement, ComptesSauves) {
  const Currency apayer = Currency::DepuisEntier(500), un = Currency::DepuisEntier(1);
  auto existe = [](int32_t Code) { return Code != 9; };
  // A saved second bank comes back with 1,00, taken off the first amount; the saved amounts are not read.
  TComptesEDIPaiement c = RestaurerComptesEDIPaiement(
      {"BQE_CODE1=1", "BQE_CODE2=2", "BQE_MTT1=480.00", "BQE_MTT2=20.00", "BQE_CODE3=0", "CheckBoxEmail=TRUE", "CODE_DEST=SIE1"},
      apayer, existe);
  EXPECT_EQ(c.Banque[0], 1);
  EXPECT_EQ(c.Banque[1], 2);
  EXPECT_EQ(c.Banque[2], 0);
  EXPECT_EQ(c.Montant[1], un);
  EXPECT_EQ(c.Montant[0], apayer - un);
  EXPECT_TRUE(c.Compte2);
  EXPECT_FALSE(c.Compte3);
  EXPECT_EQ(c.DGIDossier, "SIE1");
  EXPECT_EQ(c.Controles, (std::map<std::string, std::string>{{"CheckBoxEmail", "TRUE"}}));
  // A first bank the dossier no longer has empties the two others; nothing saved names the DGI.
  c = RestaurerComptesEDIPaiement({"BQE_CODE1=9", "BQE_CODE2=2", "BQE_CODE3=3"}, apayer, existe);
  EXPECT_EQ(c.Banque[0] + c.Banque[1] + c.Banque[2], 0);
  EXPECT_EQ(c.Montant[0], apayer);
  EXPECT_FALSE(c.Compte2 || c.Compte3);
  EXPECT_EQ(c.DGIDossier, "DGI");
  // No second bank: the third goes too.
  c = RestaurerComptesEDIPaiement({"BQE_CODE1=1", "BQE_CODE3=3"}, apayer, existe);
  EXPECT_EQ(c.Banque[2], 0);
  EXPECT_EQ(c.Montant[0], apayer);
}

}  // namespace
}  // namespace kel
