// The allowance statements' print orders and per-asset accumulation, without a dossier: the break and sub-total
// table with its fall-backs, the cells an asset and its disposals fill on each statement, the landscape
// movements and the remark column.
#include <gtest/gtest.h>

#include "assets/editions/CumulsDotations.h"
#include "assets/editions/SelectionDotations.h"
#include "assets/engine/CalculImmo.h"

namespace kel {
namespace {

Currency C(double V) { return Currency::DepuisDouble(V); }

TEnregImmo Plan(const char* Mode, double Valeur, double Ampra) {
  TEnregImmo p;
  p.Mode = Mode;
  p.Valeur = p.BaseOrigine = C(Valeur);
  p.AmpraGlobal = C(Ampra);
  p.Qte = p.QteRestante = 1;
  return p;
}

TEST(OrdreDotations, RupturesSousTotauxEtIndex) {
  const struct {
    TRuptureDotation Rupture;
    TSousTotalDotation SousTotal;
    const char *TypeSsTot, *Regroupement, *ParNumero, *ParDate;
  } cas[] = {
      {rdCompte, stdAucun, "Aucun", "", "IM_NORMAL", "IM_DATE"},
      {rdCompte, stdSection, "Section", "kbmMemTableDotations.IM_SEC", "SEC", "SEC_DATE"},
      {rdCompte, stdRegroupement, "Regroupement", "kbmMemTableDotations.IM_REG", "REG", "REG_DATE"},
      // A sub-total on the break's own field falls back to none, and the structure takes none.
      {rdCompte, stdCompte, "Aucun", "", "IM_NORMAL", "IM_DATE"},
      {rdStructure, stdSection, "Aucun", "", "IM_STRUCT_NUM", "IM_STRUCT_DATE"},
      {rdSection, stdAucun, "Aucun", "", "IM_SEC_NUM", "IM_SEC_DATE_NUM"},
      {rdSection, stdSection, "Aucun", "", "IM_SEC_NUM", "IM_SEC_DATE_NUM"},
      {rdSection, stdRegroupement, "Regroupement", "kbmMemTableDotations.IM_REG", "IM_SEC_REG_NUM", "IM_SEC_REG_DATE"},
      {rdSection, stdCompte, "Compte", "kbmMemTableDotations.IM_NPCI", "IM_SEC_NPCI_NUM", "IM_SEC_NPCI_DATE"},
      {rdRegroupement, stdAucun, "Aucun", "", "IM_REG_NUM", "IM_REG_DATE_NUM"},
      {rdRegroupement, stdSection, "Section", "kbmMemTableDotations.IM_SEC", "IM_REG_SEC_NUM", "IM_REG_SEC_DATE"},
      {rdRegroupement, stdRegroupement, "Aucun", "", "IM_REG_NUM", "IM_REG_DATE_NUM"},
      {rdRegroupement, stdCompte, "Compte", "kbmMemTableDotations.IM_NPCI", "IM_REG_NPCI_NUM", "IM_REG_NPCI_DATE"},
  };
  static const char* const ruptures[] = {"IM_NPCI", "IM_STRUCT", "IM_SEC", "IM_REG"};
  for (const auto& c : cas) {
    for (bool date : {false, true}) {
      const TOrdreDotations o = OrdreDotations(c.Rupture, c.SousTotal, date);
      EXPECT_EQ(o.Rupture, std::string("kbmMemTableDotations.") + ruptures[c.Rupture]);
      EXPECT_EQ(o.TypeSsTot, c.TypeSsTot) << int(c.Rupture) << int(c.SousTotal);
      EXPECT_EQ(o.NomRegroupement, c.Regroupement) << int(c.Rupture) << int(c.SousTotal);
      EXPECT_EQ(o.NomIndex, date ? c.ParDate : c.ParNumero) << int(c.Rupture) << int(c.SousTotal);
    }
  }
  EXPECT_EQ(ChampExpression("kbmMemTableDotations.IM_REG"), "IM_REG");
  const TOrdreDotations i = OrdreDotationsIntegration();
  EXPECT_EQ(i.NomIndex, "IM_NORMAL");
  EXPECT_EQ(i.TypeSsTot, "Aucun");
}

TEST(CumulsDotations, ModesDepreciationRebutEtDerogatoire) {
  // Straight line with an impairment of 300 and a scrapping of 200 in an allowance of 2 000.
  TEnregImmo f = Plan("L", 10000, 4000), e = Plan("L", 10000, 3000);
  f.Depreciation = C(300), f.MtMAR = C(200);
  TImmoDotation i;
  i.DF = C(2000), i.DE = C(1500);
  TCumul c{};
  AccumulerImmoDotation(c, f, e, i, vdFiscalEco);
  EXPECT_EQ(c[11], C(1500));
  EXPECT_EQ(c[42], C(200));
  EXPECT_EQ(c[44], C(300));
  EXPECT_EQ(c[14], C(2000));
  EXPECT_EQ(c[0], C(10000));
  EXPECT_EQ(c[4], C(6000));
  EXPECT_EQ(c[5], C(4000));
  EXPECT_EQ(c[3], C(500));
  EXPECT_EQ(c[41], C(0));
  EXPECT_EQ(c[15], C(1500));
  EXPECT_EQ(c[9], C(4500));
  EXPECT_EQ(c[10], C(5500));
  EXPECT_EQ(c[18], C(1500));
  // A second asset adds; the totals are recomputed, not added twice.
  AccumulerImmoDotation(c, f, e, i, vdFiscalEco);
  EXPECT_EQ(c[14], C(4000));
  EXPECT_EQ(c[18], C(3000));

  // The derogatory's cell by sign, swapped for a credit note.
  const struct {
    double DF, DE;
    bool Avoir;
    size_t Cellule;
  } derog[] = {{2000, 1500, false, 3}, {1500, 2000, false, 41}, {-1500, -2000, true, 41}, {-2000, -1500, true, 3}};
  for (const auto& d : derog) {
    TEnregImmo a = Plan("L", 10000, 0), b = Plan("L", 10000, 0);
    a.Negative = d.Avoir;
    TImmoDotation j;
    j.DF = C(d.DF), j.DE = C(d.DE);
    TCumul t{};
    AccumulerImmoDotation(t, a, b, j, vdFiscalEco);
    EXPECT_EQ(t[d.Cellule], C(d.DF - d.DE)) << d.DF << " " << d.DE << " " << d.Avoir;
    EXPECT_EQ(t[d.Cellule == 3 ? 41 : 3], C(0));
  }
}

TEST(CumulsDotations, VariantesDesEtats) {
  TEnregImmo f = Plan("M", 8000, 1000), e = Plan("M", 8000, 1000);
  TImmoDotation i;
  i.DF = i.DE = C(800);
  // The fiscal statement: units cell only when the asset's own mode says so; no economic figure.
  TCumul fis{};
  AccumulerImmoDotation(fis, f, e, i, vdFiscal);
  EXPECT_EQ(fis[13], C(0));
  EXPECT_EQ(fis[14], C(0));
  EXPECT_EQ(fis[7], C(0));
  i.ImFisMode = "M";
  AccumulerImmoDotation(fis, f, e, i, vdFiscal);
  EXPECT_EQ(fis[13], C(800));
  EXPECT_EQ(fis[17], C(0));
  EXPECT_EQ(fis[0], C(16000));

  // An empty fiscal mode counts everywhere but in the mode cells.
  TEnregImmo sans = Plan("", 5000, 500);
  sans.MtMAR = C(100);
  TCumul v{};
  TImmoDotation k;
  k.DF = C(400);
  AccumulerImmoDotation(v, sans, Plan("", 5000, 500), k, vdFiscalEco);
  EXPECT_EQ(v[0], C(5000));
  EXPECT_EQ(v[4], C(900));
  EXPECT_EQ(v[11] + v[12] + v[13], C(0));
  EXPECT_EQ(v[14], C(100));

  // Landscape: an asset acquired within the exercise leaves cell 0 to the movements.
  TImmoDotation n;
  n.AcquiseDansExercice = true;
  TCumul p{}, m{};
  AccumulerImmoDotation(p, Plan("L", 3000, 0), Plan("L", 3000, 0), n, vdPaysage);
  EXPECT_EQ(p[0], C(0));
  EXPECT_EQ(p[2], C(3000));
  TEnregImmo vir = Plan("L", 3000, 600);
  vir.Qte = 10, vir.TotQteSortie = 3, vir.QteRestante = 7;
  AccumulerMouvementsDotation(m, vir, Plan("L", 3000, 500), true, true, true);
  AccumulerMouvementsDotation(m, Plan("L", 1000, 0), Plan("L", 1000, 0), false, false, false);
  EXPECT_EQ(m[0], C(10));
  EXPECT_EQ(m[1], C(1));
  EXPECT_EQ(m[2], C(3000));
  EXPECT_EQ(m[3], C(3000));
  EXPECT_EQ(m[4], C(3));
  EXPECT_EQ(m[6], C(8));
  EXPECT_EQ(m[7], C(600));
  EXPECT_EQ(m[9], C(500));

  // The list statement has no cells.
  TCumul l{};
  AccumulerImmoDotation(l, f, e, i, vdListe);
  EXPECT_EQ(l, TCumul{});
}

TEST(CumulsDotations, SortiesDeLaPeriode) {
  TEnregImmo f = Plan("L", 10000, 6000), e = Plan("D", 10000, 5000);
  f.TotValSortie = f.TotValBaseSortie = C(1000);
  f.PartAmpraDebEx = C(600), f.PartSortie = C(200);
  e.TotValSortie = e.TotValBaseSortie = C(1000);
  e.PartAmpraDebEx = C(500), e.PartSortie = C(150);
  TImmoDotation i;
  i.DF = C(2000), i.DE = C(1500);
  TCumul s{};
  // Outside the period nothing is added.
  AccumulerSortieDotation(s, f, e, i, vdFiscalEco);
  EXPECT_EQ(s, TCumul{});
  i.CessionPeriode = true;
  AccumulerSortieDotation(s, f, e, i, vdFiscalEco);
  EXPECT_EQ(s[0], C(1000));
  EXPECT_EQ(s[1], C(600));
  EXPECT_EQ(s[4], C(800));
  EXPECT_EQ(s[5], C(200));
  EXPECT_EQ(s[9], C(650));
  EXPECT_EQ(s[10], C(350));
  EXPECT_EQ(s[11], C(200));
  EXPECT_EQ(s[16], C(150));
  EXPECT_EQ(s[3], C(50));
  // The depreciation the part takes is capped at its value.
  TEnregImmo g = f, h = e;
  g.TotValSortie = C(700), h.TotValSortie = C(640);
  TCumul t{};
  AccumulerSortieDotation(t, g, h, i, vdFiscalEco);
  EXPECT_EQ(t[4], C(700));
  EXPECT_EQ(t[9], C(640));
  // A credit note is never capped.
  g.Negative = true;
  TCumul u{};
  AccumulerSortieDotation(u, g, h, i, vdFiscalEco);
  EXPECT_EQ(u[4], C(800));
  // Units: the period's allowance goes with the part, on the fiscal statement only with disposal records.
  TEnregImmo m = Plan("M", 10000, 6000);
  m.PartAmpraDebEx = C(600);
  TCumul w{}, x{};
  AccumulerSortieDotation(w, m, e, i, vdFiscal);
  EXPECT_EQ(w[4], C(0));
  AccumulerSortieDotation(x, m, e, i, vdFiscalEco);
  EXPECT_EQ(x[4], C(2600));
  m.Sorties.Ajouter(0, 1000, true, tcVente, 1, false);
  AccumulerSortieDotation(w, m, e, i, vdFiscal);
  EXPECT_EQ(w[4], C(2600));

  // The landscape statement's assets less disposals.
  TCumul hc{};
  RecalculerHorsSortiesDotation(hc, TCumul{C(5000), C(1), C(5000), C(0), C(3000)}, s);
  EXPECT_EQ(hc[0], C(4000));
  EXPECT_EQ(hc[5], hc[2] - hc[4]);
}

TEST(CumulsDotations, Remarques) {
  TEnregImmo dep = Plan("L", 100, 0), rien = Plan("L", 100, 0);
  dep.Depreciation = C(10), dep.MtMAR = C(5);
  TImmoDotation m30;
  m30.M30 = C(30);
  TEnregImmo partielle = rien;
  partielle.Sorties.Ajouter(0, 10, true, tcVente, 1, false);
  TEnregImmo totale = partielle;
  totale.QteRestante = 0;
  TImmoDotation periode;
  periode.SortieDansPeriode = true;
  const struct {
    const TEnregImmo& F;
    const TImmoDotation& I;
    TVarianteDotation V;
    const char* Attendu;
  } cas[] = {
      {dep, m30, vdFiscalEco, "Except. (Dépréc.) / (Rebut) / (30%)"},
      {dep, m30, vdFiscal, "Except. 30% / Dépréc. / Rebut"},
      {dep, m30, vdPaysage, "Except. (Dépréciation) / (Rebut) / (30%)"},
      {dep, m30, vdListe, ""},
      {partielle, periode, vdFiscalEco, "Except. (Sortie part.)"},
      {totale, periode, vdFiscal, "Except. (Sortie tot.)"},
      // Out of the period only the landscape statement marks the disposal.
      {partielle, TImmoDotation{}, vdFiscalEco, ""},
      {partielle, TImmoDotation{}, vdPaysage, "Except. (Sortie partielle)"},
      {totale, TImmoDotation{}, vdPaysage, "Except. (Sortie totale)"},
      {rien, periode, vdFiscalEco, ""},
  };
  for (const auto& c : cas) EXPECT_EQ(RemarqueDotation(c.F, rien, c.I, c.V), c.Attendu) << c.Attendu;
  EXPECT_EQ(MarqueAcquisitionDotation(true, vdFiscal), "(Acq.)");
  EXPECT_EQ(MarqueAcquisitionDotation(true, vdPaysage), "(Acquisition)");
  EXPECT_EQ(MarqueAcquisitionDotation(false, vdFiscalEco), "");
}

TEST(CumulsDotations, CadreDeTotalisation) {
  TCumul i{}, sortie{}, h{}, p{};
  i[0] = C(10000), i[1] = C(3000), i[3] = C(200), i[4] = C(5000), i[6] = C(2800), i[9] = C(4600), i[11] = C(1500),
  i[12] = C(500), i[13] = C(50), i[42] = C(25), i[14] = C(2075), i[41] = C(-70);
  sortie[0] = C(1000), sortie[4] = C(400), sortie[9] = C(380);
  RecalculerHorsSortiesDotation(h, i, sortie);
  p[0] = C(2), p[1] = C(5), p[2] = C(4000), p[3] = C(2500), p[4] = C(1), p[6] = C(6), p[7] = C(600);
  const TCumul a = CumulsAffichageDotation(i, sortie, h, p, {});
  // The receiver of a transfer: it is an increase, not part of the opening.
  EXPECT_EQ(a[0], C(7500));
  EXPECT_EQ(a[4], C(2500));
  EXPECT_EQ(a[7], C(0));
  EXPECT_EQ(a[3], C(4000));
  EXPECT_EQ(a[9], h[0] + C(4000));
  EXPECT_EQ(a[1], C(2));
  EXPECT_EQ(a[2], C(5));
  EXPECT_EQ(a[10], C(2400));
  EXPECT_EQ(a[11], C(600));
  EXPECT_EQ(a[14], C(75));
  EXPECT_EQ(a[15], C(2075));
  EXPECT_EQ(a[30], C(200));
  EXPECT_EQ(a[32], C(70));
  EXPECT_EQ(a[33], C(20));
  EXPECT_EQ(a[34], C(380));
  // The giver: the transfers out are a decrease and part of its opening.
  TVirementsSortants v;
  v.Trouve = true, v.Somme = C(5000), v.SommeFis = C(1200), v.SommeEco = C(1100);
  const TCumul g = CumulsAffichageDotation(i, sortie, h, p, v);
  EXPECT_EQ(g[0], C(15000));
  EXPECT_EQ(g[7], C(5000));
  EXPECT_EQ(g[17], C(1200));
  EXPECT_EQ(g[27], C(1100));
  EXPECT_STREQ(NomCelluleCadre(7), "DimPaP");
  EXPECT_STREQ(LibelleCelluleCadre(2), "Quantité immobilisée");
}

}  // namespace
}  // namespace kel
