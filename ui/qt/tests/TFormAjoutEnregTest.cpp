// The add-record key dialog: the key filter, OK enabled exactly for a non-blank code, typed keys,
// Enter and Escape.
#include <QTest>

#include <gtest/gtest.h>

#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

TEST(TFormAjoutEnreg, FiltreDesTouches) {
  const struct {
    char32_t Touche;
    bool CarDiese;
    char32_t Attendue;
  } cas[] = {{U'a', false, U'A'}, {U'Z', false, U'Z'}, {U'7', false, U'7'}, {U' ', false, U'_'},
             {U'_', false, U'_'}, {U'#', false, 0},    {U'#', true, U'#'},  {U'-', true, 0},
             {U'*', false, 0},    {U'é', false, 0},    {8, false, 8}};
  for (const auto& c : cas) {
    char32_t t = c.Touche;
    FiltrerToucheAjoutEnreg(t, c.CarDiese);
    EXPECT_EQ(t, c.Attendue) << static_cast<uint32_t>(c.Touche) << " " << c.CarDiese;
  }
  EXPECT_FALSE(CodeAjoutEnregValide(""));
  EXPECT_FALSE(CodeAjoutEnregValide("   "));
  EXPECT_TRUE(CodeAjoutEnregValide(" A "));
}

TEST(TFormAjoutEnreg, SaisieDuCode) {
  TFormAjoutEnreg f;
  EXPECT_EQ(f.windowTitle(), "Ajouter");
  f.show();
  QApplication::processEvents();
  // An empty code: OK disabled until a character is typed.
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  QTest::keyClicks(f.MaskEditClePrimaire, "a b#");
  EXPECT_EQ(f.MaskEditClePrimaire->text(), "A_B");
  EXPECT_TRUE(f.BitBtnOK->isEnabled());
  QTest::keyClick(f.MaskEditClePrimaire, Qt::Key_Backspace);
  EXPECT_EQ(f.MaskEditClePrimaire->text(), "A_");
  // A pasted text of blanks only keeps OK disabled.
  f.MaskEditClePrimaire->setText("   ");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  f.hide();

  // "#" allowed; the proposed code shown whole and selected; Enter confirms with the trimmed code.
  TFormAjoutEnreg g;
  g.SetCarDiese(true);
  g.SetCode("C01");
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(g.MaskEditClePrimaire->selectedText(), "C01");
    EXPECT_TRUE(g.BitBtnOK->isEnabled());
    QTest::keyClicks(g.MaskEditClePrimaire, "x#");
    QTest::keyClick(g.MaskEditClePrimaire, Qt::Key_Return);
  });
  EXPECT_EQ(g.exec(), QDialog::Accepted);
  EXPECT_EQ(g.CodeSaisi(), "X#");

  TFormAjoutEnreg h;
  h.SetCode("C01");
  test::QuandModal([&](QWidget*) { QTest::keyClick(h.MaskEditClePrimaire, Qt::Key_Escape); });
  EXPECT_EQ(h.exec(), 2);

  // The caller's own key handler replaces the dialog's.
  TFormAjoutEnreg k;
  k.SurTouche = [](char32_t& c) {
    if (c < U'0' || c > U'9') c = 0;
  };
  k.show();
  QTest::keyClicks(k.MaskEditClePrimaire, "a1b2");
  EXPECT_EQ(k.MaskEditClePrimaire->text(), "12");
}

}  // namespace
}  // namespace kel
