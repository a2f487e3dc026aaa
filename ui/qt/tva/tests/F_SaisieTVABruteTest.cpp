// The gross VAT entry on a SQLite dossier of exercise 2024 taxed on receipts, returns of January to March, March
// being generated: the tabs and the selected month, the carried rows typed with QTest keys in the real grids and
// their totals against the opening balance of 4457, a carried row refused keeping its tab, the previous
// exercise's amounts due carried once, the receipts option stored on the declared month only, and a missing return.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/F_GestionDUSTVAMoisEnCours.h"
#include "ui/qt/tva/F_GestionRegulTVAMoisEnCours.h"
#include "ui/qt/tva/F_SaisieTVABrute.h"
#include "ui/qt/tva/tests/SaisieGrilleTVATest.h"

namespace kel {
namespace {

// Opens the VAT entry window on a dossier whose returns and single 20 % rate are written by SQL,
// works its widgets, then compares labels and cells with what the tables hold. The constructor
// builds these rows first, since Preparer needs an existing return and March's turnover comes from
// the temporary detail table. A test then adds its own parameter and rows, calls Preparer, and
// shows the window where it needs keys, clicks or visibility. FCodes links a month to its return
// throughout.
class FenetreSaisieTVABrute : public TDossierOuvertTest {
protected:
  FenetreSaisieTVABrute() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445710\")");
    // The rate was written by plain SQL, so the accounting module's table is refreshed to pick it
    // up.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    for (int m = 1; m <= 3; ++m) FCodes.push_back(Declaration(2024, m));
    // The computation's detail of March: turnover on debits.
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    // CREATE TABLE fails on an existing table, and the temporary database may still hold this one.
    if (KELBdd::ExisteTable("DB_TEMP", "TMP_DETAIL_GEN_TVA")) KELBdd::ExecuterSQL(temp, "DROP TABLE TMP_DETAIL_GEN_TVA");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), MONTANT DOUBLE, DETAIL_TVA DOUBLE, "
                              "TYPE_TVA TEXT(1), COLL_DEDUC TEXT(1), TYPE_TVA_FOUR TEXT(1))");
    // This row is what the month position later shows on the debits line: 10000 before tax and
    // 2000 of VAT. CODE is a counter and fills itself.
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, MONTANT, DETAIL_TVA, TYPE_TVA, COLL_DEDUC) VALUES "
                              "('A1', 10000, 2000, 'D', 'C')");
  }
  ~FenetreSaisieTVABrute() override { test::RetirerFenetresQt(); }
  // Gives back the new return's code by reading the highest one, so it relies on codes growing
  // with each insert and must run right after its own.
  static int Declaration(int Annee, int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               Annee, Mois));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  static std::string Texte(QLabel* L) { return L->text().toStdString(); }
  // The cell must already hold an item, so Preparer has to have filled the position grid before
  // this is called.
  static std::string Cellule(const TFormSaisieTVABrute& F, int Ligne, int Colonne) {
    return F.GrillePosition->item(Ligne, Colonne)->text().toStdString();
  }
  // Return codes in month order: index 0 is January, index 2 is March, the month being declared.
  std::vector<int> FCodes;
};

