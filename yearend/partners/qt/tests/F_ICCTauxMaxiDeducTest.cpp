// The firm's maximum deductible rates offscreen: "&Ajouter" on an empty table adds nothing, after a row it adds the
// following month with the last rate; a rate typed as 0 keeps the stored one, another is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"

namespace kel {
namespace {

class TauxMaxiICC : public TDossierICCTest {
 protected:
  static std::vector<std::string> Taux() {
    return LignesRequete("SELECT ICC_TMD_DATE, ICC_TMD_TAUX FROM ICC_TAUXDEDMAX ORDER BY ICC_TMD_DATE", "DB_C_REVISION");
  }
};

TEST_P(TauxMaxiICC, AjoutEtSaisie) {
  ASSERT_TRUE(Ouvert());
  TFormICCTauxMaxiDeduc f;
  f.show();
  f.BitBtnAjouter->click();
  EXPECT_TRUE(Taux().empty());
  TauxMax(2024, 1, 31, 5.5);
  f.Charger();
  f.BitBtnAjouter->click();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, 0)->text().toStdString(), "Février 2024");
  EXPECT_EQ(f.Grille->item(1, 1)->text().toStdString(), "5,50");
  EXPECT_EQ(Taux().size(), 2u);
  EXPECT_EQ(Taux()[1].substr(Taux()[1].find('|')), "|5,5");
  f.Grille->item(1, 1)->setText("0");
  EXPECT_EQ(f.Grille->item(1, 1)->text().toStdString(), "5,50");
  f.Grille->item(1, 1)->setText("4.25");
  EXPECT_EQ(Taux()[1].substr(Taux()[1].find('|')), "|4,25");
  f.BitBtnAjouter->click();
  EXPECT_EQ(f.Grille->item(2, 0)->text().toStdString(), "Mars 2024");
  EXPECT_EQ(f.Grille->item(2, 1)->text().toStdString(), "4,25");
}

KEL_INSTANCIER_MAGASINS(TauxMaxiICC);

}  // namespace
}  // namespace kel
