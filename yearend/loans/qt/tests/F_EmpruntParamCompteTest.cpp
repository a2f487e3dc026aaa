// The loan accounts settings window offscreen, on the file stores with the revision bases: the firm's row of the
// chart shown where the dossier has no row, the due-loan account enabled by the choice, "Non" creating the
// dossier's row, the defaults restored back to "Cabinet", and a cancel writing nothing.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/ParamCompteEmprunt.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"

namespace kel {
namespace {

class FenetreEmpruntParamCompte : public TDossierOuvertMagasinTest {
protected:
  FenetreEmpruntParamCompte() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreEmpruntParamCompte() override {
    test::RetirerFenetresQt();
    if (Ouvert()) KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM EMPRUNT_PARAM_COMPTE");
  }
  static int LignesDossier() { return KELBdd::CompterNbEnregTable("DB_D_REVISION", "EMPRUNT_PARAM_COMPTE"); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetreEmpruntParamCompte, ChoixDuCompteDesEmpruntsEchus) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_INT_CHARGE, EPC_EMP_ECHUS, EPC_UTIL_CPT_EMP) "
                      "VALUES (FALSE, \"6611\", \"1688\", TRUE)");
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_INT_CHARGE, EPC_UTIL_CPT_EMP) VALUES (TRUE, "
                      "\"6612\", FALSE)");
  ASSERT_EQ(LignesDossier(), 0);
  TFormAsEmpruntParamCompte f;
  ASSERT_EQ(f.Onglets->count(), 4);
  EXPECT_EQ(f.Onglets->tabText(1), QString::fromUtf8("Intérêts"));
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsEmpruntParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    TGroupBoxChoixCptORI* interets = nullptr;
    for (TGroupBoxChoixCptORI* g : p->Comptes)
      if (g->title() == QString::fromUtf8("Charges d'intérêts des emprunts et dettes assimilées")) interets = g;
    ASSERT_NE(interets, nullptr);
    EXPECT_TRUE(interets->LabelDefaut->text().startsWith("6611"));
    EXPECT_TRUE(p->RadioCabinet->isChecked());
    EXPECT_EQ(p->LabelNiveauCabinet->text(), "Oui");
    // The firm uses the loan's account: nothing to type.
    EXPECT_FALSE(p->CompteEchus->isEnabled());
    QTest::keyClick(p->RadioNon, Qt::Key_Space);
    EXPECT_TRUE(p->CompteEchus->isEnabled());
    QTest::keyClick(p->RadioOui, Qt::Key_Space);
    EXPECT_FALSE(p->CompteEchus->isEnabled());
    QTest::keyClick(p->RadioNon, Qt::Key_Space);
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(LignesDossier(), 1);
  EXPECT_EQ(LireUtiliserCompteEmpruntDossier(), "0");
  EXPECT_FALSE(UtiliserCompteEmprunt());

  // Shown again on "Non"; "Oui" cancelled writes nothing.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsEmpruntParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->RadioNon->isChecked());
    QTest::keyClick(p->RadioOui, Qt::Key_Space);
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(LireUtiliserCompteEmpruntDossier(), "0");

  // The defaults: back to the firm's choice, the row kept.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsEmpruntParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->BitBtnRetablir, Qt::LeftButton);
    EXPECT_TRUE(p->RadioCabinet->isChecked());
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(LignesDossier(), 1);
  EXPECT_EQ(LireUtiliserCompteEmpruntDossier(), "");
  EXPECT_TRUE(UtiliserCompteEmprunt());
}

// A dossier under the former chart is shown the firm row of that chart, the one its entries read, whichever row the
// firm table holds first.
TEST_P(FenetreEmpruntParamCompte, LigneDuCabinetDuPlanDuDossier) {
  ASSERT_TRUE(Ouvert());
  ASSERT_FALSE(DossierSousNPC());
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_INT_CHARGE) VALUES (TRUE, \"6612\")");
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_INT_CHARGE) VALUES (FALSE, \"6611\")");
  TFormAsEmpruntParamCompte f;
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsEmpruntParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    for (TGroupBoxChoixCptORI* g : p->Comptes)
      if (g->title() == QString::fromUtf8("Charges d'intérêts des emprunts et dettes assimilées"))
        EXPECT_TRUE(g->LabelDefaut->text().startsWith("6611")) << g->LabelDefaut->text().toStdString();
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  f.ShowModal();
}

KEL_INSTANCIER_MAGASINS(FenetreEmpruntParamCompte);

}  // namespace
}  // namespace kel
