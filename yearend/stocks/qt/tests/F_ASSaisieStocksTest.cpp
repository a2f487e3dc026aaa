// The stocks window on a real dossier, typed with QTest: the first opening fills the rows from the balance, an
// amount typed with "-" stays positive and is stored, "&Mts d'origine" reloads the page's amounts after its
// question, the row deletion of an empty page says so, and closing with changes asks whether to book them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/stocks/qt/F_ASSaisieStocks.h"

namespace kel {
namespace {

class FenetreStocks : public TDossierOuvertMagasinTest {
protected:
  FenetreStocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    for (const char* t : {"STOCK_PARAM", "STOCK_SAISIE", "STOCK_DETAIL", "STOCK_CONFIG"}) Rev(std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"31000000\", 700, 0)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"39100000\", 0, 90)");
    Rev("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, STO_TYPE_PROV) VALUES (\"31000000\", \"60310000\", "
        "\"39100000\", \"68173100\", \"78173100\", \"A\")");
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Montants() { return LignesRequete("SELECT CPT_CODE, MT_N FROM STOCK_SAISIE ORDER BY CPT_CODE", "DB_D_REVISION"); }
  // Types Texte into the current amount of the grid's first row.
  static void Taper(QTableWidget* G, const char* Texte) {
    G->setCurrentCell(0, TFormASSaisieStocks::colMontant);
    G->editItem(G->item(0, TFormASSaisieStocks::colMontant));
    QWidget* editeur = G->findChild<QLineEdit*>("EditMontant");
    ASSERT_NE(editeur, nullptr);
    static_cast<QLineEdit*>(editeur)->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    // The view commits a Return's value through its event queue.
    QCoreApplication::processEvents();
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreStocks, SaisieEtFermeture) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Saisie des stocks et des provisions au 31/12/2024");
  EXPECT_EQ(Montants(), (std::vector<std::string>{"31000000|700", "39100000|90"}));
  ASSERT_EQ(f.GrilleStocks->rowCount(), 1);
  ASSERT_EQ(f.GrilleProv->rowCount(), 1);
  EXPECT_FALSE(f.ModeModif);

  Taper(f.GrilleStocks, "-12.5");
  EXPECT_EQ(Montants().at(0), "31000000|12,5");
  EXPECT_TRUE(f.ModeModif);

  // "&Mts d'origine" refused, then accepted on the depreciation page only.
  f.Pages->setCurrentIndex(1);
  Taper(f.GrilleProv, "40");
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnMtsOrigine, Qt::LeftButton);
  EXPECT_EQ(Montants(), (std::vector<std::string>{"31000000|12,5", "39100000|40"}));
  Messages->Reponse = mrYes;
  QTest::mouseClick(f.BtnMtsOrigine, Qt::LeftButton);
  EXPECT_EQ(Montants(), (std::vector<std::string>{"31000000|12,5", "39100000|90"}));
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr de vouloir récupérer les montants d'origine \rpour les comptes de provision ?");

  // Closing with changes: Cancel keeps the window, No closes without booking.
  Messages->Reponse = mrCancel;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Messages->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?");
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.ModeModif);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF LIKE \"ORI_RSTK*\""), std::vector<std::string>{"0"});
}

// An amount typed on a row leaves the row's other amount as stored, to its last decimal.
TEST_P(FenetreStocks, AutreMontantGardeSesDecimales) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE STOCK_SAISIE SET MT_NM1 = 600.4567 WHERE CPT_CODE = \"31000000\"");
  f.Charger();
  f.show();
  ASSERT_EQ(f.GrilleStocks->rowCount(), 1);
  Taper(f.GrilleStocks, "800");
  EXPECT_EQ(LignesRequete("SELECT MT_N, MT_NM1 FROM STOCK_SAISIE WHERE CPT_CODE = \"31000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"800|600,4567"});
  Messages->Reponse = mrNo;
  f.close();
}

// "E&dition": an empty follow-up opens its empty preview; only the detailed inventory says it has nothing.
TEST_P(FenetreStocks, EditionsVides) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  Rev("DELETE FROM STOCK_SAISIE");
  const QList<QAction*> editions = f.BtnEdition->menu()->actions();
  ASSERT_EQ(editions.size(), 4);
  int apercus = 0;
  test::QuandModalDe<TFormPrevisuGen>([&apercus](TFormPrevisuGen& P) {
    ++apercus;
    P.close();
  });
  Messages->Messages.clear();
  editions[0]->trigger();
  EXPECT_EQ(apercus, 1);
  EXPECT_TRUE(Messages->Messages.empty());
  editions[3]->trigger();
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Aucune donnée à éditer !"});
  Messages->Reponse = mrNo;
  f.close();
}

