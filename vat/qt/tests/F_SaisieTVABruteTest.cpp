// The gross VAT entry on a SQLite dossier of exercise 2024 taxed on receipts, returns of January to March, March
// being generated: the wait windows of a new return, the tabs and the selected month, the carried rows typed with QTest keys in the real grids and
// their totals against the opening balance of 4457, a carried row refused keeping its tab, the previous
// exercise's amounts due carried once, the receipts option stored on the declared month only, and a missing return.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"
#include "vat/qt/F_SaisieTVABrute.h"
#include "vat/qt/tests/SaisieGrilleTVATest.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {
namespace {

class FenetreSaisieTVABrute : public TDossierOuvertTest {
protected:
  FenetreSaisieTVABrute() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445710\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    for (int m = 1; m <= 3; ++m) FCodes.push_back(Declaration(2024, m));
    // The computation's detail of March: turnover on debits.
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    if (KELBdd::ExisteTable("DB_TEMP", "TMP_DETAIL_GEN_TVA")) KELBdd::ExecuterSQL(temp, "DROP TABLE TMP_DETAIL_GEN_TVA");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), MONTANT DOUBLE, DETAIL_TVA DOUBLE, "
                              "TYPE_TVA TEXT(1), COLL_DEDUC TEXT(1), TYPE_TVA_FOUR TEXT(1))");
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, MONTANT, DETAIL_TVA, TYPE_TVA, COLL_DEDUC) VALUES "
                              "('A1', 10000, 2000, 'D', 'C')");
  }
  ~FenetreSaisieTVABrute() override { test::RetirerFenetresQt(); }
  static int Declaration(int Annee, int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               Annee, Mois));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  static std::string Texte(QLabel* L) { return L->text().toStdString(); }
  static std::string Cellule(const TFormSaisieTVABrute& F, int Ligne, int Colonne) {
    return F.GrillePosition->item(Ligne, Colonne)->text().toStdString();
  }
  std::vector<int> FCodes;
};

TEST_F(FenetreSaisieTVABrute, OngletsEtReportSaisiDansLesGrilles) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"AN\", 2024, 1)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 1, 1, \"445710\", 0, 2100)");
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  std::vector<std::string> onglets;
  for (int i = 0; i < f.TabControlPeriode->count(); ++i) onglets.push_back(f.TabControlPeriode->tabText(i).toStdString());
  EXPECT_EQ(onglets, (std::vector<std::string>{"Report ex. préc.", "01/2024", "02/2024", "03/2024"}));
  EXPECT_EQ(f.TabControlPeriode->currentIndex(), 3);
  EXPECT_EQ(f.CtCodeEnCours, FCodes[0]);
  f.show();

  f.TabControlPeriode->setCurrentIndex(0);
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
  EXPECT_EQ(Texte(f.LabelMonnaieTotalDUSHT), "10 000,00");
  EXPECT_EQ(Texte(f.LabelMonnaieDUSTVA), "2 000,00");
  EXPECT_EQ(f.GrilleDC->LabelTotaux->text().toStdString(), "Totaux TTC");
  EXPECT_EQ(f.GrilleREG->findChild<QLabel*>("LabelTotaux")->text().toStdString(), "Totaux HT");

  TDBGrid* reg = f.GrilleREG->DBGridREG;
  EXPECT_TRUE(reg->isColumnHidden(4));
  f.GrilleREG->Ajouter1->trigger();
  test::TaperCelluleTVA(reg, 0, 0, "regu");
  test::TaperCelluleTVA(reg, 0, 1, "A1");
  test::TaperCelluleTVA(reg, 0, 2, "N");
  test::TaperCelluleTVA(reg, 0, 7, "500");
  EXPECT_EQ(Lignes("SELECT RGT_TYPE, RGT_MONTANT, RGT_TTC, RGT_REPORT_EX FROM REGUL_TVA"),
            std::vector<std::string>{"REGU|500|600|True"});
  EXPECT_EQ(Texte(f.LabelTotalGeneralHT), "10 500,00");
  EXPECT_EQ(Texte(f.LabelTotalGeneralTVA), "2 100,00");
  EXPECT_EQ(Texte(f.LabelANouveauTVA), "2 100,00");
  EXPECT_EQ(Texte(f.LabelEcart), "0,00");

  // A carried correction without type: the tab change is refused and the row stays to be mended.
  f.GrilleREG->Ajouter1->trigger();
  test::TaperCelluleTVA(reg, 1, 1, "A1");
  test::TaperCelluleTVA(reg, 1, 2, "N");
  Messages.clear();
  f.TabControlPeriode->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_EQ(Messages, std::vector<std::string>{"La type de correction est obligatoire !"});
  EXPECT_EQ(f.TabControlPeriode->currentIndex(), 0);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM REGUL_TVA"), std::vector<std::string>{"1"});
  test::TaperCelluleTVA(reg, 1, 0, "AAE");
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
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lADeclarer, 4), "4 020");

  // Escape in a carried grid closes the whole window, never the grid alone.
  f.TabControlPeriode->setCurrentIndex(0);
  QApplication::processEvents();
  QTest::keyClick(f.GrilleDC, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.GrilleDC->isHidden());
}

