// The apprenticeship-tax window on a real dossier, driven with QTest: the columns N-1 and N of a revision inside the
// exercise (the previous one closed in a first exercise, its Trésor public label kept), the amounts typed written
// through and computed, the amount already paid shown yellow when no ticked line backs it, the close question; the
// calculator mode of the amount already paid, Enter to the next control, the waits of the opening and of the entry.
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
#include "entries/assistants/RapprochementAssistant.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/KELModal.h"
#include "yearend/payrolltax/qt/ApprentissageEdition.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"

namespace kel {
namespace {

class FenetreApprentissage : public TDossierOuvertMagasinTest {
protected:
  FenetreApprentissage() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM TA_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_APPRENTISSAGE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_EXECP_N, TAP_RAC_CHG) VALUES (0.5, 0.44, '6312')");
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
    KELModal::DefinirExecuteur(nullptr);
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

TEST_P(FenetreApprentissage, SaisieCalculEtFermeture) {
  ASSERT_TRUE(Ouvert());
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe d'apprentissage au 31/12/2024");
  auto& p = f.Colonnes[0];
  auto& e = f.Colonnes[1];
  EXPECT_EQ(p.Suffixe + "|" + e.Suffixe, "_1|");
  // A first exercise: the previous column is closed, its labels still enabled; the current one open.
  EXPECT_FALSE(p.SalairesTs->isEnabled());
  EXPECT_TRUE(p.TresorPublic->isEnabled());
  EXPECT_TRUE(f.LabelTaxePrecedent->text().isEmpty());
  EXPECT_TRUE(e.SalairesTs->isEnabled());
  EXPECT_EQ(e.TauxTs->text().toStdString(), "0,5000");

  Taper(e.SalairesTs, "100000");
  Taper(e.DeductionsTs, "80");
  Taper(e.SalairesExep, "10000");
  EXPECT_EQ(e.BrutTs->text().toStdString(), "500,00");
  EXPECT_EQ(e.NetteTs->text().toStdString(), "420,00");
  EXPECT_EQ(e.TotalMontantDu->text().toStdString(), "464,00");
  Taper(e.MontantDu, "500");
  Taper(e.DejaPaye, "200");
  Taper(e.AutresOrganismes, "50");
  EXPECT_EQ(e.ResteAPayer->text().toStdString(), "300,00");
  EXPECT_EQ(e.TresorPublic->text().toStdString(), "250,00");
  EXPECT_EQ(LignesRequete("SELECT TA_SAL_VER_TS_N, TA_DEDUC_TS_N, TA_MT_DU_N, TA_PAYER_N, TA_AUT_ORG_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"),
            std::vector<std::string>{"100000|80|500|200|50"});
  // No payment line ticked: the amount typed is not backed, the edit turns yellow.
  EXPECT_TRUE(e.DejaPaye->property("jaune").toBool());
  // Emptied, the amount paid is stored empty again.
  Taper(e.DejaPaye, "");
  EXPECT_EQ(LignesRequete("SELECT ifnull(TA_PAYER_N, 'vide') FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"), std::vector<std::string>{"vide"});
  EXPECT_EQ(e.ResteAPayer->text().toStdString(), "500,00");
  EXPECT_FALSE(e.DejaPaye->property("jaune").toBool());

  // Closing asks whether to create the entry: "No" closes.
  EXPECT_TRUE(f.ModeModif());
  Messages->Messages.clear();
  EXPECT_TRUE(f.close());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"});
  EXPECT_FALSE(f.ModeModif());
}

// Closed while an amount is still being typed: the amount is stored before the closing question, so that the entry
// it offers to create takes it.
TEST_P(FenetreApprentissage, FermetureAvecUnMontantEnCours) {
  ASSERT_TRUE(Ouvert());
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto& e = f.Colonnes[1];
  e.SalairesTs->setFocus();
  QTest::keyClicks(e.SalairesTs, "1000");
  struct TQuestion : IDialogueStandard {
    std::vector<std::string> Stocke;
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override {
      Stocke = LignesRequete("SELECT TA_SAL_VER_TS_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION");
      return mrNo;
    }
  };
  auto question = std::make_shared<TQuestion>();
  KelMessageDlg::DefinirDialogue(question);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(question->Stocke, std::vector<std::string>{"1000"});
  EXPECT_FALSE(f.ModeModif());
}

// "&Edition..." by its key while the salaries are being typed: the button takes the focus as a click would, so the
// amount is stored before the statement is previewed.
TEST_P(FenetreApprentissage, EditionAuClavierAvecUnMontantEnCours) {
  ASSERT_TRUE(Ouvert());
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto& e = f.Colonnes[1];
  e.SalairesTs->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&e] { return e.SalairesTs->hasFocus(); }, 5000));
  QTest::keyClicks(e.SalairesTs, "100000");
  std::vector<std::string> stocke;
  bool vue = false;
  test::QuandModalDe<TFormPrevisuGen>([&](TFormPrevisuGen& p) {
    vue = true;
    stocke = LignesRequete("SELECT TA_SAL_VER_TS_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION");
    p.reject();
  });
  QTest::keyClick(&f, Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&vue] { return vue; }, 5000));
  EXPECT_EQ(stocke, std::vector<std::string>{"100000"});
  EXPECT_EQ(f.focusWidget(), f.BitBtnEdition);
  EXPECT_EQ(e.BrutTs->text().toStdString(), "500,00");
  Messages->Reponse = mrNo;
  EXPECT_TRUE(f.close());
}

