// The business and land tax windows offscreen on each store (exercise 2024, accounts of eight characters): the main
// window of each mode over rows of both taxes, its computed columns and buttons, the deletion of one establishment,
// the closing question; the detail window's figures, its writing back and the questions after the analysis; the new
// establishment window; the settings windows.
#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/FormIntErreurs.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/taxepro/qt/F_EditionTaxePro.h"
#include "ui/qt/ChoixEnreg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FenetreModification.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/U_KELDAL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/InstallationTest.h"
#include "structures/U_BaseLivree.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/U_KELQuery.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

// The answers given in turn, the last one kept for the questions after them; every message noted.
class TReponsesSuivies : public IDialogueStandard {
public:
  explicit TReponsesSuivies(std::deque<int> R) : Reponses(std::move(R)) {}
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    const int r = Reponses.front();
    if (Reponses.size() > 1) Reponses.pop_front();
    return r;
  }
  std::deque<int> Reponses;
  std::vector<std::string> Messages;
};

class FenetresTaxePro : public TDossierOuvertMagasinTest {
protected:
  FenetresTaxePro() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    InstallerExecuteurModalQt();
    for (const char* t : {"TAXE_PRO", "TP_PARAM", "TF_PARAM", "ORI_ANA_CPT_CHG"}) Rev(Format("DELETE FROM %s", t));
    for (const char* t : {"TP_PARAM", "TF_PARAM"}) KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"63510000", "63512000", "63520000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 1, 2024);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(31, 12, 2024);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    Rev("INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_CHG_AVA, TPP_RAC_CHG) VALUES (\"4486\", \"486\", \"6351\r\n6352\")");
  }
  void TearDown() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Etab(const std::string& Code, const std::string& Type, int Prorata, double MtN, double DejN, double MtN1 = 0,
                   double Acompte = 0, double DejN1 = 0) {
    Rev(Format("INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_CPT_CHG, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N, TP_MT_N_1, "
               "TP_ACOMPTE, TP_DEJ_PAY_N_1) VALUES (\"%s\", \"%s\", \"Etab %s\", \"\", %d, %g, %g, %g, %g, %g)",
               Code.c_str(), Type.c_str(), Code.c_str(), Prorata, MtN, DejN, MtN1, Acompte, DejN1));
  }
  static std::vector<std::string> Grille(const QTableWidget& G) {
    std::vector<std::string> r;
    for (int l = 0; l < G.rowCount(); ++l)
      r.push_back(G.item(l, 0)->text().toStdString() + "|" + G.item(l, 1)->text().toStdString() + "|" + G.item(l, 2)->text().toStdString());
    return r;
  }
  TEnregDossier Avant;
};

// Business tax mode over rows of both taxes: its rows only, to pay or paid in advance on one side (a part equal to
// what was paid: 0 paid in advance; no month: all that was paid), its titles and buttons; deleting one row leaves
// the same code of the land tax and its analysis rows, the closing question kept open on Cancel, then closed on No.
TEST_P(FenetresTaxePro, FenetrePrincipaleDesDeuxTaxes) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("#DOS", "P", 12, 1200, 900);
  Etab("B", "P", 12, 1200, 1200);
  Etab("C", "P", 0, 1200, 250);
  Etab("B", "F", 12, 600, 0);
  Rev("INSERT INTO ORI_ANA_CPT_CHG (ORC_CODE_ORI, ORC_LE_CODE, ORC_AUTRE_INFO) VALUES (\"ORI_RTXF\", 1, \"B\")");
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe professionnelle au 31/12/2024");
  EXPECT_EQ(Grille(*f.DBGrid), (std::vector<std::string>{"Etab #DOS|300,00|", "Etab B||0,00", "Etab C||250,00"}));
  EXPECT_EQ(f.DBGrid->horizontalHeaderItem(1)->text().toStdString(), "Taxe pro. à payer");
  EXPECT_TRUE(f.BitBtnEdition->isHidden());
  EXPECT_FALSE(f.CBoutonListe->isHidden());
  EXPECT_FALSE(f.BitBtnVisuEcr->isEnabled());
  EXPECT_TRUE(f.BitBtnDetail->isEnabled());
  EXPECT_EQ(f.Detail->windowTitle().toStdString(), "Détail de la taxe professionnelle");

  auto reponses = test::RepondreAuxQuestions(mrNo);
  f.DBGrid->selectRow(1);
  f.SupprimerClick();
  EXPECT_EQ(f.DBGrid->rowCount(), 3);
  EXPECT_FALSE(f.ModificationFiche);
  reponses->Reponse = mrYes;
  f.SupprimerClick();
  EXPECT_EQ(reponses->Messages, (std::vector<std::string>{"Etes-vous sûr ?", "Etes-vous sûr ?"}));
  EXPECT_EQ(Grille(*f.DBGrid), (std::vector<std::string>{"Etab #DOS|300,00|", "Etab C||250,00"}));
  EXPECT_TRUE(f.ModificationFiche);
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE FROM TAXE_PRO WHERE TP_ETA_CODE = 'B'", "DB_D_REVISION"), std::vector<std::string>{"B|F"});
  EXPECT_EQ(LignesRequete("SELECT ORC_AUTRE_INFO FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = 'ORI_RTXF'", "DB_D_REVISION"),
            std::vector<std::string>{"B"});

  // Land tax mode: its row, its titles and buttons.
  TFormTP_TaxePro t;
  t.Preparer(coTaxeFonciere);
  EXPECT_EQ(t.windowTitle().toStdString(), "Taxe foncière au 31/12/2024");
  EXPECT_EQ(Grille(*t.DBGrid), std::vector<std::string>{"Etab B|600,00|"});
  EXPECT_EQ(t.DBGrid->horizontalHeaderItem(2)->text().toStdString(), "Taxe fonc. const. av.");
  EXPECT_FALSE(t.BitBtnEdition->isHidden());
  EXPECT_TRUE(t.CBoutonListe->isHidden());
  EXPECT_EQ(t.Detail->windowTitle().toStdString(), "Détail de la taxe foncière");

  // Closing after the change: Cancel keeps the window open with its change, No closes it.
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    reponses->Reponse = mrCancel;
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.ModificationFiche);
    reponses->Reponse = mrNo;
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    vu = true;
  });
  reponses->Messages.clear();
  ExecuterModal(f);
  EXPECT_TRUE(vu);
  EXPECT_EQ(reponses->Messages, std::vector<std::string>(2, "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"));
}