TEST_F(FenetreSaisieTVABrute, EntreeDeColonneEnColonneDansLesReports) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  f.show();
  f.TabControlPeriode->setCurrentIndex(0);
  QApplication::processEvents();
  TDBGrid* dus = f.GrilleDC->DBGridDUS;
  const auto colonne = [dus] { return std::pair{dus->currentIndex().row(), dus->currentIndex().column()}; };
  // Typed in a cell and left with Enter; the editor closes, the row is posted, then the move, each queued.
  const auto taper = [dus](int Colonne, const char* Texte) {
    test::TaperCelluleTVA(dus, 0, Colonne, Texte, Qt::Key_Return);
    for (int i = 0; i < 2; ++i) QApplication::processEvents();
  };
  f.GrilleDC->Ajouter1->trigger();
  taper(0, "a1");
  EXPECT_EQ(colonne(), std::pair(0, 1));
  taper(1, "n");
  EXPECT_EQ(colonne(), std::pair(0, 2));
  // Enter on an amount posts the row, then moves on.
  taper(2, "12000");
  EXPECT_EQ(colonne(), std::pair(0, 3));
  EXPECT_EQ(Lignes("SELECT DUT_OPERATION, DUT_CREANCE FROM DUS_TVA"), std::vector<std::string>{"A1|12000"});
  EXPECT_TRUE(f.isVisible());

  // From the last column, Enter on the grid goes to the first column of the next row; on the last row it stays.
  f.GrilleDC->Ajouter1->trigger();
  test::TaperCelluleTVA(dus, 1, 0, "a2");
  test::TaperCelluleTVA(dus, 1, 1, "n");
  test::TaperCelluleTVA(dus, 1, 2, "500");
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM DUS_TVA"), std::vector<std::string>{"2"});
  const int derniere = dus->model()->columnCount() - 1;
  QApplication::processEvents();
  QTest::keyClick(dus, Qt::Key_Up);
  dus->setCurrentIndex(dus->model()->index(0, derniere));
  ASSERT_EQ(colonne(), std::pair(0, derniere));
  QTest::keyClick(dus, Qt::Key_Return);
  EXPECT_EQ(colonne(), std::pair(1, 0));
  dus->setCurrentIndex(dus->model()->index(1, derniere));
  QTest::keyClick(dus, Qt::Key_Enter);
  EXPECT_EQ(colonne(), std::pair(1, derniere));
  EXPECT_TRUE(f.isVisible());
  f.close();
}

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
  QTest::mouseClick(f.CheckBoxCAEncaiss, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(Lignes(Format("SELECT CT_SAISIE_ENC FROM CERFA_TVA WHERE CT_CODE = %d", FCodes[2])), std::vector<std::string>{"N"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCADebits, 0), "Chiffre d'affaires");
  EXPECT_FALSE(f.XPBitBtnENCAIS->isEnabled());
  // Another month: the box follows that return's flag and cannot change it.
  f.TabControlPeriode->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(f.CheckBoxCAEncaiss->isEnabled());
  EXPECT_TRUE(f.CheckBoxCAEncaiss->isChecked());
  EXPECT_FALSE(f.XPBitBtnDEBIT->isVisible());
  f.TabControlPeriode->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_FALSE(f.CheckBoxCAEncaiss->isChecked());
  EXPECT_TRUE(f.GrillePosition->isRowHidden(TFormSaisieTVABrute::lCAEncaiss));
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCADebits, 0), "Chiffre d'affaires");
  f.close();
}

