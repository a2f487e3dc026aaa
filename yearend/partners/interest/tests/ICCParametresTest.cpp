// The interest settings, the maximum rate table and the managed accounts on a real dossier, and the entry grids'
// computed columns and date guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/interest/ICCSaisie.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"

namespace kel {
namespace {

class ParametresICC : public TDossierICCTest {
 protected:
  static std::vector<std::string> Param(const std::string& Alias) {
    return LignesRequete(
        "SELECT ICC_PARAM_CRE, ICC_PARAM_COU, ICC_PARAM_CPTASS, ICC_PARAM_NBJ, ICC_PARAM_LIMITE, ICC_PARAM_AFFDUSAUX, "
        "ICC_PARAM_AFFDUSPAR FROM ICC_PARAM",
        Alias);
  }
};

// No row: the firm's values or the defaults, the three-choice settings at 2 (0 in the firm's row); a row present
// is kept unless restored. An account equal to the firm's is stored empty and follows the firm.
TEST_P(ParametresICC, InitialisationEtValeurDuCabinet) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO ICC_PARAM (ICC_PARAM_CRE) VALUES (\"6616\")");
  InitialiserParametresICC(false, false);
  EXPECT_EQ(Param("DB_D_REVISION"), std::vector<std::string>{"6616|45586|455|360|2|2|2"});
  Rev("UPDATE ICC_PARAM SET ICC_PARAM_COU = \"4558\"");
  InitialiserParametresICC(false, false);
  EXPECT_EQ(Param("DB_D_REVISION"), std::vector<std::string>{"6616|4558|455|360|2|2|2"});
  InitialiserParametresICC(false, true);
  EXPECT_EQ(Param("DB_D_REVISION"), std::vector<std::string>{"6616|45586|455|360|2|2|2"});
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM ICC_PARAM");
  InitialiserParametresICC(true, false);
  EXPECT_EQ(Param("DB_C_REVISION"), std::vector<std::string>{"6615|45586|455|360|0|0|0"});

  EcrireValeurDossierCompte("ICC_PARAM", "ICC_PARAM_CRE", "6615");
  EXPECT_EQ(LignesRequete("SELECT ICC_PARAM_CRE FROM ICC_PARAM", "DB_D_REVISION"), std::vector<std::string>{""});
  KELBdd::ExecuterSQL("DB_C_REVISION", "UPDATE ICC_PARAM SET ICC_PARAM_CRE = \"6618\", ICC_PARAM_AFFDUSAUX = 1");
  const TParametresICC p = LireParametresICC();
  EXPECT_EQ(p.CptCrediteurs, "6618");
  EXPECT_EQ(p.AffectationDusAux, 1) << "2 reads the firm's setting";
  EXPECT_EQ(p.NbJours, 360);
}

TEST(RacinesICC, Separateurs) {
  EXPECT_EQ(RacinesComptesICC(" 455 \r\n4551\n\n467"), (std::vector<std::string>{"455", "4551"}));
  EXPECT_TRUE(RacinesComptesICC("").empty());
  EXPECT_EQ(DateTauxSuivant(0), EncodeDate(2001, 1, 31));
  EXPECT_EQ(DateTauxSuivant(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
  EXPECT_EQ(LibelleMoisTauxICC(EncodeDate(2024, 8, 31)), "Août 2024");
}

// A reference month present on its own date or on the month's first day keeps the firm's rate; a firm row on
// another day of the month does not stop the reference row; a second run adds nothing.
TEST_P(ParametresICC, CompletionDesTauxMaxi) {
  ASSERT_TRUE(Ouvert());
  const auto ref = [](int Ord, int A, int M, int J, double Taux) {
    KELBdd::ExecuterSQL("DB_C_PLAQVR",
                        Format("INSERT INTO ICC_TAUXDED_REF (ICC_TMD_ORD_REF, ICC_TMD_DATE_REF, ICC_TMD_TAUX_REF) VALUES "
                               "(%d, %s, %s)",
                               Ord, D(A, M, J), KELValSQL::Double(Taux)));
  };
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "DELETE FROM ICC_TAUXDED_REF");
  ref(1, 2024, 1, 31, 5.5);
  ref(2, 2024, 2, 29, 5.6);
  ref(3, 2024, 3, 31, 5.7);
  TauxMax(2024, 1, 31, 9);
  TauxMax(2024, 2, 1, 8);
  TauxMax(2024, 3, 15, 7);
  EXPECT_EQ(CompleterTauxMaxiDeductible(), 1);
  EXPECT_EQ(CompleterTauxMaxiDeductible(), 0);
  EXPECT_EQ(LignesRequete("SELECT ICC_TMD_TAUX FROM ICC_TAUXDEDMAX ORDER BY ICC_TMD_DATE", "DB_C_REVISION"),
            (std::vector<std::string>{"9", "8", "7", "5,7"}));
}

// The accounts under the roots come into ICC_GESINT once, those no longer under them go.
TEST_P(ParametresICC, SynchronisationDesComptes) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"45500000", "45510000", "46700000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Associé %s\", FALSE)", c, c));
  Gere("45510000", true, 4);
  Gere("40100000", false, 2);
  InitialiserParametresICC(false, false);
  for (int passage = 0; passage < 2; ++passage) {
    const std::vector<TCompteICC> c = SynchroniserComptesICC();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].Libelle, "Associé 45510000");
    EXPECT_EQ(LignesRequete("SELECT ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX FROM ICC_GESINT ORDER BY ICC_GI_CPT", "DB_D_REVISION"),
              (std::vector<std::string>{"45500000|False|0", "45510000|True|4"}));
  }
}