// The detail of the dossier's own row: its code shown as the dossier's, the default root padded as account, the
// figures as typed (no month: all that was paid in advance; above 12 months: more than the year), written back on
// leaving an edit with the account shown; the paid amount against the ticked lines (none): yellow when it differs;
// after the analysis, No to the N question keeps the typed amount in yellow, Yes to the N-1 one takes the ticked total.
TEST_P(FenetresTaxePro, DetailDUnEtablissement) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("#DOS", "P", 12, 1200, 900, 1000, 400, 600);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  TFormTP_DetailEtab& d = *f.Detail;
  bool vu = false;
  test::QuandModalDe<TFormTP_DetailEtab>([&](TFormTP_DetailEtab& w) {
    vu = true;
    EXPECT_EQ(w.StaticTextEtaCode->text().toStdString(), CodeDossierEnCours());
    EXPECT_EQ(w.EditCompteChg->text().toStdString(), "63510000");
    EXPECT_FALSE(w.LabelAcAnt->isHidden());
    EXPECT_TRUE(w.LabelN->isEnabled());
    EXPECT_EQ(w.LabelMonnaieAPayerN->text().toStdString(), "300,00");
    EXPECT_EQ(w.LabelMonnaieAPayerN_1->text().toStdString(), "0,00");
    EXPECT_EQ(w.LabelMonnaieConsAvaN_1->text().toStdString(), "0,00");
    w.EditNbMois->setValue(0);
    EXPECT_EQ(w.LabelMonnaiePartExo->text().toStdString(), "0,00");
    EXPECT_EQ(w.LabelMonnaieConsAvaN->text().toStdString(), "900,00");
    w.EditNbMois->setValue(18);
    EXPECT_EQ(w.LabelMonnaiePartExo->text().toStdString(), "1 800,00");
    w.DBEditMonnaieTP_MT_N->setFocus();
    w.DBEditMonnaieTP_MT_N->SetMontant(Mt(2400));
    emit w.DBEditMonnaieTP_MT_N->editingFinished();
    EXPECT_EQ(w.LabelMonnaieAPayerN->text().toStdString(), "2 700,00");
    w.DBEditMonnaieTP_DEJ_PAY_N->SetMontant(Mt(100));
    w.QuitterDejaPaye(false);
    EXPECT_TRUE(w.DejaPayeSurligne(false));
    w.DBEditMonnaieTP_DEJ_PAY_N_1->SetMontant(Mt(0));
    w.QuitterDejaPaye(true);
    EXPECT_FALSE(w.DejaPayeSurligne(true));
    w.DBEditMonnaieTP_DEJ_PAY_N_1->SetMontant(Mt(50));
    w.Enregistrer();
    auto dialogue = std::make_shared<TReponsesSuivies>(std::deque<int>{mrNo, mrYes});
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(dialogue);
    test::QuandModalDe<TFormORI_AnaCptCharge>([](TFormORI_AnaCptCharge& a) { QTest::mouseClick(a.BtnFermer, Qt::LeftButton); });
    QTest::mouseClick(w.BitBtnDejPayN, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages,
              (std::vector<std::string>{"Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?",
                                        "Le montant coché en N-1 est différent du montant saisi, voulez-vous le mettre à jour ?"}));
    EXPECT_TRUE(w.DejaPayeSurligne(false));
    EXPECT_FALSE(w.DejaPayeSurligne(true));
    EXPECT_EQ(w.DBEditMonnaieTP_DEJ_PAY_N_1->Montant(), Currency());
    QTest::mouseClick(w.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(f.ModificationFiche);
  EXPECT_EQ(LignesRequete("SELECT TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N, TP_DEJ_PAY_N_1, TP_CPT_CHG FROM TAXE_PRO", "DB_D_REVISION"),
            std::vector<std::string>{"18|2400|100|0|63510000"});
  EXPECT_EQ(Grille(*f.DBGrid), std::vector<std::string>{"Etab #DOS|3 500,00|"});
}

// The detail shown and closed without a change leaves the row as stored: amounts it shows to the cent keep their
// decimals, and the default charge account it shows for an empty one is not written into the row.
TEST_P(FenetresTaxePro, DetailFermeSansChangement) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_CPT_CHG, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N, TP_MT_N_1, TP_ACOMPTE, "
      "TP_DEJ_PAY_N_1) VALUES (\"A\", \"P\", \"Etab A\", \"\", 12, 1200.4567, 900.3333, 0, 0, 0)");
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  test::QuandModalDe<TFormTP_DetailEtab>([&](TFormTP_DetailEtab& w) {
    EXPECT_EQ(w.EditCompteChg->text().toStdString(), "63510000");
    w.DBEditMonnaieTP_MT_N->setFocus();
    emit w.DBEditMonnaieTP_MT_N->editingFinished();
    QTest::mouseClick(w.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
  EXPECT_FALSE(f.ModificationFiche);
  EXPECT_EQ(LignesRequete("SELECT TP_MT_N, TP_DEJ_PAY_N, TP_CPT_CHG FROM TAXE_PRO", "DB_D_REVISION"),
            std::vector<std::string>{"1200,4567|900,3333|"});
}

// A revision date in the year before the exercise's last: the analysis has no N column, the N controls are off;
// the land tax's detail hides the earlier instalment.
TEST_P(FenetresTaxePro, DetailSansColonneN) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("A", "F", 12, 600, 0);
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 7, 2023);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(30, 6, 2024);
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2023));
  p.Post();
  TFormTP_TaxePro f;
  f.Preparer(coTaxeFonciere);
  EXPECT_FALSE(f.Detail->LabelN->isEnabled());
  EXPECT_FALSE(f.Detail->DBEditMonnaieTP_MT_N->isEnabled());
  EXPECT_TRUE(f.Detail->DBEditMonnaieTP_MT_N_1->isEnabled());
  f.Detail->Afficher();
  EXPECT_TRUE(f.Detail->LabelAcAnt->isHidden());
  EXPECT_TRUE(f.Detail->DBEditMonnaieTP_ACOMPTE->isHidden());
}