// Both options switched off on the declared month; January, whose return uses the receipts and payments entered,
// shows its boxes ticked with their buttons and amounts usable, and its flags stay as stored.
TEST_F(FenetreSaisieTVABrute, OptionsDUnAutreMoisAvecLeurTraitement) {
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Parametre("PAR_SAISIE_ENC_FOURN", true);
  Sql(Format("UPDATE CERFA_TVA SET CT_SAISIE_ENC = \"O\", CT_SAISIE_DEC = \"O\" WHERE CT_CODE = %d", FCodes[0]));
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  f.show();
  struct TOption {
    QCheckBox* Case;
    QPushButton* Bouton;
    int Debits, Encaiss;
    const char* Libelle;
  };
  const TOption options[] = {
      {f.CheckBoxCAEncaiss, f.XPBitBtnENCAIS, TFormSaisieTVABrute::lCADebits, TFormSaisieTVABrute::lCAEncaiss, "Chiffre d'affaires / débits"},
      {f.CheckBoxFournEncaiss, f.XPBitBtnFournENCAIS, TFormSaisieTVABrute::lAchatsDebits, TFormSaisieTVABrute::lAchatsEncaiss,
       "Achats / débits"}};
  for (const TOption& o : options) {
    QTest::mouseClick(o.Case, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(o.Bouton->isEnabled());
  }
  f.TabControlPeriode->setCurrentIndex(1);
  QApplication::processEvents();
  for (const TOption& o : options) {
    SCOPED_TRACE(o.Libelle);
    EXPECT_FALSE(o.Case->isEnabled());
    EXPECT_TRUE(o.Case->isChecked());
    EXPECT_FALSE(f.GrillePosition->isRowHidden(o.Encaiss));
    EXPECT_EQ(Cellule(f, o.Debits, 0), o.Libelle);
    EXPECT_TRUE(o.Bouton->isEnabled());
    for (int c = 1; c < 5; ++c) EXPECT_TRUE(f.GrillePosition->item(o.Encaiss, c)->flags() & Qt::ItemIsEnabled) << c;
  }
  EXPECT_EQ(Lignes("SELECT CT_MOIS, CT_SAISIE_ENC, CT_SAISIE_DEC FROM CERFA_TVA WHERE CT_MOIS IN (1, 3) ORDER BY CT_MOIS"),
            (std::vector<std::string>{"1|O|O", "3|N|N"}));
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
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (1, 10, \"N\", 1200, \"A1\")");
  // The new return's processing, then the carried tab's loading, each in its wait window.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, true, 0);
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Traitement en cours...",
                                                "Patientez / Calcul des régularisations...", "Patientez / Calcul de l'à nouveau...",
                                                "Patientez / Calcul des DUS clients...", "Patientez / Calcul de l'écart...",
                                                "Patientez / Chargement de la fenêtre..."}));
  const std::string requete =
      Format("SELECT CT_CUM_CA_HT_ENC_SAISIE, CT_CUM_CA_TVA_ENC_SAISIE FROM CERFA_TVA WHERE CT_CODE = %d", FCodes[2]);
  EXPECT_EQ(Lignes(requete), std::vector<std::string>{"1000|200"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCAEncaiss, 2), "1 200,00");
  f.show();
  Sql("UPDATE ENC_TVA SET ENC_MT_TTC = 600");
  test::QuandModal([](QWidget* W) { W->close(); });
  f.XPBitBtnENCAIS->click();
  EXPECT_EQ(Lignes(requete), std::vector<std::string>{"500|100"});
  EXPECT_EQ(Cellule(f, TFormSaisieTVABrute::lCAEncaiss, 3), "500,00");
  f.close();
}

TEST_F(FenetreSaisieTVABrute, DusReportesUneFoisSansSaisieDesEncaissements) {
  Parametre("PAR_SAISIE_ENC_CLIENT", false);
  const int decembre = Declaration(2023, 12);
  for (int code : {1, 2})
    Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (%d, %d, "
               "\"N\", \"A1\", %d, FALSE)",
               code, decembre, code * 600));
  {
    TFormSaisieTVABrute f;
    f.Preparer(3, 2024, false, 0);
    EXPECT_EQ(f.Report().Dus.Creance, Currency::DepuisEntier(1800));
    EXPECT_FALSE(f.CheckBoxCAEncaiss->isEnabled());
  }
  TFormSaisieTVABrute f;
  f.Preparer(3, 2024, false, 0);
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM DUS_TVA WHERE CT_CODE = %d AND DUT_REPORT_EX = TRUE", FCodes[0])),
            std::vector<std::string>{"2"});
}

