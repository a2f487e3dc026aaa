// The third parties list's selection window offscreen: the kind's default range and customer panel, typed codes
// upper-cased, "Tous" ticking the settlement boxes together, the inverted range refused, and the preview; the
// "..." choosers in range and list mode.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectEditionTiers.h"
#include "accounting/ledgers/qt/tests/FenetreEditionTest.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "data/KELBdd.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreEditionTiers : public test::TFenetreEditionTest {
protected:
  void SetUp() override {
    TFenetreEditionTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TIERS");
    for (const char* sql : {"INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, \"C0001\", \"Dupont\")",
                            "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (2, \"622600\", \"Avocat\")",
                            "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (3, \"628000\", \"Expert\")"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
  }
};

KEL_INSTANCIER_MAGASINS(FenetreEditionTiers);

TEST_P(FenetreEditionTiers, CriteresEtApercu) {
  TFormSelectEditionTiers f;
  f.show();
  EXPECT_EQ(f.EditTiersDeb->text().toStdString() + " " + f.EditTiersFin->text().toStdString(), "C Czzzzzzzzzzzz");
  EXPECT_TRUE(f.PanelParamClient->isVisible());
  const int haute = f.height();
  EXPECT_GE(haute, 386);
  // Fees-return suppliers: their first and last accounts, no customer panel, and the window shortened to fit.
  f.RadioTiers[2]->click();
  EXPECT_EQ(f.EditTiersDeb->text().toStdString() + " " + f.EditTiersFin->text().toStdString(), "622600 628000");
  EXPECT_FALSE(f.PanelParamClient->isVisible());
  EXPECT_LT(f.height(), haute);
  EXPECT_GE(f.height(), f.minimumSizeHint().height());
  f.RadioTiers[0]->click();
  EXPECT_EQ(f.height(), haute);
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
  EXPECT_TRUE(test::ApercuVisible());
}

}  // namespace

namespace {

// Range mode: "..." offers the kind's third parties and puts the chosen account in its edit. List mode: the memo
// in place of the range, the multi-selection's ticks as the list printed; a new kind goes back to the range, and
// fees-return suppliers have no list mode.
TEST_P(FenetreEditionTiers, ChoixEnBorneEtEnListe) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (4, \"C0002\", \"Martin\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE WHERE CPT_CATEG = \"C\"");
  for (const char* c : {"C0001", "C0002"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"") + c +
                                           "\", \"Client\", \"C\", FALSE, \"O\")");
  TFormSelectEditionTiers f;
  f.show();
  V codes;
  test::ChoisirPremierCompte(codes);
  QTest::mouseClick(f.XPBitBtnFin, Qt::LeftButton);
  EXPECT_EQ(codes, (V{"C0001", "C0002"}));
  EXPECT_EQ(f.EditTiersFin->text().toStdString(), "C0001");

  QTest::keyClick(f.RadioButtonListeTiers, Qt::Key_Space);
  EXPECT_FALSE(f.EditTiersDeb->isVisible());
  EXPECT_FALSE(f.XPBitBtnDeb->isVisible());
  EXPECT_TRUE(f.MemoCptTiers->isVisible());
  ASSERT_TRUE(f.XPBitBtnFin->isVisible());
  // Nothing chosen yet: nothing to print.
  EXPECT_FALSE(f.PreparerEdition(true));
  EXPECT_EQ(Messages, V{"Aucun enregistrement pour ces critères !"});
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->NbLignes(), 2);
    s->SetCoche(1, true);
    QTest::mouseClick(s->BtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnFin, Qt::LeftButton);
  EXPECT_EQ(f.SqlInTiers, " ('C0002') ");
  EXPECT_EQ(f.MemoCptTiers->toPlainText().toStdString(), "C0002;");
  ASSERT_TRUE(f.PreparerEdition(true));
  const std::string& sql = f.FormEdition().Edition.Requete();
  EXPECT_NE(sql.find("IN (\"C0002\")"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("C0001"), std::string::npos) << sql;

  f.RadioTiers[1]->click();
  EXPECT_TRUE(f.RadioButtonBorneTiers->isChecked());
  EXPECT_TRUE(f.EditTiersDeb->isVisible());
  EXPECT_TRUE(f.MemoCptTiers->toPlainText().isEmpty());
  f.RadioTiers[2]->click();
  EXPECT_FALSE(f.RadioButtonListeTiers->isEnabled());
}

}  // namespace
