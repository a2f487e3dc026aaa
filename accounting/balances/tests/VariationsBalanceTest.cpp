// The variation rules of the trial-balance prints: the sign of revenue accounts, the absolute base of the
// balance-sheet and revenue classes, the zero base refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "accounting/balances/VariationsBalance.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency M(double Valeur) { return Currency::DepuisDouble(Valeur); }

TEST(VariationsBalance, SigneEtBase) {
  struct TCas {
    const char* Code;
    double SoldeN, SoldeNM, Variation, Pourcentage;
  };
  const TCas cas[] = {
      {"606000", 100, 150, -50, -33.3333},    // expense: signed base
      {"706000", 100, 150, 50, 33.3333},      // revenue: sign reversed, absolute base
      {"401000", -200, -150, -50, -33.3333},  // class 4: absolute base keeps the variation's sign
      {"606000", -200, -150, -50, 33.3333},   // expense: signed division
      {"CDUPONT", -200, -150, -50, 33.3333},  // customer: signed division
      {"FALPHA", 300, 150, 150, 100},
      {"512000", 0, 80, -80, -100},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Code) + " " + std::to_string(c.SoldeN));
    const Currency v = CalculerVariation(c.Code, M(c.SoldeN), M(c.SoldeNM));
    EXPECT_EQ(v, M(c.Variation));
    EXPECT_NEAR(static_cast<double>(PourcentageVariation(c.Code, v, M(c.SoldeNM))), c.Pourcentage, 1e-3);
  }
  EXPECT_EQ(CalculerPourcentageVariation("401000", M(-50), M(-150)), "-33,33");
  EXPECT_THROW(PourcentageVariation("606000", M(10), Currency()), EGestion);
}

}  // namespace
}  // namespace kel
