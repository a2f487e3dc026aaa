// The disposals statement's figures without a dossier: the split of gains and losses by taxation, holding period
// and depreciability, and one plan's figures for a whole, a partial, a scrapped and a negative disposal, the
// disposals outside the period and the disposal dated before its plan.
#include <gtest/gtest.h>

#include "assets/editions/SortiesCessions.h"
#include "assets/engine/CalculImmo.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }

TLigneCession Ligne(TDateTime Acquisition, TDateTime Cession, double Prix, const char* ModeEco = "L") {
  TLigneCession l;
  l.ImNum = "A1";
  l.ImDate = Acquisition, l.CeDate = Cession;
  l.ImQte = 1, l.CeDejCed = 1, l.CeNum = 7;
  l.CeValVent = M(Prix);
  l.EcoMode = ModeEco;
  return l;
}

TEST(SortiesCessions, RepartitionDesPlusEtMoinsValues) {
  const TDateTime a = EncodeDate(2021, 1, 1);
  // 720 counted days are two years.
  EXPECT_EQ(KELDateHeure::NbJours(EncodeDate(2022, 1, 1), EncodeDate(2023, 12, 30)), 720);
  EXPECT_FALSE(DetentionCourte(EncodeDate(2022, 1, 1), EncodeDate(2023, 12, 30)));
  EXPECT_TRUE(DetentionCourte(EncodeDate(2022, 1, 1), EncodeDate(2023, 12, 29)));
  const struct {
    const char* Cas;
    TDateTime Cession;
    const char* Mode;
    double Prix, N, L, G;
    bool IR;
    double PVCT, PVLT, MVCT, MVLT;
  } cas[] = {
      // Not depreciable, 800 and 700 counted days.
      {"non amortissable 800 j", a + 810, "N", 5000, 3000, 0, 2000, true, 0, 2000, 0, 0},
      {"non amortissable 700 j", a + 705, "N", 5000, 3000, 0, 2000, true, 2000, 0, 0, 0},
      // Depreciable, three years: the long term is the base L, the short term the rest.
      {"amortissable 3 ans", EncodeDate(2024, 1, 1), "L", 5000, 2000, 1200, 3000, true, 1800, 1200, 0, 0},
      {"amortissable court", a + 300, "L", 5000, 2000, 1200, 3000, true, 3000, 0, 0, 0},
      {"moins-value amortissable", EncodeDate(2024, 1, 1), "L", 1000, 2000, 0, -1000, true, 0, 0, -1000, 0},
      {"moins-value non amortissable longue", EncodeDate(2024, 1, 1), "N", 1000, 2000, 0, -1000, true, 0, 0, 0, -1000},
      {"moins-value non amortissable courte", a + 100, "N", 1000, 2000, 0, -1000, true, 0, 0, -1000, 0},
      // Corporate tax: all short term.
      {"IS plus-value", EncodeDate(2024, 1, 1), "N", 5000, 3000, 0, 2000, false, 2000, 0, 0, 0},
      {"IS moins-value", EncodeDate(2024, 1, 1), "N", 1000, 2000, 0, -1000, false, 0, 0, -1000, 0},
  };
  for (const auto& c : cas) {
    const TPartsPlusMoinsValue p = RepartirPlusMoinsValue(Ligne(a, c.Cession, c.Prix, c.Mode), M(c.N), M(c.L), M(c.G), c.IR);
    EXPECT_EQ(p.PVCT, M(c.PVCT)) << c.Cas;
    EXPECT_EQ(p.PVLT, M(c.PVLT)) << c.Cas;
    EXPECT_EQ(p.MVCT, M(c.MVCT)) << c.Cas;
    EXPECT_EQ(p.MVLT, M(c.MVLT)) << c.Cas;
    EXPECT_EQ(p.CT() + p.LT(), M(c.G)) << c.Cas;
  }
  EXPECT_EQ(LibelleTypeSortie("V"), "Vente");
  EXPECT_EQ(LibelleTypeSortie("Mise"), "Mise au rebut");
  EXPECT_EQ(LibelleTypeSortie("R"), "Retour patr. privé");
  EXPECT_EQ(LibelleTypeSortie(""), "Indéfini");
}

// A straight-line plan with its disposal 7 taking ValeurCedee, after an earlier disposal 3.
TEnregImmo PlanAvecSortie(double ValeurCedee, double AmortPrat, double DebEx, double VNCSortie) {
  TEnregImmo p;
  p.Mode = "L";
  p.DateEntree = EncodeDate(2021, 1, 1);
  p.Sorties.Ajouter(EncodeDate(2024, 2, 1), 100, true, tcVente, 3, false);
  p.Sorties[0].AmortPrat = M(50);
  p.Sorties.Ajouter(EncodeDate(2024, 6, 30), ValeurCedee, true, tcVente, 7, false);
  p.Sorties[1].AmortPrat = M(AmortPrat);
  p.Sorties[1].AmortPratDebEx = M(DebEx);
  p.Sorties[1].VNCSortie = M(VNCSortie);
  p.VNC = M(999);
  return p;
}

