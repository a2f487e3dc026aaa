// The CVAE rate by year and turnover, and the contribution of the three columns computed from the row, the month
// edits and the settings: the thresholds on either side, the minimum and its message, the additional tax, the
// fees and the complementary contribution, the share of the period and the provision, and an overflow that
// stops the computation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/log/EGestion.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

TEST(TauxCVAE, ParAnneeEtChiffreDAffaires) {
  struct Cas {
    int Annee;
    double CA;
    double Taux;
  };
  const Cas cas[] = {
      {2024, 1000000, 0.02},       // 0.0188 rounded
      {2023, 50000000, 0.38},      // 0.375 of the third tier, rounded
      {2023, 50000000.01, 0.375},  // the flat rate, as is
      {2025, 20000000, 0.18},      // 0.17825
      {2025, 10000000, 0.18},      // the third tier starts from 0.175, not a + b
      {2020, 3000000, 0.5},
      {2021, 10000000, 0.7},
      {2022, 60000000, 0.75},
      {2019, 100000000, 1.5},
      {2024, 50000000, 0.28},      // 0.282 at the end of the tier
      {2024, 50000000.01, 0.28},
      {2029, 50000000, 0.09},      // 0.093
      {2028, 3000000, 0.06},
      {2024, 499999.99, 0},
      {2030, 60000000, 0},
      {2035, 1000000, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(CalculTauxCVAE(c.Annee, C(c.CA)), C(c.Taux)) << c.Annee << " " << c.CA;
  for (int annee = 2015; annee <= 2032; ++annee) EXPECT_EQ(CalculTauxCVAE(annee, C(500000)), Currency()) << annee;
}

// One column of year Annee, its turnover over twelve months; the other columns empty.
TEntreesCVAE Entrees(int Annee, double VA, double CA) {
  TEntreesCVAE e;
  for (int k = 0; k < 3; ++k) {
    e.Colonnes[k].Annee = Annee - k;
    e.Colonnes[k].MoisCARef = "12";
  }
  e.Colonnes[0].VA = C(VA);
  e.Colonnes[0].CA = C(CA);
  e.MoisPeriode = {"12", "12"};
  return e;
}

TEST(CalculCVAE, PlafondDeLaValeurAjoutee) {
  TEntreesCVAE e = Entrees(2024, 7000000, 7600000);
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].VARetenu, C(6080000));  // 80 %
  e.Colonnes[0].CA = C(7600001);
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].VARetenu, C(6460001));  // 85 %, rounded
  e.LimitVA = true;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].VARetenu, C(7000000));
  e = Entrees(2024, 100, 7600000);
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].VARetenu, C(100));
}

TEST(CalculCVAE, TauxDuGroupeAuDelaDuSeuil) {
  TEntreesCVAE e = Entrees(2024, 500000, 1000000);
  e.Colonnes[0].CAGR = C(7630000);
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].TauxImposition, C(0.02));  // not a group: its own turnover
  e.DossierGroupe = true;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].TauxImposition, C(0.21));  // 0.094 + 0.169 × 4.63 / 7
  e.Colonnes[0].CAGR = C(7629999);
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].TauxImposition, C(0.02));
}

TEST(CalculCVAE, AbattementEtChiffreDAffairesDeReference) {
  struct Cas {
    double CA;
    const char* Mois;
    double CARef, Abattement;
  };
  // 2024, value added 1,000,000: rate 0.06, contribution 600.
  const Cas cas[] = {
      {1999999, "12", 1999999, 188}, {2000000, "12", 2000000, 0}, {1000000, "6", 2000000, 0},
      {1000000, "0", 0, 0},          {1000000, "", 0, 0},         {1199999.5, "12", 1200000, 188},
  };
  for (const Cas& c : cas) {
    TEntreesCVAE e = Entrees(2024, 1000000, c.CA);
    e.LimitVA = true;
    e.Colonnes[0].MoisCARef = c.Mois;
    const TResultatCVAE r = CalculerCVAE(e).Colonnes[0];
    EXPECT_EQ(r.CARef, C(c.CARef)) << c.CA << " " << c.Mois;
    EXPECT_EQ(r.Abattement, C(c.Abattement)) << c.CA << " " << c.Mois;
    EXPECT_EQ(r.CotisApAbatt, r.Cotisation - r.Abattement);
  }
  // A contribution below the relief amount is relieved whole.
  TEntreesCVAE e = Entrees(2024, 150000, 1000000);  // cap 800,000: 150,000 × 0.02 % = 30
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].Abattement, C(30));
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].CotisApAbatt, Currency());
}