TEST_F(FenetreSaisieTVABrute, DeclarationIntrouvable) {
  TFormSaisieTVABrute f;
  try {
    f.Preparer(5, 2024, true, 0);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_MOIS = 5"), std::vector<std::string>{"0"});
}

// The return computation of March shows the window made at start-up between the reading of the books and the
// boxes, on the declared month with its receipts box; the box the user leaves decides whether the receipts
// entered stand in for the ledger's sale on VAT due on receipts. The one window serves both runs.
class GenerationSaisieTVABrute : public TDossierOuvertMagasinTest {
protected:
  GenerationSaisieTVABrute() : TDossierOuvertMagasinTest({aCompta, aORI}) { InstallerExecuteurModalQt(); }
  ~GenerationSaisieTVABrute() override { test::RetirerFenetresQt(); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_SAISIE_ENC_CLIENT").SetAsBoolean(true);
    parametre.Post();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"N\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    for (const char* c : {"\"411000\", \"\", \"\", \"\"", "\"707000\", \"N\", \"E\", \"A1\"", "\"445710\", \"\", \"\", \"\""})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_TYPE_TVA, CPT_CA3, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (%s, "
                 "\"Compte\", FALSE, FALSE)",
                 c));
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableTVA(), compta.TableJOURNAL(), compta.TableCOMPTE()});
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 3)");
    const char* lignes[] = {"\"411000\", 1200, 0", "\"707000\", 0, 1000", "\"445710\", 0, 200"};
    for (int i = 0; i < 3; ++i)
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                 "(%d, 1, %d, 10, %s)",
                 10 + i, i + 1, lignes[i]));
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
};

TEST_P(GenerationSaisieTVABrute, OuverteEntreLaLectureEtLesCases) {
  if (!Ouvert()) return;
  InstallerFenetreSaisieTVABrute();
  struct TRemise {
    ~TRemise() {
      DefinirFenetreSaisieTVABrute({});
      LibererCreerFiches();
    }
  } remise;

  // What the window showed when it came up, kept by the timer that answers it.
  struct TVu {
    QWidget* Fenetre = nullptr;
    std::string Onglet;
    bool Cochee = false;
  };
  const auto generer = [](bool Decocher, const std::shared_ptr<TVu>& Vu) {
    test::QuandModal([Vu, Decocher](QWidget* W) {
      Vu->Fenetre = W;
      if (auto* f = qobject_cast<TFormSaisieTVABrute*>(W)) {
        Vu->Onglet = f->TabControlPeriode->tabText(f->TabControlPeriode->currentIndex()).toStdString();
        Vu->Cochee = f->CheckBoxCAEncaiss->isEnabled() && f->CheckBoxCAEncaiss->isChecked();
        if (Decocher) QTest::mouseClick(f->CheckBoxCAEncaiss, Qt::LeftButton, {}, QPoint(4, 4));
      }
      W->close();
    });
    TGenerationDeclarationTVA g;
    g.Contexte.Annee = 2024;
    g.Contexte.Mois = 3;
    g.Rubriques = {"A1", "08"};
    std::string message;
    EXPECT_TRUE(g.Preparer(TReponseExistantTVA::Regenerer, message)) << message;
    const Currency ht = TRegroupTVA::HT("A1");
    g.Terminer(true);
    return ht;
  };
  const auto premiere = std::make_shared<TVu>();
  EXPECT_EQ(generer(true, premiere), Currency::DepuisEntier(1000));
  ASSERT_NE(qobject_cast<TFormSaisieTVABrute*>(premiere->Fenetre), nullptr);
  EXPECT_EQ(premiere->Onglet, "03/2024");
  EXPECT_TRUE(premiere->Cochee);
  EXPECT_EQ(LignesRequete("SELECT CT_SAISIE_ENC FROM CERFA_TVA WHERE CT_ANNEE = 2024 AND CT_MOIS = 3"), std::vector<std::string>{"N"});
  const auto seconde = std::make_shared<TVu>();
  EXPECT_EQ(generer(false, seconde), Currency());
  EXPECT_TRUE(seconde->Cochee);
  EXPECT_EQ(seconde->Fenetre, premiere->Fenetre);
}

KEL_INSTANCIER_MAGASINS(GenerationSaisieTVABrute);

}  // namespace
}  // namespace kel