// The entries run in the wait window; with no charge account nor accrued-charges account set, the generator refuses
// both lines of the establishment and lists why for each in the error list (no warning box besides), which then
// shows once, without "continue"; the reconciliation has nothing left. A second run lists them again, not twice as
// many.
TEST_P(FenetresTaxePro, EcrituresDansLAttenteEtListeDesLignesRefusees) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("UPDATE TP_PARAM SET TPP_CHG_PAY = \"\", TPP_RAC_CHG = \"\"");
  Etab("A", "P", 12, 1200, 900);
  auto reponses = test::RepondreAuxQuestions(mrOk);
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes notees(attentes);
  std::vector<std::vector<std::string>> listes;
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& E) {
    EXPECT_FALSE(E.BoutonContinuer);
    listes.push_back(E.Liste().Lignes());
    return mrOk;
  });
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  f.RapprochementClick();
  f.RapprochementClick();
  TFormIntErreurs::DefinirFenetre({});
  EXPECT_EQ(attentes, std::vector<std::string>(2, "Patientez / Traitement en cours..."));
  ASSERT_EQ(listes.size(), 2u);
  EXPECT_EQ(listes[0], listes[1]);
  ASSERT_EQ(listes[0].size(), 14u);  // seven lines a refused line
  for (size_t debut : {0u, 7u}) {
    EXPECT_EQ(listes[0][debut], "Erreur lors de l'ajout d'une ligne d'écriture ! ");
    EXPECT_EQ(listes[0][debut + 5], " - Compte = ");
    EXPECT_EQ(listes[0][debut + 6], "Cette ligne sera ignorée.");
  }
  EXPECT_EQ(listes[0][3], " - Débit = 300");
  EXPECT_EQ(listes[0][11], " - Crédit = 300");
  EXPECT_EQ(reponses->Messages, std::vector<std::string>(2, "Il n'y a aucune donnée à rapprocher !"));

  // Accounts set: nothing refused, no list, something to reconcile.
  Rev("UPDATE TP_PARAM SET TPP_CHG_PAY = \"4486\", TPP_RAC_CHG = \"6351\"");
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& E) {
    listes.push_back(E.Liste().Lignes());
    return mrOk;
  });
  reponses->Messages.clear();
  f.RapprochementClick();
  TFormIntErreurs::DefinirFenetre({});
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{});
  EXPECT_EQ(listes.size(), 2u);
}

// The months field of the detail: letters dropped, what is typed stored on Enter, an empty field stored as 0.
TEST_P(FenetresTaxePro, ChampDesMois) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("A", "P", 12, 1200, 0);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  TFormTP_DetailEtab& d = *f.Detail;
  d.Afficher();
  d.show();
  QLineEdit* texte = d.EditNbMois->findChild<QLineEdit*>();
  ASSERT_NE(texte, nullptr);
  const auto taper = [&](const char* Touches) {
    texte->clear();
    QTest::keyClicks(d.EditNbMois, Touches);
    QTest::keyClick(d.EditNbMois, Qt::Key_Return);
    return LignesRequete("SELECT TP_PRORATA FROM TAXE_PRO", "DB_D_REVISION");
  };
  EXPECT_EQ(taper("7x"), std::vector<std::string>{"7"});
  EXPECT_EQ(d.LabelMonnaiePartExo->text().toStdString(), "700,00");
  EXPECT_EQ(taper(""), std::vector<std::string>{"0"});
  EXPECT_EQ(d.EditNbMois->text().toStdString(), "0");
  EXPECT_EQ(d.LabelMonnaiePartExo->text().toStdString(), "0,00");
  d.hide();
}