TEST(CalculCVAE, CotisationMinimumEtSonMessage) {
  // 2023 at 600,000: rate 0.01; 2,900,000 of value added (not capped) gives 290, 40 after the relief of 250.
  TEntreesCVAE e = Entrees(2023, 2900000, 600000);
  e.LimitVA = true;
  TCalculCVAE r = CalculerCVAE(e);
  EXPECT_EQ(r.Colonnes[0].CotisExoReduc, C(40));
  EXPECT_EQ(r.Colonnes[0].CotisMini, C(63));
  EXPECT_EQ(r.Colonnes[0].CotisTotal, C(63));
  EXPECT_EQ(r.MessageCotisationMin, "");
  // Fully exempt value added with nothing due: no minimum.
  e.Colonnes[0].EXO = C(40);
  e.VAIntegrExo = true;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].CotisMini, Currency());
  e.VAIntegrExo = false;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].CotisMini, C(63));
  // Below 500,000 of reference turnover, no minimum whatever the contribution.
  e = Entrees(2023, 2900000, 499999);
  e.LimitVA = true;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].CotisMini, Currency());

  // 2025, the rate of a group at 50,000,000 (0.19): 86,842 gives 165, 40 after the relief of 125.
  e = Entrees(2025, 86842, 600000);
  e.DossierGroupe = true;
  e.Colonnes[0].CAGR = C(50000000);
  r = CalculerCVAE(e);
  EXPECT_EQ(r.Colonnes[0].CotisExoReduc, C(40));
  EXPECT_EQ(r.Colonnes[0].CotisMini, Currency());
  EXPECT_EQ(r.MessageCotisationMin,
            "Le montant de la cotisation après Exo et Réduc de 40€, calculée au titre de l'année 2025 étant inférieur à "
            "63€, n'est pas à devoir.");
  e.Colonnes[0].EXO = C(-30);  // 70: no message
  EXPECT_EQ(CalculerCVAE(e).MessageCotisationMin, "");
}

TEST(CalculCVAE, TaxeAdditionnelleFraisEtContributionComplementaire) {
  // 2022 at 20,000,000: rate 0.71; 1,408,451 of value added gives 10,000.
  TEntreesCVAE e = Entrees(2022, 1408451, 20000000);
  e.LimitVA = true;
  e.TauxTaxeAdd = {{2022, 10}};
  e.TauxFraisGestion = 1;
  TResultatCVAE r = CalculerCVAE(e).Colonnes[0];
  EXPECT_EQ(r.CotisExoReduc, C(10000));
  EXPECT_EQ(r.TaxeAdd, Currency());  // additional tax not managed
  e.GestionTaxeAdd = true;
  r = CalculerCVAE(e).Colonnes[0];
  EXPECT_EQ(r.TaxeAdd, C(1000));
  EXPECT_EQ(r.FraisGestion, C(110));       // on the contribution and the additional tax
  EXPECT_EQ(r.CotisTotStockee, C(10100));  // the contribution and the fees on it alone
  EXPECT_EQ(r.CotisTotal, C(11110));
  e.TauxTaxeAdd = {{2021, 10}};  // no row of its own
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].TaxeAdd, Currency());

  // 2025: no fees; the complementary contribution only when managed.
  e = Entrees(2025, 1408451, 20000000);
  e.LimitVA = true;
  e.GestionTaxeAdd = true;
  e.TauxTaxeAdd = {{2025, 10}};
  e.TauxFraisGestion = 1;
  e.TauxContribComplementaire = 47.4;
  r = CalculerCVAE(e).Colonnes[0];
  const Currency b = r.CotisExoReduc;
  EXPECT_EQ(r.FraisGestion, Currency());
  EXPECT_EQ(r.ContribComplementaire, Currency());
  e.GestionContribComplementaire = true;
  r = CalculerCVAE(e).Colonnes[0];
  EXPECT_EQ(r.TaxeAdd, C(std::round(b.EnDouble() * 0.1)));
  EXPECT_EQ(r.ContribComplementaire, C(std::round(b.EnDouble() * 0.474)));
  EXPECT_EQ(r.CotisTotal, b + r.TaxeAdd + r.ContribComplementaire);
  e.Colonnes[0].Annee = 2026;
  EXPECT_EQ(CalculerCVAE(e).Colonnes[0].ContribComplementaire, Currency());
}

