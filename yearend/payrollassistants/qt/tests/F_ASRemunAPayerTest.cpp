// The remuneration-payable window on a real dossier: the totals and the current employee's detail title; a detail
// line typed in place through its checks (an unknown category refused with its message, a lower-case one stored
// upper case); a default rate left changed storing the provisions; without any detail line "&Ecriture" is off and
// closing asks nothing; the categories window.
#include <gtest/gtest.h>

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
#include "foundation/KelMessageDlg.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"

namespace kel {
namespace {

class FenetreRemunAPayer : public TDossierOuvertMagasinTest {
protected:
  FenetreRemunAPayer() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"REM_A_PAYER_SAL", "REM_A_PAYER_CPT", "REM_CATEG", "REM_CATEG_SAL"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('PRIME', '6411', "
                                         "'Primes', TRUE)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES "
                                         "('E1', 'DUPONT', 'Anne', 0, 0)");
    EcrireTauxDefautRAP(20, 10);
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreRemunAPayer, DetailEtTotaux) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.TitreDetail->text().toStdString(), "Détail du salarié Anne DUPONT (E1)");
  EXPECT_FALSE(f.BtnEcriture->isEnabled());
  EXPECT_FALSE(f.BtnEdition->isEnabled());
  f.show();
  f.BtnFermer->click();
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_FALSE(f.isVisible());
  ASSERT_TRUE(f.Preparer());
  f.AjouterDetail();
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  f.GrilleDetail->item(0, 0)->setText("xx");
  f.GrilleDetail->item(0, 2)->setText("100");
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Le code catégorie doit être existant !");
  f.GrilleDetail->item(0, 0)->setText("prime");
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT FROM REM_CATEG_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"E1|PRIME|100"});
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  EXPECT_EQ(f.GrilleDetail->item(0, 1)->text().toStdString(), "Primes");
  EXPECT_EQ(f.Totaux[0]->text().toStdString(), "100,00");
  EXPECT_EQ(f.Totaux[4]->text().toStdString(), "130,00");
  EXPECT_TRUE(f.BtnEcriture->isEnabled());
  f.TauxCS->setValue(30);
  emit f.TauxCS->editingFinished();
  EXPECT_EQ(LignesRequete("SELECT REM_PROVISION FROM REM_CATEG_SAL", "DB_D_REVISION"), std::vector<std::string>{"40"});
  EXPECT_EQ(f.Totaux[4]->text().toStdString(), "140,00");
}

// The categories window lists the categories; deleting the last one, unused, after "Etes-vous sûr ?" closes it.
TEST_P(FenetreRemunAPayer, Categories) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASRemunAPayerCategories c;
  ASSERT_TRUE(c.Preparer());
  c.show();
  ASSERT_EQ(c.Grille->rowCount(), 1);
  EXPECT_EQ(c.Grille->item(0, 2)->text().toStdString(), "Primes");
  EXPECT_EQ(c.Grille->item(0, 3)->checkState(), Qt::Checked);
  c.Grille->setCurrentCell(0, 0);
  c.BtnSupprimer->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_CATEG", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_FALSE(c.isVisible());
}

KEL_INSTANCIER_MAGASINS(FenetreRemunAPayer);

}  // namespace
}  // namespace kel
