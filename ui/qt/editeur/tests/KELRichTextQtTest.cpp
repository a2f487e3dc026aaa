// A rich-edit control loaded from a stored memo and read back: RTF with its formatting, plain text as
// lines, the trailing NUL and CR LF of a stored memo left out, a text that does not read refused.
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ui/qt/editeur/KELRichTextQt.h"

namespace kel {
namespace {

TEST(KELRichTextQt, RTFChargeAvecSaMiseEnFormeEtRelu) {
  QTextEdit edit;
  // A memo as stored: with its trailing NUL.
  KELRichTextQt::ChargerRichEdit(std::string("{\\rtf1\\ansi\\deff0 Un {\\b gras}\\par Deux\\par}") + '\0', edit);
  EXPECT_EQ(edit.toPlainText(), "Un gras\nDeux");
  QTextCursor c(edit.document());
  c.setPosition(4);
  c.movePosition(QTextCursor::Right);
  EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);

  const std::string rtf = KELRichTextQt::DechargerRichEdit(edit);
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
  QTextEdit relu;
  KELRichTextQt::ChargerRichEdit(rtf, relu);
  EXPECT_EQ(relu.toPlainText(), "Un gras\nDeux");
  EXPECT_EQ(KELRichTextQt::DechargerRichEdit(relu), rtf);
}

TEST(KELRichTextQt, TexteSimpleEnLignes) {
  QTextEdit edit;
  KELRichTextQt::ChargerRichEdit("Première ligne\r\nSeconde", edit);
  EXPECT_EQ(edit.toPlainText(), "Première ligne\nSeconde");
  KELRichTextQt::ChargerRichEdit("", edit);
  EXPECT_EQ(edit.toPlainText(), "");
}

TEST(KELRichTextQt, RTFIllisibleRefuseSansToucherLeControle) {
  QTextEdit edit;
  edit.setPlainText("Avant");
  EXPECT_ANY_THROW(KELRichTextQt::ChargerRichEdit("{\\rtf1 {\\b ouvert", edit));
  EXPECT_EQ(edit.toPlainText(), "Avant");
}

}  // namespace
}  // namespace kel