// The new establishment window: an empty code and a code already there refused with the window left open, a code
// typed in lower case stored in upper case with itself as name; the same code then added as land tax.
TEST_P(FenetresTaxePro, AjoutDEtablissement) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("A", "P", 12, 0, 0);
  auto reponses = test::RepondreAuxQuestions(mrOk);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  bool vu = false;
  test::QuandModalDe<TFormTP_AjoutEtablissement>([&](TFormTP_AjoutEtablissement& a) {
    QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());
    QTest::keyClicks(a.EditCodeEtab, "a");
    EXPECT_EQ(a.EditCodeEtab->text().toStdString(), "A");
    QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());
    a.EditCodeEtab->clear();
    QTest::keyClicks(a.EditCodeEtab, "bcdef");
    EXPECT_EQ(a.EditCodeEtab->text().toStdString(), "BCDE");
    QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
    vu = true;
  });
  QTest::mouseClick(f.BitBtnAjout, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(reponses->Messages, (std::vector<std::string>{"Veuillez renseigner un code dossier !", "Le code établissement existe déjà !"}));
  EXPECT_EQ(Grille(*f.DBGrid), (std::vector<std::string>{"Etab A||0,00", "BCDE||0,00"}));
  EXPECT_EQ(f.CodeCourant(), "BCDE");
  EXPECT_TRUE(f.ModificationFiche);
  TFormTP_TaxePro t;
  t.Preparer(coTaxeFonciere);
  test::QuandModalDe<TFormTP_AjoutEtablissement>([&](TFormTP_AjoutEtablissement& a) {
    EXPECT_TRUE(a.EditCodeEtab->text().isEmpty());
    QTest::keyClicks(a.EditCodeEtab, "bcde");
    QTest::keyClicks(a.EditRSEta, "Terrain");
    QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(t.BitBtnAjout, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE, TP_ETA_RS FROM TAXE_PRO ORDER BY TP_TYPE, TP_ETA_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"BCDE|F|Terrain", "A|P|Etab A", "BCDE|P|BCDE"}));
}

