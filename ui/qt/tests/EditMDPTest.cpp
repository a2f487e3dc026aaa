// The password field: the eye shows the text while the button is held, a key handler may drop a character,
// the eye follows the panel's height.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "ui/qt/EditMDP.h"

using namespace kel;

TEST(EditMDP, OeilFiltreEtTaille) {
  TEditMDP mdp;
  mdp.resize(200, 24);
  int sorties = 0;
  std::vector<char32_t> vus;
  mdp.OnKeyPress = [&vus](TEditMDP&, char32_t& c) {
    vus.push_back(c);
    if (c == U'x') c = 0;
    if (c == U'a') c = U'A';
  };
  mdp.OnExit = [&](TEditMDP&) { ++sorties; };
  QLineEdit autre;
  mdp.show();
  QApplication::setActiveWindow(&mdp);
  mdp.SetFocus();
  QTest::keyClicks(mdp.FEditMDP, "sxecraet");
  EXPECT_EQ(mdp.Valeur(), "secrAet");
  // Enter reaches the handler as a character too (a login window validates on it).
  vus.clear();
  QTest::keyClick(mdp.FEditMDP, Qt::Key_Return);
  EXPECT_EQ(vus, std::vector<char32_t>{U'\r'});
  EXPECT_EQ(mdp.FEditMDP->displayText().toStdString(), "*******");
  EXPECT_FALSE(mdp.EnClair());
  QTest::mousePress(mdp.ImageVisualisation, Qt::LeftButton);
  EXPECT_TRUE(mdp.EnClair());
  EXPECT_EQ(mdp.FEditMDP->displayText().toStdString(), "secrAet");
  EXPECT_EQ(mdp.Valeur(), "secrAet");
  QTest::mouseRelease(mdp.ImageVisualisation, Qt::LeftButton);
  EXPECT_FALSE(mdp.EnClair());
  EXPECT_EQ(mdp.Valeur(), "secrAet");
  mdp.resize(200, 30);
  EXPECT_EQ(mdp.ImageVisualisation->width(), 30);
  EXPECT_FALSE(mdp.ImageVisualisation->pixmap().isNull());
  mdp.SetMaxLength(4);
  EXPECT_EQ(mdp.MaxLength(), 4);
  mdp.FEditMDP->clearFocus();
  EXPECT_GE(sorties, 1);
}
