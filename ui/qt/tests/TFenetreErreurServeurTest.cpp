// The connection-problem window offscreen, its tick shortened to 10 ms: the retry button is disabled during
// the delay, the retry comes by itself, a "No" to the closing question keeps the countdown running, "Yes"
// closes with abort.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFenetreErreurServeur.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

struct Reponses : IDialogueStandard {
  std::vector<int> reponses;
  size_t questions = 0;
  int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override {
    return reponses.at(questions++);
  }
};

class FenetreErreurServeur : public ::testing::Test {
protected:
  void SetUp() override {
    TFormErreurServeur::DefinirDureeTic(10);
    InstallerExecuteurModalQt();
    InstallerFenetreErreurServeurQt();
  }
  void TearDown() override {
    TFormErreurServeur::DefinirDureeTic(1000);
    test::RetirerFenetresQt();
  }
};

TEST_F(FenetreErreurServeur, BoutonBloquePuisReessaiAutomatique) {
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreErreurServeur*>(w);
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_EQ(f->windowTitle().toStdString(), "Problème de connexion (1)");
    EXPECT_FALSE(f->BoutonReessayer->isEnabled());
    EXPECT_EQ(f->BoutonReessayer->text().left(13).toStdString(), "Réessayer dan");
    EXPECT_EQ(f->BoutonFermer->text().toStdString(), "Fermer l'application");
    test::SauverImage(*f, "FormErreurServeur");
  });
  TFormErreurServeur d;
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  EXPECT_TRUE(vu);
  EXPECT_EQ(d.NbEssai(), 2);
}

TEST_F(FenetreErreurServeur, NonGardeLeCompteAReboursOuiAbandonne) {
  auto reponses = std::make_shared<Reponses>();
  reponses->reponses = {mrNo, mrYes};
  KelMessageDlg::DefinirDialogue(reponses);
  // Escape at once: "No", and the countdown still ends in the automatic retry.
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  TFormErreurServeur d;
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  EXPECT_EQ(reponses->questions, 1u);
  // "Fermer l'application", then "Yes".
  test::QuandModal([](QWidget* w) { qobject_cast<TFenetreErreurServeur*>(w)->BoutonFermer->click(); });
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatAbandon);
  EXPECT_EQ(reponses->questions, 2u);
  EXPECT_EQ(d.NbEssai(), 2);
}

TEST_F(FenetreErreurServeur, BoutonReessayerApresLeDelai) {
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFenetreErreurServeur*>(w);
    // Enabled once the 5 ticks of delay have passed (waited for, not timed: a loaded machine runs ticks late).
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->BoutonReessayer->isEnabled(); }, 5000));
    f->BoutonReessayer->click();
  });
  TFormErreurServeur d;
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  EXPECT_EQ(d.NbEssai(), 2);
}

}  // namespace
}  // namespace kel