// The opening's charge-account work and the entry run inside the wait window; Enter moves to the next control; F12
// turns the amount already paid into a calculator whose result is what is stored.
TEST_P(FenetreApprentissage, CalculatriceEntreeEtAttentes) {
  ASSERT_TRUE(Ouvert());
  test::TAttentesNoteesTaxes attentes;
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  attentes.Noms.clear();
  Messages->Messages.clear();
  f.Creation->trigger();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteEcriture|Patientez|Traitement en cours..."});
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Aucune écriture à générer !"});

  auto& e = f.Colonnes[1];
  e.SalairesTs->setFocus();
  QTest::keyClicks(e.SalairesTs, "100000");
  QTest::keyClick(e.SalairesTs, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), e.SalairesExep);
  EXPECT_EQ(e.BrutTs->text().toStdString(), "500,00");

  // Nothing stored: the amount already paid shows empty.
  EXPECT_TRUE(e.DejaPaye->text().isEmpty());
  e.DejaPaye->setFocus();
  QTest::keyClick(e.DejaPaye, Qt::Key_F12);
  EXPECT_TRUE(e.DejaPaye->ModeOp());
  e.DejaPaye->selectAll();
  QTest::keyClicks(e.DejaPaye, "150+50*2");
  QTest::keyClick(e.DejaPaye, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), e.DejaPaye);
  EXPECT_FALSE(e.DejaPaye->ModeOp());
  EXPECT_EQ(e.DejaPaye->text().toStdString(), "250,00");
  EXPECT_EQ(LignesRequete("SELECT TA_SAL_VER_TS_N, TA_PAYER_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"),
            std::vector<std::string>{"100000|250"});
  EXPECT_EQ(e.ResteAPayer->text().toStdString(), "250,00");
  Messages->Reponse = mrNo;
  f.close();
}

// "Rapprochement..." opens the reconciliation of the pending entry with the booked one at entry level.
TEST_P(FenetreApprentissage, RapprochementAuNiveauEcriture) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "UPDATE TA_PARAM SET TAP_CHG_TP = '6312', TAP_CHG_PAY_TP = '4386'");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N) VALUES (100000)");
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  ASSERT_EQ(f.Colonnes[1].TresorPublic->text().toStdString(), "500,00");
  std::vector<std::string> vus;
  AfficherRapprochementBalance = [&vus](TRapprochementBalance& R, TNiveauRapprochementOri Niveau) {
    vus.push_back(R.Titre + "|" + std::to_string(static_cast<int>(Niveau)));
  };
  f.Rapprochement->trigger();
  AfficherRapprochementBalance = nullptr;
  EXPECT_EQ(vus, std::vector<std::string>{"Rapprochement taxe apprentissage|" + std::to_string(static_cast<int>(nroEcriture))});
}

class FormesNotees : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

