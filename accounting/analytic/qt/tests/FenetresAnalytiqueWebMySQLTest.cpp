// The automatic distribution and the redistribution windows on a dossier whose web copy is open on the test run's MariaDB server:
// refused before it shows, nothing distributed.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "accounting/analytic/qt/F_RepartitionAnalytique.h"
#include "accounting/analytic/qt/F_VentilationAnaAuto.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresAnalytiqueWeb : public TCopieWebOuverteTest {
protected:
  FenetresAnalytiqueWeb() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~FenetresAnalytiqueWeb() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresAnalytiqueWeb, VentilationRefuseeSurUnDossierPublie) {
  Parametre("PAR_NIV_ANA", 1);
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 3, \"E\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX) "
      "VALUES (1, 1, 1, \"607000\", 3, 80, 0, 1)");
  // Should the window show all the same, it is closed at once and the case fails.
  test::TVeilleModale veille;
  TFormVentilationAnaAuto f;
  f.AfficherFeuille("607000");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Impossible de modifier l'analytique sur un dossier publié sur i-Praxova !"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"0"});
  QTest::qWait(600);
  EXPECT_FALSE(veille.Vue());
}

TEST_F(FenetresAnalytiqueWeb, RedistributionRefuseeSurUnDossierPublie) {
  Parametre("PAR_NIV_ANA", 1);
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"A\", \"\", \"\", \"Agence\")");
  test::TVeilleModale veille;
  TFormRepartitionAnalytique f;
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Impossible de modifier l'analytique sur un dossier publié sur i-Praxova !"});
  QTest::qWait(600);
  EXPECT_FALSE(veille.Vue());
}

}  // namespace
}  // namespace kel
