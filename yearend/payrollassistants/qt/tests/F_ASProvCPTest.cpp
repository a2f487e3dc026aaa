// The paid-leave provision windows on a real dossier: the main window's rows, totals and title, the entry
// previewed, the closing question's Cancel keeping the window open; the settings dialog's two views (the
// calculation-mode view recomputes the N provisions, the accounts view none, the window's close button saving
// as "&OK" does, "A&nnuler" saving nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "assets/yearend/OutilsCloture.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"

namespace kel {
namespace {

class FenetresProvCP : public TDossierOuvertMagasinTest {
protected:
  FenetresProvCP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PROVCP_CPT");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PROVCP_CPT (PROVCP_CP_1, PROVCP_CP_2, PROVCP_CS_1, PROVCP_CS_2, PROVCP_CF_1, PROVCP_CF_2, "
                                         "PROVCP_GEST_CALC, PROVCP_UTIL_NPC) VALUES ('6412', '4282', '645', '4382', '63', '4482', 0, FALSE)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, "
                                         "PROVCP_PROV) VALUES ('B', 'MARTIN', 'Paul', 2600, 5, 300), ('A', 'DUPONT', 'Anne', 0, 2, 40.004)");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    AfficherEditionEcrituresAssistant = nullptr;
  }
  static std::vector<std::string> Provisions() {
    return LignesRequete("SELECT PROVCP_PROV FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// The window in name order with its totals (each provision rounded to the cent), its title from the mode; the
// entry previewed; a change followed by Cancel at closing keeps the window open, Yes previews and closes.
TEST_P(FenetresProvCP, FenetrePrincipale) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASProvCP f;
  // The opening reads the rows and totals in a wait window.
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    ASSERT_TRUE(f.Preparer());
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Traitement en cours..."});
  EXPECT_EQ(f.windowTitle().toStdString(), "Provisions pour congés payés (en jours ouvrés)");
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "DUPONT");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(6)->text().toStdString(), "Prov. 31/12/2024");
  EXPECT_EQ(f.LabelProvisions->text().toStdString(), "340,00");
  EXPECT_EQ(f.LabelSalaires->text().toStdString(), "2 600,00");
  EXPECT_TRUE(f.BtnEcriture->isEnabled());
  EXPECT_FALSE(f.BtnSupprEcr->isEnabled());
  int previsualisations = 0;
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant&) { ++previsualisations; };
  f.TrtEcriture(true);
  AfficherEditionEcrituresAssistant = nullptr;
  EXPECT_EQ(previsualisations, 1);
  f.show();
  f.TauxCS->selectAll();
  QTest::keyClicks(f.TauxCS, "12,5");
  emit f.TauxCS->editingFinished();
  EXPECT_EQ(TauxGlobalCP(true), 12.5);
  EXPECT_TRUE(f.FModeModif);
  Messages = test::RepondreAuxQuestions(mrCancel);
  f.BtnFermer->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.FModeModif);
  Messages = test::RepondreAuxQuestions(mrNo);
  f.BtnFermer->click();
  EXPECT_FALSE(f.isVisible());
}

// The grid's menu holds the employee commands and the clearing of each rate (after the question, on every row of the
// current set, the other rate kept); "&Visu. écr." shows the generated entry once there is one.
TEST_P(FenetresProvCP, MenuDeLaGrilleEtEcriture) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PROVCP_SAL SET PROVCP_TAUX_CS = 45, PROVCP_TAUX_CF = 2");
  TFormASProvCP f;
  ASSERT_TRUE(f.Preparer());
  std::vector<std::string> menu;
  for (QAction* a : f.Grille->actions()) menu.push_back(a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Ajouter", "Modifier", "Supprimer", "Effacer taux sociaux", "Effacer taux fiscaux"}));
  const auto action = [&f](const char* Texte) {
    for (QAction* a : f.Grille->actions())
      if (a->text().toStdString() == Texte) return a;
    return static_cast<QAction*>(nullptr);
  };
  const auto taux = [] { return LignesRequete("SELECT PROVCP_TAUX_CS, PROVCP_TAUX_CF FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL", "DB_D_REVISION"); };
  Messages = test::RepondreAuxQuestions(mrNo);
  action("Effacer taux sociaux")->trigger();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(taux(), (std::vector<std::string>{"45|2", "45|2"}));
  Messages = test::RepondreAuxQuestions(mrYes);
  action("Effacer taux sociaux")->trigger();
  EXPECT_EQ(taux(), (std::vector<std::string>{"0|2", "0|2"}));
  EXPECT_EQ(f.Grille->item(0, 4)->text().toStdString(), "0,00");
  action("Effacer taux fiscaux")->trigger();
  EXPECT_EQ(taux(), (std::vector<std::string>{"0|0", "0|0"}));
  f.Grille->setCurrentCell(0, 0);
  action("Supprimer")->trigger();
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL FROM PROVCP_SAL", "DB_D_REVISION"), std::vector<std::string>{"B"});

  EXPECT_EQ(f.BtnVisuEcr->text().toStdString(), "&Visu. écr.");
  EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (77, \"OD\", 2024, 12, \"ORI_RGCP\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                                     "(771, 77, \"64120000\", 31, 300, 0)");
  f.Charger();
  ASSERT_TRUE(f.BtnVisuEcr->isEnabled());
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  f.BtnVisuEcr->click();
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(vues, std::vector<int32_t>{77});
}

// The calculation-mode view: a mode chosen and the window's close button recompute every N provision (salary / 22 x
// days; a row without salary keeps its provision), as "&OK" does; closed untouched it stores and recomputes nothing; the accounts view
// recomputes none and stores an account equal to the firm's empty; "A&nnuler" stores nothing.
TEST_P(FenetresProvCP, Parametres) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASProvCP principale;
  TFormAsProvCPParamCpts& p = *principale.Param;
  p.FParametrageCpt = 1;
  p.show();
  EXPECT_EQ(p.windowTitle().toStdString(), "Paramétrages des comptes");
  EXPECT_FALSE(p.GroupeComptes->isHidden());
  EXPECT_TRUE(p.GroupeMode->isHidden());
  EXPECT_EQ(p.Comptes[0]->text().toStdString(), "64120000");
  EXPECT_EQ(p.Racines[5]->text().toStdString(), "4482");
  p.Comptes[1]->setText("42821");
  p.ModeCalcul->button(1)->setChecked(true);
  p.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CP_1, PROVCP_CP_2, PROVCP_GEST_CALC FROM PROVCP_CPT", "DB_D_REVISION"), std::vector<std::string>{"|42821|1"});
  EXPECT_EQ(Provisions(), (std::vector<std::string>{"40,004", "300"}));
  p.FParametrageCpt = 2;
  p.show();
  EXPECT_EQ(p.windowTitle().toStdString(), "Mode de récupération");
  EXPECT_TRUE(p.GroupeComptes->isHidden());
  EXPECT_TRUE(p.ModeCalcul->button(1)->isChecked());
  p.close();
  EXPECT_EQ(Provisions(), (std::vector<std::string>{"40,004", "300"}));
  p.show();
  QTest::keyClick(&p, Qt::Key_Escape);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(Provisions(), (std::vector<std::string>{"40,004", "300"}));
  p.show();
  p.ModeCalcul->button(0)->setChecked(true);
  p.close();
  EXPECT_EQ(ModeCalculCP(), 0);
  EXPECT_EQ(Provisions(), (std::vector<std::string>{"40,004", "590,9091"}));
  p.show();
  p.ModeCalcul->button(1)->setChecked(true);
  p.BtnAnnuler->click();
  EXPECT_EQ(ModeCalculCP(), 0);
  EXPECT_EQ(Provisions(), (std::vector<std::string>{"40,004", "590,9091"}));
}