TEST(SortiesCessions, ChiffresDUnPlan) {
  const TDateTime debut = EncodeDate(2024, 1, 1), arrete = EncodeDate(2024, 12, 31);
  TLigneCession l = Ligne(EncodeDate(2021, 1, 1), EncodeDate(2024, 6, 30), 6000);
  // The whole quantity: the plan's first allowance of the exercise and the opening depreciation.
  const TSortieCalculee tout = CalculerSortiePlan(l, PlanAvecSortie(10000, 1000, 6000, 3000), false, true, debut, arrete);
  ASSERT_TRUE(tout.Retenue);
  EXPECT_EQ(tout.V, M(10000));
  EXPECT_EQ(tout.A, M(6050));
  EXPECT_EQ(tout.N, M(3000));
  EXPECT_EQ(tout.E, M(10000));
  EXPECT_EQ(tout.G, M(3000));
  // Depreciable and held over three years: long term up to the gain less the opening and first allowances.
  EXPECT_EQ(tout.L, M(0));
  EXPECT_EQ(tout.Parts.CT(), M(3000));
  // Capped at the value taken out.
  EXPECT_EQ(CalculerSortiePlan(l, PlanAvecSortie(6000, 1000, 6000, 3000), false, true, debut, arrete).A, M(6000));
  // A part: its own allowance.
  TLigneCession partie = l;
  partie.ImQte = 10, partie.CeDejCed = 3;
  const TSortieCalculee p = CalculerSortiePlan(partie, PlanAvecSortie(3000, 400, 1200, 1400), false, true, debut, arrete);
  EXPECT_EQ(p.A, M(1600));
  EXPECT_EQ(p.G, M(4600));
  EXPECT_EQ(p.L, M(4600) - M(1250));
  EXPECT_EQ(p.Parts.LT(), p.L);
  EXPECT_EQ(p.Parts.CT(), p.G - p.L);
  // A scrapping without price: the loss is the net book value.
  TLigneCession rebut = l;
  rebut.CeValVent = Currency(), rebut.TypeCession = "M";
  const TSortieCalculee r = CalculerSortiePlan(rebut, PlanAvecSortie(10000, 1000, 6000, 3000), false, true, debut, arrete);
  EXPECT_EQ(r.G, M(-3000));
  EXPECT_EQ(r.Parts.CT(), M(-3000));
  // A negative asset: every signed amount the other way round.
  TLigneCession negatif = l;
  negatif.ImNeg = true, negatif.CeValVent = M(-6000);
  const TSortieCalculee n = CalculerSortiePlan(negatif, PlanAvecSortie(10000, 1000, 6000, 3000), false, true, debut, arrete);
  EXPECT_EQ(n.N, M(-3000));
  EXPECT_EQ(n.E, M(-10000));
  // Not depreciable: the gain is over the entry value.
  TEnregImmo nonAmort = PlanAvecSortie(10000, 0, 0, 0);
  nonAmort.Mode = "N";
  const TSortieCalculee na = CalculerSortiePlan(l, nonAmort, false, true, debut, arrete);
  EXPECT_EQ(na.G, M(-4000));
  EXPECT_EQ(na.N, M(10000));
  // Outside the period or not in the plan: not retained.
  TLigneCession avant = l, apres = l, autre = l;
  avant.CeDate = EncodeDate(2023, 12, 31), apres.CeDate = EncodeDate(2025, 1, 1), autre.CeNum = 8;
  for (const TLigneCession& x : {avant, apres, autre})
    EXPECT_FALSE(CalculerSortiePlan(x, PlanAvecSortie(10000, 1000, 6000, 3000), false, true, debut, arrete).Retenue);
  // The fiscal plan: the base less the share of the depreciation before the register.
  TLigneCession fis = partie;
  fis.FisAmpra = M(1000);
  const TSortieCalculee pf = CalculerSortiePlan(fis, PlanAvecSortie(3000, 400, 1200, 1400), true, true, debut, arrete);
  EXPECT_EQ(pf.L, pf.G - M(300) - M(50));
  // Disposed before the plan starts.
  TEnregImmo tard = PlanAvecSortie(10000, 1000, 6000, 3000);
  tard.DateEntree = EncodeDate(2024, 7, 1);
  try {
    CalculerSortiePlan(l, tard, false, true, debut, arrete);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "La date de cession ne peut-être antérieure à la date d'immobilisation, (immobilisation n° \"A1\"");
  }
}

}  // namespace
}  // namespace kel
