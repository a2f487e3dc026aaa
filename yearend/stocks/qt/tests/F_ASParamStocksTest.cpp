// The stocks settings window on a real dossier, typed with QTest: a new row saved padded with its derived
// valuation type when the cursor leaves it, a refused row kept with its message and the cursor on the column
// named, the deletion asked, the recovery of the chart's stock accounts; the change flags the stocks window
// reads.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <QCoreApplication>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "foundation/Format.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/stocks/qt/F_ASParamStocks.h"

namespace kel {
namespace {

class ParamStocks : public TDossierOuvertMagasinTest {
protected:
  ParamStocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"STOCK_PARAM", "STOCK_SAISIE"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT CPT_CODE, STO_VAR, STO_PROV, STO_TYPE_PROV FROM STOCK_PARAM ORDER BY CPT_CODE", "DB_D_REVISION");
  }
  static void Taper(TFormASParamStocks& F, int Ligne, int Col, const char* Texte) {
    F.Grille->item(Ligne, Col)->setText(Texte);
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(ParamStocks, SaisieControlesEtSuppression) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASParamStocks f;
  f.Charger();
  f.show();
  // The row added from the grid's menu, as by the button.
  ASSERT_EQ(f.PopupMenuGrille->actions().size(), 3);
  f.PopupMenuGrille->actions().at(0)->trigger();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  Taper(f, 0, TFormASParamStocks::colStock, "31");
  Taper(f, 0, TFormASParamStocks::colVariation, "601");
  Taper(f, 0, TFormASParamStocks::colDepreciation, "391");
  Taper(f, 0, TFormASParamStocks::colDotation, "68173");
  Taper(f, 0, TFormASParamStocks::colReprise, "78173");
  // A variation account of another class: refused, the row kept and the cursor on "Variation".
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Le compte de variation doit être de type 603... ou 713...");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->currentColumn(), TFormASParamStocks::colVariation);
  EXPECT_TRUE(Lignes().empty());
  Taper(f, 0, TFormASParamStocks::colVariation, "7131");
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Lignes(), std::vector<std::string>{"31000000|71310000|39100000|A"});
  EXPECT_TRUE(f.Modifs.Stock && f.Modifs.Provision);
  EXPECT_EQ(f.Grille->item(0, TFormASParamStocks::colStock)->text().toStdString(), "31000000");

  // The same stock account on the new row.
  ASSERT_EQ(f.Grille->rowCount(), 2);
  Taper(f, 1, TFormASParamStocks::colStock, "31000000");
  f.Grille->setCurrentCell(0, 0);
  EXPECT_EQ(Messages->Messages.back(), "Ce compte de stock est déja utilisé!");
  EXPECT_EQ(f.Grille->currentRow(), 1);
  Taper(f, 1, TFormASParamStocks::colStock, "");
  f.Grille->setCurrentCell(0, 0);
  EXPECT_EQ(f.Grille->currentRow(), 0);

  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(),
            "La suppression de ce compte entraîne la suppression des saisies pour ce compte dans l'outil de révision.\nEtes-vous sûr?");
  EXPECT_EQ(Lignes().size(), 1u);
  Messages->Reponse = mrYes;
  f.Grille->setCurrentCell(0, 0);
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(Lignes().empty());
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Aucun enregistrement à supprimer !");

  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"35000000\", \"Produits\", FALSE)");
  QTest::mouseClick(f.BtnRecup, Qt::LeftButton);
  EXPECT_EQ(Lignes(), std::vector<std::string>{"35000000|60350000|39500000|A"});
  EXPECT_EQ(f.Grille->rowCount(), 1);
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

// The "..." of an account cell lists the chart's accounts of the column's kind and puts the chosen one in the
// cell; F7 copies the value of the row above into the row and saves it, and does nothing in "Stocks".
TEST_P(ParamStocks, ChoixDesComptesEtRecopie) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* c : {"31000000", "32000000", "39100000", "39200000", "60310000", "71310000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"C %s\", FALSE)", c, c));
  for (const char* l : {"(\"31000000\", \"60310000\", \"39100000\", \"68173100\", \"78173100\", \"A\")",
                        "(\"32000000\", \"71310000\", \"39100000\", \"68173100\", \"78173100\", \"A\")"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, "
                                                     "STO_TYPE_PROV) VALUES ") + l);
  InstallerExecuteurModalQt();
  TFormASParamStocks f;
  f.Charger();
  f.show();
  const auto ellipse = [&f](int Colonne) {
    f.Grille->setCurrentCell(0, Colonne);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.Grille->editItem(f.Grille->item(0, Colonne));
    return f.Grille->viewport()->findChild<QToolButton*>("BoutonEllipse");
  };
  int lignes = 0;
  test::QuandModalDe<TFormChoixEnreg>([&lignes](TFormChoixEnreg& c) {
    lignes = c.DataSetGrille()->RecordCount();
    EXPECT_TRUE(c.DataSetGrille()->Locate("CPT_CODE", {Variant(std::string("39200000"))}, {}));
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QToolButton* bouton = ellipse(TFormASParamStocks::colDepreciation);
  ASSERT_NE(bouton, nullptr);
  QTest::mouseClick(bouton, Qt::LeftButton);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(f.Grille->item(0, TFormASParamStocks::colDepreciation)->text().toStdString(), "39200000");
  test::QuandModalDe<TFormChoixEnreg>([&lignes](TFormChoixEnreg& c) {
    lignes = c.DataSetGrille()->RecordCount();
    QTest::mouseClick(c.BitBtnAnnuler, Qt::LeftButton);
  });
  bouton = ellipse(TFormASParamStocks::colStock);
  ASSERT_NE(bouton, nullptr);
  QTest::mouseClick(bouton, Qt::LeftButton);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(f.Grille->item(0, TFormASParamStocks::colStock)->text().toStdString(), "31000000");

  // F7 on the second row's variation; then on its stock account, which stays.
  f.Grille->setCurrentCell(1, TFormASParamStocks::colVariation);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.Grille->setFocus();
  QTest::keyClick(f.Grille, Qt::Key_F7);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"31000000|60310000|39200000|A", "32000000|60310000|39100000|A"}));
  f.Grille->setCurrentCell(1, TFormASParamStocks::colStock);
  QTest::keyClick(f.Grille, Qt::Key_F7);
  EXPECT_EQ(f.Grille->item(1, TFormASParamStocks::colStock)->text().toStdString(), "32000000");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  KELModal::DefinirExecuteur(nullptr);
}

KEL_INSTANCIER_MAGASINS(ParamStocks);

}  // namespace
}  // namespace kel
