// The third parties list's selection window offscreen: the kind's default range and customer panel, typed codes
// upper-cased, "Tous" ticking the settlement boxes together, the inverted range refused, and the preview.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectEditionTiers.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreEditionTiers : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TIERS");
    for (const char* sql : {"INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, \"C0001\", \"Dupont\")",
                            "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (2, \"622600\", \"Avocat\")",
                            "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (3, \"628000\", \"Expert\")"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  V Messages;
};

KEL_INSTANCIER_MAGASINS(FenetreEditionTiers);

TEST_P(FenetreEditionTiers, CriteresEtApercu) {
  TFormSelectEditionTiers f;
  f.show();
  EXPECT_EQ(f.EditTiersDeb->text().toStdString() + " " + f.EditTiersFin->text().toStdString(), "C Czzzzzzzzzzzz");
  EXPECT_TRUE(f.PanelParamClient->isVisible());
  // Fees-return suppliers: their first and last accounts, no customer panel.
  f.RadioTiers[2]->click();
  EXPECT_EQ(f.EditTiersDeb->text().toStdString() + " " + f.EditTiersFin->text().toStdString(), "622600 628000");
  EXPECT_FALSE(f.PanelParamClient->isVisible());
  f.RadioTiers[0]->click();
  // "Tous" unticks and ticks the nine boxes.
  f.CheckBoxTypeReglTous->click();
  for (QCheckBox* c : f.CheckBoxTypeRegl) EXPECT_FALSE(c->isChecked());
  f.CheckBoxTypeReglTous->click();
  for (QCheckBox* c : f.CheckBoxTypeRegl) EXPECT_TRUE(c->isChecked());
  // Typed codes are upper-cased; an inverted range is refused.
  f.EditTiersDeb->clear();
  QTest::keyClicks(f.EditTiersDeb, "c9");
  EXPECT_EQ(f.EditTiersDeb->text().toStdString(), "C9");
  f.EditTiersFin->setText("C0001");
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"Inversion de sens de sélection !"});
  f.EditTiersDeb->setText("C");
  ASSERT_TRUE(f.BitBtnApercuClick());
  bool apercu = false;
  for (QWidget* w : QApplication::topLevelWidgets()) apercu = apercu || (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible());
  EXPECT_TRUE(apercu);
}

}  // namespace
