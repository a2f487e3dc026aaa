// Enter in a dialog: in an edit it presses only the button the window made default (nothing when none, also once
// the window shows anew); on a focused button, that button.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "ui/qt/tests/OutilsQt.h"

using namespace kel::test;

namespace {

// An edit first, then "Supprimer", "..." and "Fermer" (auto-default, as every Qt push button in a dialog); each
// button counts its clicks.
struct TDialogueEssai {
  QDialog Dialogue;
  QLineEdit* Edit = new QLineEdit(&Dialogue);
  QPushButton* Supprimer = new QPushButton("&Supprimer", &Dialogue);
  QPushButton* Parcourir = new QPushButton("...", &Dialogue);
  QPushButton* Fermer = new QPushButton("&Fermer", &Dialogue);
  int Clics[3] = {0, 0, 0};

  TDialogueEssai() {
    auto* rangee = new QVBoxLayout(&Dialogue);
    int i = 0;
    for (QWidget* w : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(Supprimer), static_cast<QWidget*>(Parcourir),
                       static_cast<QWidget*>(Fermer)}) {
      rangee->addWidget(w);
      if (auto* b = qobject_cast<QPushButton*>(w)) {
        QObject::connect(b, &QPushButton::clicked, [this, i] { ++Clics[i]; });
        ++i;
      }
    }
  }
  void Montrer() {
    Dialogue.show();
    ASSERT_TRUE(DonnerFocus(Edit));
  }
  void Entree(QWidget* Ou, Qt::Key Touche = Qt::Key_Return) { QTest::keyClick(Ou, Touche); }
};

}  // namespace

TEST(ToucheEntreeFenetres, DansUneEditSansBoutonParDefautRienNEstPresse) {
  TDialogueEssai d;
  ASSERT_NO_FATAL_FAILURE(d.Montrer());
  d.Entree(d.Edit);
  d.Entree(d.Edit, Qt::Key_Enter);
  EXPECT_EQ(d.Clics[0] + d.Clics[1] + d.Clics[2], 0);
  EXPECT_TRUE(d.Dialogue.isVisible());
  // Shown again (its edit keeps the window's focus), the window still has no default button.
  d.Dialogue.hide();
  d.Dialogue.show();
  ASSERT_EQ(d.Dialogue.focusWidget(), d.Edit);
  d.Entree(d.Edit);
  EXPECT_EQ(d.Clics[0] + d.Clics[1] + d.Clics[2], 0);
}

TEST(ToucheEntreeFenetres, DansUneEditLeBoutonParDefautEstPresse) {
  TDialogueEssai d;
  d.Fermer->setDefault(true);
  ASSERT_NO_FATAL_FAILURE(d.Montrer());
  d.Entree(d.Edit);
  EXPECT_EQ(d.Clics[2], 1);
  EXPECT_EQ(d.Clics[0] + d.Clics[1], 0);
  // Made default once the window shows, the button is pressed just the same.
  d.Parcourir->setDefault(true);
  d.Entree(d.Edit, Qt::Key_Enter);
  EXPECT_EQ(d.Clics[1], 1);
  EXPECT_EQ(d.Clics[0], 0);
}

TEST(ToucheEntreeFenetres, SurUnBoutonQuiALeFocusCeBoutonEstPresse) {
  TDialogueEssai d;
  d.Fermer->setDefault(true);
  ASSERT_NO_FATAL_FAILURE(d.Montrer());
  ASSERT_TRUE(DonnerFocus(d.Parcourir));
  d.Entree(d.Parcourir);
  EXPECT_EQ(d.Clics[1], 1);
  EXPECT_EQ(d.Clics[0] + d.Clics[2], 0);
  // Back in the edit, Enter presses the default button again.
  ASSERT_TRUE(DonnerFocus(d.Edit));
  d.Entree(d.Edit);
  EXPECT_EQ(d.Clics[2], 1);
  EXPECT_EQ(d.Clics[0], 0);
}

// Without a default button, a focused button is still the one Enter presses; once the focus has left it (Qt then
// hands its own choice of default back to the first button), Enter in the edit presses nothing again.
TEST(ToucheEntreeFenetres, SansBoutonParDefautLeBoutonQuiALeFocusEstPresse) {
  TDialogueEssai d;
  ASSERT_NO_FATAL_FAILURE(d.Montrer());
  ASSERT_TRUE(DonnerFocus(d.Fermer));
  d.Entree(d.Fermer);
  EXPECT_EQ(d.Clics[2], 1);
  ASSERT_TRUE(DonnerFocus(d.Edit));
  d.Entree(d.Edit);
  EXPECT_EQ(d.Clics[0] + d.Clics[1], 0);
  EXPECT_EQ(d.Clics[2], 1);
}
