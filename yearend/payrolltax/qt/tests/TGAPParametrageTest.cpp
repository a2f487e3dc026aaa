// The pollution tax's settings and tariff windows on a real dossier: the firm row of the dossier's chart for the
// roots, the firm's roots typed again left empty in the dossier; a new year copying the newest earlier one's rates
// in both tables, the waste grid and the radioactive tab following the year, a rate written as it is left, the last
// year's deletion closing the window; a year chosen from the "Sélection" list.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QTest>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"

namespace kel {
namespace {

class FenetresTGAP : public TDossierOuvertMagasinTest {
protected:
  FenetresTGAP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM TGAP_PARAM");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_AUTRE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_DND");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static std::vector<std::string> Cab(const std::string& Sql) { return LignesRequete(Sql, "DB_C_REVISION"); }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetresTGAP, RacinesSelonLePlanDuDossier) {
  ASSERT_TRUE(Ouvert());
  const bool npc = DossierSousNPC();
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TGAP_PARAM (TGAP_UTIL_NPC, TGAP_RAC_CHARGE, TGAP_RAC_APAYER) VALUES (%s, '6999', '4999')",
                                              npc ? "FALSE" : "TRUE"));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TGAP_PARAM (TGAP_UTIL_NPC, TGAP_RAC_CHARGE, TGAP_RAC_APAYER) VALUES (%s, '635', '448')",
                                              npc ? "TRUE" : "FALSE"));
  TFormAsParamTgap f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Paramétrage des comptes");
  f.Preparer();
  EXPECT_EQ(f.StaticTextRacine[0]->text().toStdString(), "635");
  EXPECT_EQ(f.MemoRacine[1]->toPlainText().toStdString(), "448");
  f.MemoRacine[0]->setPlainText("635");
  f.MemoRacine[1]->setPlainText("4486");
  f.BitBtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT ifnull(TGAP_RAC_CHARGE, 'vide'), TGAP_RAC_APAYER FROM TGAP_PARAM", "DB_D_REVISION"),
            std::vector<std::string>{"vide|4486"});
  TFormAsParamTgap g;
  g.Preparer();
  EXPECT_EQ(g.MemoRacine[1]->toPlainText().toStdString(), "4486");
  // Back to the firm's after the question.
  g.BitBtnRetablir->click();
  EXPECT_EQ(g.MemoRacine[1]->toPlainText().toStdString(), "448");
}

