// The corporate-tax computation on a dossier: the row created when missing, the accounts taken from the firm, the
// split of the result by scale (stored in the dossier's row), the rounding of each row, the total with empty
// rows, the contribution after its allowance and the two warnings; the display of a third.
#include <gtest/gtest.h>

#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/tests/DossierCalculISTest.h"

namespace kel {
namespace {

using CalculIS = TDossierCalculISTest;

TEST_P(CalculIS, LigneCreeEtComptesDuCabinet) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(LireMontantIS("CALC_BASE3"), MontantNonRenseigne);  // no row: empty, nothing created
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"0"});
  CreerLigneCalculImpot();
  CreerLigneCalculImpot();
  EXPECT_EQ(Lignes("SELECT COUNT(*), COUNT(CALC_TAUX3) FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"1|0"});
  // A blank account of the dossier takes the firm's; the dossier's own wins; both empty: empty, not padded.
  Rev("UPDATE CALCUL_IMPOT SET CPT_IS = '  ', CPT_SUPP_IS = '6961'");
  EXPECT_EQ(CompteCalculImpot("CPT_IS"), "69500000");
  EXPECT_EQ(CompteCalculImpot("CPT_SUPP_IS"), "69610000");
  EXPECT_EQ(CompteCalculImpot("CPT_REDUC_MEC"), "");
}

// The split of the fiscal result by scale, and the bases stored back in the dossier's row.
TEST_P(CalculIS, BasesParBareme) {
  ASSERT_TRUE(Ouvert());
  using B = TBaremeCalculIS;
  struct TCas {
    const char* Nom;
    B Bareme;
    const char* Option;  // set in the dossier's row
    int64_t Resultat, Base1, Base2, Base3, Base4;
  };
  const TCas cas[] = {
      {"2018 au-dessus du plafond de 500 000", B::tbc2018, "", 600000, 0, 38120, 100000, 461880},
      {"2018 sous le plafond", B::tbc2018, "", 100000, 0, 38120, 0, 61880},
      {"2016 : tout au taux 3", B::tbc2016, "", 100000, 0, 38120, 61880, 0},
      {"2016 : base réduite au-delà du résultat", B::tbc2016, "", 30000, 0, 38120, -8120, 0},
      {"2017 sans droit au 28 %", B::tbc2017, "", 30000, 0, 38120, -8120, 0},
      {"2017 avec droit au 28 %", B::tbc2017, "CALC_DROIT_TAUX_28_2017", 100000, 0, 38120, 25000, 36880},
      {"2019 : base réduite au-delà du résultat", B::tbc2019, "", 30000, 0, 38120, 0, 0},
      {"2020 sans l'option : jamais le taux 3", B::tbc2020, "", 600000, 0, 38120, 0, 561880},
      {"2020 avec l'option", B::tbc2020, "CALC_TX31_2020_CA250M", 600000, 0, 38120, 100000, 461880},
      {"2021 avec l'option : la ligne 3", B::tbc2021, "CALC_2021_CA250M", 600000, 0, 38120, 561880, 0},
      {"2021 sans l'option : la ligne 4", B::tbc2021, "", 600000, 0, 38120, 0, 561880},
      {"2022 : la base 1 déduite", B::tbcAPartir2022, "", 100000, 10000, 42500, 0, 47500},
      {"2022 : base 1 au-delà, jamais négatif", B::tbcAPartir2022, "", 100000, 60000, 42500, 0, 0},
  };
  for (const TCas& c : cas) {
    Rev("DELETE FROM CALCUL_IMPOT");
    if (*c.Option) Rev(Format("INSERT INTO CALCUL_IMPOT (%s) VALUES ('1')", c.Option));
    TDonneesIS d;
    d.Resultat = E(c.Resultat);
    d.Base1 = E(c.Base1);
    d.Base2 = E(c.Base2);
    const TResultatIS r = CalculerIS(d, c.Bareme);
    EXPECT_EQ(r.Base3, E(c.Base3)) << c.Nom;
    EXPECT_EQ(r.Base4, E(c.Base4)) << c.Nom;
    // The computation alone stores nothing; the window stores the bases where a change moves them.
    EXPECT_EQ(LireMontantIS("CALC_BASE3"), MontantNonRenseigne) << c.Nom;
    EnregistrerBasesIS(r);
    EXPECT_EQ(LireMontantIS("CALC_BASE3"), E(c.Base3)) << c.Nom;
    EXPECT_EQ(LireMontantIS("CALC_BASE4"), E(c.Base4)) << c.Nom;
  }
}

TEST(MontantsIS, ArrondiDesLignesEtTotal) {
  struct TCas {
    Currency Base;
    double Taux;
    Currency Montant;
  };
  const Currency vide = MontantNonRenseigne;
  const TCas cas[] = {
      {Currency::DepuisDouble(1234.49), 15, Currency::DepuisEntier(185)},  // the base rounded first: 1 234 x 15 %
      {Currency::DepuisDouble(1234.5), 15, Currency::DepuisEntier(185)},   // 1 235 x 15 % = 185,25
      {Currency::DepuisEntier(10), 25, Currency::DepuisEntier(3)},         // 2,5: away from zero
      {Currency::DepuisEntier(-10), 25, Currency::DepuisEntier(-3)},
      {Currency::DepuisEntier(50000), 0, Currency()},
      {Currency(), 15, Currency()},
      {vide, 15, vide},
      {vide, 0, Currency()},
  };
  for (const TCas& c : cas) EXPECT_EQ(MontantLigneIS(c.Base, c.Taux), c.Montant) << c.Base.EnDouble() << " x " << c.Taux;
  EXPECT_EQ(SommeMontantsIS({vide, vide, vide, vide, vide}), vide);
  EXPECT_EQ(SommeMontantsIS({vide, Currency(), vide}), Currency());
  EXPECT_EQ(SommeMontantsIS({Currency::DepuisDouble(10.5), vide, Currency::DepuisDouble(-0.4)}), Currency::DepuisEntier(11));

  Currency base, contribution;
  ContributionSocialeIS(Currency::DepuisEntier(800000), Currency::DepuisEntier(763000), 3.3, base, contribution);
  EXPECT_EQ(base, Currency::DepuisEntier(37000));
  EXPECT_EQ(contribution, Currency::DepuisEntier(1221));
  ContributionSocialeIS(Currency::DepuisEntier(763000), Currency::DepuisEntier(763000), 3.3, base, contribution);
  EXPECT_EQ(base, Currency());
  EXPECT_EQ(contribution, Currency());
  ContributionSocialeIS(Currency::DepuisEntier(764234), Currency::DepuisEntier(763000), 3.3, base, contribution);
  EXPECT_EQ(contribution, Currency::DepuisDouble(40.72));  // 1 234 x 3,3 % = 40,722: to the cent
  ContributionSocialeIS(vide, vide, 3.3, base, contribution);
  EXPECT_EQ(contribution, Currency());

  EXPECT_EQ(AfficherTauxIS(33.333333), "33 1/3");
  EXPECT_EQ(AfficherTauxIS(28), "28");
  EXPECT_EQ(AfficherTauxIS(26.5), "26,5");
  EXPECT_DOUBLE_EQ(TauxSaisiIS(33.33), 100.0 / 3);
  EXPECT_DOUBLE_EQ(TauxSaisiIS(33.3), 33.3);
}

// The whole computation from the dossier's row under the scale in force (2024: from 2022 on).
TEST_P(CalculIS, CalculCompletDepuisLaLigne) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CALCUL_IMPOT (CALC_BASE1, CALC_TAUX1, CALC_BASE2, CALC_TAUX2, CALC_TAUX4, CALC_BASE_SPE, CALC_TAUX_SPE, "
      "CALC_ABAT, CALC_TAUX, CALC_EXO_CS) VALUES (8000, 10, 42500, 15, 25, 1000, 15, 763000, 3.3, 1)");
  TDonneesIS d = LireDonneesIS(E(150000), E(7630000));
  TResultatIS r = CalculerIS(d);
  EXPECT_EQ(r.Base4, E(150000 - 42500 - 8000));
  EXPECT_EQ(r.Montant1, E(800));
  EXPECT_EQ(r.Montant2, E(6375));
  EXPECT_EQ(r.Montant4, E(24875));
  EXPECT_EQ(r.MontantLongTerme, E(150));
  EXPECT_EQ(r.Total, E(800 + 6375 + 24875 + 150));
  EXPECT_EQ(r.BaseApresAbattement, Currency());
  EXPECT_FALSE(r.TotalNegatif);
  EXPECT_TRUE(r.AlerteExoneration);  // at the threshold itself
  d.ChiffreAffaires = E(7629999);
  EXPECT_FALSE(CalculerIS(d).AlerteExoneration);
  d.ChiffreAffaires = E(9000000);
  d.Exoneration = false;
  EXPECT_FALSE(CalculerIS(d).AlerteExoneration);
  // A long-term loss larger than the rest: a negative total.
  d.BaseLongTerme = E(-300000);
  r = CalculerIS(d);
  EXPECT_TRUE(r.TotalNegatif);
  EXPECT_EQ(r.Contribution, Currency());
  // Nothing to tax at all: rows 3 and 4 are computed, so the total is 0, not empty.
  TDonneesIS rien;
  r = CalculerIS(rien);
  EXPECT_EQ(r.Total, Currency());
  EXPECT_FALSE(r.TotalNegatif);
}

KEL_INSTANCIER_MAGASINS(CalculIS);

}  // namespace
}  // namespace kel