// The settings windows: the business tax one shows the dossier's accounts and its payroll dossier, stores the code
// typed in upper case on closing, and the main window then reads it; the land tax one shows the firm row of the
// dossier's chart.
TEST_P(FenetresTaxePro, Parametrages) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_RAC_CHG, TFP_UTIL_NPC) VALUES (\"4400\", \"9999\", TRUE)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_RAC_CHG, TFP_UTIL_NPC) VALUES (\"44861\", \"6352\", FALSE)");
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  EXPECT_EQ(f.FDossierPaie, CodeDossierEnCours());
  bool vu = false;
  test::QuandModalDe<TFormTP_Parametrage>([&](TFormTP_Parametrage& p) {
    vu = true;
    EXPECT_EQ(p.windowTitle().toStdString(), "Paramétrage de la taxe professionnelle");
    EXPECT_EQ(p.GroupBoxChoixCptCharge->EditCompte->text().toStdString(), "44860000");
    EXPECT_EQ(p.GroupBoxChoixCptChargeAva->EditCompte->text().toStdString(), "48600000");
    ASSERT_NE(p.DBEditTPP_DOS_PAIE, nullptr);
    QTest::keyClicks(p.DBEditTPP_DOS_PAIE, "paie2");
    QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(f.FDossierPaie, "PAIE2");
  EXPECT_EQ(LignesRequete("SELECT TPP_DOS_PAIE, TPP_CHG_PAY FROM TP_PARAM", "DB_D_REVISION"), std::vector<std::string>{"PAIE2|4486"});

  // The payroll dossier's "...": the firm's dossiers that have the payroll, by code and name; the one chosen stored.
  for (const char* d : {"(\"PAIEX\", \"Société\", \"Paie X\", \"\", \"CP\")", "(\"COMPTA\", \"\", \"Compta\", \"\", \"C\")"})
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO DOSSIER (DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM, DOS_APPLI, CAB_CODE) VALUES ") +
                                           std::string(d).insert(std::string(d).size() - 1, ", \"" + CodeCabinetEnCours() + "\""));
  std::vector<std::string> dossiers;
  test::QuandModalDe<TFormTP_Parametrage>([&](TFormTP_Parametrage& p) {
    ASSERT_NE(p.findChild<QPushButton*>("XPBitBtnChoixDossier"), nullptr);
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& ch) {
      TMemTable& d = *ch.DataSetGrille();
      for (d.First(); !d.Eof(); d.Next()) dossiers.push_back(d.FieldByName("DOS_CODE").AsString() + "|" + d.FieldByName("RSDOS").AsString());
      d.Locate("DOS_CODE", {Variant(std::string("PAIEX"))}, 0);
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(p.findChild<QPushButton*>("XPBitBtnChoixDossier"), Qt::LeftButton);
    EXPECT_EQ(p.DBEditTPP_DOS_PAIE->text().toStdString(), "PAIEX");
    QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
  EXPECT_NE(std::find(dossiers.begin(), dossiers.end(), "PAIEX|Société Paie X"), dossiers.end()) << dossiers.size();
  for (const std::string& d : dossiers) EXPECT_NE(d.rfind("COMPTA|", 0), 0u) << d;
  EXPECT_EQ(f.FDossierPaie, "PAIEX");

  TFormTP_TaxePro t;
  t.Preparer(coTaxeFonciere);
  test::QuandModalDe<TFormTP_Parametrage>([&](TFormTP_Parametrage& p) {
    EXPECT_EQ(p.windowTitle().toStdString(), "Paramétrage de la taxe foncière");
    EXPECT_EQ(p.DBEditTPP_DOS_PAIE, nullptr);
    EXPECT_EQ(p.GroupBoxChoixCptCharge->EditCompte->text().toStdString(), "44861000");
    QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(t.BitBtnParametre, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT TFP_CHG_PAY FROM TF_PARAM", "DB_D_REVISION"), std::vector<std::string>{});
}

// The payroll recovery from the open dossier's payroll file of 2024: a wrong date refused with the window left
// open; "Mettre à jour" replaces the name of a business tax row only (its amounts kept) and adds the code known
// only as land tax; "Ecraser" confirmed leaves the payroll's business tax rows alone and the land tax rows; a year
// without payroll file says so and changes nothing; a payroll dossier code naming another folder finds no file.
TEST_P(FenetresTaxePro, RecuperationDeLaPaie) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string fichier = FichierPaieDossier(CodeDossierEnCours(), 2024);
  std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
  CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / "DB_D_PAIE.STRUCT").string(), fichier);
  {
    TKELDataBase b;
    b.SetDatabaseName("DB_TEST_PAIE");
    InitBDD(&b, fichier, false);
    for (const char* v : {"('A', 'Siège paie')", "('B', 'Atelier')"})
      KELBdd::ExecuterSQL(b, std::string("INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_RS) VALUES ") + v);
    b.SetConnected(false);
  }
  Etab("A", "P", 12, 1200, 900);
  Etab("Z", "P", 12, 100, 0);
  Etab("B", "F", 12, 600, 0);
  auto reponses = test::RepondreAuxQuestions(mrYes);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  ASSERT_FALSE(f.BitBtnRecupPaie->isHidden());
  const auto recuperer = [&](const char* Date, bool Ecraser) {
    test::QuandModalDe<TFormTP_RecupPaie>([=](TFormTP_RecupPaie& r) {
      EXPECT_EQ(r.MaskEditDate->text().toStdString(), "31/12/2024");
      EXPECT_TRUE(r.RadioMettreAJour->isChecked());
      r.MaskEditDate->setText("31/13/2024");
      QTest::mouseClick(r.BitBtnOk, Qt::LeftButton);
      EXPECT_TRUE(r.isVisible());
      r.MaskEditDate->setText(Date);
      if (Ecraser) r.RadioEcraser->setChecked(true);
      QTest::mouseClick(r.BitBtnOk, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnRecupPaie, Qt::LeftButton);
  };
  const auto lignes = [] {
    return LignesRequete("SELECT TP_TYPE, TP_ETA_CODE, TP_ETA_RS, TP_MT_N FROM TAXE_PRO ORDER BY TP_TYPE, TP_ETA_CODE", "DB_D_REVISION");
  };
  recuperer("31/12/2024", false);
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"La date saisie est incorrecte !"});
  EXPECT_EQ(lignes(), (std::vector<std::string>{"F|B|Etab B|600", "P|A|Siège paie|1200", "P|B|Atelier|", "P|Z|Etab Z|100"}));
  EXPECT_TRUE(f.ModificationFiche);
  EXPECT_EQ(f.DBGrid->rowCount(), 3);

  reponses->Messages.clear();
  recuperer("30/06/2023", true);
  EXPECT_EQ(reponses->Messages,
            (std::vector<std::string>{"La date saisie est incorrecte !",
                                      "Vous allez effacer les établissements existant au niveau de la taxe professionnelle, êtes-vous sûr ?",
                                      "Il n'existe aucune donnée de paie pour le millésime 2023 et le dossier \"" + CodeDossierEnCours() + "\""}));
  EXPECT_EQ(lignes().size(), 4u);

  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notees(attentes);
    recuperer("31/12/2024", true);
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  EXPECT_EQ(lignes(), (std::vector<std::string>{"F|B|Etab B|600", "P|A|Siège paie|", "P|B|Atelier|"}));

  // A payroll file that does not open: the wait window says so, "Ecraser" confirmed deletes nothing.
  {
    std::filesystem::remove(fichier);
    std::ofstream(fichier) << "pas une base";
  }
  reponses->Messages.clear();
  recuperer("31/12/2024", true);
  ASSERT_EQ(reponses->Messages.size(), 3u);
  EXPECT_NE(reponses->Messages[2].find("Erreur de connexion à la base " + fichier + " !"), std::string::npos) << reponses->Messages[2];
  EXPECT_EQ(lignes(), (std::vector<std::string>{"F|B|Etab B|600", "P|A|Siège paie|", "P|B|Atelier|"}));
  EXPECT_EQ(f.DBGrid->rowCount(), 2);

  EXPECT_EQ(FichierPaieTP("../" + CodeDossierEnCours(), 2024), "");
  EXPECT_EQ(FichierPaieTP(CodeDossierEnCours(), 2024), fichier);
  std::filesystem::remove(fichier);
}

// The pages of the report as printed, each one's words folded into single blanks.
std::vector<std::string> PagesRapport(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("etp" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::vector<std::string> pages;
  for (const std::string& p : test::PagesPDF(pdf)) {
    std::string plie;
    for (char x : p)
      if ((x != ' ' && x != '\n') || (!plie.empty() && plie.back() != ' ')) plie += x == '\n' ? ' ' : x;
    pages.push_back(plie);
  }
  std::filesystem::remove(pdf);
  return pages;
}

// The print: a range in the wrong order refused; every business tax establishment, "#DOS" first under the dossier's
// code, one a page, a part equal to what was paid printing blank "A payer" and "Constatée d'avance"; the bands on
// one page when unticked; the detail's print of one establishment only; an empty range's message.
TEST_P(FenetresTaxePro, Edition) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("#DOS", "P", 12, 1200, 900, 1000, 400, 700);
  Etab("B", "P", 12, 1200, 1200);
  Etab("C", "P", 6, 1000, 0);
  Etab("A", "F", 12, 999, 0);
  auto reponses = test::RepondreAuxQuestions(mrOk);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  std::vector<std::vector<std::string>> sorties;
  const auto sortir = [&](TFormEditionTaxeProfessionnelle& E, TDestinationImpression D) {
    if (E.LancerEdition(diNeant, coTaxePro)) sorties.push_back(PagesRapport(E.Rapport()));
    else E.LancerEdition(D, coTaxePro);
  };
  TFormTP_ChoixEdition c(coTaxePro, &f);
  c.Sortir = sortir;
  c.FAnneeN = "01/01/2024 au 31/12/2024";
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(c.windowTitle().toStdString(), "Choix édition taxe professionnelle");
    EXPECT_EQ(c.EditEtabDeb->text().toStdString(), CodeDossierEnCours());
    EXPECT_EQ(c.FEtaCodeDeb, "#DOS");
    EXPECT_EQ(c.EditEtabFin->text().toStdString(), "C");
    EXPECT_FALSE(c.BitBtnChoixDeb->isEnabled());
    QTest::mouseClick(c.BitBtnApercu, Qt::LeftButton);
    c.CheckBoxChoix->setChecked(false);
    QTest::mouseClick(c.BitBtnApercu, Qt::LeftButton);
    c.CheckBoxEtab->setChecked(false);
    c.CheckBoxEtabClick();
    EXPECT_TRUE(c.BitBtnChoixDeb->isEnabled());
    c.DefinirDebut("C");
    c.DefinirFin("B");
    QTest::mouseClick(c.BitBtnApercu, Qt::LeftButton);
    c.DefinirDebut("D");
    c.DefinirFin("Z");
    QTest::mouseClick(c.BitBtnApercu, Qt::LeftButton);
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
  });
  c.ShowModal();
  EXPECT_EQ(reponses->Messages, (std::vector<std::string>{"L'établissement début est supérieur à l'établissement fin !",
                                                          "Il n'y a aucune donnée à imprimer pour cette sélection."}));
  ASSERT_EQ(sorties.size(), 2u);
  ASSERT_EQ(sorties[0].size(), 3u);
  const std::string& p1 = sorties[0][0];
  for (const char* attendu : {"Edition de la taxe professionnelle", "Etab #DOS", "01/01/2024 au 31/12/2024", "Montant total 1 200,00 1 000,00",
                              "Prorata 12/12", "Part exercice 1 200,00", "Acompte antérieur 400,00", "Déjà payé 900,00 700,00",
                              "A payer 300,00"})
    EXPECT_NE(p1.find(attendu), std::string::npos) << attendu << "\n" << p1;
  EXPECT_NE(p1.find(CodeDossierEnCours() + " Etab #DOS"), std::string::npos) << p1;
  EXPECT_EQ(p1.find("Etab B"), std::string::npos);
  // B: its part equals what was paid, nothing to pay nor paid in advance.
  EXPECT_NE(sorties[0][1].find("Déjà payé 1 200,00 A payer Constatée d'avance " + RaisonSocialeCabinet()), std::string::npos) << sorties[0][1];
  EXPECT_NE(sorties[0][2].find("Part exercice 500,00"), std::string::npos) << sorties[0][2];
  ASSERT_EQ(sorties[1].size(), 1u);
  for (const char* e : {"Etab #DOS", "Etab B", "Etab C"}) EXPECT_NE(sorties[1][0].find(e), std::string::npos) << e;
  EXPECT_EQ(sorties[1][0].find("Etab A"), std::string::npos);

  // The detail's print: its establishment alone.
  test::QuandModalDe<TFormTP_ChoixEdition>([&](TFormTP_ChoixEdition& d) {
    EXPECT_FALSE(d.CheckBoxEtab->isChecked());
    EXPECT_EQ(d.FEtaCodeDeb, "C");
    EXPECT_EQ(d.FEtaCodeFin, "C");
    d.Sortir = sortir;
    QTest::mouseClick(d.BitBtnApercu, Qt::LeftButton);
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
  });
  f.DBGrid->selectRow(2);
  f.Detail->Afficher();
  QTest::mouseClick(f.Detail->BitBtnEdition, Qt::LeftButton);
  ASSERT_EQ(sorties.size(), 3u);
  ASSERT_EQ(sorties[2].size(), 1u);
  EXPECT_NE(sorties[2][0].find("Etab C"), std::string::npos);
  EXPECT_EQ(sorties[2][0].find("Etab B"), std::string::npos);
}