// Goes from the carried tab to the month tab and back in one window, so later figures depend on
// the rows typed earlier: 12000 due, a "REGU" of 500, then an "AAE" of 100.
TEST_F(FenetreSaisieTVABrute, OngletsEtReportSaisiDansLesGrilles) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"AN\", 2024, 1)");
  // The credit of 2100 is chosen to equal the VAT typed below, 2000 on the amount due plus 100 on
  // the correction, so that the difference ends at zero.
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 1, 1, \"445710\", 0, 2100)");
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  std::vector<std::string> onglets;
  for (int i = 0; i < f.TabControlPeriode->count(); ++i) onglets.push_back(f.TabControlPeriode->tabText(i).toStdString());
  EXPECT_EQ(onglets, (std::vector<std::string>{"Report ex. préc.", "01/2024", "02/2024", "03/2024"}));
  EXPECT_EQ(f.TabControlPeriode->currentIndex(), 3);
  // The selected tab is March, yet the current code is January's: the carried rows hang on the
  // first return of the exercise, as the stored row shows further down.
  EXPECT_EQ(f.CtCodeEnCours, FCodes[0]);
  f.show();

  f.TabControlPeriode->setCurrentIndex(0);
  // Queued events must run before the page is checked, as part of the tab change may be waiting in
  // the event loop.
  QApplication::processEvents();
  ASSERT_EQ(f.PageControl->currentWidget(), f.TabSheetReportEx);
  TDBGrid* dus = f.GrilleDC->DBGridDUS;
  f.GrilleDC->Ajouter1->trigger();
  test::TaperCelluleTVA(dus, 0, 0, "a1");
  test::TaperCelluleTVA(dus, 0, 1, "n");
  test::TaperCelluleTVA(dus, 0, 2, "12000");
  test::TaperCelluleTVA(dus, 0, 6, "600");
  test::TaperCelluleTVA(dus, 0, 7, "600");
  EXPECT_EQ(Lignes("SELECT CT_CODE, DUT_CREANCE, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX FROM DUS_TVA"),
            std::vector<std::string>{Format("%d|12000|600|600|True", FCodes[0])});
  // The two amounts of 600 cancel each other, leaving 12000 tax included: 12000 / 1.2 = 10000
  // before tax, and 2000 of VAT.
  EXPECT_EQ(Texte(f.LabelMonnaieTotalDUSHT), "10 000,00");
  EXPECT_EQ(Texte(f.LabelMonnaieDUSTVA), "2 000,00");

  TDBGrid* reg = f.GrilleREG->DBGridREG;
  EXPECT_TRUE(reg->isColumnHidden(4));
  f.GrilleREG->Ajouter1->trigger();
  // Typed in small letters on purpose: the row is stored as "REGU".
  test::TaperCelluleTVA(reg, 0, 0, "regu");
  test::TaperCelluleTVA(reg, 0, 1, "A1");
  test::TaperCelluleTVA(reg, 0, 2, "N");
  // Column 7 takes the amount before tax and the tax-included one is derived from it: 500 x 1.2 =
  // 600.
  test::TaperCelluleTVA(reg, 0, 7, "500");
  EXPECT_EQ(Lignes("SELECT RGT_TYPE, RGT_MONTANT, RGT_TTC, RGT_REPORT_EX FROM REGUL_TVA"),
            std::vector<std::string>{"REGU|500|600|True"});
  // The general totals add both grids: 10000 + 500 before tax, and 2000 + 100 of VAT, which
  // matches the opening credit.
  EXPECT_EQ(Texte(f.LabelTotalGeneralHT), "10 500,00");
  EXPECT_EQ(Texte(f.LabelTotalGeneralTVA), "2 100,00");
  EXPECT_EQ(Texte(f.LabelANouveauTVA), "2 100,00");
  EXPECT_EQ(Texte(f.LabelEcart), "0,00");

  // A carried correction without type: the tab change is refused and the row stays to be mended.
  f.GrilleREG->Ajouter1->trigger();
  test::TaperCelluleTVA(reg, 1, 1, "A1");
  test::TaperCelluleTVA(reg, 1, 2, "N");
  // Emptied so that the exact comparison below sees only the message of the refused tab change.
  Messages.clear();
  f.TabControlPeriode->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_EQ(Messages, std::vector<std::string>{"La type de correction est obligatoire !"});
  EXPECT_EQ(f.TabControlPeriode->currentIndex(), 0);
  // Still one row: the incomplete correction stays in the grid without reaching the table.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM REGUL_TVA"), std::vector<std::string>{"1"});
  test::TaperCelluleTVA(reg, 1, 0, "AAE");
  // Column 6 works the other way round from column 7: 120 tax included gives 120 / 1.2 = 100
  // before tax.
  test::TaperCelluleTVA(reg, 1, 6, "120");
  f.TabControlPeriode->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetExEnCours);
  EXPECT_EQ(Lignes("SELECT RGT_TYPE, RGT_MONTANT FROM REGUL_TVA ORDER BY RGT_CODE"),
            (std::vector<std::string>{"REGU|500", "AAE|100"}));

  // The month tab shows the position from the carried rows: the amounts due and the corrections other than "REGU".
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lReportDus, 2), "12 000,00");
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lReportDus, 4), "2 000,00");
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCorrectionsHorsRegul, 3), "100,00");
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCADebits, 3), "10 000,00");
  // VAT to declare: 2000 carried, 2000 on March's debits and 20 on the "AAE" correction of 100.
  // The "REGU" row is left out; with it the figure would be 4120.
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lADeclarer, 4), "4 020");

  // Escape in a carried grid closes the whole window, never the grid alone.
  f.TabControlPeriode->setCurrentIndex(0);
  QApplication::processEvents();
  QTest::keyClick(f.GrilleDC, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  // isHidden tells whether the grid itself was hidden. isVisible would be false here in any case,
  // because its window is closed.
  EXPECT_FALSE(f.GrilleDC->isHidden());
}

