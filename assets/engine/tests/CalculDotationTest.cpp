// The plan calculators on the exercise of a real dossier (2024, from 01/01 to 31/12): straight line with its
// proration, its exact rate and its small last allowance, declining balance with the switch to straight line,
// exits inside a period (sold and scrapped), the two passes of a revision after the exercise end, and the plan
// that could never end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/engine/CalculDotation.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

using namespace test_immo;

class TCalculDotationTest : public TDossierOuvertTest {
protected:
  TCalculDotationTest() { Parametre("PAR_REV_DATE", EncodeDate(2024, 12, 31)); }

  // A straight-line plan of the exercise from Debut, the exits given.
  struct TPlan {
    std::vector<Currency> Dotations;
    TListeSorties Sorties;
    Currency Base, AmPra, VNC;
  };
  static TPlan Lineaire(double Base, double Taux, double Duree, TDateTime Debut, TListeSorties Sorties = TListeSorties(),
                        Currency MinAmort = Currency(), TDateTime Arret = EncodeDate(2024, 12, 31)) {
    TPlan p;
    TListeMontants m;
    p.Sorties = Sorties;
    p.Base = C(Base);
    p.VNC = C(Base);
    CalculPlanLineaire(m, p.Sorties, p.Base, Currency(), 0, "C40100", Arret, Debut, 0, Duree, Taux, MinAmort, p.AmPra,
                       p.VNC);
    p.Dotations = Montants(m);
    return p;
  }
};

TEST_F(TCalculDotationTest, LineaireProrataTauxExactEtDerniereDotation) {
  EXPECT_EQ(Lineaire(10000, 20, 5, EncodeDate(2024, 1, 1)).Dotations, Cs({2000, 2000, 2000, 2000, 2000}));
  // From 01/07: 180 days, then four whole years, then the rest, not merged (above 0.10).
  EXPECT_EQ(Lineaire(10000, 20, 5, EncodeDate(2024, 7, 1)).Dotations, Cs({1000, 2000, 2000, 2000, 2000, 1000}));
  // 33.3333 for 3 years is 100/3: three allowances of 3 333.33 leave 0.01, merged into the third.
  const TPlan tiers = Lineaire(10000, 33.3333, 3, EncodeDate(2024, 1, 1));
  EXPECT_EQ(tiers.Dotations, Cs({3333.33, 3333.33, 3333.34}));
  EXPECT_EQ(tiers.VNC, Currency());
  // A last allowance below the minimum joins the one before it.
  EXPECT_EQ(Lineaire(10000, 30, 3.3333, EncodeDate(2024, 1, 1), TListeSorties(), C(1500)).Dotations, Cs({3000, 3000, 4000}));
  // Nothing to depreciate: no allowance at all.
  EXPECT_TRUE(Lineaire(0, 20, 5, EncodeDate(2024, 1, 1)).Dotations.empty());
  TPlan p;
  TListeMontants m;
  Currency base = C(1000), ampra = C(1000), vnc;
  CalculPlanLineaire(m, p.Sorties, base, Currency(), 0, "X", EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), 0, 5,
                     20, Currency(), ampra, vnc);
  EXPECT_EQ(m.Count(), 0);
}

// A 3-year straight line of 10 000 computed a number of allowances at a time (the allowance statement, the entry
// transfer): its last year takes the rounding cent, as in the whole plan, and leaves nothing to a fourth year.
TEST_F(TCalculDotationTest, CentimeDArrondiALaDerniereAnneeQuelQueSoitLeNombreDeDotations) {
  const auto plan = [](int32_t Nombre, TDateTime Debut, double DejaAmorti) {
    TListeMontants m;
    TListeSorties s;
    Currency base = C(10000), ampra = C(DejaAmorti), vnc = C(10000 - DejaAmorti);
    CalculPlanLineaire(m, s, base, Currency(), 0, "C40102", EncodeDate(2024, 12, 31), Debut, Nombre, 3, 33.3333,
                       Currency(), ampra, vnc);
    return std::pair{Montants(m), vnc};
  };
  for (const int32_t nombre : {0, 3, 5}) {
    SCOPED_TRACE(nombre);
    const auto [dotations, vnc] = plan(nombre, EncodeDate(2024, 1, 1), 0);
    EXPECT_EQ(dotations, Cs({3333.33, 3333.33, 3333.34}));
    EXPECT_EQ(vnc, Currency());
  }
  // The third year alone, the first two practised.
  const auto [derniere, vnc] = plan(1, EncodeDate(2022, 1, 1), 6666.66);
  EXPECT_EQ(derniere, Cs({3333.34}));
  EXPECT_EQ(vnc, Currency());
}

