// The exceptional contributions window offscreen over a real dossier, opened by the corporate-tax window's
// "Contrib. Excep.": the large-company rate and amount as typed (a turnover beyond 2,147,483,647 euros), the other
// group disabled, what closing stores; the maritime group alone with the firm's rate.
#include <gtest/gtest.h>

#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/F_ContribExcep.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"

namespace kel {
namespace {

// Drives the contributions window through simulated keys and clicks, then compares its labels with
// the rows left in the databases. SetUp reduces the rate tables to one known row each, in the
// firm's database and in the dossier's, and empties IS_BDX, so every figure checked comes from the
// test. Ouvrir shows the parent window, clicks its button and runs the test's steps inside the
// modal window that click opens. IS_BDX carries the amounts from one Ouvrir to the next within a
// test.
class ContribExcepFenetre : public TFormulaire2058ATest {
protected:
  ContribExcepFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    for (const char* alias : {"DB_D_REVISION", "DB_C_REVISION"}) Sql("DELETE FROM CALCUL_IMPOT", alias);
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    // The maritime rate is given in the firm's row alone, so the 7.5 shown in the window cannot
    // come from the dossier's row. Rates are quoted text with a decimal comma here, plain numbers
    // in the dossier.
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL_2022, CALC_TX_CONTRIB_EXCEP_TM) VALUES "
        "('3,3', '15', '25', '7,5')",
        "DB_C_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX, CALC_TAUX2, CALC_TAUX4) VALUES (3.3, 15, 25)", "DB_D_REVISION");
    for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28"}) Regroupement(c, "0");
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    // A table left by an earlier run would make the CREATE fail.
    KELBdd::DetruireTableTemp(temp, "TMP_REGROUP_IS");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP_IS (REG_CODE TEXT(255), N DOUBLE)");
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP_IS (REG_CODE, N) VALUES ('CA', 1000000)");
    DataModuleBDDCommun().RafraichirDBTemp();
    MillesimeCerfaIS() = "2025";
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Taper(TEditMonnaie* Edit, const char* Texte) {
    Edit->setFocus();
    Edit->selectAll();
    // Removes the selected amount first, so the new digits never join the old ones.
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Texte);
    QTest::keyClick(Edit, Qt::Key_Return);
  }
  void Ouvrir(std::function<void(TFormContribExcep&)> Action) {
    TFormISCalcul_IS f;
    f.FMontantXN = Currency::DepuisEntier(100000);
    f.show();
    f.activateWindow();
    // A failed ASSERT leaves Ouvrir only; the calling test goes on to its next checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.BitBtnContribExcep->isEnabled());
    bool vu = false;
    // Registered before the click, which does not return until the modal window closes.
    test::QuandModalDe<TFormContribExcep>([&](TFormContribExcep& C) {
      vu = true;
      Action(C);
      QTest::mouseClick(C.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnContribExcep, Qt::LeftButton);
    // Without this, a window that never opened would skip the checks in Action and still pass.
    EXPECT_TRUE(vu);
    f.close();
  }
  static Currency E(int64_t V) { return Currency::DepuisEntier(V); }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(ContribExcepFenetre, GrandesEntreprises) {
  ASSERT_TRUE(Ouvert());
  Ouvrir([](TFormContribExcep& C) {
    EXPECT_EQ(C.windowTitle(), "Contribution exceptionelle");
    EXPECT_TRUE(C.GroupBoxGE->isEnabled());
    EXPECT_TRUE(C.GroupBoxTM->isEnabled());
    EXPECT_EQ(C.LabelMonnaieTauxTM->Montant(), Currency::DepuisDouble(7.5));
    Taper(C.EditMonnaieCAGE, "3050000000");
    EXPECT_EQ(C.LabelMonnaieTauxGE->Montant(), Currency::DepuisDouble(30.9));
    EXPECT_FALSE(C.GroupBoxTM->isEnabled());
    Taper(C.EditMonnaieAssietteGE, "200000000");
    // 200,000,000 × 30.9 % = 61,800,000.
    EXPECT_EQ(C.LabelMonnaieMontantGE->Montant(), E(61800000));
    // Lowering the turnover alone recomputes the amount on the base already typed: 200,000,000 ×
    // 10.3 % = 20,600,000.
    Taper(C.EditMonnaieCAGE, "1050000000");
    EXPECT_EQ(C.LabelMonnaieTauxGE->Montant(), Currency::DepuisDouble(10.3));
    EXPECT_EQ(C.LabelMonnaieMontantGE->Montant(), E(20600000));
  });
  EXPECT_TRUE(Reponses->Messages.empty());
  // The disabled maritime group is stored too, with zero amounts and its rate.
  EXPECT_EQ(Lignes("SELECT IB_CODE, IB_VALEUR FROM IS_BDX ORDER BY IB_CODE", "DB_D_REVISION"),
            (V{"CGE_BASE|200000000", "CGE_CA|1050000000", "CGE_TAUX|10,3", "CTM_BASE|0", "CTM_CA|0", "CTM_TAUX|7,5"}));
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '65C5%' ORDER BY EC_CODE"),
            (V{"65C501|200000000", "65C502|200000000", "65C503|10,3"}));
  // Reopened: the stored figures, the rate from the turnover.
  Ouvrir([](TFormContribExcep& C) {
    EXPECT_EQ(C.EditMonnaieCAGE->Montant(), E(1050000000));
    // The amount has no row of its own in IS_BDX; it is worked out again from the stored figures.
    EXPECT_EQ(C.LabelMonnaieMontantGE->Montant(), E(20600000));
    EXPECT_FALSE(C.GroupBoxTM->isEnabled());
  });
}

TEST_P(ContribExcepFenetre, TransportMaritime) {
  ASSERT_TRUE(Ouvert());
  Ouvrir([](TFormContribExcep& C) {
    Taper(C.EditMonnaieAssietteTM, "1000000");
    EXPECT_FALSE(C.GroupBoxGE->isEnabled());
    // 1,000,000 × 7.5 % = 75,000, with no maritime turnover typed.
    EXPECT_EQ(C.LabelMonnaieMontantTM->Montant(), E(75000));
    // A base back at zero counts as nothing entered and frees the other group.
    Taper(C.EditMonnaieAssietteTM, "0");
    EXPECT_TRUE(C.GroupBoxGE->isEnabled());
  });
}

KEL_INSTANCIER_MAGASINS(ContribExcepFenetre);

}  // namespace
}  // namespace kel
