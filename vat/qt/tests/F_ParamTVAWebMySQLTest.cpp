// The VAT codes window on a dossier whose web copy is open on the test run's MariaDB server: "&Supprimer"
// takes a code out of the copy only once the operator confirmed and the dossier lost its last row of it.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ParamTVA.h"

namespace kel {
namespace {

class FenetreParamTVAWeb : public TCopieWebOuverteTest {
protected:
  FenetreParamTVAWeb() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreParamTVAWeb() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::ViderReponses();
  }
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreParamTVAWeb, SuppressionConfirmeeSeulement) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"A\", 7, NULL, \"Code A\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"B\", 19.6, DATESERIAL(2013, 12, 31), "
      "\"Ancien B\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"B\", 20, NULL, \"Code B\")");
  Web("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('A', 7), ('B', 19.6), ('B', 20)");
  TFormParamTVA f;
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_EQ(f.TableTVA().FieldByName("TVA_CODE").AsString(), "A");

  // Refused at "Etes-vous sûr ?": the code stays on both sides.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM TVA WHERE TVA_CODE = \"A\""), std::vector<std::string>{"A"});
  EXPECT_EQ(LireWeb("SELECT TVA_CODE FROM TVA ORDER BY TVA_CODE, TVA_TAUX"), (std::vector<std::string>{"A", "B", "B"}));

  // Confirmed: gone here, then from the copy.
  Reponses->Reponses = {mrYes};
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(Lignes("SELECT TVA_CODE FROM TVA WHERE TVA_CODE = \"A\"").empty());
  EXPECT_EQ(LireWeb("SELECT TVA_CODE FROM TVA ORDER BY TVA_CODE, TVA_TAUX"), (std::vector<std::string>{"B", "B"}));

  // A dated row of a code that keeps its open row: the copy keeps the code until the closing rewrite.
  ASSERT_TRUE(f.TableTVA().Locate("TVA_TAUX", {Variant(19.6)}, 0));
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_LIB FROM TVA"), std::vector<std::string>{"B|Code B"});
  EXPECT_EQ(LireWeb("SELECT TVA_CODE FROM TVA ORDER BY TVA_CODE"), (std::vector<std::string>{"B", "B"}));
  f.close();
  EXPECT_EQ(LireWeb("SELECT TVA_CODE, TVA_LIB FROM TVA"), std::vector<std::string>{"B|Code B"});
}

}  // namespace
}  // namespace kel