// A minimum allowance above one year's allowance merges only the last allowance computed into the one before,
// once: the years before it keep theirs, in the straight line as in the straight-line comparison and switch of a
// declining plan (which would otherwise switch, and end, years early).
TEST_F(TCalculDotationTest, MinimumDeDotationSurLaSeuleDerniereAnnee) {
  for (const int32_t nombre : {0, 3}) {
    SCOPED_TRACE(nombre);
    TListeMontants m;
    TListeSorties s;
    Currency base = C(1000), ampra, vnc = C(1000);
    CalculPlanLineaire(m, s, base, Currency(), 0, "C40110", EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), nombre, 5,
                       20, C(500), ampra, vnc);
    EXPECT_EQ(Montants(m), nombre == 0 ? Cs({200, 200, 200, 400}) : Cs({200, 400}));
  }
  // Declining 35 % over 5 years with a minimum of 100: 44.36 is still above the straight line 126.75 / 3 = 42.25,
  // the fourth year switches and the fifth's 41.19 joins it.
  TListeMontants m;
  TListeSorties s;
  Currency base = C(300), ampra, vnc = C(300);
  CalculPlanDegressif(m, s, base, Currency(), 0, "C40111", false, EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), 0,
                      5, 35, C(1.75), C(100), ampra, vnc);
  EXPECT_EQ(Montants(m), Cs({105, 68.25, 44.36, 82.39}));
  EXPECT_EQ(vnc, Currency());
}

TEST_F(TCalculDotationTest, DegressifPasseEnLineaire) {
  TListeMontants m;
  TListeSorties s;
  Currency base = C(10000), ampra, vnc = C(10000);
  CalculPlanDegressif(m, s, base, Currency(), 0, "C40100", false, EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), 0,
                      5, 35, C(1.75), Currency(), ampra, vnc);
  // 1 478.75 is still above the straight line 4 225 / 3; the fourth year switches and the last two exhaust it.
  EXPECT_EQ(Montants(m), Cs({3500, 2275, 1478.75, 1373.13, 1373.12}));
  EXPECT_EQ(vnc, Currency());
  // A duration of one year or less: the whole VNC, prorated, in the first period.
  base = vnc = C(1000);
  CalculPlanDegressif(m, s, base, Currency(), 0, "C40700", false, EncodeDate(2024, 12, 31), EncodeDate(2024, 7, 1), 0,
                      1, 100, C(1.25), Currency(), ampra, vnc);
  ASSERT_GE(m.Count(), 1);
  EXPECT_EQ(m.LMontants(0), C(500));
  // The 30 % uplift of a first whole year adds its part to the allowance.
  base = vnc = C(10000);
  CalculPlanDegressif(m, s, base, Currency(), 0, "C40100", true, EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), 1, 5,
                      35, C(1.75), Currency(), ampra, vnc);
  ASSERT_EQ(m.Count(), 1);
  EXPECT_EQ(m.LMontants(0), C(4550));
}

