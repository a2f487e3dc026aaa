// The construction-effort window on a real dossier, driven with QTest: both bases typed under an abatement of 25 %,
// the amounts of each part, the total and the whole-euro remainder, the entered total and the amount paid written
// through, the previous column closed in a first exercise, the close question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>

#include <memory>
#include <regex>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/payrolltax/qt/EffortConstructionEdition.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"

namespace kel {
namespace {

class FenetreEffortConstruction : public TDossierOuvertMagasinTest {
protected:
  FenetreEffortConstruction() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM PEC_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM EFFORT_CONSTRUCTION");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PEC_TAUX");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_N, PEC_TX89_N, PEC_RAC_CHG) VALUES (0.5, 0.5, '6334')");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  // Typed, then left: the window is made active so that the edit's focus moves are delivered.
  static void Taper(QLineEdit* Edit, const QString& Texte) {
    QWidget* fenetre = Edit->window();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    Edit->setFocus();
    Edit->selectAll();
    if (Texte.isEmpty())
      QTest::keyClick(Edit, Qt::Key_Delete);
    else
      QTest::keyClicks(Edit, Texte);
    Edit->clearFocus();
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreEffortConstruction, SaisieCalculEtFermeture) {
  ASSERT_TRUE(Ouvert());
  TFormPECP_PartEmpEffortConst f;
  f.PreparerFeuille();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Participation des employeurs à l'effort de construction au 31/12/2024");
  // The abatement row made at opening; code 1 for the current exercise.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PEC_TAUX", "DB_D_REVISION"), std::vector<std::string>{"1"});
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PEC_TAUX SET PEC_ABAT_N = 1");
  auto& p = f.Colonnes[0];
  auto& e = f.Colonnes[1];
  EXPECT_FALSE(p.Base[0]->isEnabled());
  EXPECT_TRUE(p.DejaPaye->isEnabled());
  EXPECT_TRUE(e.Base[0]->isEnabled());

  Taper(e.Base[0], "10000");
  Taper(e.Base[1], "80000");
  const auto textes = [](QLabel* const (&L)[2]) { return L[0]->text().toStdString() + " " + L[1]->text().toStdString(); };
  EXPECT_EQ(textes(e.TauxAbattement), "25,00 25,00");
  EXPECT_EQ(textes(e.DeductionAbattement), "2500,00 20000,00");
  EXPECT_EQ(textes(e.BaseAbattue), "7500,00 60000,00");
  EXPECT_EQ(textes(e.Taux), "0,50 0,50");
  EXPECT_EQ(textes(e.MontantDuPart), "37,50 300,00");
  EXPECT_EQ(e.TotalMontantDu->text().toStdString(), "337,50");
  EXPECT_EQ(e.ResteAPayer->text().toStdString(), "338");
  Taper(e.MontantDu, "500");
  Taper(e.DejaPaye, "120,40");
  EXPECT_EQ(e.ResteAPayer->text().toStdString(), "380");
  EXPECT_TRUE(e.DejaPaye->property("jaune").toBool());
  EXPECT_EQ(LignesRequete("SELECT PEC_BASE_19_N, PEC_BASE_89_N, PEC_MT_DU_N, PEC_PAYER_N FROM EFFORT_CONSTRUCTION", "DB_D_REVISION"),
            std::vector<std::string>{"10000|80000|500|120,4"});

  Messages->Messages.clear();
  EXPECT_TRUE(f.close());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"});
  EXPECT_FALSE(f.ModeModif());
}

// The opening's charge-account work and the entry run inside the wait window; Enter moves to the next control; F12
// turns the amount already paid into a calculator whose result is what is stored.
TEST_P(FenetreEffortConstruction, CalculatriceEntreeEtAttentes) {
  ASSERT_TRUE(Ouvert());
  test::TAttentesNoteesTaxes attentes;
  TFormPECP_PartEmpEffortConst f;
  f.PreparerFeuille();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  attentes.Noms.clear();
  Messages->Messages.clear();
  f.Rapprochement->trigger();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteEcriture|Patientez|Traitement en cours..."});
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Aucune écriture à générer !"});

  auto& e = f.Colonnes[1];
  e.Base[0]->setFocus();
  QTest::keyClicks(e.Base[0], "1000");
  QTest::keyClick(e.Base[0], Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), e.Base[1]);
  e.DejaPaye->setFocus();
  QTest::keyClick(e.DejaPaye, Qt::Key_F12);
  EXPECT_TRUE(e.DejaPaye->ModeOp());
  e.DejaPaye->selectAll();
  QTest::keyClicks(e.DejaPaye, "(10+2)/4");
  QTest::keyClick(e.DejaPaye, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), e.DejaPaye);
  EXPECT_EQ(e.DejaPaye->text().toStdString(), "3,00");
  EXPECT_EQ(LignesRequete("SELECT PEC_BASE_19_N, PEC_PAYER_N FROM EFFORT_CONSTRUCTION", "DB_D_REVISION"), std::vector<std::string>{"1000|3"});
  Messages->Reponse = mrNo;
  f.close();
}

// The statement read back from its PDF: the figures of the window, the whole-euro amount to pay as an amount; an
// empty table prints nothing and says so when asked for the preview.
TEST_P(FenetreEffortConstruction, Edition) {
  ASSERT_TRUE(Ouvert());
  {
    TFormEditionPartEmpEffConstruction vide;
    EXPECT_FALSE(vide.LancerEdition(diNeant));
    Messages->Messages.clear();
    EXPECT_FALSE(vide.LancerEdition(diPrevu));
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PEC_TAUX (PEC_ABAT_N) VALUES (1)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EFFORT_CONSTRUCTION (PEC_BASE_19_N, PEC_BASE_89_N, PEC_PAYER_N) VALUES (10000, 80000, 0)");
  EnregistrerEditionsEffortConstruction();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREffortConstruction");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* pec = dynamic_cast<TIQREffortConstruction*>(e.get());
  ASSERT_TRUE(pec && pec->Edition());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("epec" + std::to_string(getpid()) + ".pdf")).string();
  // The print date shown, as the firm's setting may ask.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  ExporterQuickRepPDF(pec->Edition()->Rapport(), pdf);
  ContexteEdition() = avant;
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  std::filesystem::remove(pdf);
  e->Liberer();
  // The previous column (nothing entered) first, then the current one.
  for (const char* attendu : {"Participation de l'employeur à l'effort de construction", "Base 10 000,00 80 000,00\n",
                              "Taux abattement % 0,00 0,00 25,00 25,00", "Montant abattement 0,00 0,00 2 500,00 20 000,00",
                              "Total après abattement 0,00 0,00 7 500,00 60 000,00", "Taux % 0,00 0,00 0,50 0,50",
                              "Montant dû 0,00 0,00 37,50 300,00", "Total montant dû 0,00 337,50", "Total montant dû saisi\n",
                              "Déjà payé 0,00\n", "A payer 0,00 338,00"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  // The page foot: the firm, the print date and time, the page number.
  EXPECT_TRUE(std::regex_search(t, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} - [0-9]{2}:[0-9]{2}(:[0-9]{2})? ?Page - 1"))) << t;
}

KEL_INSTANCIER_MAGASINS(FenetreEffortConstruction);

}  // namespace
}  // namespace kel