// The range's "..." chooser lists the establishments of the tax under their display code ("#DOS" as the dossier's
// code) in the order of their stored codes; the row chosen gives the range its stored code.
TEST_P(FenetresTaxePro, EditionChoixDUnBoutDeLaPlage) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("#DOS", "P", 12, 1200, 900);
  Etab("B", "P", 12, 1200, 1200);
  Etab("A", "F", 12, 999, 0);
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  TFormTP_ChoixEdition c(coTaxePro, &f);
  std::vector<std::string> codes;
  test::QuandModal([&](QWidget*) {
    c.CheckBoxEtab->setChecked(false);
    c.CheckBoxEtabClick();
    c.DefinirDebut("B");
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& ch) {
      TMemTable& d = *ch.DataSetGrille();
      for (d.First(); !d.Eof(); d.Next()) codes.push_back(d.Fields()[0]->AsString());
      d.Locate(d.Fields()[0]->FieldName(), {Variant(CodeDossierEnCours())}, 0);
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(c.BitBtnChoixDeb, Qt::LeftButton);
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
  });
  c.ShowModal();
  // In the order of the stored codes, not sorted by the column shown.
  EXPECT_EQ(codes, (std::vector<std::string>{CodeDossierEnCours(), "B"}));
  EXPECT_EQ(c.FEtaCodeDeb, "#DOS");
  EXPECT_EQ(c.EditEtabDeb->text().toStdString(), CodeDossierEnCours());
}

