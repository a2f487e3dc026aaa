// The renumbering dialog offscreen, typed with QTest keys: upper case, a blank as "_", the refused characters,
// 40 characters at most, OK only for a new number, the caption by kind.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"

namespace kel {
namespace {

TEST(FenetreModifierNumero, SaisieDuNouveauNumero) {
  TFormAsEmpruntModifierNumero f;
  f.Preparer("AB", "");
  f.show();
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Modification du numéro d'un emprunt"));
  EXPECT_EQ(f.LabelAncienNumero->text(), "AB");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  QTest::keyClicks(f.EditNumero, "ab");
  EXPECT_EQ(f.EditNumero->text(), "AB");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());  // the old number
  QTest::keyClicks(f.EditNumero, " c#*");
  EXPECT_EQ(f.NouveauNumero(), "AB_C");
  EXPECT_TRUE(f.BitBtnOK->isEnabled());
  f.EditNumero->clear();
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  QTest::keyClicks(f.EditNumero, QString(41, 'x'));
  EXPECT_EQ(f.NouveauNumero(), std::string(40, 'X'));
  f.hide();
  f.Preparer("CB1", "CreditBail");
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Modification du numéro d'un crédit-bail"));
  EXPECT_TRUE(f.EditNumero->text().isEmpty());
  f.Preparer("LF1", "Locationfinanciere");
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Modification du numéro d'une location financière"));
}

}  // namespace
}  // namespace kel