TEST_F(TCalculDotationTest, SortiesDansLaPeriode) {
  // 4 000 of 10 000 sold on 01/07/2024, the year bearing depreciation: the part leaves with 800 x 181 / 360.
  TListeSorties vente;
  vente.Ajouter(EncodeDate(2024, 7, 1), 4000, true, tcVente, 7, false);
  const TPlan v = Lineaire(10000, 20, 5, EncodeDate(2024, 1, 1), vente);
  ASSERT_FALSE(v.Dotations.empty());
  EXPECT_EQ(v.Dotations[0], C(402.22 + 1200));
  EXPECT_EQ(v.Sorties[0].AmortPrat, C(402.22));
  EXPECT_EQ(v.Sorties[0].VNCSortie, C(3597.78));
  EXPECT_EQ(v.Sorties[0].AmortRebut, Currency());
  // The rest goes on at the remaining base.
  EXPECT_EQ(v.Dotations[1], C(1200));
  // Scrapped, the part also takes the rest of its net value.
  TListeSorties rebut;
  rebut.Ajouter(EncodeDate(2024, 7, 1), 4000, true, tcRebut, 8, false);
  const TPlan r = Lineaire(10000, 20, 5, EncodeDate(2024, 1, 1), rebut);
  EXPECT_EQ(r.Sorties[0].AmortRebut, C(3597.78));
  EXPECT_EQ(r.Sorties[0].VNCSortie, Currency());
  EXPECT_EQ(r.Dotations[0], C(4000 + 1200));
}

TEST_F(TCalculDotationTest, RevisionApresLaFinDExercice) {
  Parametre("PAR_REV_DATE", EncodeDate(2025, 3, 31));
  // The current exercise's allowance is folded into the accumulated depreciation; the plan runs from N+1.
  const TPlan p = Lineaire(10000, 20, 5, EncodeDate(2024, 1, 1), TListeSorties(), Currency(), EncodeDate(2025, 12, 31));
  EXPECT_EQ(p.Dotations, Cs({2000, 2000, 2000, 2000}));
  EXPECT_EQ(p.AmPra, C(2000));
  EXPECT_EQ(p.VNC, Currency());
}

TEST_F(TCalculDotationTest, PlanSansFinArreteAvecLeMessage) {
  // No rate and no count: a period without allowance leaves the VNC where it was.
  TListeMontants m;
  TListeSorties s;
  Currency base = C(1000), ampra, vnc = C(1000);
  EXPECT_THROW(CalculPlanLineaire(m, s, base, Currency(), 0, "C40199", EncodeDate(2024, 12, 31),
                                  EncodeDate(2024, 1, 1), 0, 5, 0, Currency(), ampra, vnc),
               EAbort);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Erreur sur l'immobilisation \"C40199\" (aucune dotation sur la période du 01/01/2024 au "
                              "31/12/2024",
                              0),
            0u)
      << Messages[0];
  // The extra deduction over no duration, the same.
  vnc = base = C(1000);
  EXPECT_THROW(CalculPlanSurAmort40Pct(m, s, base, 40, true, 0, "C40198", EncodeDate(2024, 12, 31),
                                       EncodeDate(2024, 3, 15), 0, 0, Currency(), ampra, vnc),
               EAbort);
  EXPECT_EQ(Messages.size(), 2u);
  // With a count the plan simply stops after it.
  vnc = base = C(1000);
  CalculPlanLineaire(m, s, base, Currency(), 0, "C40197", EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), 3, 5, 0,
                     Currency(), ampra, vnc);
  EXPECT_EQ(Montants(m), Cs({0, 0, 0}));
}

TEST_F(TCalculDotationTest, SurAmortissementDuMoisDAcquisition) {
  TListeMontants m;
  TListeSorties s;
  Currency base = C(4000), ampra, vnc = C(4000);
  CalculPlanSurAmort40Pct(m, s, base, 40, true, 0, "C40300", EncodeDate(2024, 12, 31), EncodeDate(2024, 3, 15), 0, 4,
                          Currency(), ampra, vnc);
  // From 01/03: 300 days of 1 000 a year, then three years, then the rest.
  EXPECT_EQ(Montants(m), Cs({833.33, 1000, 1000, 1000, 166.67}));
}

}  // namespace
}  // namespace kel