TEST_P(FenetreStocks, SuppressionDUneLigne) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  f.GrilleStocks->setCurrentCell(0, 0);
  Messages->Reponse = mrYes;
  QTest::mouseClick(f.BtnSupprLigne, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr de vouloir supprimer cette ligne de stock ?");
  EXPECT_EQ(Montants(), std::vector<std::string>{"39100000|90"});
  EXPECT_EQ(f.GrilleStocks->rowCount(), 0);
  QTest::mouseClick(f.BtnSupprLigne, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Aucune ligne de stock à supprimer !");
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// "&Visu. écr.", enabled once the period holds an entry of the assistant: the kind chosen in the entry-type
// window ("Stocks" or "Dépréciation" only); its entry shown, or the message when that kind has none.
TEST_P(FenetreStocks, VisualisationDesEcritures) {
  if (!Ouvert()) GTEST_SKIP();
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (77, "
                                     "\"OD\", 2024, 12, \"ORI_RSTK_STOCKS\")");
  f.Charger();
  ASSERT_TRUE(f.BtnVisuEcr->isEnabled());
  const auto choisir = [](int Item) {
    test::QuandModalDe<TFormASTypeEcrStocks>([Item](TFormASTypeEcrStocks& t) {
      EXPECT_FALSE(t.Items[2]->isVisible());
      t.Items[static_cast<size_t>(Item)]->setChecked(true);
      QTest::mouseClick(t.BtnOk, Qt::LeftButton);
    });
  };
  choisir(0);
  QTest::mouseClick(f.BtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(vues, std::vector<int32_t>{77});
  choisir(1);
  QTest::mouseClick(f.BtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(vues.size(), 1u);
  EXPECT_EQ(Messages->Messages.back(), "Aucune écriture de provision à visualiser !");
  DefinirVisualiserEcritureORI(nullptr);
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// On N+1 the stocks grid shows both amounts with their own detail column; an amount of either side made of detail
// lines is marked and is not typed over in the grid.
TEST_P(FenetreStocks, DeuxColonnesDeDetailSurNP1) {
  if (!Ouvert()) GTEST_SKIP();
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2025, 3, 31));
  t.Post();
  DataModuleBDDCompta().MAJParametres();
  Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, MT_NP1, SS_DETAIL_N, SS_DETAIL_NP1) VALUES (\"31000000\", 500, 300, TRUE, FALSE)");
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  std::vector<std::string> titres;
  for (int c = 0; c < f.GrilleStocks->columnCount(); ++c)
    if (!f.GrilleStocks->isColumnHidden(c)) titres.push_back(f.GrilleStocks->model()->headerData(c, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(titres, (std::vector<std::string>{"Compte", "Libellé", "31/03/2025", "Dét. NP1", "31/12/2024", "Dét.", "Variation", "%"}));
  ASSERT_EQ(f.GrilleStocks->rowCount(), 1);
  const auto cellule = [&f](int C) { return f.GrilleStocks->item(0, C); };
  EXPECT_EQ(cellule(TFormASSaisieStocks::colDetail)->text(), "");
  EXPECT_EQ(cellule(TFormASSaisieStocks::colDetailPrecedent)->text(), "X");
  EXPECT_TRUE(cellule(TFormASSaisieStocks::colMontant)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(cellule(TFormASSaisieStocks::colPrecedent)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(f.GrilleProv->isColumnHidden(TFormASSaisieStocks::colDetailPrecedent));
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// On N the second detail column is not shown.
TEST_P(FenetreStocks, UneColonneDeDetailSurN) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASSaisieStocks f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.GrilleStocks->horizontalHeaderItem(TFormASSaisieStocks::colDetail)->text(), "Dét. N");
  EXPECT_TRUE(f.GrilleStocks->isColumnHidden(TFormASSaisieStocks::colDetailPrecedent));
}

KEL_INSTANCIER_MAGASINS(FenetreStocks);

}  // namespace
}  // namespace kel
