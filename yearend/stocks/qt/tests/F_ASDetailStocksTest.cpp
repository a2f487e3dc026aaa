// The stock detail window on a real dossier: a hand line typed with 3 at 12.5 valued 37.5, stored at closing with
// the account's amount and detail flag; a negative final stock warned of and stored; the navigator storing the
// account it leaves; the comment of the side kept.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/stocks/qt/F_CRCommentaire.h"

namespace kel {
namespace {

class DetailStocks : public TDossierOuvertMagasinTest {
protected:
  DetailStocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"STOCK_SAISIE", "STOCK_DETAIL", "STOCK_CONFIG"}) Rev(std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_DETAIL_N) VALUES (\"31000000\", 5, FALSE)");
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_DETAIL_N) VALUES (\"32000000\", 9, FALSE)");
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Saisies() {
    return LignesRequete("SELECT CPT_CODE, MT_N, SS_DETAIL_N FROM STOCK_SAISIE ORDER BY CPT_CODE", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(DetailStocks, LignesALaMain) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Saisie des stocks au 31/12/2024");
  QTest::mouseClick(f.BtnEdition, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Aucune donnée à éditer !");
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  f.Grille->item(0, TFormASDetailStocks::colDate)->setText("15/06/2024");
  f.Grille->item(0, TFormASDetailStocks::colLib)->setText("Vis");
  f.Grille->item(0, TFormASDetailStocks::colQte1Rest)->setText("3");
  f.Grille->item(0, TFormASDetailStocks::colPu1Stock)->setText("12,5");
  EXPECT_EQ(f.Grille->item(0, TFormASDetailStocks::colMtStock)->text().toStdString(), "37,50");
  EXPECT_EQ(f.LabelStockFinal->text().toStdString(), "37,50");

  // The next account: this one stored first.
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|37,5|True", "32000000|9|False"}));
  EXPECT_EQ(LignesRequete("SELECT SD_LIB, SD_MT_STOCK, LE_CODE FROM STOCK_DETAIL", "DB_D_REVISION"), std::vector<std::string>{"Vis|37,5|0"});

  // A negative value: warned of, stored all the same; the account visited without line gets 0.
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  f.Grille->item(0, TFormASDetailStocks::colDate)->setText("01/07/2024");
  f.Grille->item(0, TFormASDetailStocks::colMtStock)->setText("-4");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Attention ! Le stock final est négatif, vérifiez les lignes de stock.");
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|37,5|True", "32000000|-4|True"}));

  // A save that fails: the window says so and stays open, the lines stored before are kept.
  f.ChargerCompte("31000000");
  f.show();
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  f.Grille->item(1, TFormASDetailStocks::colDate)->setText("02/07/2024");
  f.Grille->item(1, TFormASDetailStocks::colMtStock)->setText("8");
  Rev("DROP TABLE STOCK_SAISIE");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT SD_LIB, SD_MT_STOCK FROM STOCK_DETAIL WHERE SD_CPT_STOCK = \"31000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"Vis|37,5"});
  f.hide();
}

TEST_P(DetailStocks, Commentaire) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  QTimer::singleShot(0, &f, [&f] {
    auto* c = f.findChild<TFormCRCommentaire*>();
    if (c == nullptr) return;
    QTest::keyClicks(c->MemoCommentaire, "Inventaire du 31");
    QTest::mouseClick(c->BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnCommentaire, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT SS_COMMENTAIRE_N FROM STOCK_SAISIE WHERE CPT_CODE = \"31000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"Inventaire du 31"});
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// "&Chercher..." shows the stock account chosen, the one left stored; "&Notes..." opens the notes of the account
// shown on the exercise; "&Plan compt." opens the chart, which closed on no line leaves the account shown.
TEST_P(DetailStocks, ChercherNotesEtPlanComptable) {
  if (!Ouvert()) GTEST_SKIP();
  struct TNotes : IOuvrirNoteCompte {
    std::vector<std::string> Vues;
    void OuvrirNoteCompte(const std::string& Compte) override { Vues.push_back(Compte); }
    void OuvrirNoteCompteExercice(const std::string& Compte, int Exercice) override {
      Vues.push_back(Compte + "|" + std::to_string(Exercice));
    }
  };
  auto notes = std::make_shared<TNotes>();
  DefinirOuvrirNoteCompte(notes);
  InstallerExecuteurModalQt();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  int comptes = 0;
  test::QuandModalDe<TFormChoixEnreg>([&comptes](TFormChoixEnreg& c) {
    comptes = c.DataSetGrille()->RecordCount();
    EXPECT_TRUE(c.DataSetGrille()->Locate("CPT_CODE", {Variant(std::string("32000000"))}, {}));
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(comptes, 2);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  EXPECT_EQ(f.LabelCompte->text().left(8), "32000000");
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|0|False", "32000000|9|False"}));
  QTest::mouseClick(f.BtnNotes, Qt::LeftButton);
  EXPECT_EQ(notes->Vues, std::vector<std::string>{"32000000|0"});
  DefinirOuvrirNoteCompte(nullptr);

  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  bool plan = false;
  test::QuandModalDe<TFormCompte>([&plan](TFormCompte& c) {
    plan = true;
    c.accept();
  });
  QTest::mouseClick(f.BtnPlanCompt, Qt::LeftButton);
  EXPECT_TRUE(plan);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  LibererFormCompte();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  KELModal::DefinirExecuteur(nullptr);
}

KEL_INSTANCIER_MAGASINS(DetailStocks);

}  // namespace
}  // namespace kel
