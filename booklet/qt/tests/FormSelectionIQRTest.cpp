// The internal editions picker offscreen: editions grouped by the text before their "\", a group chosen by
// a double-click then one of its editions unchosen by the space bar (which moves to the next sibling), OK
// returning the editions still chosen in tree order; with none registered, the warning and false.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "booklet/qt/U_FormSelectionIQR.h"
#include "booklet/qt/tests/EditionInterneTest.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using test::TEditionInterne;

class SelectionIQR : public ::testing::Test {
protected:
  SelectionIQR() {
    Operateur = std::make_shared<test::TOperateurReponses>();
    KelMessageDlg::DefinirDialogue(Operateur);
  }
  ~SelectionIQR() override {
    ListeIntegrationQR().Vider();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::shared_ptr<test::TOperateurReponses> Operateur;
};

TEST_F(SelectionIQR, AucuneEditionEnregistree) {
  ASSERT_EQ(ListeIntegrationQR().Count(), 0);
  TFormSelectionIQR f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun état interne paramétré !"});
  EXPECT_FALSE(f.isVisible());
}

TEST_F(SelectionIQR, GroupesChoixEtOK) {
  ASSERT_EQ(ListeIntegrationQR().Count(), 0);
  auto* journal = new TEditionInterne("Révision\\Journal des transferts");
  new TEditionInterne("Bilan");
  auto* notes = new TEditionInterne("Révision\\Notes de synthèse");
  auto* cycle = new TEditionInterne("Révision\\Cycle\\Trésorerie");
  TFormSelectionIQR f;
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    QTreeWidget* t = f.TreeView;
    ASSERT_EQ(t->topLevelItemCount(), 2);
    QTreeWidgetItem* revision = t->topLevelItem(0);
    EXPECT_EQ(revision->text(0).toStdString(), "Révision");
    ASSERT_EQ(revision->childCount(), 3);
    EXPECT_EQ(revision->child(0)->text(0).toStdString(), "Journal des transferts");
    EXPECT_EQ(revision->child(1)->text(0).toStdString(), "Notes de synthèse");
    EXPECT_EQ(revision->child(2)->text(0).toStdString(), "Cycle\\Trésorerie");
    EXPECT_EQ(t->topLevelItem(1)->text(0).toStdString(), "Bilan");
    EXPECT_EQ(t->topLevelItem(1)->child(0)->text(0).toStdString(), "");
    // The group chosen: all its editions with it.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(revision).center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(revision).center());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(TFormSelectionIQR::Choisi(revision->child(i))) << i;
    // One edition unchosen by the space bar, which moves to the next one.
    t->setCurrentItem(revision->child(1));
    QTest::keyClick(t, Qt::Key_Space);
    EXPECT_FALSE(TFormSelectionIQR::Choisi(revision->child(1)));
    EXPECT_EQ(t->currentItem(), revision->child(2));
    EXPECT_TRUE(TFormSelectionIQR::Choisi(revision));
    f.BitBtnOK->click();
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(vu);
  EXPECT_EQ(f.Selection, (std::vector<TIntegrationQR*>{journal, cycle}));
  (void)notes;
  // Cancel gives false.
  test::QuandModal([&](QWidget*) { f.BitBtnAnnuler->click(); });
  EXPECT_FALSE(f.AfficherFeuille());
}

}  // namespace
}  // namespace kel
