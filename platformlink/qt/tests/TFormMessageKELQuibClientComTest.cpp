// The link-error window offscreen: the detail button follows the error texts (the full text first, trimmed),
// and the detail opens read-only in a modal window of its own.
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/qt/DialogueQt.h"
#include "ui/qt/KELFormes.h"
#include "platformlink/qt/TFormMessageKELQuibClientCom.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FormMessageKELQuibClientCom : public ::testing::Test {
protected:
  void SetUp() override { InstallerExecuteurModalQt(); }
  void TearDown() override { test::RetirerFenetresQt(); }
};

TEST_F(FormMessageKELQuibClientCom, BoutonDetailSelonLesTextesDErreur) {
  const struct {
    const char* Court;
    const char* Complet;
    const char* Detail;
  } cas[] = {{"", "", ""}, {"  ", " \r\n", ""}, {" court ", "", "court"}, {"court", "  complet\r\n", "complet"}};
  for (const auto& c : cas) {
    TFormMessageKELQuibClientCom fiche;
    bool vu = false;
    test::QuandModal([&](QWidget* w) {
      ASSERT_EQ(w, &fiche);
      vu = true;
      EXPECT_EQ(fiche.windowTitle().toStdString(), "Erreur");
      EXPECT_EQ(fiche.StaticTextMessage->text().toStdString(), "Liaison impossible");
      EXPECT_EQ(fiche.XPBitBtnDetail->isEnabled(), *c.Detail != '\0') << c.Complet;
      // The form's own focus child: the application's focus follows only once the window manager activates it.
      EXPECT_EQ(fiche.focusWidget(), fiche.XPBitBtnOK);
      if (*c.Detail != '\0') test::SauverImage(fiche, "FormMessageKELQuibClientCom");
      fiche.XPBitBtnOK->click();
    });
    fiche.AfficherFeuille("Liaison impossible", c.Court, c.Complet);
    EXPECT_TRUE(vu);
    EXPECT_EQ(fiche.MsgErreur(), c.Detail);
  }
}

TEST_F(FormMessageKELQuibClientCom, DetailEnLectureSeule) {
  TFormMessageKELQuibClientCom fiche;
  std::string vu;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &fiche);
    test::QuandModal([&](QWidget* detail) {
      auto* texte = detail->findChild<QPlainTextEdit*>("MemoDetail");
      ASSERT_NE(texte, nullptr);
      EXPECT_TRUE(texte->isReadOnly());
      vu = texte->toPlainText().toStdString();
      static_cast<QDialog*>(detail)->reject();
      fiche.XPBitBtnOK->click();
    });
    fiche.XPBitBtnDetail->click();
  });
  fiche.AfficherFeuille("Liaison impossible", "court", "  Erreur complète (ligne 2) ");
  EXPECT_EQ(vu, "Erreur complète (ligne 2)");
}

}  // namespace
}  // namespace kel
