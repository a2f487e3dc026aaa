// The leasing account settings window offscreen on the file stores: location financière reads and writes its own
// table only, the firm's value shown where the dossier has none, and the defaults restored then cancelled write
// nothing.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"

namespace kel {
namespace {

// Runs the settings window against two databases: rows seeded in DB_C_REVISION play the firm's
// values, and DB_D_REVISION is read back to see what the dossier received. The fixture sends
// message boxes to a scripted operator and runs modal windows through a Qt executor, so no user is
// needed. Each modal callback is registered before ShowModal, which it then drives to its end.
class FenetreCreditBailParamCompte : public TDossierOuvertMagasinTest {
protected:
  FenetreCreditBailParamCompte() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Reponses is declared last but already built here, since members are initialised before the
    // constructor body runs.
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreCreditBailParamCompte() override {
    test::RetirerFenetresQt();
    if (Ouvert())
      for (const char* t : {"CB_PARAM_COMPTE", "LOC_FI_PARAM_COMPTE"}) KELBdd::ExecuterSQL("DB_C_REVISION", std::string("DELETE FROM ") + t);
  }
  // Reads the dossier side only, so the rows seeded in DB_C_REVISION never count in a result.
  static std::vector<std::string> Dossier(const char* Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetreCreditBailParamCompte, LocationFinanciereSurSaTableSeulement) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO LOC_FI_PARAM_COMPTE (LFP_LOC_FI, LFP_ASSUR) VALUES (\"6135\", \"6160\")");
  // A decoy in the other type's table: the window must show 6135, not this 6122.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL) VALUES (\"6122\")");
  TFormAsCreditBailParamCompte f(tfLocationFinanciere);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Paramétrage des comptes des locations financières"));
  ASSERT_EQ(f.Comptes.size(), 8u);
  EXPECT_EQ(f.Comptes[0]->title(), "Locations");
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsCreditBailParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Comptes[0]->LabelDefaut->text().startsWith("6135"));
    // Index 1 is the insurance account: 6161 typed here must reach LFP_ASSUR in place of the
    // firm's 6160.
    p->Comptes[1]->EditCompte->setText("6161");
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  const std::vector<std::string> ecrit = Dossier("SELECT LFP_ASSUR FROM LOC_FI_PARAM_COMPTE");
  ASSERT_EQ(ecrit.size(), 1u);
  // Comparing four characters leaves out whatever digits follow 6161 in the stored account.
  EXPECT_EQ(ecrit[0].substr(0, 4), "6161");
  EXPECT_TRUE(Dossier("SELECT CBP_ASSUR FROM CB_PARAM_COMPTE").empty());
  // Both types load into the same Cbp_ fields, so Cbp_Assur here holds the value of LFP_ASSUR.
  creditbail::TParamCompte lu;
  ChargerParamCompteCreditBail(tfLocationFinanciere, lu);
  EXPECT_EQ(lu.Cbp_Assur.substr(0, 4), "6161");

  // The defaults restored, then cancelled: the stored account stays.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsCreditBailParamCompte*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Comptes[1]->EditCompte->text().startsWith("6161"));
    QTest::mouseClick(p->BitBtnRetablir, Qt::LeftButton);
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  // Compared with the whole earlier result, so an added, removed or altered row would fail too.
  EXPECT_EQ(Dossier("SELECT LFP_ASSUR FROM LOC_FI_PARAM_COMPTE"), ecrit);
}

// The window is built but not shown: its titles and hints must be set by the constructor alone.
TEST_P(FenetreCreditBailParamCompte, CreditBailTitres) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBailParamCompte f(tfCreditBail);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Paramétrage des comptes des crédits-bails"));
  EXPECT_EQ(f.Comptes[0]->title(), QString::fromUtf8("Redevances de crédit-bail"));
  EXPECT_EQ(f.Comptes[4]->toolTip(), QString::fromUtf8("Contrepartie des écritures d'échéances"));
}

// TEST_P bodies run only once instantiated with their parameters.
KEL_INSTANCIER_MAGASINS(FenetreCreditBailParamCompte);

}  // namespace
}  // namespace kel
