// The temporary relief rules without a dossier: the relief when both conditions hold, each condition alone, a
// theoretical tax of 0, the rates by year (a year without rate prints the whole relief), and the columns by exercise.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/cet/DegrevementTransitoireCET.h"

namespace kel {
namespace {

Currency MontantDT(double M) { return Currency::DepuisDouble(M); }

TEST(RegleDegrevementTransitoire, ConditionsEtDegrevement) {
  TDonneesDegrevTemp d;
  d.CFE = MontantDT(12000);
  d.TP = MontantDT(10000);
  TCalculDegrevTemp c = CalculerDegrevTemp(d);
  EXPECT_EQ(c.VariationValeur, MontantDT(2000));
  EXPECT_EQ(c.VariationPourcent, MontantDT(20));
  EXPECT_TRUE(c.ConditionValeur.empty() && c.ConditionPourcent.empty());
  EXPECT_EQ(c.Montant, MontantDT(1000));
  const auto m = [](double V) { return KELFormater::Nombre(MontantDT(V), ktcMonnetaire); };
  EXPECT_EQ(c.Ligne, "Montant du dégrèvement à provisionner est égal à (" + m(12000) + " - " + m(11000) + ") soit " + m(1000));
  EXPECT_EQ(MontantAnneeDegrevTemp(c.Montant, 2011), MontantDT(750));
  EXPECT_EQ(MontantAnneeDegrevTemp(c.Montant, 2015), MontantDT(1000));
  EXPECT_EQ(TauxDegrevTemp(2012), MontantDT(50));
  EXPECT_EQ(TauxDegrevTemp(2009), MontantDT(0));

  const struct {
    double CFE, TP;
    bool Valeur, Pourcent;
  } cas[] = {{10400, 10000, true, true}, {10600, 10000, false, true}, {10000, 0, false, true}};
  for (const auto& k : cas) {
    d.CFE = MontantDT(k.CFE);
    d.TP = MontantDT(k.TP);
    c = CalculerDegrevTemp(d);
    EXPECT_EQ(!c.ConditionValeur.empty(), k.Valeur) << k.CFE << " " << k.TP;
    EXPECT_EQ(!c.ConditionPourcent.empty(), k.Pourcent) << k.CFE << " " << k.TP;
    EXPECT_EQ(c.Montant, MontantDT(0));
    EXPECT_EQ(c.Ligne, "Les conditions ne sont pas remplies, il n'y a pas de dégrèvement à provisionner.");
  }
  EXPECT_EQ(c.VariationPourcent, MontantDT(-100));  // T = 0
}

TEST(RegleDegrevementTransitoire, ColonnesParExercice) {
  TColonnesDegrevTemp c = ColonnesDegrevTemp(EncodeDate(2012, 1, 1), EncodeDate(2012, 12, 31), EncodeDate(2012, 12, 31));
  EXPECT_TRUE(c.N);
  EXPECT_FALSE(c.N_1);
  EXPECT_EQ(c.PeriodeN, "01/01/2012 au 31/12/2012");
  // 01/07/2011 - 30/06/2012 revised at its end: N from 01/01/2012, N-1 from the start to 31/12/2011.
  c = ColonnesDegrevTemp(EncodeDate(2011, 7, 1), EncodeDate(2012, 6, 30), EncodeDate(2012, 6, 30));
  EXPECT_TRUE(c.N && c.N_1);
  EXPECT_EQ(c.PeriodeN, "01/01/2012 au 30/06/2012");
  EXPECT_EQ(c.PeriodeN_1, "01/07/2011 au 31/12/2011");
  // Revised on 31/12/2011, inside: N-1 alone from the start.
  c = ColonnesDegrevTemp(EncodeDate(2011, 7, 1), EncodeDate(2012, 6, 30), EncodeDate(2011, 12, 31));
  EXPECT_FALSE(c.N);
  EXPECT_EQ(c.PeriodeN_1, "01/07/2011 au 31/12/2011");
  // A revision date before the exercise start: neither.
  c = ColonnesDegrevTemp(EncodeDate(2012, 1, 1), EncodeDate(2012, 12, 31), EncodeDate(2011, 12, 31));
  EXPECT_FALSE(c.N || c.N_1);
}

}  // namespace
}  // namespace kel
