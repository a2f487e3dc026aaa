// The VAT control's rows in error on a fixture of the analysis tables: the difference posted minus theoretical, a
// zero difference dropped but for "code absent", the normal and intra-community rows left out, the inventory and
// charge filters, a code with a quote as a literal; the counts; the dating of dateless reconciliation rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/controls/ControleTVA.h"

namespace kel {
namespace {

class ControleTVA : public TDossierOuvertMagasinTest {
protected:
  ControleTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
    for (const char* n : {"TMP_HT", "TMP_TVA"}) KELBdd::DetruireTableTemp(t, n);
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_HT (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), "
                           "MT DOUBLE, TAUX DOUBLE, TVA_THEORIQUE DOUBLE, ERREUR CHAR(1), JNL_NATURE INTEGER, EXCLURE BIT)");
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_TVA (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), "
                           "MT DOUBLE)");
    for (const char* r : {"'TN', '706000', 1, 'C', 1000, 200, 'L', FALSE", "'TN', '706000', 2, 'C', 500, 100, 'L', FALSE",
                          "'code absent', '607000', 3, 'D', 300, 0, 'Z', FALSE", "'TD', '607000', 4, 'D', 100, 20, 'L', TRUE",
                          "'TI', '607100', 5, '*', 100, 20, 'L', FALSE", "'TN', '706000', 6, 'C', 100, 20, 'N', FALSE"})
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TVA_THEORIQUE, ERREUR, "
                                         "EXCLURE) VALUES (") + r + ")");
    for (const char* r : {"'TN', '445710', 1, 'C', 150", "'TN', '445710', 2, 'C', 100"})
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_TVA (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT) VALUES (") + r + ")");
  }
  static std::vector<std::string> Rangs(const TControleTVAErreurs& E) {
    std::vector<std::string> r;
    for (const TErreurControleTVA& e : E.Erreurs())
      r.push_back(Format("%s|%d|%s|%.2f", e.TVACode, e.EcrCode, e.ColDed, e.Difference.EnDouble()));
    return r;
  }
};

TEST_P(ControleTVA, EcrituresEnErreur) {
  if (!Ouvert()) GTEST_SKIP();
  TControleTVAErreurs e;
  e.RemplirTableErreurs("", "", false, true);
  EXPECT_EQ(Rangs(e), (std::vector<std::string>{"TD|4|D|-20.00", "TN|1|C|-50.00", "code absent|3|D|0.00"}));
  e.RemplirTableErreurs("", "", true, false);
  EXPECT_EQ(Rangs(e), std::vector<std::string>{"TN|1|C|-50.00"});
  e.RemplirTableErreurs("", "*", false, true);
  EXPECT_EQ(Rangs(e), std::vector<std::string>{"TI|5|*|-20.00"});
  // A code with a quote stays a value.
  e.RemplirTableErreurs("T\"N", "C", false, true);
  EXPECT_TRUE(e.Erreurs().empty());
  EXPECT_EQ(e.FiltreTVA(), "(TVA_CODE = " + KELValSQLJet::Instance().Texte("T\"N") + ") AND (COL_DED = " +
                               KELValSQLJet::Instance().Texte("C") + ")");
  EXPECT_TRUE(e.ErreursControle(false));
  EXPECT_TRUE(e.ErreursEcrCharge(false, true));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_HT SET ERREUR = 'N' WHERE ECR_CODE = 3");
  EXPECT_FALSE(e.ErreursEcrCharge(true, true));  // left: an inventory entry and an intra-community one
  EXPECT_TRUE(e.ErreursEcrCharge(true, false));
  EXPECT_TRUE(e.ErreursEcrProduit(true));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_HT SET ERREUR = 'N'");
  EXPECT_FALSE(e.ErreursControle(false));
}

TEST_P(ControleTVA, DatationDesLignesDeRapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DEB_FIN) VALUES (1, 'D')");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DEB_FIN) VALUES (2, 'F')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (1, 10)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (9, 90)");
  const TDateTime cible = DateRevision() != 0 ? DateRevision() : FinExercice();
  int a = 0, m = 0, j = 0;
  DecodeDate(cible, a, m, j);
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (2, "
                                              "DATESERIAL(%d, %d, %d), 20)", a, m, j));
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (2, 21)");
  const int annee = a;
  // The dossier has no previous exercise: the start line's row cannot be dated and stays; the end line's dateless
  // row goes, its dated twin is there; a row of no firm line stays.
  ASSERT_EQ(FinExerciceNMoins(1), 0);
  DaterLignesRapprochement();
  EXPECT_EQ(LignesRequete("SELECT RT_CODE, YEAR(RT_DATE_REVISION), RT_TX1 FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE, RT_TX1",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"1||10", Format("2|%d|20", annee), "9||90"}));
  // Without the twin, the end line's row takes the date.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (2, 21)");
  DaterLignesRapprochement();
  EXPECT_EQ(LignesRequete("SELECT YEAR(RT_DATE_REVISION), RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"),
            std::vector<std::string>{Format("%d|21", annee)});
}

KEL_INSTANCIER_MAGASINS(ControleTVA);

}  // namespace
}  // namespace kel
