// The subsidies' spreading plan: the years laid down the columns (5, 4, 10 and no take-back rows, a year given
// twice), the cells of the years after the end of take-back; on a real dossier on each store, the subsidies
// still taken back at the exercise's start only, the account order, the ranges, and the choices of the
// print window's ranges.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/PlanEtalementSubvention.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

using namespace test_immo;

std::vector<TEtalementSubvention> Annees(int32_t Premiere, int32_t Nombre) {
  std::vector<TEtalementSubvention> e;
  // Given last year first: the rows' order does not matter.
  for (int32_t a = Premiere + Nombre - 1; a >= Premiere; --a) e.push_back({a, Currency::DepuisEntier(100 + a - Premiere)});
  return e;
}

// Each line's four years, 0 for an empty column.
std::vector<std::array<int32_t, 4>> Disposition(const std::vector<TLignePlanEtalement>& L) {
  std::vector<std::array<int32_t, 4>> r;
  for (const TLignePlanEtalement& l : L) r.push_back(l.Annees);
  return r;
}

TEST(PlanEtalementSubvention, AnneesEnColonnes) {
  TSubvention s;
  s.Code = "S1";
  const struct {
    int32_t Nombre;
    std::vector<std::array<int32_t, 4>> Lignes;
  } cas[] = {
      {0, {}},
      {1, {{2020, 0, 0, 0}}},
      {4, {{2020, 2021, 2022, 2023}}},
      {5, {{2020, 2022, 2024, 0}, {2021, 2023, 0, 0}}},
      {10, {{2020, 2023, 2026, 2029}, {2021, 2024, 2027, 0}, {2022, 2025, 2028, 0}}},
  };
  for (const auto& c : cas) {
    const std::vector<TLignePlanEtalement> l = RemplirPlan(s, Annees(2020, c.Nombre));
    EXPECT_EQ(Disposition(l), c.Lignes) << c.Nombre;
    // Each cell carries its own year's take-back and the subsidy.
    for (const TLignePlanEtalement& x : l) {
      EXPECT_EQ(x.Subvention.Code, "S1");
      for (int j = 0; j < 4; ++j)
        EXPECT_EQ(x.Reprises[j], x.Annees[j] == 0 ? Currency() : Currency::DepuisEntier(100 + x.Annees[j] - 2020)) << c.Nombre;
    }
  }
  // One year given three times can never complete the count: one line all the same, no endless loop.
  const std::vector<TEtalementSubvention> triple(3, {2020, Currency::DepuisEntier(7)});
  EXPECT_EQ(Disposition(RemplirPlan(s, triple)), (std::vector<std::array<int32_t, 4>>{{2020, 0, 0, 0}}));
}

TEST(PlanEtalementSubvention, RepriseApresLaFinDeReprise) {
  const TDateTime fin2023 = EncodeDate(2023, 6, 30);
  EXPECT_EQ(RepriseAffichee(2023, Currency::DepuisEntier(216), fin2023), Currency::DepuisEntier(216));
  EXPECT_EQ(RepriseAffichee(2024, Currency::DepuisEntier(216), fin2023), Currency());
  EXPECT_EQ(RepriseAffichee(2026, Currency::DepuisEntier(216), 0), Currency::DepuisEntier(216));
}

class TPlanEtalementSubventionTest : public TMaintenanceTest {
protected:
  static void Subvention(const std::string& Code, const std::string& Compte, int32_t Debut, int32_t Nombre,
                         TDateTime Fin) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Fin, a, m, j);
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO SUB_EQUIP (SUB_CODE, SUB_OBJET, CPT_SUBVENTION, SUB_MONTANT, IM_NUM, "
                               "SUB_DATE_FIN_REPRISE) VALUES ('%s', 'Objet %s', '%s', 1000, 'A1', DATESERIAL(%d, %d, %d))",
                               Code, Code, Compte, a, m, j));
    for (int32_t an = Debut; an < Debut + Nombre; ++an)
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('%s', %d, 200)", Code, an));
  }
  static std::vector<std::string> Codes(const std::vector<TLignePlanEtalement>& L) {
    std::vector<std::string> r;
    for (const TLignePlanEtalement& l : L) r.push_back(l.Subvention.Code + ":" + std::to_string(l.Annees[0]));
    return r;
  }
};

TEST_P(TPlanEtalementSubventionTest, SelectionEtOrdre) {
  Actif("A1", {{"IM_LIB", "Presse"}});
  Subvention("S3", "13100000", 2022, 5, EncodeDate(2026, 12, 31));
  Subvention("S1", "13200000", 2024, 4, EncodeDate(2027, 12, 31));
  Subvention("S2", "13100000", 2020, 4, EncodeDate(2023, 12, 31));  // ended before the exercise
  Subvention("S4", "13200000", 2024, 0, EncodeDate(2028, 12, 31));  // no take-back rows
  TSelectionListeSubventions s;
  const std::vector<TLignePlanEtalement> l = LignesPlanEtalement(s);
  EXPECT_EQ(Codes(l), (std::vector<std::string>{"S1:2024", "S3:2022", "S3:2023"}));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].Subvention.ImLib, "Presse");
  EXPECT_EQ(l[0].Subvention.Objet, "Objet S1");
  s.TriParCompte = true;
  EXPECT_EQ(Codes(LignesPlanEtalement(s)), (std::vector<std::string>{"S3:2022", "S3:2023", "S1:2024"}));
  // Ranges apply with both bounds only.
  s.CptDeb = "13200000";
  EXPECT_EQ(LignesPlanEtalement(s).size(), 3u);
  s.CptFin = "13299999";
  EXPECT_EQ(Codes(LignesPlanEtalement(s)), (std::vector<std::string>{"S1:2024"}));
  s = {};
  s.CodeDeb = "S2", s.CodeFin = "S3";
  EXPECT_EQ(Codes(LignesPlanEtalement(s)), (std::vector<std::string>{"S3:2022", "S3:2023"}));
  // A bound's quote reaches the store as a value.
  s.CodeDeb = "S' OR '1'='1", s.CodeFin = "S' OR '1'='1";
  EXPECT_TRUE(LignesPlanEtalement(s).empty());
}

TEST_P(TPlanEtalementSubventionTest, ChoixDesBornes) {
  for (const auto& [code, lib] : std::vector<std::pair<const char*, const char*>>{
           {"13100000", "Subv. equipement"}, {"20100000", "Frais"}, {"21540000", "Materiel"}, {"28100000", "Amort."}})
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', '%s', FALSE)", code, lib));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Subvention("S2", "13100000", 2024, 1, EncodeDate(2024, 12, 31));
  Subvention("S1", "13100000", 2024, 1, EncodeDate(2024, 12, 31));
  EXPECT_EQ(ChoixSubventions(), (TChoixBornes{{"S1", "Objet S1"}, {"S2", "Objet S2"}}));
  EXPECT_EQ(ChoixComptesSubventions(), (TChoixBornes{{"13100000", "Subv. equipement"}}));
  // From "2*" to "28*": the accounts of classes 20 to 27, not the depreciation accounts.
  EXPECT_EQ(ChoixComptesImmobilisations(), (TChoixBornes{{"20100000", "Frais"}, {"21540000", "Materiel"}}));
}

KEL_INSTANCIER_MAGASINS(TPlanEtalementSubventionTest);

}  // namespace
}  // namespace kel