// "&Imprimer" through the printer choice window alone, no preview before it: the range's rows one a page, the
// report printed read back from a PDF written in the printer's place; an empty range says there is nothing to
// print and prints nothing, a range in the wrong order is refused after the choice window; a refused choice
// window prints nothing.
TEST_P(FenetresTaxePro, ImprimerParLeChoixDImprimante) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("A", "P", 12, 1200, 900);
  Etab("B", "P", 6, 1000, 0);
  Etab("C", "F", 12, 999, 0);
  auto reponses = test::RepondreAuxQuestions(mrOk);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("tpimp" + std::to_string(getpid()) + ".pdf")).string();
  std::filesystem::remove(pdf);
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  int choix = 0, impressions = 0;
  bool accepte = true;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [&](QWidget*, QPrinter&) {
    ++choix;
    return accepte;
  };
  TBoutonImprimer::ImprimerRapport = [&](TQuickRep& R, QPrinter&, int, int) {
    ++impressions;
    ExporterQuickRepPDF(R, pdf);
  };
  TFormTP_TaxePro f;
  f.Preparer(coTaxePro);
  TFormTP_ChoixEdition c(coTaxePro, &f);
  bool apercu = false;
  c.Sortir = [&apercu](TFormEditionTaxeProfessionnelle&, TDestinationImpression) { apercu = true; };
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(c.BoutonImprimer->text().toStdString(), "&Imprimer");
    QTest::mouseClick(c.BoutonImprimer, Qt::LeftButton);
    c.CheckBoxEtab->setChecked(false);
    c.CheckBoxEtabClick();
    c.DefinirDebut("D");
    c.DefinirFin("Z");
    QTest::mouseClick(c.BoutonImprimer, Qt::LeftButton);
    c.DefinirDebut("B");
    c.DefinirFin("A");
    QTest::mouseClick(c.BoutonImprimer, Qt::LeftButton);
    accepte = false;
    c.DefinirDebut("A");
    QTest::mouseClick(c.BoutonImprimer, Qt::LeftButton);
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
  });
  c.ShowModal();
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  EXPECT_FALSE(apercu);
  EXPECT_EQ(choix, 4);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(reponses->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à éditer !",
                                                          "L'établissement début est supérieur à l'établissement fin !"}));
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (const char* attendu : {"Edition de la taxe professionnelle", "Etab A", "A payer 300,00"})
    EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
  EXPECT_NE(pages[1].find("Part exercice 500,00"), std::string::npos) << pages[1];
  for (const std::string& p : pages) EXPECT_EQ(p.find("Etab C"), std::string::npos) << p;
  std::filesystem::remove(pdf);
}

// A form page holding one data field per code.
void EcrirePage(const std::string& Fichier, const std::vector<std::string>& Codes) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  int32_t y = 40;
  for (const std::string& c : Codes) {
    auto* r = new TCRubrique;
    r->SetCode(c);
    r->SetBounds({40, y, 200, y + 16});
    fond->ComposantsEnfants().Ajoute(r);
    y += 20;
  }
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