// Two movements of one day: the second counts 0 days; a capital increase not fully paid up has no deductible
// capital; with the revision after the exercise end, its last day is refused and the next one accepted.
TEST_P(ParametresICC, GrillesDeSaisie) {
  ASSERT_TRUE(Ouvert());
  Mvt("45501", 2024, 3, 1, 0, 100);
  Mvt("45501", 2024, 1, 10, 0, 50);
  Mvt("45501", 2024, 3, 1, 30, 0);
  Mvt("45502", 2024, 3, 1, 0, 1);
  std::vector<std::string> r;
  for (const TSoldeLigneICC& l : CalculerSoldesMouvements("45501"))
    r.push_back(KELValSQL::Monnaie(l.Solde) + "|" + KELValSQL::Monnaie(l.Second));
  EXPECT_EQ(r, (std::vector<std::string>{"50|0", "150|51", "120|0"}));
  Capital(2024, 1, 1, 1000, 0, 400);
  Capital(2024, 6, 1, 0, 0, 600);
  r.clear();
  for (const TSoldeLigneICC& l : CalculerSoldesCapital())
    r.push_back(KELValSQL::Monnaie(l.Solde) + "|" + KELValSQL::Monnaie(l.Second));
  EXPECT_EQ(r, (std::vector<std::string>{"1000|0", "1000|1000"}));

  EXPECT_EQ(RefusDateSaisieICC(EncodeDate(2023, 12, 31)), "Date non comprise dans un exercice !");
  EXPECT_EQ(RefusDateSaisieICC(EncodeDate(2024, 12, 31)), "");
  EXPECT_EQ(RefusDateSaisieICC(0), "Date incorrecte !");
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(RefusDateSaisieICC(EncodeDate(2024, 12, 31)), "Impossible de saisir sur l'exercice N !");
  EXPECT_EQ(RefusDateSaisieICC(EncodeDate(2025, 1, 1)), "");
  EXPECT_EQ(RefusSuppressionICC(EncodeDate(2024, 12, 31)), "Impossible de supprimer une ligne sur l'exercice N !");
  EXPECT_EQ(RefusSuppressionICC(EncodeDate(2025, 1, 1)), "");
}

KEL_INSTANCIER_MAGASINS(ParametresICC);

}  // namespace
}  // namespace kel
