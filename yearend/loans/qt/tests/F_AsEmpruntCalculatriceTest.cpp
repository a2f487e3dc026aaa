// The loan calculator offscreen, typed with QTest keys: the missing value computed and set in bold, computed
// again on a second press, the warning when an even number of fields is empty, a payment too small for any
// duration.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/qt/F_AsEmpruntCalculatrice.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;

class FenetreCalculatrice : public ::testing::Test {
protected:
  FenetreCalculatrice() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    F.show();
  }
  ~FenetreCalculatrice() override {
    F.hide();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  void Saisir(QLineEdit* E, const char* Texte) {
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClicks(E, Texte);
  }
  void Calculer() { QTest::mouseClick(F.BitBtnCalculer, Qt::LeftButton); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  TFormAsEmpruntCalculatrice F;
};

TEST_F(FenetreCalculatrice, ValeurManquanteCalculeeEnGras) {
  EXPECT_EQ(F.ComboBoxPeriode->currentText(), "Mensuelle");
  Saisir(F.EditMonnaieMtNominal, "100000");
  Saisir(F.EditMonnaieTaux, "6");
  Saisir(F.EditDuree, "6a0");
  EXPECT_EQ(F.EditDuree->text(), "60");
  Calculer();
  EXPECT_EQ(F.EditMonnaieMtEcheance->Montant(), C(1933.2802));
  EXPECT_NE(F.EditMonnaieMtEcheance->text().toStdString().find("933,28"), std::string::npos)
      << F.EditMonnaieMtEcheance->text().toStdString();
  EXPECT_TRUE(F.EditMonnaieMtEcheance->font().bold());
  EXPECT_FALSE(F.EditMonnaieMtNominal->font().bold());
  // Nothing changed: the payment is computed again; a quarterly periodicity gives another.
  F.ComboBoxPeriode->setCurrentIndex(1);
  Calculer();
  EXPECT_EQ(F.EditMonnaieMtEcheance->Montant(), C(2539.3427));
  EXPECT_TRUE(F.EditMonnaieMtEcheance->font().bold());
  // The rate from the three others.
  F.ComboBoxPeriode->setCurrentIndex(0);
  Saisir(F.EditMonnaieMtEcheance, "1933,28");
  Saisir(F.EditMonnaieTaux, "0");
  Calculer();
  EXPECT_NEAR(F.EditMonnaieTaux->Montant().EnDouble(), 6, 0.001);
  EXPECT_TRUE(F.EditMonnaieTaux->font().bold());
  EXPECT_FALSE(F.EditMonnaieMtEcheance->font().bold());
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_F(FenetreCalculatrice, ZonesVidesEtDureeIntrouvable) {
  // A first calculation with two empty fields: the warning, nothing computed.
  Saisir(F.EditMonnaieMtNominal, "100000");
  Saisir(F.EditMonnaieTaux, "6");
  Calculer();
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Vous devez laisser une zone vide pour pouvoir effectuer le calcul !");
  EXPECT_TRUE(F.EditDuree->text().isEmpty());
  EXPECT_EQ(F.EditMonnaieMtEcheance->Montant(), Currency());
  // A payment below the interest of a period: no duration.
  Saisir(F.EditMonnaieMtEcheance, "400");
  Calculer();
  EXPECT_EQ(F.EditDuree->text(), "0");
  EXPECT_TRUE(F.EditDuree->font().bold());
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

// A payment beyond what an amount can hold: the error is shown, the window stays as it was.
TEST_F(FenetreCalculatrice, EcheanceHorsLimitesSignalee) {
  Saisir(F.EditMonnaieMtNominal, "999999999999");
  Saisir(F.EditMonnaieTaux, "999999999999");
  Saisir(F.EditDuree, "12");
  Calculer();
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages[0].find("dépasse les limites"), std::string::npos) << Reponses->Messages[0];
  EXPECT_EQ(F.EditMonnaieMtEcheance->Montant(), Currency());
  EXPECT_FALSE(F.EditMonnaieMtEcheance->font().bold());
  EXPECT_TRUE(F.isVisible());
}

}  // namespace
}  // namespace kel
