// The third party from a SIREN window offscreen on the open dossier "D1", the register on the tests' HTTPS
// platform: a company found gives the account and the banner, OK records it; a failing service shows its
// banner and the third party is typed by hand, a wrong account prefix refused; a sale always records in the
// dossier.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "ui/qt/admin/F_AjoutTiersPan.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class FenetreAjoutTiers : public TDossierOuvertTest {
protected:
  FenetreAjoutTiers() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
  }
  ~FenetreAjoutTiers() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::unique_ptr<TKELInfoApiEntreprise> Api() { return std::make_unique<TKELInfoApiEntreprise>(Plateforme.Adresse()); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  test::TPlateformeWebTest Plateforme;
};

TEST_F(FenetreAjoutTiers, EntrepriseTrouveeEtEnregistree) {
  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"BOULANGERIE DU PONT NEUF","Ville":"Lyon","Adr_Numero":"4",
    "Adr_Type":"RUE","Adr_Libelle":"DES LILAS","APE":"1071C","Num_Intracom":""}])");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320123", true, "0102030405", "a@b.fr", "", "");
  f.show();
  EXPECT_EQ(f.Tiers().Siren, "732829320");
  EXPECT_EQ(f.EditCompte->text(), "FBDPN");  // four words, too long joined: the initials
  EXPECT_EQ(f.GrilleTiers->rowCount(), 1);
  EXPECT_EQ(f.GrilleTiers->item(0, 2)->text(), "4 RUE DES LILAS");
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("Le Siren \"732829320\" a été trouvé."), std::string::npos);
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("INSEE"), std::string::npos);
  EXPECT_TRUE(f.RadioFrance->isChecked());
  EXPECT_FALSE(f.RadioCommun->isEnabled());  // web mode: the dossier only
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = 'FBDPN'"), std::vector<std::string>{"BOULANGERIE DU PONT NEUF"});
  EXPECT_EQ(Lignes("SELECT TIER_SIREN, TIER_BUREAU, TIER_NAT_VOIE, TIER_NUM_VOIE, TIER_TEL FROM TIERS WHERE CPT_CODE = 'FBDPN'"),
            std::vector<std::string>{"732829320|Lyon|RUE DES LILAS|4|0102030405"});
}

TEST_F(FenetreAjoutTiers, ServiceEnPanneSaisieALaMain) {
  Plateforme.RepondreToujours(503, "indisponible", "text/plain");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320", false, "", "", "", "");
  f.show();
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("Le service semble indisponible"), std::string::npos);
  EXPECT_EQ(f.GrilleTiers->rowCount(), 0);
  f.EditCompte->setText("X1");
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Vous devez saisir un compte fournisseur ou client !");
  EXPECT_TRUE(f.isVisible());
  f.EditCompte->setText("cmanuel");
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(f.Tiers().NomCompte, "CMANUEL");
  EXPECT_TRUE(f.RadioDossier->isChecked());  // a sale: the dossier
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'CMANUEL'"), std::vector<std::string>{"MANUEL"});
  EXPECT_TRUE(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'CMANUEL'", "DB_C_COMPTA").empty());
}

}  // namespace
