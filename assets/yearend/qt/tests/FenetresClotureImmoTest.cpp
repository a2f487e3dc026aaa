// The fixed-asset year-end windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest
// keys and clicks on their widgets: the batch disposals (the list, an amount refused and its cell restored, a
// scrapping, a ticked structure without its component, nothing written before the validation); the assets in
// progress (the total of the ticked lines, the entry value typed over, a date in N+2 refused, the entry generated
// from the preview with its lines lettered, the lettering taken back when the preview is left without it); the
// fiscal allowances (a typed amount below both bounds put back, the minimum painted green, the minimum for all
// then "&OK" stored, "&Annuler" storing nothing).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "assets/yearend/qt/F_CessionImmo.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_RatioDotFisc.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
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
    AfficherEditionEcrituresAssistant = nullptr;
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

TEST_P(TFenetresClotureImmoTest, ImmobilisationsEnCours) {
  auto sql = [](const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); };
  sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  for (const char* compte : {"23100000", "21540000"})
    sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_LETTRABLE) VALUES (\"%s\", \"Compte\", FALSE, \"O\")",
               compte));
  for (const auto& [code, montant] : {std::pair{1, 1000.0}, {2, 500.0}}) {
    sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"OD\", 2024, 5)", code));
    sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, 2, \"23100000\", %s, 0)",
               code, code, KELValSQL::Monnaie(C(montant))));
  }
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  const auto lettres = [] { return LignesRequete("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE <= 2 ORDER BY LE_CODE", "DB_D_COMPTA"); };

  for (const bool generer : {true, false}) {
    SCOPED_TRACE(generer ? "générée" : "aperçu quitté");
    TFormGestionImmoEnCours f;
    f.FDepuisSaisiImmo = true;
    f.Preparer();
    f.show();
    EXPECT_EQ(f.EditMonnaieQteImmo->text(), "1,00");
    EXPECT_FALSE(f.BitBtnValider->isEnabled());
    QTableWidget& g = *f.AdvColumnGridEcr23;
    ASSERT_EQ(g.rowCount(), 2);
    g.item(0, TFormGestionImmoEnCours::colCoche)->setCheckState(Qt::Checked);
    g.item(1, TFormGestionImmoEnCours::colCoche)->setCheckState(Qt::Checked);
    EXPECT_EQ(f.EditMonnaieTotalValeur->text(), "1 500,00");
    EXPECT_EQ(f.EditMonnaieValeurEntree->text(), "1 500,00");
    const std::string numero = generer ? "ENC1" : "ENC2";
    f.EditNumImmo->clear();
    QTest::keyClicks(f.EditNumImmo, QString::fromStdString(LowerCase(numero)));
    EXPECT_EQ(f.EditNumImmo->text().toStdString(), numero);
    QTest::keyClicks(f.EditNumCompte, "21540000");
    QTest::keyClicks(f.EditDesignation, "Atelier");
    f.EditMonnaieQteImmo->clear();
    QTest::keyClicks(f.EditMonnaieQteImmo, "2.5");
    EXPECT_EQ(f.EditMonnaieQteImmo->text(), "2,5");
    // N+2 is refused, the window stays.
    f.MaskEditDate->setText("01/01/2026");
    ASSERT_TRUE(f.BitBtnValider->isEnabled());
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    ASSERT_EQ(Operateur->Messages.size(), 1u);
    EXPECT_EQ(Operateur->Messages[0], "Vous ne pouvez transférer une immobilisation sur un exercice au dela de N+1 !");
    EXPECT_TRUE(f.isVisible());
    f.MaskEditDate->setText("31/12/2024");
    AfficherEditionEcrituresAssistant = [generer](TEditionEcrituresAssistant& Edition) {
      if (generer) Edition.ProposerGeneration();
    };
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Lignes("SELECT IM_QTE, IM_VAL, IM_NPCI FROM IMMOBILISATIONS WHERE IM_NUM = '" + numero + "'"),
              (std::vector<std::string>{"2,5|1500|21540000"}));
    if (generer) {
      EXPECT_EQ(lettres(), (std::vector<std::string>{"A", "A"}));
      EXPECT_EQ(LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE > 2 "
                              "ORDER BY LE_CODE",
                              "DB_D_COMPTA"),
                (std::vector<std::string>{"23100000|0|1500|A", "21540000|1500|0|"}));
      // The lettered lines are no longer offered.
      TFormGestionImmoEnCours vide;
      vide.Preparer();
      EXPECT_EQ(vide.AdvColumnGridEcr23->rowCount(), 0);
      sql("UPDATE LIGNE_ECRITURE SET LE_LET = '' WHERE LE_CODE <= 2");
    } else {
      EXPECT_EQ(lettres(), (std::vector<std::string>{"", ""}));
    }
  }
}

TEST_P(TFenetresClotureImmoTest, RationalisationDesDotationsFiscales) {
  Actif("D1", {{"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_FIS_COEFF", 1.75}});
  Actif("L1");
  const auto stockees = [] { return Lignes("SELECT IM_NUM, IM_MTDOT_FIS FROM IMMOBILISATIONS ORDER BY IM_NUM"); };
  {
    TFormRatioDotFisc f;
    f.Preparer();
    f.show();
    QTableWidget& g = *f.Grille;
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(f.EditTotalMin->text(), "4 000,00");
    EXPECT_EQ(f.EditTotalDotFisc->text(), "5 500,00");
    const QColor vert = CouleurQt(CouleurVerte());
    EXPECT_EQ(g.item(1, TFormRatioDotFisc::colDotFisc)->background().color(), vert);
    EXPECT_NE(g.item(0, TFormRatioDotFisc::colDotFisc)->background().color(), vert);
    // 1 000 is below both bounds: the warning and the mode's 3 500 back.
    g.setCurrentCell(0, TFormRatioDotFisc::colDotFisc);
    g.editItem(g.item(0, TFormRatioDotFisc::colDotFisc));
    auto* editeur = g.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, "1000");
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Operateur->Messages.back(), "Dotation fiscale inférieure à l'amortissement minimum !");
    EXPECT_EQ(g.item(0, TFormRatioDotFisc::colDotFisc)->text(), "3 500,00");
    // The minimum for all: D1 turns green; "&Annuler" stores nothing.
    QTest::mouseClick(f.BitBtnFiscMini, Qt::LeftButton);
    EXPECT_EQ(g.item(0, TFormRatioDotFisc::colDotFisc)->background().color(), vert);
    EXPECT_EQ(f.EditTotalDotFisc->text(), "4 000,00");
    f.CheckBoxEconomique->setChecked(false);
    EXPECT_TRUE(g.isColumnHidden(TFormRatioDotFisc::colEco) && g.isColumnHidden(TFormRatioDotFisc::colDero));
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    EXPECT_EQ(stockees(), (std::vector<std::string>{"D1|", "L1|"}));
  }
  TFormRatioDotFisc f;
  f.Preparer();
  f.show();
  QTest::mouseClick(f.BitBtnFiscMini, Qt::LeftButton);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(stockees(), (std::vector<std::string>{"D1|2000", "L1|"}));
}

KEL_INSTANCIER_MAGASINS(TFenetresClotureImmoTest);

}  // namespace
}  // namespace kel
