// The mission-order codes window offscreen on the real accounting commons: a new row without code refused at
// closing with the window kept open, a code stored, and the selection mode's OK and Cancel.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/admin/qt/F_ParamMission.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class FenetreMission : public TDossierOuvertTest {
protected:
  FenetreMission() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('M1', 'Tenue')", "DB_C_COMPTA");
  }
  ~FenetreMission() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreMission, CodeObligatoireALaFermeture) {
  TFormParamMission f;
  f.Afficher();
  EXPECT_FALSE(f.PanelSelection->isVisibleTo(&f));
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(f.TableMISSION().State(), dsInsert);
  f.TableMISSION().FieldByName("MIS_LIB").SetAsString("Sans code");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages.back(), "Le code mission doit-être renseigné !");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.TableMISSION().State(), dsInsert);  // what was typed stays
  QTest::keyClick(&f, Qt::Key_Escape);  // Escape closes as Fermer: refused again
  EXPECT_TRUE(f.isVisible());
  f.TableMISSION().FieldByName("MIS_CODE").SetAsString("M2");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Lignes("SELECT MIS_CODE, MIS_LIB FROM MISSION ORDER BY MIS_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"M1|Tenue", "M2|Sans code"}));
}

TEST_F(FenetreMission, ModeSelection) {
  TFormParamMission f;
  f.Selection = true;
  f.Afficher();
  EXPECT_TRUE(f.PanelSelection->isVisibleTo(&f));
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(f.CodeChoisi(), "M1");
  // "A&nnuler" stores the row typed, as every way out does, and answers Cancel; a row without code keeps the
  // window open.
  TFormParamMission g;
  g.Selection = true;
  g.Afficher();
  QTest::mouseClick(g.BtnAjouter, Qt::LeftButton);
  QTest::mouseClick(g.BtnAnnuler, Qt::LeftButton);
  EXPECT_TRUE(g.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le code mission doit-être renseigné !"});
  g.TableMISSION().FieldByName("MIS_CODE").SetAsString("M9");
  QTest::mouseClick(g.BtnAnnuler, Qt::LeftButton);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.result(), mrCancel);
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM MISSION ORDER BY MIS_CODE", "DB_C_COMPTA"), (std::vector<std::string>{"M1", "M9"}));
}

// The title bar's close box stores the pending row and answers Cancel; Escape answers OK as "&Fermer".
TEST_F(FenetreMission, CaseDeFermetureAnnuleEchapValide) {
  TFormParamMission f;
  f.Selection = true;
  f.Afficher();
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  f.TableMISSION().FieldByName("MIS_CODE").SetAsString("M5");
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), mrCancel);
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM MISSION ORDER BY MIS_CODE", "DB_C_COMPTA"), (std::vector<std::string>{"M1", "M5"}));
  f.Afficher();
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_TRUE(Reponses->Messages.empty());
}

}  // namespace