// The recovery-mode dialog: "&Ok" once the three groups are chosen; "Dernier salaire" shows the date, the
// revision date typed in; a later date is refused and the dialog stays open; the revision date itself accepted;
// the recovery button hidden while the dossier has no payroll base.
TEST_P(FenetresProvCP, ModeDeRecuperation) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASProvCP principale;
  ASSERT_TRUE(principale.Preparer());
  EXPECT_TRUE(principale.BtnRecup->isHidden());
  TFormTypeRecupPaie& d = *principale.TypeRecup;
  d.show();
  EXPECT_FALSE(d.BtnOk->isEnabled());
  EXPECT_TRUE(d.GroupeDate->isHidden());
  d.Montants->button(1)->click();
  d.Taux->button(1)->click();
  EXPECT_FALSE(d.BtnOk->isEnabled());
  d.Traitement->button(1)->click();
  EXPECT_TRUE(d.BtnOk->isEnabled());
  EXPECT_FALSE(d.GroupeDate->isHidden());
  EXPECT_EQ(d.DateRecup->text().toStdString(), "31/12/2024");
  d.DateRecup->setText("01/01/2025");
  d.BtnOk->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Récupération impossible, la date saisie est postérieure à la date de révision");
  d.DateRecup->setText("31/12/2024");
  d.BtnOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Choix.Mode, TRecupMts::tSalaire);
  EXPECT_TRUE(d.Choix.Ecraser);
  EXPECT_FALSE(d.Choix.TauxGlobal);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PROVCP_SAL", "DB_D_REVISION"), std::vector<std::string>{"2"});
  d.show();
  EXPECT_FALSE(d.BtnOk->isEnabled());
}

// The employee search: typed letters (other characters dropped) take the grid to the first name not before them,
// past the last name to the last row; the grid's resizing gives Nom and Prénom equal shares of what the other
// columns leave, less 58 pixels, 100 at least for the two.
TEST_P(FenetresProvCP, RechercheEtColonnes) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL) VALUES ('C', 'PETIT', 'Luc')");
  TFormASProvCP f;
  ASSERT_TRUE(f.Preparer());
  ASSERT_EQ(f.Grille->rowCount(), 3);
  const struct {
    const char* Frappe;
    const char* Texte;
    int Ligne;
  } cas[] = {{"ma", "ma", 1}, {"M1a", "Ma", 1}, {"Do-", "Do-", 0}, {"PETITS", "PETITS", 2}, {"z", "z", 2}, {"a b", "a b", 0}};
  for (const auto& c : cas) {
    f.Recherche->clear();
    f.Grille->setCurrentCell(1, 0);
    QTest::keyClicks(f.Recherche, c.Frappe);
    EXPECT_EQ(f.Recherche->text().toStdString(), c.Texte) << c.Frappe;
    EXPECT_EQ(f.Grille->currentRow(), c.Ligne) << c.Frappe;
  }
  f.resize(1200, 420);
  f.show();
  QApplication::processEvents();
  int autres = 0;
  for (int c = 2; c < f.Grille->columnCount(); ++c) autres += f.Grille->columnWidth(c);
  EXPECT_EQ(f.Grille->columnWidth(0), f.Grille->columnWidth(1));
  EXPECT_EQ(f.Grille->columnWidth(0), (f.Grille->viewport()->width() - autres - 58) / 2);
  for (int c = 2; c < f.Grille->columnCount(); ++c) f.Grille->setColumnWidth(c, 300);
  f.resize(700, 420);
  QApplication::processEvents();
  EXPECT_EQ(f.Grille->columnWidth(0), 50);
  f.hide();
}

KEL_INSTANCIER_MAGASINS(FenetresProvCP);

}  // namespace
}  // namespace kel
