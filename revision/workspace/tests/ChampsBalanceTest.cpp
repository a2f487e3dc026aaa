// The computed values of balance lines: percentages on a zero or negative base, the revision-date values
// without comparison, the end of N+1, totals with and without earlier-year totals, a collective without
// earlier values.
#include <gtest/gtest.h>

#include "revision/workspace/ChampsBalance.h"

namespace kel {
namespace {

Currency E(double V) { return Currency::DepuisDouble(V); }

TAnteriorite Anteriorite() {
  TAnteriorite a{};
  a[0] = {E(500), E(700), E(-200), E(100), E(50), E(50)};
  a[1] = {E(100), E(0), E(100), E(40), E(0), E(40)};
  return a;
}

TLigneChampsBalance Ligne() {
  TLigneChampsBalance l;
  l.CptCode = "401000";
  l.CptLib = "Fournisseurs";
  l.SoldeN = E(100);
  l.SoldeNRev = E(60);
  l.DebitN = E(300);
  l.CreditN = E(200);
  return l;
}

TEST(ChampsBalance, Pourcentages) {
  const struct {
    double V, B, Attendu;
  } cas[] = {{50, 0, 0}, {300, -200, -150}, {-300, -200, 150}, {1, 3, 33.33}, {2, 3, 66.67}};
  for (const auto& c : cas) EXPECT_EQ(PourcentageVariation(E(c.V), E(c.B)), E(c.Attendu)) << c.V << "/" << c.B;
}

TEST(ChampsBalance, LigneDeCompteSelonLaSituation) {
  TContexteChampsBalance c;
  TChampsCalculesBalance r = ChampsLigneCompte(Ligne(), Anteriorite(), c, true);
  EXPECT_EQ(r.SoldeNM[0], E(-200));
  EXPECT_EQ(r.VarN_NM1, E(300));
  EXPECT_EQ(r.PctN_NM1, E(-150));  // opposite sign to the variation: the base is negative
  EXPECT_EQ(r.VarNM1_NM2, E(-300));
  EXPECT_EQ(r.PctNM1_NM2, E(-300));
  EXPECT_EQ(r.VarN_NM2, E(0));
  EXPECT_EQ(r.CptCodeLib, "401000 - Fournisseurs");
  EXPECT_TRUE(r.Creance);

  // At the revision date without comparison: the values at the matching revision dates.
  c.Situation = 2;
  r = ChampsLigneCompte(Ligne(), Anteriorite(), c, false);
  EXPECT_EQ(r.SoldeNM[0], E(50));
  EXPECT_EQ(r.DebNM[1], E(40));
  EXPECT_EQ(r.VarN_NM1, E(10));
  EXPECT_EQ(r.PctN_NM1, E(20));
  EXPECT_EQ(r.VarNM1_NM2, E(10));
  // Compared with the end of the earlier exercises: closing values, N at the revision date.
  c.Comparer = true;
  r = ChampsLigneCompte(Ligne(), Anteriorite(), c, false);
  EXPECT_EQ(r.SoldeNM[0], E(-200));
  EXPECT_EQ(r.VarN_NM1, E(260));
  // The revision at the end of N+1: N-1 is this line's N.
  c.Comparer = false;
  c.RevisionFinNP1 = true;
  r = ChampsLigneCompte(Ligne(), Anteriorite(), c, false);
  EXPECT_EQ(r.SoldeNM[0], E(100));
  EXPECT_EQ(r.DebNM[0], E(300));
}

TEST(ChampsBalance, TotauxEtCollectifs) {
  TContexteChampsBalance c;
  TLigneChampsBalance l = Ligne();
  l.CptCode = "4";
  TChampsCalculesBalance r = ChampsLigneTotal(l, nullptr, c);
  EXPECT_EQ(r.SoldeNM[0], Currency());
  EXPECT_EQ(r.VarN_NM1, E(100));
  EXPECT_EQ(r.PctN_NM1, Currency());
  EXPECT_EQ(r.CptCodeLib, "4");
  TEnregTotal t;
  t.Classe = "4";
  t.Montants[2] = E(50);
  t.Montants[5] = E(25);
  r = ChampsLigneTotal(l, &t, c);
  EXPECT_EQ(r.VarN_NM1, E(50));
  EXPECT_EQ(r.PctN_NM1, E(100));
  EXPECT_EQ(r.VarNM1_NM2, E(25));
  c.Situation = 2;
  EXPECT_EQ(ChampsLigneTotal(l, &t, c).VarN_NM1, E(10));

  EXPECT_FALSE(ChampsLigneCollectif(l, nullptr, c).Anterieurs);
  const TAnteriorite a = Anteriorite();
  r = ChampsLigneCollectif(l, &a, c);
  EXPECT_EQ(r.SoldeNM[0], E(50));
  EXPECT_EQ(r.VarN_NM1, E(10));
  EXPECT_EQ(r.CptCodeLib, "");
}

TEST(ChampsBalance, CompteNonMouvemente) {
  TAnteriorite calme{}, nm1{}, nm2{};
  nm1[0].BAL_CRE = E(5);
  nm2[1].BAL_DEB = E(5);
  const struct {
    TTypeLigneBalance Type;
    double DebitNRev;
    std::vector<TAnteriorite> Comptes;
    TAnneesNonMouvement Annees;
    bool Attendu;
  } cas[] = {
      {tlbClasse, 0, {calme}, {true, false, false}, false},       // a total never
      {tlbCompte, 0, {calme}, {false, false, false}, true},       // no year asked
      {tlbCompte, 1, {calme}, {true, false, false}, false},       // moved at the revision date
      {tlbCompte, 1, {calme}, {false, true, false}, true},        // N not asked
      {tlbCompte, 0, {nm1}, {true, true, false}, false},          // archived N-1 movement
      {tlbCompte, 0, {nm1}, {true, false, true}, true},           // N-1 not asked
      {tlbCompte, 0, {nm2}, {true, true, true}, false},
      {tlbCollectif, 0, {calme, nm1}, {false, true, false}, false},  // one account of the collective moved
      {tlbCollectif, 0, {calme, calme}, {true, true, true}, true},
  };
  for (size_t i = 0; i < std::size(cas); ++i) {
    const auto& c = cas[i];
    EXPECT_EQ(CompteNonMouvemente(c.Type, Currency(), Currency(), E(c.DebitNRev), Currency(), c.Comptes, c.Annees), c.Attendu) << i;
  }
}

}  // namespace
}  // namespace kel
