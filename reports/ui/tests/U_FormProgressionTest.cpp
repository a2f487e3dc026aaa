#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "reports/ui/U_FormProgression.h"

namespace kel {
namespace {

TEST(FormProgression, EtapesDansLaFenetreEtAnnulation) {
  InstallerFormProgression();
  struct TRestaurer {
    ~TRestaurer() { TFeuilleProgression::DefinirFabrique(nullptr); }
  } restaurer;
  TFeuilleProgression f;
  f.SetTexte("Pages");
  f.SetBoutonAnnuler(true);
  f.SetValeurMaxi(4);
  std::vector<int> etapes;
  f.SurIncrementationValeur = [&](TFeuilleProgression& s) {
    etapes.push_back(s.Valeur());
    auto* w = dynamic_cast<TFormProgression*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Patientez...");
    EXPECT_EQ(w->Texte().text(), "Pages");
    EXPECT_EQ(w->Barre().Position(), s.Valeur());
    // The cancel button, clicked during step 2, ends the job after it.
    if (s.Valeur() == 2) w->BoutonAnnuler().click();
  };
  f.Executer();
  EXPECT_EQ(etapes, (std::vector<int>{1, 2}));
  EXPECT_TRUE(f.Annuler);
  EXPECT_FALSE(f.Affichee());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Run again: Annuler cleared, every step.
  etapes.clear();
  f.SetBoutonAnnuler(false);
  f.SurIncrementationValeur = [&](TFeuilleProgression& s) { etapes.push_back(s.Valeur()); };
  f.Executer();
  EXPECT_EQ(etapes, (std::vector<int>{1, 2, 3, 4}));
  // Escape presses "&Annuler" when it is offered: the job stops after the step, the window stays up until then;
  // without the button, Escape neither cancels nor closes the window in the middle of the job.
  for (const bool bouton : {true, false}) {
    etapes.clear();
    f.SetBoutonAnnuler(bouton);
    f.SurIncrementationValeur = [&](TFeuilleProgression& s) {
      etapes.push_back(s.Valeur());
      auto* w = dynamic_cast<TFormProgression*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      if (s.Valeur() == 2) QTest::keyClick(w, Qt::Key_Escape);
      EXPECT_TRUE(w->isVisible());
    };
    f.Executer();
    EXPECT_EQ(etapes, (bouton ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 3, 4})) << bouton;
    EXPECT_EQ(f.Annuler, bouton);
  }
}

}  // namespace
}  // namespace kel
