// The server-activity panel of the status bar, offscreen: the mark while a request runs, painted at once,
// cleared afterwards; the bar withdraws itself from the data layer when it goes.
#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

#include "data/PanneauStatutServeur.h"
#include "ui/qt/TBarreActiviteServeur.h"

namespace kel {
namespace {

// Counts the panel's paints, to show that they happen without the event loop.
class TCompteurPeinture : public QObject {
public:
  int Peintures = 0;
  bool eventFilter(QObject*, QEvent* Evenement) override {
    if (Evenement->type() == QEvent::Paint) ++Peintures;
    return false;
  }
};

TEST(BarreActiviteServeur, MarqueLaRequetePendantQuElleDure) {
  TBarreActiviteServeur barre;
  barre.resize(300, 24);
  barre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&barre));
  TCompteurPeinture compteur;
  barre.PanneauActivite()->installEventFilter(&compteur);

  // Not yet the process's panel: a request leaves it alone.
  { TActiviteServeur activite; }
  EXPECT_EQ(barre.PanneauActivite()->text(), "");
  EXPECT_EQ(compteur.Peintures, 0);

  barre.Inscrire();
  {
    TActiviteServeur activite;
    EXPECT_EQ(barre.PanneauActivite()->text(), "1");
    EXPECT_GE(compteur.Peintures, 1);
    // Another thread's request does not touch the window.
    std::thread([] { TActiviteServeur autre; }).join();
    EXPECT_EQ(barre.PanneauActivite()->text(), "1");
  }
  EXPECT_EQ(barre.PanneauActivite()->text(), "");
  EXPECT_GE(compteur.Peintures, 2);
  barre.PanneauActivite()->removeEventFilter(&compteur);
}

TEST(BarreActiviteServeur, SeRetireEnPartant) {
  {
    TBarreActiviteServeur barre;
    barre.Inscrire();
    EXPECT_EQ(PanneauStatutServeur(), &barre);
    EXPECT_EQ(BarreStatutServeur(), &barre);
  }
  EXPECT_EQ(PanneauStatutServeur(), nullptr);
  EXPECT_EQ(BarreStatutServeur(), nullptr);
  // A request after the window went is harmless.
  TActiviteServeur activite;

  // A bar that is not the registered one leaves the registration alone.
  TBarreActiviteServeur inscrite;
  inscrite.Inscrire();
  { TBarreActiviteServeur autre; }
  EXPECT_EQ(PanneauStatutServeur(), &inscrite);
  DefinirStatutServeur(nullptr, nullptr);
}

}  // namespace
}  // namespace kel
