// The fixed-asset year-end windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest
// keys and clicks on their widgets: the batch disposals (the list, an amount refused and its cell restored, a
// scrapping, a ticked structure without its component, nothing written before the validation).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/qt/F_CessionImmo.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

class TFenetresClotureImmoTest : public TMaintenanceTest {
protected:
  TFenetresClotureImmoTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TFenetresClotureImmoTest() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static int LigneDe(QTableWidget& G, const QString& Num) {
    for (int r = 0; r < G.rowCount(); ++r)
      if (G.item(r, TFormCessionImmo::colNum)->text() == Num) return r;
    return -1;
  }
  // Types the amount into the cell as the grid's editor does.
  static void Saisir(QTableWidget& G, int Ligne, int Colonne, const QString& Texte) {
    // The editor of an earlier cell goes first, so that the one found is this cell's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    G.setCurrentCell(Ligne, Colonne);
    G.editItem(G.item(Ligne, Colonne));
    auto* editeur = G.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(TFenetresClotureImmoTest, SortiesEnLot) {
  Actif("A1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_LIB", "Immeuble"}});
  Actif("K1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_LIB", "Toiture"}});
  TFormCessionImmo f;
  f.Preparer();
  f.show();
  QTableWidget& g = *f.AdvColumnGridCessionImmo;
  ASSERT_EQ(g.rowCount(), 3);
  // Sorted on the number, descending.
  EXPECT_EQ(g.item(0, TFormCessionImmo::colNum)->text(), "S1");
  const int a1 = LigneDe(g, "A1");
  EXPECT_EQ(g.item(a1, TFormCessionImmo::colRestant)->text(), "4,00");
  EXPECT_EQ(g.item(LigneDe(g, "S1"), TFormCessionImmo::colStructure)->text(), "S1");
  // By value: 1 500.00 of 1 000.00 is refused and the cell shows the amount before; 250.00 is kept.
  qobject_cast<QComboBox*>(g.cellWidget(a1, TFormCessionImmo::colType))->setCurrentText("Valeur");
  Saisir(g, a1, TFormCessionImmo::colMontant, "1500");
  ASSERT_FALSE(Operateur->Messages.empty());
  EXPECT_NE(Operateur->Messages.back().find("la valeur saisie est trop grande"), std::string::npos);
  EXPECT_EQ(g.item(a1, TFormCessionImmo::colMontant)->text(), "4,00");
  Saisir(g, a1, TFormCessionImmo::colMontant, "250");
  EXPECT_EQ(g.item(a1, TFormCessionImmo::colMontant)->text(), "250");
  qobject_cast<QComboBox*>(g.cellWidget(a1, TFormCessionImmo::colVenteRebut))->setCurrentText("Mise au rebut");
  EXPECT_EQ(g.item(a1, TFormCessionImmo::colVente)->text(), "0");
  g.item(a1, TFormCessionImmo::colCoche)->setCheckState(Qt::Checked);
  g.item(LigneDe(g, "S1"), TFormCessionImmo::colCoche)->setCheckState(Qt::Checked);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), (std::vector<std::string>{"0"}));
  // The structure without its component: the question, No writes nothing and the window stays.
  f.MaskEditDateCessionGlobale->setText("30/06/2024");
  QTest::keyClick(f.MaskEditDateCessionGlobale, Qt::Key_Return);
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0], "Voulez-vous céder la ou les structure(s) ?\r\nEn sachant que même si les "
                                    "composants ne sont pas cochés, ils seront cédés en même temps");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), (std::vector<std::string>{"0"}));
  EXPECT_TRUE(f.isVisible());
  // Yes: the component goes with its structure; the sale values are those of the global date (half a year).
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Cession terminée");
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_CESSION, CE_CODE, CE_VAL_VENT, CE_TYPE_CESSION FROM CESSION "
                   "ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1|1|250|V|0|M", "K1|1|1|Q|9000|V", "S1|1|1|Q|9000|V"}));
  EXPECT_FALSE(f.isVisible());
}

KEL_INSTANCIER_MAGASINS(TFenetresClotureImmoTest);

}  // namespace
}  // namespace kel
