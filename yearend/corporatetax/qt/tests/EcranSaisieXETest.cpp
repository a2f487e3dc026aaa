// The box screens XE and XW offscreen over a real dossier with their own engine: an entered sub-box against a
// stored detail that disagrees marked red and counted, with the warning at opening; the total of entered and
// computed amounts handed back on closing; XE's WG button only under the taxation letter "S".
#include <gtest/gtest.h>

#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"

namespace kel {
namespace {

class EcranSaisieXE : public TFormulaire2058ATest {
protected:
  EcranSaisieXE() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Regroupement("BIC_2058A_WF", "0");
    Reponses = test::RepondreAuxQuestions(mrOk);
  }
  ~EcranSaisieXE() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EcranSaisieXE, SommeAVerifierEtTotal) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  Saisi("BIC_2058A_WD", "1000");
  LigneIS("WD", "", "Avantage", "900");
  Saisi("BIC_2058A_RA", "50");
  LigneIS("RA", "", "Loyers", "50");
  TFormIS_EcranSaisieXE f;
  Ouvrir(f);
  EXPECT_EQ(Reponses->Messages, V{"Pensez à vérifier 1 somme(s) !"});
  EXPECT_EQ(f.NbSomVerif(), 1);
  EXPECT_TRUE(f.AVerifier("WD"));
  EXPECT_FALSE(f.AVerifier("RA"));
  EXPECT_EQ(f.LabelSais("WD")->Montant(), Currency::DepuisEntier(1000));
  EXPECT_EQ(f.LabelSais("WD")->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(f.LabelSais("WD")->isVisible());
  EXPECT_FALSE(f.findChild<QPushButton*>("XPBitBtnWG")->isEnabled());
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(1050));

  // The lines made good: nothing to verify.
  Sql("UPDATE IMPOT_SOCIETE SET IS_MT_SAIS = 1000 WHERE IS_REF = 'WD'", "DB_D_REVISION");
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  TFormIS_EcranSaisieXE g;
  Ouvrir(g);
  EXPECT_EQ(g.NbSomVerif(), 0);
  EXPECT_TRUE(g.findChild<QPushButton*>("XPBitBtnWG")->isEnabled());
  g.close();
}

// XE's RA opens its detail entry with the leased-rent panel as box RB. After the exercise end the amount is read
// from the cell the close writes (column 0 of the revision month), so an unchanged close keeps it.
TEST_P(EcranSaisieXE, PanneauLoyersRB) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2025, 3, 31));
  Regroupement("BIC_2058A_RB", "0");
  ExtraComptable("BIC_2058A_RB", 3, "75");
  TFormIS_EcranSaisieXE f;
  Ouvrir(f);
  bool vu = false;
  test::QuandModalDe<TFormISEcranSaisie>([&vu](TFormISEcranSaisie& E) {
    vu = true;
    EXPECT_EQ(E.Saisie.Ref, "RA");
    EXPECT_TRUE(E.Panel249_RB->isVisible());
    EXPECT_EQ(E.LabelCode249_RB->text().toStdString(), "RB");
    EXPECT_EQ(E.Label249_RB->text(), QString::fromUtf8("Part des loyers dispensés de réintégration (art. 239 sexies D)"));
    EXPECT_EQ(E.EditMonnaie249_RB->Montant(), Currency::DepuisEntier(75));
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnRA"), Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RB'"), V{"3|75|"});

  // WD: no panel.
  test::QuandModalDe<TFormISEcranSaisie>([](TFormISEcranSaisie& E) {
    EXPECT_FALSE(E.Panel249_RB->isVisible());
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnWD"), Qt::LeftButton);
  f.close();
}

// XW: WI and XX computed only (their amount from the grouping), WJ entered.
TEST_P(EcranSaisieXE, XW) {
  ASSERT_TRUE(Ouvert());
  Saisi("BIC_2058A_WJ", "30");
  LigneIS("WJ", "", "Amende", "30");
  TFormIS_EcranSaisieXW f;
  Ouvrir(f);
  EXPECT_EQ(f.NbSomVerif(), 0);
  EXPECT_EQ(f.LabelSais("WI"), nullptr);
  EXPECT_EQ(f.findChild<QPushButton*>("XPBitBtnWI"), nullptr);
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(30));
}

KEL_INSTANCIER_MAGASINS(EcranSaisieXE);

}  // namespace
}  // namespace kel