// Gives the three returns different flags, so that each tab shows whether the box reads its own
// return: January is set by hand, March is written by the window and February has none.
TEST_F(FenetreSaisieTVABrute, OptionDesEncaissementsSurLeMoisDeclareSeulement) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql(Format("UPDATE CERFA_TVA SET CT_SAISIE_ENC = \"O\" WHERE CT_CODE = %d", FCodes[0]));
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  f.show();
  // The declared month: the option on, stored "O"; off, "N", and the receipts line hides its button.
  EXPECT_TRUE(f.CheckBoxCAEncaiss->isEnabled());
  EXPECT_TRUE(f.CheckBoxCAEncaiss->isChecked());
  EXPECT_EQ(Lignes(Format("SELECT CT_SAISIE_ENC FROM CERFA_TVA WHERE CT_CODE = %d", FCodes[2])), std::vector<std::string>{"O"});
  EXPECT_FALSE(f.GrillePosition->isRowHidden(TFormSaisieTVABrute::lCAEncaiss));
  // The click is aimed near the left edge, where the box is drawn, because a QCheckBox ignores
  // clicks beyond its box and text.
  QTest::mouseClick(f.CheckBoxCAEncaiss, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(Lignes(Format("SELECT CT_SAISIE_ENC FROM CERFA_TVA WHERE CT_CODE = %d", FCodes[2])), std::vector<std::string>{"N"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCADebits, 0), "Chiffre d'affaires");
  // The flag is off on the declared month, so there are no receipts to open.
  EXPECT_FALSE(f.XPBitBtnENCAIS->isEnabled());
  // Another month: the box follows that return's flag and cannot change it.
  f.TabControlPeriode->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(f.CheckBoxCAEncaiss->isEnabled());
  EXPECT_TRUE(f.CheckBoxCAEncaiss->isChecked());
  // This check means something only because the window is shown: isVisible is false for every
  // child of a window that is not.
  EXPECT_FALSE(f.XPBitBtnDEBIT->isVisible());
  // February's flag was never set, so the box is clear and the receipts line disappears.
  f.TabControlPeriode->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_FALSE(f.CheckBoxCAEncaiss->isChecked());
  EXPECT_TRUE(f.GrillePosition->isRowHidden(TFormSaisieTVABrute::lCAEncaiss));
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCADebits, 0), "Chiffre d'affaires");
  f.close();
}

// A new return takes the receipts split in the books, and the receipts window, closed, writes their totals again.
TEST_F(FenetreSaisieTVABrute, EncaissementsDeLaNouvelleDeclaration) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"CMARTIN\", \"C\", "
      "\"E\", \"Martin\", FALSE, FALSE)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"BQ\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(10, 1, 1, 4, \"CMARTIN\", 0, 1200)");
  // The split ties the whole bank line of 1200 to rate "N" and operation "A1"; the return's
  // receipts are computed from it.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (1, 10, \"N\", 1200, \"A1\")");
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  const std::string requete =
      Format("SELECT CT_CUM_CA_HT_ENC_SAISIE, CT_CUM_CA_TVA_ENC_SAISIE FROM CERFA_TVA WHERE CT_CODE = %d", FCodes[2]);
  // Preparer alone has stored the totals, before the window is shown: 1200 / 1.2 = 1000 and 200 of
  // VAT.
  EXPECT_EQ(Lignes(requete), std::vector<std::string>{"1000|200"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCAEncaiss, 2), "1 200,00");
  f.show();
  // Halves the receipt behind the window's back, so the new totals can only come from a fresh
  // computation.
  Sql("UPDATE ENC_TVA SET ENC_MT_TTC = 600");
  // The closing action is registered before the click, since the click does not return until the
  // modal window is closed.
  test::QuandModal([](QWidget* W) { W->close(); });
  f.XPBitBtnENCAIS->click();
  // 600 / 1.2 = 500 before tax and 100 of VAT, stored and shown again in the position grid.
  EXPECT_EQ(Lignes(requete), std::vector<std::string>{"500|100"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCAEncaiss, 3), "500,00");
  f.close();
}

// Prepares the same month twice with two windows; the second must find the carried rows already
// there and add none.
TEST_F(FenetreSaisieTVABrute, DusReportesUneFoisSansSaisieDesEncaissements) {
  Parametre("PAR_SAISIE_ENC_CLIENT", false);
  const int decembre = Declaration(2023, 12);
  // Two amounts due on the previous December, 600 and 1200, not marked as carried themselves.
  for (int code : {1, 2})
    Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (%d, %d, "
               "\"N\", \"A1\", %d, FALSE)",
               code, decembre, code * 600));
  {
    // The inner block destroys the first window before the second is prepared, so the second
    // starts from the database alone.
    TFormSaisieTVABrute f;
    f.Preparer(3, 2024, false, 0);
    // Both rows are summed: 600 + 1200 = 1800.
    EXPECT_EQ(f.Report().Dus.Creance, Currency::DepuisEntier(1800));
    EXPECT_FALSE(f.CheckBoxCAEncaiss->isEnabled());
  }
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, false, 0);
  // Two rows and not four: the copies were made once, on January's return and with the carried
  // mark.
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM DUS_TVA WHERE CT_CODE = %d AND DUT_REPORT_EX = TRUE", FCodes[0])),
            std::vector<std::string>{"2"});
}

// Asks for May, which has no return: Preparer must throw EGestion instead of opening on nothing.
TEST_F(FenetreSaisieTVABrute, DeclarationIntrouvable) {
  TFormSaisieTVABrute f;
  try {
    f.Preparer(5, 2024, true, 0);
    // Reached only if Preparer did not throw.
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  }
  // The failed call must not have created the missing return either.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_MOIS = 5"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace kel
