// The analytic windows offscreen on a real dossier (firm "1", dossier "D1"), driven by their widgets: the
// automatic distribution window's defaults per account given, its refusals in order, and a run through it.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "accounting/analytic/qt/F_VentilationAnaAuto.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresAnalytique : public TDossierOuvertTest {
protected:
  FenetresAnalytique() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_ANA6", true);
    Parametre("PAR_ANA7", true);
    Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"AUTO\", \"Clé\", TRUE)");
    Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES (\"AUTO\", 1, "
        "\"A\", \"\", \"\", 100)");
    for (const auto& [code, categ, cle] : {std::tuple{"607000", "G", ""}, std::tuple{"C001", "C", "AUTO"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, CR_CODE) VALUES (\"%s\", "
                 "\"Compte\", \"%s\", \"O\", FALSE, \"%s\")",
                 code, categ, cle));
  }
  ~FenetresAnalytique() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Opens the window on an account; Action runs while it is shown.
  void Ouvrir(TFormVentilationAnaAuto& f, const std::string& Compte, std::function<void(TFormVentilationAnaAuto&)> Action) {
    auto vu = std::make_shared<bool>(false);
    test::QuandModal([vu, Action, &f](QWidget* w) {
      ASSERT_EQ(w, &f);
      *vu = true;
      Action(f);
      if (f.isVisible()) f.done(mrCancel);
    });
    f.AfficherFeuille(Compte);
    EXPECT_TRUE(*vu);
  }
  static std::string Texte(const QLineEdit* e) { return e->text().toStdString(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresAnalytique, VentilationDefautsSelonLeCompte) {
  TFormVentilationAnaAuto f;
  // No account, classes 6 and 7 only: the general accounts 6 to 7, the third-party panels hidden.
  Ouvrir(f, "", [this](TFormVentilationAnaAuto& f) {
    EXPECT_EQ(f.windowTitle(), "Ventilation analytique automatique");
    EXPECT_TRUE(f.Types[0].Coche->isChecked());
    EXPECT_EQ(Texte(f.Types[0].Debut), "6");
    EXPECT_EQ(Texte(f.Types[0].Fin), "799999999999");
    EXPECT_FALSE(f.Types[1].Panel->isVisible());
    EXPECT_TRUE(f.StaticTextCR_CODE->text().isEmpty());
  });
  // A general account stays in both bounds once shown.
  Ouvrir(f, "607000", [this](TFormVentilationAnaAuto& f) {
    EXPECT_EQ(Texte(f.Types[0].Debut), "607000");
    EXPECT_EQ(Texte(f.Types[0].Fin), "607000");
  });
  // A customer: only "Clients", both bounds the account, its automatic key preselected.
  Parametre("PAR_ANA12345", true);
  Ouvrir(f, "C001", [this](TFormVentilationAnaAuto& f) {
    EXPECT_FALSE(f.Types[0].Coche->isChecked());
    EXPECT_TRUE(f.Types[1].Coche->isChecked());
    EXPECT_FALSE(f.Types[2].Coche->isChecked());
    EXPECT_TRUE(f.Types[1].Panel->isVisible());
    EXPECT_EQ(Texte(f.Types[1].Debut), "C001");
    EXPECT_EQ(Texte(f.Types[1].Fin), "C001");
    EXPECT_EQ(f.StaticTextCR_CODE->text(), "AUTO");
    // List mode: the bounds go, the list shows.
    QTest::mouseClick(f.Types[1].Liste, Qt::LeftButton);
    EXPECT_TRUE(Texte(f.Types[1].Debut).empty());
    EXPECT_TRUE(f.Types[1].Memo->isVisible());
    QTest::mouseClick(f.Types[1].Borne, Qt::LeftButton);
    EXPECT_EQ(Texte(f.Types[1].Debut), "C");
    EXPECT_FALSE(f.Types[1].Memo->isVisible());
  });
}

TEST_F(FenetresAnalytique, VentilationRefusPuisLancee) {
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 3, \"E\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX) "
      "VALUES (1, 1, 1, \"607000\", 3, 80, 0, 1)");
  TFormVentilationAnaAuto f;
  Ouvrir(f, "", [](TFormVentilationAnaAuto& f) {
    // No key, and the bounds emptied: the two warnings, the window stays.
    f.Types[0].Fin->clear();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.Types[0].Fin->setText("799999999999");
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->windowTitle(), "Sélection d'une clé de répartition automatique");
      c->CliquerOK();
    });
    QTest::mouseClick(f.BitBtnChoix, Qt::LeftButton);
    EXPECT_EQ(f.StaticTextCR_CODE->text(), "AUTO");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Vous devez indiquer une clé de répartition !",
                                                          "Vous devez indiquer un compte début et un compte fin !"}));
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE"), std::vector<std::string>{"1|A|80"});
}

}  // namespace
}  // namespace kel
