// The compensatory-rest window and the employee windows on a real dossier: the window's rows and totals, "Récup.
// sal. ..." without payroll base going through the selection window (its message and no window while the
// paid-leave table is empty), the selection's "Sélectionner tout" and its copy with the rates, the add window's
// "&OK" kept off by blanks and its name in upper case.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {
namespace {

class NoteFormesRTT : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

class FenetresRTT : public TDossierOuvertMagasinTest {
protected:
  FenetresRTT() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "RTTCOMP_CPT"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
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
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// The rows in name order with their total days, the provision and charge totals at the global rate; without
// payroll base and with an empty paid-leave table, "Récup. sal. ..." says so and opens nothing; once the table
// has employees it opens the selection window.
TEST_P(FenetresRTT, FenetreEtRecuperation) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP, "
                                       "RTTCOMP_SALAIRE_BASE) VALUES ('B', 'ZOLA', 3, 2, 100), ('A', 'ADAM', 1, 0, 50)");
  EcrireTauxGlobauxRTT(10, 0);
  auto modal = std::make_shared<NoteFormesRTT>();
  KELModal::DefinirExecuteur(modal);
  TFormASRTTComp f;
  std::vector<std::string> attentes;
  {
    // The rows are read under the opening's wait window.
    test::TTextesAttenteNotes notes(attentes);
    ASSERT_TRUE(f.Preparer());
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Traitement en cours..."});
  attentes.clear();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, 0)->text().toStdString(), "ZOLA");
  EXPECT_EQ(f.Grille->item(1, 2)->text().toStdString(), "5,00");
  EXPECT_EQ(f.LabelProvision->text().toStdString(), "150,00");
  EXPECT_EQ(f.LabelSociales->text().toStdString(), "15,00");
  EXPECT_EQ(f.LabelTotal->text().toStdString(), "165,00");
  EXPECT_TRUE(f.BtnRecup->isHidden());
  // The recovery runs in its wait window.
  {
    test::TTextesAttenteNotes notes(attentes);
    f.RecupererSalaries();
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Récupération en cours..."});
  EXPECT_TRUE(modal->Formes.empty());
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Vous devez d'abord renseigner les salariés dans l'outil \"Provisions de congés payés\" !");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('S1', 'DUPONT')");
  ASSERT_TRUE(f.Preparer());
  EXPECT_FALSE(f.BtnRecup->isHidden());
  f.BtnRecup->click();
  EXPECT_EQ(modal->Formes, std::vector<std::string>{"FormSelectSalORI"});
}

// The button of that caption, none when the window has none.
QPushButton* BoutonRTT(QWidget& W, const char* Texte) {
  for (QPushButton* b : W.findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8(Texte)) return b;
  return nullptr;
}

