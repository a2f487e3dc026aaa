// The add dialog of a security, typed with QTest on a real dossier: the category in upper case, the refusals of
// an empty category or label, an existing category followed by blanks asking the question (No keeps the dialog,
// Yes leaves it creating nothing), a new security made with the account handed over, which the next showing no
// longer carries; the title bar's close ignored.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "yearend/holdings/qt/F_VMP_Saisie.h"

namespace kel {
namespace {

class AjoutVMP : public TDossierOuvertMagasinTest {
protected:
  AjoutVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM LIGNE_VMP");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM VMP");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CATEG, VMP_LIB) VALUES (\"ACTIONS\", \"Actions\")");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static std::vector<std::string> Titres() {
    return LignesRequete("SELECT VMP_CATEG, VMP_LIB, VMP_CPT, YEAR(VMP_DATE) FROM VMP ORDER BY VMP_CATEG", "DB_D_REVISION");
  }
  static std::vector<std::string> Selectionnes() {
    return LignesRequete("SELECT VMP_CATEG FROM VMP WHERE VMP_SELECT = TRUE ORDER BY VMP_CATEG", "DB_D_REVISION");
  }
  static void Saisir(TFormVMP_Saisie& F, const char* Categorie, const char* Libelle) {
    F.EditCategorie->clear();
    F.EditLibelle->clear();
    QTest::keyClicks(F.EditCategorie, Categorie);
    QTest::keyClicks(F.EditLibelle, Libelle);
    QTest::mouseClick(F.BitBtnOK, Qt::LeftButton);
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(AjoutVMP, Saisie) {
  if (!Ouvert()) GTEST_SKIP();
  TFormVMP_Saisie f;
  f.FCompteVMP = "50300000";
  f.show();
  Saisir(f, "", "Libelle");
  EXPECT_EQ(Messages->Messages.back(), "La catégorie n'est pas renseigné !");
  Saisir(f, "oblig", "");
  EXPECT_EQ(f.EditCategorie->text(), "OBLIG");
  EXPECT_EQ(Messages->Messages.back(), "Le libellé n'est pas renseigné !");
  // An existing category followed by blanks: the question; No keeps the dialog open.
  Saisir(f, "actions  ", "Autres");
  EXPECT_EQ(Messages->Messages.back(), "La catégorie existe déjà, voulez-vous vraiment quitter !");
  EXPECT_TRUE(f.isVisible());
  QCloseEvent fermeture;
  QApplication::sendEvent(&f, &fermeture);
  EXPECT_TRUE(f.isVisible());
  Saisir(f, "oblig ", "Obligations ");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.FCategorie, "OBLIG");
  EXPECT_EQ(f.FLibelle, "Obligations");
  EXPECT_EQ(Titres(), (std::vector<std::string>{"ACTIONS|Actions||", "OBLIG|Obligations|50300000|2024"}));
  EXPECT_EQ(Selectionnes(), std::vector<std::string>{"OBLIG"});

  // Shown again without an account; Yes on an existing category leaves creating nothing.
  Messages->Reponse = mrYes;
  f.show();
  EXPECT_TRUE(f.FCategorie.empty());
  Saisir(f, "OBLIG", "Encore");
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.FCategorie.empty());
  EXPECT_EQ(Titres().size(), 2u);
  f.show();
  Saisir(f, "BONS", "Bons");
  EXPECT_EQ(Titres().at(1), "BONS|Bons||2024");
}

KEL_INSTANCIER_MAGASINS(AjoutVMP);

}  // namespace
}  // namespace kel