TEST(CalculCVAE, PartDeLaPeriodeEtProvision) {
  // 2022 at 20,000,000: 10,000 in each of columns 1 and 2.
  TEntreesCVAE e = Entrees(2022, 1408451, 20000000);
  e.LimitVA = true;
  e.Colonnes[1] = e.Colonnes[0];
  e.Colonnes[1].Annee = 2021;  // the same rate
  e.MoisPeriode = {"6", "3"};
  e.Colonnes[0].AcompteVerse = C(2000);
  e.Colonnes[1].AcompteVerse = C(4000);
  TCalculCVAE r = CalculerCVAE(e);
  EXPECT_EQ(r.Colonnes[0].PartCotisPer, C(5000));
  EXPECT_EQ(r.Colonnes[0].ChargePayer, C(3000));
  EXPECT_EQ(r.Colonnes[0].ChargeConstAva, Currency());
  EXPECT_EQ(r.Colonnes[1].CotisationTotale, C(10000));
  EXPECT_EQ(r.Colonnes[1].PartCotisPer, C(2500));
  EXPECT_EQ(r.Colonnes[1].ChargePayer, Currency());
  EXPECT_EQ(r.Colonnes[1].ChargeConstAva, C(1500));
  // Without the N-1 month count, column 2 takes its whole total; an edit without a number gives no share.
  e.AffichageProratiserN_1 = false;
  e.MoisPeriode[0] = "";
  r = CalculerCVAE(e);
  EXPECT_EQ(r.Colonnes[1].PartCotisPer, C(10000));
  EXPECT_EQ(r.Colonnes[0].PartCotisPer, Currency());
  EXPECT_EQ(r.Colonnes[0].ChargeConstAva, C(2000));
  // A negative total (no minimum from 2024): nothing to share, the instalments paid are a prepaid charge.
  e.Colonnes[0].Annee = 2024;
  e.Colonnes[0].CFE = C(15000);
  e.MoisPeriode[0] = "12";
  r = CalculerCVAE(e);
  EXPECT_LT(r.Colonnes[0].CotisTotal, Currency());
  EXPECT_EQ(r.Colonnes[0].CotisationTotale, Currency());
  EXPECT_EQ(r.Colonnes[0].ChargePayer, Currency());
  EXPECT_EQ(r.Colonnes[0].ChargeConstAva, C(2000));
  // Column 3 gets no provision.
  EXPECT_EQ(r.Colonnes[2].PartCotisPer, Currency());
}

TEST(CalculCVAE, TexteDuTaux) {
  EXPECT_EQ(TexteTauxImpositionCVAE(C(0.375)), "0,3750");
  EXPECT_EQ(TexteTauxImpositionCVAE(C(0.38)), "0,38");
  EXPECT_EQ(TexteTauxImpositionCVAE(C(0.5)), "0,50");
  EXPECT_EQ(TexteTauxImpositionCVAE(Currency()), "0,00");
}

TEST(CalculCVAE, DepassementDeCapacite) {
  TEntreesCVAE e = Entrees(2024, 1000, 1000000);
  e.Colonnes[1].CFE = C(900000000000000);
  e.Colonnes[1].EXO = C(900000000000000);
  try {
    CalculerCVAE(e);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& x) {
    EXPECT_EQ(std::string(x.what()), "Dépassement de capacité dans le calcul de la CVAE : aucun montant n'est enregistré.");
  }
}

}  // namespace
}  // namespace kel
