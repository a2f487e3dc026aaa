// The depreciation plan over the coming years: the years' checks, the analytic keys, one run's rows (five
// allowances ending at 0, a year without allowance and the value started again, a negative asset); on a real
// dossier on each store, the projection of the assets held and of one disposed of in the exercise, the leased
// assets kept apart, the sub-total and general-total rows.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/PlanAmortXAnnees.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"

namespace kel {
namespace {

using namespace test_immo;

Currency E(int64_t V) { return Currency::DepuisEntier(V); }
TListeMontants Liste(std::initializer_list<int64_t> V) {
  TListeMontants l;
  for (int64_t v : V) l.Ajouter(E(v));
  return l;
}
// "year: allowance eco / value eco / allowance fis / value fis / derogatory" per row.
std::vector<std::string> Texte(const std::vector<TLignePlanAmort>& L) {
  std::vector<std::string> r;
  for (const TLignePlanAmort& l : L)
    r.push_back(Format("%s %s %d: %s/%s/%s/%s/%s", l.Cle, l.ImNum, l.Annee, FloatToStrFixe(l.AmortEco.EnDouble(), 0),
                       FloatToStrFixe(l.VncEco.EnDouble(), 0), FloatToStrFixe(l.AmortFis.EnDouble(), 0),
                       FloatToStrFixe(l.VncFis.EnDouble(), 0), FloatToStrFixe(l.Derog.EnDouble(), 0)));
  return r;
}

TEST(PlanAmortXAnnees, AnneesEtCles) {
  const struct {
    bool Toutes;
    const char *Texte, *Message;
  } cas[] = {{true, "", ""},
             {false, " ", "Veuillez renseigner un nombre d'années"},
             {false, "0", "Veuillez renseigner un nombre d'années supérieur à zéro"},
             {false, "1a", "Le nombre d'années doit être numérique"},
             {false, "3", ""}};
  for (const auto& c : cas) EXPECT_EQ(VerifierNbAnnees(c.Toutes, c.Texte), c.Message) << c.Texte;
  EXPECT_EQ(CleAnalytiquePlanAmort("", "B", "C"), "#SECTION");
  EXPECT_EQ(CleAnalytiquePlanAmort("A", "", "C"), "A/C");
  EXPECT_EQ(CleAnalytiquePlanAmort("A", "B", ""), "A/B");
}

TEST(PlanAmortXAnnees, UneProjection) {
  // Five allowances: five rows, the last value 0, none after.
  EXPECT_EQ(Texte(ProjeterPlanAmort("K", "A1", 2024, ToutesAnneesAmort, Liste({200, 200, 200, 200, 200}),
                                    Liste({300, 300, 200, 200}), E(1000), E(1000), 1)),
            (std::vector<std::string>{"K A1 2024: 200/800/300/700/100", "K A1 2025: 200/600/300/400/100",
                                      "K A1 2026: 200/400/200/200/0", "K A1 2027: 200/200/200/0/0",
                                      "K A1 2028: 200/0/0/0/-200"}));
  // A year without units: 0, then the value starts again at base less prior depreciation.
  EXPECT_EQ(Texte(ProjeterPlanAmort("K", "U1", 2024, ToutesAnneesAmort, Liste({300, 0, 200}), Liste({300, 0, 200}),
                                    E(900), E(900), 1)),
            (std::vector<std::string>{"K U1 2024: 300/600/300/600/0", "K U1 2025: 0/0/0/0/0",
                                      "K U1 2026: 200/700/200/700/0"}));
  // A negative asset: negative allowances, its value still falls by their size; two years asked.
  EXPECT_EQ(Texte(ProjeterPlanAmort("K", "N1", 2024, 2, Liste({-200, -200, -200}), Liste({-200, -200, -200}),
                                    E(1000), E(1000), -1)),
            (std::vector<std::string>{"K N1 2024: -200/800/-200/800/0", "K N1 2025: -200/600/-200/600/0"}));
}

class TPlanAmortXAnneesTest : public TMaintenanceTest {};

TEST_P(TPlanAmortXAnneesTest, ProjectionDesImmobilisations) {
  Actif("A1");
  Actif("A2", {{"IM_NPCI", "21820000"}, {"IM_VAL", 5000.0}, {"IM_FIS_BASE", 5000.0}, {"IM_ECO_BASE", 5000.0}});
  Actif("L1", {{"IM_INTIT_ORIG_INT", 3}});  // leased
  TSelectionPlanAmort s;
  s.NbAnnees = 3;
  EXPECT_EQ(Texte(CalculerPlanAmortXAnnees(s)),
            (std::vector<std::string>{
                "21540000 A1 2024: 2000/8000/2000/8000/0", "21540000 A1 2025: 2000/6000/2000/6000/0",
                "21540000 A1 2026: 2000/4000/2000/4000/0", "21540000 zzzzzzST 2024: 2000/8000/2000/8000/0",
                "21540000 zzzzzzST 2025: 2000/6000/2000/6000/0", "21540000 zzzzzzST 2026: 2000/4000/2000/4000/0",
                "21820000 A2 2024: 1000/4000/1000/4000/0", "21820000 A2 2025: 1000/3000/1000/3000/0",
                "21820000 A2 2026: 1000/2000/1000/2000/0", "21820000 zzzzzzST 2024: 1000/4000/1000/4000/0",
                "21820000 zzzzzzST 2025: 1000/3000/1000/3000/0", "21820000 zzzzzzST 2026: 1000/2000/1000/2000/0",
                "ZZZZZZZZZZZZ zzzzzzTG 2024: 3000/12000/3000/12000/0",
                "ZZZZZZZZZZZZ zzzzzzTG 2025: 3000/9000/3000/9000/0",
                "ZZZZZZZZZZZZ zzzzzzTG 2026: 3000/6000/3000/6000/0"}));
  // All years: five for A1, the last at 0; the leased asset only with the box.
  s = {};
  s.ToutesImmos = false, s.ImmoDeb = s.ImmoFin = "A1";
  const std::vector<std::string> a1 = Texte(CalculerPlanAmortXAnnees(s));
  ASSERT_EQ(a1.size(), 15u);
  EXPECT_EQ(a1[4], "21540000 A1 2028: 2000/0/2000/0/0");
  s = {};
  s.CreditBail = true;
  for (const std::string& l : Texte(CalculerPlanAmortXAnnees(s)))
    EXPECT_TRUE(l.find("L1") != std::string::npos || l.find("zzzzzz") != std::string::npos) << l;
  // Analytic order: an asset without a first level in "#SECTION".
  s = {};
  s.Analytique = true, s.NbAnnees = 1;
  EXPECT_EQ(Texte(CalculerPlanAmortXAnnees(s))[0], "#SECTION A1 2024: 2000/8000/2000/8000/0");
}

TEST_P(TPlanAmortXAnneesTest, ImmobilisationCedeeDansLExercice) {
  Actif("C1");
  Poster(*DataModuleBDDImmo().TableCESSIONS(),
         {{"IM_NUM", "C1"}, {"CE_CODE", "Q"}, {"CE_CESSION", 1.0}, {"CE_DEJ_CED", 1.0}, {"CE_TYPE_CESSION", "V"},
          {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  TSelectionPlanAmort s;
  s.NbAnnees = 4;
  const std::vector<TLignePlanAmort> l = CalculerPlanAmortXAnnees(s);
  // Gone mid-year: the half year's allowance, then no further row whatever the years asked.
  std::vector<std::string> c1;
  for (const std::string& t : Texte(l))
    if (t.find(" C1 ") != std::string::npos) c1.push_back(t);
  ASSERT_EQ(c1.size(), 1u) << ::testing::PrintToString(Texte(l));
  EXPECT_EQ(c1[0].substr(0, 23), "21540000 C1 2024: 1000/");
}

KEL_INSTANCIER_MAGASINS(TPlanAmortXAnneesTest);

}  // namespace
}  // namespace kel
