// The balance control window offscreen over a compared result: the verdict and advice, the filter on the
// accounts with a difference, the masses shown on request and the totals.
#include <gtest/gtest.h>

#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/web/F_ControlRecupWeb.h"

namespace kel {
namespace {

// Feeds small hand-made comparisons to the window and reads its widgets directly, without running
// it modally. Check boxes are changed through setChecked, whose signals reload the grid or show
// columns just as a click would.
TEST(FenetreControlRecupWeb, EcartsFiltresPuisTousLesComptes) {
  TControleRecupWeb controle;
  // Account 411 differs by 150 - 120 = 30, 706 is equal, and 467 exists only on the web side, so
  // the filter keeps two of the three.
  controle.Comparer({{"411", "Clients", 150, 0}, {"706", "Ventes", 0, 150}},
                    {{"411", "Clients", 120, 0}, {"706", "Ventes", 0, 150}, {"467", "Web seul", 0, 30}});
  TFormControlRecupWeb f(controle);
  EXPECT_EQ(f.windowTitle().toStdString(), "Contrôle de l'intégration i-Praxova");
  EXPECT_EQ(f.LabelMessage->text().toStdString(), "Le contrôle a décelé des écarts.");
  // The window is not shown yet, so isHidden is used: it reads the label's own state.
  EXPECT_FALSE(f.LabelConseil->isHidden());
  EXPECT_TRUE(f.CheckEcarts->isChecked());
  EXPECT_TRUE(f.CheckEcarts->isEnabled());
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(0, 0)->text(), "411");
  EXPECT_EQ(f.Grille->item(1, 1)->text(), "Web seul");
  EXPECT_EQ(f.Grille->item(0, 4)->text(), "30,00");
  EXPECT_TRUE(f.Grille->isColumnHidden(5));
  EXPECT_EQ(f.GrilleTotaux->item(0, 0)->text(), "150,00");
  // Balances: 150 - 150 = 0 in the dossier, 120 - 180 = -60 on the web, hence a difference of 60.
  EXPECT_EQ(f.GrilleTotaux->item(2, 2)->text(), "60,00");

  f.CheckMasses->setChecked(true);
  EXPECT_FALSE(f.Grille->isColumnHidden(5));
  EXPECT_EQ(f.Grille->columnWidth(6), 115);
  f.CheckEcarts->setChecked(false);
  EXPECT_EQ(f.Grille->rowCount(), 3);
  EXPECT_FALSE(f.CheckEcarts->isEnabled());
  test::SauverImage(f, "FormControlRecupWeb");
}

TEST(FenetreControlRecupWeb, AucunEcart) {
  TControleRecupWeb controle;
  controle.Comparer({{"411", "Clients", 10, 0}}, {{"411", "Clients", 10, 0}});
  TFormControlRecupWeb f(controle);
  EXPECT_EQ(f.LabelMessage->text().toStdString(), "Le contrôle n'a décelé aucun écart.");
  EXPECT_TRUE(f.LabelConseil->isHidden());
  EXPECT_FALSE(f.CheckEcarts->isChecked());
  EXPECT_FALSE(f.CheckEcarts->isEnabled());
  // With the filter off, the matching account is still listed.
  EXPECT_EQ(f.Grille->rowCount(), 1);
}

}  // namespace
}  // namespace kel
