// A partner's usufructuaries on a real dossier: the ceiling of the shares in usufruct (at the bound and just past
// it, for a changed and a new usufructuary) and the deletion carried to the shared copies and the building links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/partners/Usufruitiers.h"

namespace kel {
namespace {

class Usufruitiers : public TDossierOuvertMagasinTest {
protected:
  static int32_t Usufruitier(int32_t NuPro, double NbPart, int32_t Origine = 0) {
    return KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO USUFRUITIER (USU_NOM, USU_CODE_NUPRO, USU_NBPART, USU_CODE_ORIG) VALUES (\"U\", %d, %s, %d)", NuPro,
               std::to_string(NbPart).c_str(), Origine),
        true);
  }
};

TEST_P(Usufruitiers, PlafondDesParts) {
  if (!Ouvert()) GTEST_SKIP();
  Usufruitier(1, 60);
  Usufruitier(1, 30);
  Usufruitier(2, 500);  // another bare owner's
  EXPECT_TRUE(PlafondUsufruitRespecte(1, 100, 40, 30));
  EXPECT_FALSE(PlafondUsufruitRespecte(1, 100, 41, 30));
  EXPECT_TRUE(PlafondUsufruitRespecte(1, 100, 10, 0));
  EXPECT_FALSE(PlafondUsufruitRespecte(1, 100, 10.0001, 0));
  EXPECT_TRUE(PlafondUsufruitRespecte(3, 5, 5, 0));
}

TEST_P(Usufruitiers, SuppressionDUnUsufruitierPartage) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t origine = Usufruitier(1, 10), copie = Usufruitier(2, 5, origine), autre = Usufruitier(2, 7);
  for (const int32_t code : {origine, copie, autre})
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"U\", \"%d\")", code));
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"A\", \"%d\")", origine));
  SupprimerUsufruitier(origine);
  EXPECT_EQ(LignesRequete("SELECT USU_CODE FROM USUFRUITIER"), (std::vector<std::string>{std::to_string(autre)}));
  EXPECT_EQ(LignesRequete("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY LIE_NATURE"),
            (std::vector<std::string>{"A|" + std::to_string(origine), "U|" + std::to_string(autre)}));
}

KEL_INSTANCIER_MAGASINS(Usufruitiers);

}  // namespace
}  // namespace kel