TEST_P(FenetresTGAP, Tarifs) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2023, 1)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2025, 2.5)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL, TTD_RDIS_METRO_AUTO, TTD_RDITT_SC_AUTRE) VALUES (2025, 65, 12)");
  TFormAsTarifTgap f;
  f.Preparer();
  f.show();
  EXPECT_EQ(f.Annee(), 2025);
  EXPECT_EQ(f.LabelPeriode->text().toStdString(), "Soit pour la période du 1er Janvier 2025 au 31 Décembre 2025");
  // (The grids are on a tab not shown: their own hidden state tells the layout.)
  EXPECT_FALSE(f.GrilleDND2025->isHidden());
  EXPECT_TRUE(f.GrilleDND2024->isHidden());
  ASSERT_NE(f.EditTarif("TTD_RDITT_SC_AUTRE"), nullptr);
  EXPECT_EQ(f.EditTarif("TTD_RDITT_SC_AUTRE")->text().toStdString(), "12,0000");

  f.DemanderAnnee = [] { return std::optional<int32_t>(2026); };
  f.BitBtnAjouter->click();
  EXPECT_EQ(f.Annee(), 2026);
  EXPECT_EQ(f.EditTarif("TTA_LESS_INF_5")->text().toStdString(), "2,5000");
  EXPECT_EQ(Cab("SELECT TTD_RDIS_METRO_AUTO, TTD_RDITT_SC_AUTRE FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = 2026"), std::vector<std::string>{"65|12"});
  // The same year a second time is refused.
  Messages->Messages.clear();
  f.BitBtnAjouter->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Ce millésime existe déjà !"});

  // 2023: the DND row made on arrival, the 2024 grid, no radioactive tab.
  f.BitBtnPremier->click();
  EXPECT_EQ(f.Annee(), 2023);
  EXPECT_EQ(Cab("SELECT COUNT(*) FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = 2023"), std::vector<std::string>{"1"});
  EXPECT_FALSE(f.GrilleDND2024->isHidden());
  EXPECT_TRUE(f.GrilleDND2025->isHidden());
  EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.OngletRadioactifs)));
  QLineEdit* e = f.EditTarif("TTD_RDIS_METRO_75_BIOGAZ");
  ASSERT_NE(e, nullptr);
  e->setText("41,25");
  Q_EMIT e->editingFinished();
  EXPECT_EQ(Cab("SELECT TTD_RDIS_METRO_75_BIOGAZ FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = 2023"), std::vector<std::string>{"41,25"});
  f.BitBtnSuivant->click();
  EXPECT_EQ(f.Annee(), 2025);
  // A rate being typed, then "A&nnuler" clicked: nothing written, the stored rate shown again.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QLineEdit* lessive = f.EditTarif("TTA_LESS_INF_5");
  lessive->setFocus();
  lessive->selectAll();
  QTest::keyClicks(lessive, "9");
  QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  EXPECT_EQ(Cab("SELECT TTA_LESS_INF_5 FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = 2025"), std::vector<std::string>{"2,5"});
  EXPECT_EQ(lessive->text().toStdString(), "2,5000");

  // "&Chercher...": the stored years listed from the one shown; chosen, it is shown; cancelled, nothing moves.
  InstallerExecuteurModalQt();
  const auto chercher = [&](const char* Annee, bool Valider) {
    test::QuandModalDe<QInputDialog>([&, Annee, Valider](QInputDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Sélection");
      EXPECT_EQ(d.comboBoxItems(), (QStringList{"2023", "2025", "2026"}));
      EXPECT_EQ(d.textValue().toStdString(), std::to_string(f.Annee()));
      d.setTextValue(Annee);
      if (Valider) d.accept();
      else d.reject();
    });
    f.BitBtnChercher->click();
  };
  chercher("2026", true);
  EXPECT_EQ(f.Annee(), 2026);
  EXPECT_EQ(f.LabelPeriode->text().toStdString(), "Soit pour la période du 1er Janvier 2026 au 31 Décembre 2026");
  chercher("2023", false);
  EXPECT_EQ(f.Annee(), 2026);
  chercher("2025", true);
  EXPECT_EQ(f.Annee(), 2025);
  EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.OngletRadioactifs)));

  // Every year deleted: the window closes.
  for (int i = 0; i < 3; ++i) f.BitBtnSupprimer->click();
  EXPECT_TRUE(Cab("SELECT TTA_MIL FROM PARAM_TARIF_TGAP_AUTRE").empty());
  EXPECT_TRUE(Cab("SELECT TTD_MIL FROM PARAM_TARIF_TGAP_DND").empty());
  EXPECT_FALSE(f.isVisible());
}

// No year at all: the first one is asked; cancelled, the window closes with nothing written.
TEST_P(FenetresTGAP, PremierMillesime) {
  ASSERT_TRUE(Ouvert());
  TFormAsTarifTgap f;
  f.DemanderAnnee = [] { return std::optional<int32_t>(); };
  f.show();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(Cab("SELECT TTA_MIL FROM PARAM_TARIF_TGAP_AUTRE").empty());
  TFormAsTarifTgap g;
  g.DemanderAnnee = [] { return std::optional<int32_t>(2024); };
  g.Preparer();
  EXPECT_EQ(g.Annee(), 2024);
  EXPECT_EQ(Cab("SELECT TTA_MIL, ifnull(TTA_LESS_INF_5, 'vide') FROM PARAM_TARIF_TGAP_AUTRE"), std::vector<std::string>{"2024|vide"});
}

KEL_INSTANCIER_MAGASINS(FenetresTGAP);

}  // namespace
}  // namespace kel