// "...": the analysis of the charge accounts shown, then for each column whose ticked total (none ticked: 0) differs
// from the amount stored the question with its date; "Yes" takes the ticked total, "No" leaves the amount in yellow.
TEST_P(FenetreApprentissage, DetailDuDejaPaye) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (TA_PAYER_N) VALUES (200)");
  auto formes = std::make_shared<FormesNotees>();
  KELModal::DefinirExecuteur(formes);
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  f.show();
  EXPECT_EQ(f.Colonnes[1].DejaPaye->text().toStdString(), "200,00");
  Messages->Messages.clear();
  Messages->Reponse = mrNo;
  f.Colonnes[1].Detail->click();
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormORI_AnaCptCharge"});
  EXPECT_EQ(Messages->Messages,
            std::vector<std::string>{"Le montant coché au " + f.Colonnes[1].Date + " est différent du montant saisi, voulez-vous le mettre à jour ?"});
  EXPECT_TRUE(f.Colonnes[1].DejaPaye->property("jaune").toBool());
  EXPECT_EQ(LignesRequete("SELECT TA_PAYER_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"), std::vector<std::string>{"200"});
  Messages->Reponse = mrYes;
  f.Colonnes[1].Detail->click();
  EXPECT_EQ(f.Colonnes[1].DejaPaye->text().toStdString(), "0,00");
  EXPECT_EQ(LignesRequete("SELECT TA_PAYER_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.Colonnes[1].DejaPaye->property("jaune").toBool());
  KELModal::DefinirExecuteur(nullptr);
  Messages->Reponse = mrNo;
  f.close();
}

// Cancel keeps the window open, even right after opening; a text that is not an amount is refused, nothing written.
TEST_P(FenetreApprentissage, AnnulerEtMontantInvalide) {
  ASSERT_TRUE(Ouvert());
  TFormTASaisieTaxeApprentissage f;
  f.PreparerFeuille();
  f.show();
  Messages->Reponse = mrCancel;
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  Messages->Messages.clear();
  Taper(f.Colonnes[1].SalairesTs, "12a");
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"\"12a\" n'est pas un montant valide !"});
  EXPECT_TRUE(LignesRequete("SELECT TA_SAL_VER_TS_N FROM TAXE_APPRENTISSAGE WHERE TA_SAL_VER_TS_N IS NOT NULL", "DB_D_REVISION").empty());
  Messages->Reponse = mrNo;
  EXPECT_TRUE(f.close());
}

// The statement read back from its PDF: both columns' figures, the rates with four decimals, the remainder split
// between other bodies and the Trésor public; an empty table prints nothing and says so when asked for the preview.
TEST_P(FenetreApprentissage, Edition) {
  ASSERT_TRUE(Ouvert());
  {
    TFormEditionTaxeApprentissage vide;
    EXPECT_FALSE(vide.LancerEdition(diNeant));
    Messages->Messages.clear();
    EXPECT_FALSE(vide.LancerEdition(diPrevu));
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N, TA_DEDUC_TS_N, TA_SAL_VER_TS_N_1, TA_MT_DU_N, "
                                       "TA_PAYER_N, TA_AUT_ORG_N) VALUES (100000, 80, 12345.67, 500, 200, 50)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "UPDATE TA_PARAM SET TAP_TX_DEP_N_1 = 0.5, TAP_TX_EXECP_N_1 = 0.44");
  EnregistrerEditionsTaxeApprentissage();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRTaxeApprentissage");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* ta = dynamic_cast<TIQRTaxeApprentissage*>(e.get());
  ASSERT_TRUE(ta && ta->Edition());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("eta" + std::to_string(getpid()) + ".pdf")).string();
  // The print date shown, as the firm's setting may ask.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  ExporterQuickRepPDF(ta->Edition()->Rapport(), pdf);
  ContexteEdition() = avant;
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  std::filesystem::remove(pdf);
  e->Liberer();
  for (const char* attendu : {"Edition de la taxe d'apprentissage", "Salaires versés 12 345,67 100 000,00\n",
                              "Taux 0,5000 % 0,4400 % 0,5000 % 0,4400 %", "Taxe brute 61,73 0,00 500,00 0,00", "Déductions 80,00\n",
                              "Taxe nette 61,73 0,00 420,00 0,00", "Total montant dû 61,73 420,00", "Total montant dû saisi 500,00",
                              "Déjà payé 200,00", "Reste à payer 61,73 300,00", "A payer Autres organismes 50,00",
                              "A payer Trésor public 61,73 250,00", "** Bas-Rhin, Haut-Rhin et Moselle"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  // The page foot: the firm, the print date and time, the page number.
  EXPECT_TRUE(std::regex_search(t, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} - [0-9]{2}:[0-9]{2}(:[0-9]{2})? ?Page - 1"))) << t;
}

KEL_INSTANCIER_MAGASINS(FenetreApprentissage);

}  // namespace
}  // namespace kel