// "&Visu. écr." shows the entry booked under "ORI_RRTT", enabled with "Suppr. écr."; the grid's pop-up holds the
// employee commands; after a click into a rate, "&Supprimer" deletes the employee still selected (the refresh that
// leaving the rate brings keeps him current), after "Etes-vous sûr ?".
TEST_P(FenetresRTT, EcritureMenuEtSuppressionApresUnTaux) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE_BASE) VALUES ('B', 'ZOLA', 100), "
                                       "('A', 'ADAM', 50), ('C', 'BLANC', 20)");
  TFormASRTTComp f;
  ASSERT_TRUE(f.Preparer());
  QPushButton* visu = BoutonRTT(f, "&Visu. écr.");
  ASSERT_NE(visu, nullptr);
  EXPECT_FALSE(visu->isEnabled());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (78, \"OD\", 2024, 12, \"ORI_RRTT\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                                     "(781, 78, \"64120000\", 31, 150, 0)");
  f.Charger();
  ASSERT_TRUE(visu->isEnabled());
  EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  visu->click();
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(vues, std::vector<int32_t>{78});

  std::vector<std::string> menu;
  for (QAction* a : f.Grille->actions()) menu.push_back(a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Ajouter", "Modifier", "Supprimer"}));

  const auto salaries = [] { return LignesRequete("SELECT RTTCOMP_NOM_SAL FROM RTTCOMP_SAL ORDER BY RTTCOMP_NOM_SAL", "DB_D_REVISION"); };
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(f.Grille->rowCount(), 3);
  f.Grille->setCurrentCell(1, 0);
  ASSERT_EQ(f.Grille->item(1, 0)->text().toStdString(), "BLANC");
  QWidget* taux = f.findChild<QWidget*>("TauxCS");
  QTest::mouseClick(taux, Qt::LeftButton);
  ASSERT_TRUE(taux->hasFocus());
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(salaries(), (std::vector<std::string>{"ADAM", "ZOLA"}));
  // The pop-up's "Supprimer" on the row that took its place.
  ASSERT_EQ(f.Grille->currentRow(), 1);
  for (QAction* a : f.Grille->actions())
    if (a->text() == "Supprimer") a->trigger();
  EXPECT_EQ(salaries(), std::vector<std::string>{"ADAM"});
  Messages = test::RepondreAuxQuestions(mrNo);
  f.BtnFermer->click();
}

// "Sélectionner tout" checks every row and turns into "Désélectionner tout"; "&Ok" with nothing checked changes
// nothing; the checked employee is copied with his salary and the rates shown become the global ones.
TEST_P(FenetresRTT, SelectionDesSalaries) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE) VALUES "
                                       "('S1', 'DUPONT', 'Anne', 1800), ('S2', 'MARTIN', 'Paul', 2500)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_CPT (PROVCP_TAUX_CS, PROVCP_TAUX_CF) VALUES (42.5, 3)");
  TFormSelectSalORI s;
  ASSERT_TRUE(s.Preparer(tasRTT));
  EXPECT_EQ(s.windowTitle().toStdString(), "Sélection des salariés");
  EXPECT_EQ(s.minimumSize(), s.maximumSize());
  ASSERT_EQ(s.Grille->rowCount(), 2);
  EXPECT_EQ(s.Grille->item(1, 3)->text().toStdString(), "2 500,00");
  EXPECT_EQ(s.TauxCS->text().toStdString(), "42,50");
  s.BtnSelection->click();
  EXPECT_EQ(s.Grille->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(s.BtnSelection->text().toStdString(), "Désélectionner tout");
  s.BtnSelection->click();
  EXPECT_EQ(s.Grille->item(0, 0)->checkState(), Qt::Unchecked);
  s.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM RTTCOMP_SAL", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(TauxGlobalRTT(true), 0);
  ASSERT_TRUE(s.Preparer(tasRTT));
  s.Grille->item(1, 0)->setCheckState(Qt::Checked);
  s.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE FROM RTTCOMP_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"S2|MARTIN|2500"});
  EXPECT_EQ(TauxGlobalRTT(true), 42.5);
  EXPECT_EQ(TauxGlobalRTT(false), 3);
  // The rates shown rounded to the cent are copied as stored.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PROVCP_CPT SET PROVCP_TAUX_CS = 12.3456, PROVCP_TAUX_CF = 1.2345");
  ASSERT_TRUE(s.Preparer(tasRTT));
  EXPECT_EQ(s.TauxCS->text().toStdString(), "12,35");
  s.Grille->item(0, 0)->setCheckState(Qt::Checked);
  s.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF FROM RTTCOMP_CPT", "DB_D_REVISION"), std::vector<std::string>{"12,3456|1,2345"});
}

// The add window: blanks keep "&OK" off; letters typed come in upper case.
TEST_P(FenetresRTT, AjoutDUnSalarie) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAjoutCodeSalarie a("Nom", 30);
  a.show();
  EXPECT_EQ(a.LabelClePrimaire->text().toStdString(), "Nom");
  EXPECT_EQ(a.windowTitle().toStdString(), "Ajouter");
  EXPECT_EQ(a.minimumSize(), a.maximumSize());
  EXPECT_EQ(a.width(), 262);
  QTest::keyClicks(a.MaskEditClePrimaire, "   ");
  EXPECT_FALSE(a.BitBtnOK->isEnabled());
  a.MaskEditClePrimaire->clear();
  QTest::keyClicks(a.MaskEditClePrimaire, "du pont");
  EXPECT_TRUE(a.BitBtnOK->isEnabled());
  EXPECT_EQ(a.CodeSaisi(), "DU PONT");
  a.MaskEditClePrimaire->clear();
  // Accented letters too, typed as a French keyboard sends them (one character a key).
  for (const QChar c : QString::fromUtf8("hélène d'aœ")) {
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(a.MaskEditClePrimaire, &touche);
  }
  EXPECT_EQ(a.CodeSaisi(), "HÉLÈNE D'AŒ");
}

KEL_INSTANCIER_MAGASINS(FenetresRTT);

}  // namespace
}  // namespace kel
