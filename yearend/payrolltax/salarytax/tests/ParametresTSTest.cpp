// The parameter window's rules on each store: the years a new row accepts, the slice-3 bounds emptied from 2018
// and kept before, and the abattement lock of a year with a declared month.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/salarytax/ParametresTS.h"

namespace kel {
namespace {

// The parameter rows live in DB_C_REVISION and the declared months in DB_D_REVISION. Both are
// emptied, because the abattement lock depends on the declared months.
class ParametresTS : public TDossierOuvertMagasinTest {
protected:
  ParametresTS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Cab("DELETE FROM TS_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TS_TAXE_DOSSIER");
  }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  static std::string Annees() { return Lignes("SELECT TS_PARAM_ANNEE FROM TS_PARAM ORDER BY TS_PARAM_ANNEE"); }
  // Reads DB_C_REVISION alone, rows joined with ";". An emptied column shows as nothing between
  // two "|".
  static std::string Lignes(const std::string& Sql) {
    std::string r;
    for (const std::string& l : LignesRequete(Sql, "DB_C_REVISION")) r += (r.empty() ? "" : ";") + l;
    return r;
  }
};

TEST_P(ParametresTS, AnneesAcceptees) {
  ASSERT_TRUE(Ouvert());
  const std::string invalide = "Vous devez renseigner une année valide !";
  // The accepted range is 1991 to 2049, both included, and each bound is tested on its two sides.
  EXPECT_EQ(AjouterAnneeTS(1990), invalide);
  EXPECT_EQ(AjouterAnneeTS(2050), invalide);
  EXPECT_EQ(AjouterAnneeTS(1991), "");
  EXPECT_EQ(AjouterAnneeTS(2049), "");
  EXPECT_EQ(Annees(), "1991;2049");
  // A second time: refused, the row as it was.
  Cab("UPDATE TS_PARAM SET TS_PARAM_FRANCHISE = '1200' WHERE TS_PARAM_ANNEE = 1991");
  // The row was given a franchise of 1200 beforehand, so a refused call that still recreated it
  // would show.
  EXPECT_EQ(AjouterAnneeTS(1991), "L'année existe déjà !");
  EXPECT_EQ(Lignes("SELECT TS_PARAM_ANNEE, TS_PARAM_FRANCHISE FROM TS_PARAM WHERE TS_PARAM_ANNEE = 1991"), "1991|1200");
}

TEST_P(ParametresTS, TrancheTroisEtVerrouDeLAbattement) {
  ASSERT_TRUE(Ouvert());
  // Both years receive identical figures, so a difference in the result can come from the year
  // alone.
  for (int annee : {2017, 2018})
    Cab(Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_TRANCHE_2_ANNUEL, TS_PARAM_TRANCHE_3_ANNUEL, TS_PARAM_TRANCHE_3_TRIM, "
               "TS_PARAM_TRANCHE_3_MENS) VALUES (%d, '16000', '150000', '37500', '12500')",
               annee));
  EXPECT_FALSE(AppliquerRegleTranche3TS(2017));
  EXPECT_TRUE(AppliquerRegleTranche3TS(2018));
  const std::string sql = "SELECT TS_PARAM_ANNEE, TS_PARAM_TRANCHE_2_ANNUEL, TS_PARAM_TRANCHE_3_ANNUEL, TS_PARAM_TRANCHE_3_TRIM, "
                          "TS_PARAM_TRANCHE_3_MENS FROM TS_PARAM ORDER BY TS_PARAM_ANNEE";
  // For 2018 the annual, quarterly and monthly bounds of slice 3 are emptied, while slice 2 keeps
  // its 16000.
  const std::string attendu = "2017|16000|150000|37500|12500;2018|16000|||";
  EXPECT_EQ(Lignes(sql), attendu);
  // The result tells whether the rule applies to the year, not whether something changed: a second
  // run still returns true.
  EXPECT_TRUE(AppliquerRegleTranche3TS(2018));
  EXPECT_EQ(Lignes(sql), attendu);

  EXPECT_FALSE(AbattementVerrouilleTS(2018));
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2017, 3)");
  // A month declared in 2017 locks that year and leaves 2018 open.
  EXPECT_FALSE(AbattementVerrouilleTS(2018));
  EXPECT_TRUE(AbattementVerrouilleTS(2017));
}

KEL_INSTANCIER_MAGASINS(ParametresTS);

}  // namespace
}  // namespace kel