// Form 1003 over pages written here, on a dossier with its booklet bases and assets: the pages' keys made, the
// marker, the texts (staff from the booklet grouping, town) and the amounts of the register written, the four
// pages bound to TP_BDX; prepared once, Yes keeps a value the user changed, No writes it again, Cancel shows
// nothing; form 1003-S writes the texts only.
class FenetresCerfaTP : public TDossierOuvertMagasinTest {
protected:
  FenetresCerfaTP() : TDossierOuvertMagasinTest({aCompta, aORI, aImmo}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    InstallerExecuteurModalQt();
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
    for (const char* code : {"BIC_2058C_YP", "BIC_2058C_YPA", "BIC_2058C_YPH"})
      KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), std::string("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                                            "VALUES ('") + code + "', '0', '" + code + "', 'Effectif', FALSE)");
    KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                              "VALUES ('TP_VA_CA', '1500', 'TP_VA_CA', 'Chiffre', FALSE)");
    KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058C_YP'");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('BIC_2058C_YP', 0, 12)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TP_BDX");
    for (const char* t : {"CESSION", "IMMOBILISATIONS"}) KELBdd::ExecuterSQL("DB_D_IMMO", Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_NPCI, IM_COL_TP_1003, IM_VAL_OR, IM_INTIT_ORIG_INT, IM_ECO_DUR, "
                                     "IM_MONNAIE, IM_DATE, IM_DEGREV_INVEST, IM_CODETP, IM_QTE) VALUES ('000001', '21820000', '2', 1000, 7, 5, "
                                     "'E', " + KELValSQLJet::Instance().LaDate(D(1, 2, 2024)) + ", FALSE, TRUE, 1)");
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_POSTAL = '69003', DOS_BUREAU = 'LYON' WHERE (CAB_CODE = '%s') AND (DOS_CODE = '%s')",
                                              CodeCabinetEnCours().c_str(), CodeDossierEnCours().c_str()));
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 1, 2024);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(31, 12, 2024);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    const std::string rep = ParametrageCommun().RepEtat + "/";
    EcrirePage(rep + "1003_P1.VRE", {"TP_TEXTE;NB_COM", "TP_TEXTE;NB_SAL", "TP_TEXTE;DPT", "TP_TEXTE;VILLE"});
    EcrirePage(rep + "1003_P2.VRE", {"TP_VALEUR;PL_EQPT5", "TP_VALEUR;PR_GB3"});
    EcrirePage(rep + "1003_P3.VRE", {"TP_TEXTE;SIGNATAIRE"});
    EcrirePage(rep + "1003_P4.VRE", {});
    EcrirePage(rep + "1003S_P1.VRE", {"TP_TEXTE;NB_COM", "TP_TEXTE;VILLE"});
    EcrirePage(rep + "1003S_P2.VRE", {});
    EcrirePage(rep + "1327TP_P1.VRE", {"TP_TEXTE;VA_NOM"});
    EcrirePage(rep + "1327TP_P2.VRE", {"TP_VALEUR;VA_SAISIE", "VALEUR;TP_VA_CA"});
    EcrirePage(rep + "1327TP_P3.VRE", {});
    Reponses = test::RepondreAuxQuestions(mrYes);
  }
  void TearDown() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static std::vector<std::string> Bdx() {
    return LignesRequete("SELECT TP_CODE, TP_TEXTE, TP_VALEUR FROM TP_BDX ORDER BY TP_CODE", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  TEnregDossier Avant;
};

TEST_P(FenetresCerfaTP, Formulaire1003) {
  if (!Ouvert()) GTEST_SKIP();
  TFormTP_TaxePro f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
  f.Preparer(coTaxePro);
  f.MenuItemCerfa1003->trigger();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"1003_P1", "1003_P2", "1003_P3", "1003_P4"}));
  EXPECT_NE(f.PrevisualisationCerfa().ListeEtats().at(1).find("1003_P2.VRE;DB_D_REVISION;TP_BDX"), std::string::npos);
  const std::vector<std::string> prepare{"1003||", "DPT|69|", "NB_COM|1|", "NB_SAL|12|", "PL_EQPT5||1000", "PR_GB3||0", "SIGNATAIRE||", "VILLE|LYON|"};
  EXPECT_EQ(Bdx(), prepare);

  // Prepared: Yes keeps what the user typed, No writes it again, Cancel does nothing.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TP_BDX SET TP_TEXTE = '3', TP_VALEUR = NULL WHERE TP_CODE IN ('NB_COM', 'PL_EQPT5')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TP_BDX SET TP_TEXTE = 'M. Martin' WHERE TP_CODE = 'SIGNATAIRE'");
  f.MenuItemCerfa1003->trigger();
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "ATTENTION, des données ont été trouvées pour la taxe professionnelle ! Continuer sans les mettre à jour ? \r\n"
                                   "(Oui : ne pas mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)");
  EXPECT_EQ(apercus.size(), 2u);
  EXPECT_EQ(LignesRequete("SELECT TP_TEXTE FROM TP_BDX WHERE TP_CODE = 'NB_COM'", "DB_D_REVISION"), std::vector<std::string>{"3"});
  Reponses->Reponse = mrCancel;
  f.MenuItemCerfa1003->trigger();
  EXPECT_EQ(apercus.size(), 2u);
  Reponses->Reponse = mrNo;
  f.MenuItemCerfa1003->trigger();
  EXPECT_EQ(apercus.size(), 3u);
  std::vector<std::string> attendu = prepare;
  attendu[4] = "PL_EQPT5|3|1000";  // the text typed on an amount key stays
  attendu[6] = "SIGNATAIRE|M. Martin|";
  EXPECT_EQ(Bdx(), attendu);

  // The simplified form: its marker and texts, no amount.
  Reponses->Messages.clear();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TP_BDX SET TP_VALEUR = 5 WHERE TP_CODE = 'PL_EQPT5'");
  f.MenuItemCerfa1003S->trigger();
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(apercus.back(), (std::vector<std::string>{"1003S_P1", "1003S_P2"}));
  EXPECT_EQ(LignesRequete("SELECT TP_VALEUR FROM TP_BDX WHERE TP_CODE = 'PL_EQPT5'", "DB_D_REVISION"), std::vector<std::string>{"5"});
  EXPECT_EQ(LignesRequete("SELECT TP_CODE FROM TP_BDX WHERE TP_CODE = '1003S'", "DB_D_REVISION"), std::vector<std::string>{"1003S"});
}

// Form 1327: page 1's keys made, the grouping of page 2 computed by the grouping engine and stored under its
// code, the marker; prepared, Yes keeps a value changed since.
TEST_P(FenetresCerfaTP, Formulaire1327) {
  if (!Ouvert()) GTEST_SKIP();
  TFormTP_TaxePro f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
  f.Preparer(coTaxePro);
  f.MenuItemCerfa1327->trigger();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"1327TP_P1", "1327TP_P2", "1327TP_P3"}));
  EXPECT_EQ(Bdx(), (std::vector<std::string>{"1327TP||", "TP_VA_CA||1500", "VA_NOM||", "VA_SAISIE||"}));
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TP_BDX SET TP_VALEUR = 2000 WHERE TP_CODE = 'TP_VA_CA'");
  f.MenuItemCerfa1327->trigger();
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages[0].find("taxe professionnelle sur la valeur ajoutée"), std::string::npos);
  EXPECT_EQ(LignesRequete("SELECT TP_VALEUR FROM TP_BDX WHERE TP_CODE = 'TP_VA_CA'", "DB_D_REVISION"), std::vector<std::string>{"2000"});
  EXPECT_EQ(apercus.size(), 2u);

  // A button of the filled pages runs its instructions.
  TCBouton bouton;
  bouton.Instructions = "@AFFICHER(Notice 1327)";
  Reponses->Messages.clear();
  f.ModificationFDP().Feuille().SurClickBoutons(bouton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Notice 1327"});
}

KEL_INSTANCIER_MAGASINS(FenetresTaxePro);
KEL_INSTANCIER_MAGASINS(FenetresCerfaTP);

}  // namespace
}  // namespace kel
