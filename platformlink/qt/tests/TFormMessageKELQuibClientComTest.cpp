// The link-error window offscreen: the detail button follows the error texts (the full text first, trimmed),
// and the detail opens read-only in a modal window of its own.
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "platformlink/tests/FabriqueQuibTest.h"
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

// A link's error, once the window is installed as at the windows' start-up, shows in this window with the link's
// two texts, not in a message box.
TEST_F(FormMessageKELQuibClientCom, ErreurDUnLienDansLaFenetre) {
  struct TConnexionEnErreur : KELQuibClientCOM::KELConnexion {
    std::string errmsg() override { return "court"; }
    std::string errmsgcomplet() override { return " Connexion refusée par le serveur "; }
  };
  test::TComposantQuibTest quib;
  quib.Servir(&test::TFabriqueQuibTest::Connexion,
              std::shared_ptr<KELQuibClientCOM::KELConnexion>(std::make_shared<TConnexionEnErreur>()));
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(false);
  ASSERT_NE(lien, nullptr);
  InstallerFenetreMessageKELQuibClientCom();
  std::string vu;
  test::QuandModal([&](QWidget* w) {
    auto* fiche = qobject_cast<TFormMessageKELQuibClientCom*>(w);
    ASSERT_NE(fiche, nullptr);
    vu = fiche->StaticTextMessage->text().toStdString() + "|" + fiche->MsgErreur();
    EXPECT_TRUE(fiche->XPBitBtnDetail->isEnabled());
    fiche->XPBitBtnOK->click();
  });
  lien->AfficherErreurAvance("Erreur connexion Quib : ");
  DefinirAfficheurErreurQuib(nullptr);
  EXPECT_EQ(vu, "Erreur connexion Quib : |Connexion refusée par le serveur");
}

}  // namespace
}  // namespace kel
