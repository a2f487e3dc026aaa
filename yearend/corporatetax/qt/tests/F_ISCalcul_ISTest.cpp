// The corporate-tax window offscreen over a real dossier (exercise 2024, revision date 31/12/2024, scale from 2022):
// opened by the 2058-A window's "&Calcul IS" with its real engine (the reduced-rate screen on XI, XL and XN), row 1
// from the 10 % base, no comparison row without last year's figures, no exceptional contributions before 2025; opened alone on a turnover given, the rows,
// the contribution and its exemption warning, last year's row, the rate keys, what it stores on closing; a negative
// total without entry; the generator's unattended road, refused on rates that differ and booking "ORI_RGIS"; the
// group forms 2058RG and 2058ABis; the balance statement 2572 and its recap; the print of the computation.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/ApercuReleve2572IS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"
#include "reports/U_ChampsValeur.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/OGEIS.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/corporatetax/qt/F_ISTarif_IFA.h"
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/corporatetax/tax/EcritureIS.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/EcrituresDossier.h"

namespace kel {
namespace {

class CalculISFenetre : public TFormulaire2058ATest {
protected:
  CalculISFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    for (const char* alias : {"DB_D_REVISION", "DB_C_REVISION"}) Sql("DELETE FROM CALCUL_IMPOT", alias);
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL_2022, CPT_IS, CPT_SUPP_IS, CPT_IMP_BEN) VALUES "
        "('3,3', '15', '25', '695', '696', '444')",
        "DB_C_REVISION");
    Taux("3.3", "15", "25");
    // The reduced-rate screen's groupings and the base at rate 4.
    for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28"}) Regroupement(c, "0");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"69500000", "69600000", "44400000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  }
  ~CalculISFenetre() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // The dossier's row: contribution, reduced and normal rates.
  static void Taux(const char* Contribution, const char* Reduit, const char* Normal) {
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql(Format("INSERT INTO CALCUL_IMPOT (CALC_TAUX, CALC_TAUX2, CALC_TAUX4) VALUES (%s, %s, %s)", Contribution, Reduit, Normal),
        "DB_D_REVISION");
  }
  // The grouping table of the add-back screen, with its turnover.
  static void ChiffreAffaires(const char* N) {
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    KELBdd::DetruireTableTemp(temp, "TMP_REGROUP_IS");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP_IS (REG_CODE TEXT(255), N DOUBLE)");
    KELBdd::ExecuterSQL(temp, std::string("INSERT INTO TMP_REGROUP_IS (REG_CODE, N) VALUES ('CA', ") + N + ")");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  static Currency E(int64_t V) { return Currency::DepuisEntier(V); }
  static void Taper(QLineEdit* Edit, const char* Texte) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Texte);
    QTest::keyClick(Edit, Qt::Key_Return);
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(CalculISFenetre, ParLeCalculDu2058A) {
  ASSERT_TRUE(Ouvert());
  ExtraComptable("65C12", 0, "8000");
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  bool vu = false;
  test::QuandModalDe<TFormISCalcul_IS>([&vu](TFormISCalcul_IS& C) {
    vu = true;
    EXPECT_EQ(C.LabelMontant1->Montant(), Currency::DepuisEntier(800));
    EXPECT_EQ(C.DBEditCALC_TAUX1->text(), "10");
    EXPECT_EQ(C.LabelResultatFiscal->Montant(), C.FMontantXN);
    EXPECT_FALSE(C.GroupBoxComparaison->isVisible());
    EXPECT_FALSE(C.LabelTaux3->isVisible());
    EXPECT_EQ(C.LabelTaux4->text(), "Taux normal 25");
    // Each row's "%" goes with its row.
    EXPECT_FALSE(C.LabelPourcent3->isVisible());
    EXPECT_TRUE(C.LabelPourcent4->isVisible());
    EXPECT_EQ(C.LabelPourcent4->text(), "%");
    EXPECT_FALSE(C.BitBtnVisuEcr->isEnabled());
    QTest::mouseClick(C.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnCalculIS, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(Lignes("SELECT CALC_BASE1, CALC_TAUX1 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"8000|10"});
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISBRUT'"), V{"0|800"});
  f.close();
}

TEST_P(CalculISFenetre, CalculContributionEtFermeture) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("9000000");
  Sql("UPDATE CALCUL_IMPOT SET CALC_EXO_CS = 1, CALC_ABAT = 0", "DB_D_REVISION");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1) VALUES ('ORIISRF', 0, 90000)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1) VALUES ('ORIISBRUT', 0, 22500)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  MillesimeCerfaIS() = "2025";
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  Ouvrir(f);
  EXPECT_TRUE(f.BitBtnContribExcep->isVisible());
  EXPECT_EQ(f.LabelBase4->Montant(), E(100000));  // no reduced rate without the right to it
  EXPECT_FALSE(f.BitBtnTaux2->isEnabled());
  EXPECT_EQ(f.LabelTotalISBrut->Montant(), E(25000));
  EXPECT_EQ(f.LabelContribution->Montant(), E(825));
  EXPECT_EQ(f.LabelChiffreAffaires->Montant(), E(9000000));
  EXPECT_TRUE(f.LabelAlerteExo->isVisible());
  EXPECT_FALSE(f.LabelTotalNegatif->isVisible());
  EXPECT_TRUE(f.GroupBoxComparaison->isVisible());
  EXPECT_EQ(f.GroupBoxComparaison->title(), "Impôt sur les sociétés au 31/12/2023");
  EXPECT_EQ(f.LabelRFComparaison->Montant(), E(90000));
  // A letter is swallowed, a point becomes a comma; leaving the edit stores and recomputes.
  Taper(f.DBEditCALC_TAUX4, "2a6.5");
  EXPECT_EQ(f.DBEditCALC_TAUX4->text(), "26,5");
  EXPECT_EQ(f.LabelMontant4->Montant(), E(26500));
  EXPECT_EQ(Lignes("SELECT CALC_TAUX4, CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"26,5|100000"});
  f.DBCheckBoxCALC_EXO_CS->setFocus();
  QTest::keyClick(f.DBCheckBoxCALC_EXO_CS, Qt::Key_Space);
  EXPECT_FALSE(f.LabelAlerteExo->isVisible());
  EXPECT_EQ(f.LabelContribution->Montant(), Currency::DepuisDouble(874.5));  // shown whatever the exemption
  f.close();
  EXPECT_EQ(Lignes("SELECT CALC_EXO_CS, CALC_DERN_RESULTAT_FISC FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"0|100000"});
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_V0 IS NOT NULL ORDER BY EC_CODE"),
            (V{"65T28|0|100000", "ORIISBRUT|0|26500", "ORIISRF|0|100000"}));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

TEST_P(CalculISFenetre, TotalNegatifSansEcriture) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  Sql("UPDATE CALCUL_IMPOT SET CALC_BASE_SPE = -300000, CALC_TAUX_SPE = 15", "DB_D_REVISION");
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  MillesimeCerfaIS() = "2024";
  Ouvrir(f);
  EXPECT_FALSE(f.BitBtnContribExcep->isVisible());
  EXPECT_EQ(f.LabelTotalISBrut->Montant(), E(25000 - 45000));
  EXPECT_TRUE(f.LabelTotalNegatif->isVisible());
  EXPECT_TRUE(f.LabelAttention->isVisible());
  EXPECT_FALSE(f.BitBtnEcriture->isEnabled());
  f.close();
}

// The mass generation: rates that differ from the firm's stop it with their two messages; equal rates book the
// entry once the window is reviewed, and a second run replaces it.
TEST_P(CalculISFenetre, GenerationAutomatique) {
  ASSERT_TRUE(Ouvert());
  Saisi("BIC_2058A_WB", "2000");
  LigneIS("WB", "", "Rémunération", "2000");
  Taux("3.3", "15", "24");
  const auto continuer = [] {
    test::QuandModalDe<TFormISCalcul_IS>([](TFormISCalcul_IS& C) {
      EXPECT_EQ(C.BitBtnFermer->text(), "Continuer");
      EXPECT_FALSE(C.BitBtnEcriture->isVisible());
      // The reduced-rate amounts from the form driven hidden: XI, XL, XN.
      ASSERT_TRUE(C.FMontantsTauxReduit.has_value());
      EXPECT_EQ(C.FMontantsTauxReduit->MontantA, Currency::DepuisEntier(2000));
      EXPECT_EQ(C.FMontantsTauxReduit->MontantC, Currency());
      EXPECT_EQ(C.FMontantsTauxReduit->MontantBeneficeApresImput, Currency::DepuisEntier(2000));
      QTest::mouseClick(C.BitBtnFermer, Qt::LeftButton);
    });
  };
  {
    TOGEIS g(false);
    continuer();
    std::unique_ptr<TORIGenRetour> r = g.Preparer();
    ASSERT_TRUE(r->ListMsgGen);
    EXPECT_EQ(*r->ListMsgGen, (V{"Les taux indiqués sur ce dossier sont différents du paramétrage commun.",
                                 "Rendez-vous sur l'DAZ de la gestion IS pour les paramétrer."}));
    EXPECT_TRUE(Reponses->Messages.empty());  // nothing asked in generation mode
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), V{"0"});
  Taux("3.3", "15", "25");
  for (int passe = 0; passe < 2; ++passe) {
    TOGEIS g(false);
    continuer();
    std::unique_ptr<TORIGenRetour> p = g.Preparer();
    ASSERT_TRUE(p->ListMsgGen->empty()) << p->ListMsgGen->front();
    std::unique_ptr<TORIGenRetour> r = g.Generer();
    EXPECT_TRUE(r->Generee) << passe;
  }
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RGIS\" ORDER BY LE_CODE"),
            (V{"69500000|500|0|Impôt société", "44400000|0|500|Impôt société", "69600000|17|0|Contribution sociale de IS",
               "44400000|0|17|Contribution sociale de IS"}));
}

// The mass generation of a simplified-regime dossier: form 2033-B gives the result (line 370, 8,700 on line 352
// less 1,000 of earlier deficits on 360) and the reduced-rate amounts, and the window reads its turnover from the
// form's grouping table. An entered line without its detail lines, a sum to verify on screen,
// does not stop the unattended road.
TEST_P(CalculISFenetre, GenerationAutomatiqueAuRegimeSimplifie) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  std::vector<std::string> codes = {"CA", "BIC_2058A_WJ", "BIC_2058A_WB", "BIC_2058A_WC", "BIC_2058A_WD", "BIC_2058A_WE_CB",
                                    "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB"};
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) codes.push_back(c.RegCode);
  const std::map<std::string, std::string> formules = {{"BENEFICE", "8200"}, {"RS360", "1000"}, {"CA", "123456"}};
  for (const std::string& c : codes) {
    Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = " + L(c), "DB_C_PLAQVR");
    Regroupement(c, formules.count(c) ? formules.at(c) : "0");
  }
  Saisi("BIC_2058A_RA", "500");  // line 251
  {
    TFormulaire2033B ecran;
    ecran.ChargementRegroupement(true);
    ASSERT_EQ(ecran.FMessageVerification, "Pensez à vérifier 1 somme(s) !");
  }
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), "TMP_REGROUP_IS");
  DataModuleBDDCommun().RafraichirDBTemp();
  TOGEIS g(false);
  bool vu = false;
  test::QuandModalDe<TFormISCalcul_IS>([&vu](TFormISCalcul_IS& C) {
    vu = true;
    EXPECT_EQ(C.LabelResultatFiscal->Montant(), Currency::DepuisEntier(7700));
    EXPECT_EQ(C.LabelChiffreAffaires->Montant(), Currency::DepuisEntier(123456));
    ASSERT_TRUE(C.FMontantsTauxReduit.has_value());
    EXPECT_EQ(C.FMontantsTauxReduit->MontantA, Currency::DepuisEntier(8700));
    EXPECT_EQ(C.FMontantsTauxReduit->MontantC, Currency::DepuisEntier(1000));
    EXPECT_EQ(C.FMontantsTauxReduit->MontantBeneficeApresImput, Currency::DepuisEntier(7700));
    QTest::mouseClick(C.BitBtnFermer, Qt::LeftButton);
  });
  std::unique_ptr<TORIGenRetour> p = g.Preparer();
  ASSERT_TRUE(p->ListMsgGen->empty()) << p->ListMsgGen->front();
  EXPECT_TRUE(vu);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  std::unique_ptr<TORIGenRetour> r = g.Generer();
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RGIS\" ORDER BY LE_CODE"),
            (V{"69500000|1925|0|Impôt société", "44400000|0|1925|Impôt société", "69600000|64|0|Contribution sociale de IS",
               "44400000|0|64|Contribution sociale de IS"}));
}

// An exercise of 2021: its scale's captions and option; checking the 250-million option moves the result from row 4
// to row 3 and rewrites both bases, unchecking moves it back.
TEST_P(CalculISFenetre, OptionDe2021) {
  ASSERT_TRUE(Ouvert());
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  struct TRetablir {
    TEnregDossier& D;
    TDateTime Debut, Fin;
    ~TRetablir() {
      D.DOS_DEB_EX0 = Debut;
      D.DOS_FIN_EX0 = Fin;
      Revision(EncodeDate(2024, 12, 31));
    }
  } retablir{d, d.DOS_DEB_EX0, d.DOS_FIN_EX0};
  d.DOS_DEB_EX0 = EncodeDate(2021, 1, 1);
  d.DOS_FIN_EX0 = EncodeDate(2021, 12, 31);
  Revision(EncodeDate(2021, 12, 31));
  ChiffreAffaires("0");
  Sql("UPDATE CALCUL_IMPOT SET CALC_TAUX_AMP_2021 = 27.5, CALC_TX_NORMAL_2021 = '26,5'", "DB_C_REVISION");
  Sql("UPDATE CALCUL_IMPOT SET CALC_TAUX3 = 27.5, CALC_TAUX4 = 26.5", "DB_D_REVISION");
  TFormISCalcul_IS f;
  f.FMontantXN = E(600000);
  Ouvrir(f);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(f.BaremeISEnCours, TBaremeCalculIS::tbc2021);
  EXPECT_EQ(f.LabelTaux3->text(), "Taux normal 27,5");
  EXPECT_EQ(f.LabelTaux4->text(), "Taux normal 26,5");
  ASSERT_TRUE(f.CheckBoxCALC_TX27_2021_CA250M->isVisible());
  EXPECT_FALSE(f.CheckBoxCALC_TX31_2020_CA250M->isVisible());
  const auto etat = [&f] {
    return std::to_string(f.DBEditCALC_TAUX3->isEnabled()) + std::to_string(f.DBEditCALC_TAUX4->isEnabled()) + " " +
           std::to_string(f.LabelMontant3->Montant().PartieEntiere()) + " " + std::to_string(f.LabelMontant4->Montant().PartieEntiere());
  };
  EXPECT_EQ(etat(), "01 0 159000");
  f.CheckBoxCALC_TX27_2021_CA250M->setFocus();
  QTest::keyClick(f.CheckBoxCALC_TX27_2021_CA250M, Qt::Key_Space);
  EXPECT_EQ(etat(), "10 165000 0");
  // A row disabled keeps its caption and its "%" as they were.
  EXPECT_TRUE(f.LabelPourcent4->isVisible() && f.LabelPourcent4->isEnabled() && f.LabelTaux4->isEnabled());
  EXPECT_EQ(Lignes("SELECT CALC_2021_CA250M, CALC_BASE3, CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"1|600000|0"});
  QTest::keyClick(f.CheckBoxCALC_TX27_2021_CA250M, Qt::Key_Space);
  EXPECT_EQ(etat(), "01 0 159000");
  EXPECT_EQ(Lignes("SELECT CALC_2021_CA250M, CALC_BASE3, CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"0|0|600000"});
  f.close();
}

// "Créer les écritures...": the entry's preview, from which the user generates it; nothing to book: the window's
// own message and no preview.
TEST_P(CalculISFenetre, CreerLesEcrituresEnApercu) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  int apercus = 0;
  AfficherEditionEcrituresAssistant = [&apercus](TEditionEcrituresAssistant&) { ++apercus; };
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  Ouvrir(f);
  {
    // The entry is made under the wait window, then previewed.
    std::vector<std::string> attentes;
    test::TTextesAttenteNotes notees(attentes);
    f.MenuItemCreerEcritures->trigger();
    EXPECT_EQ(attentes, V{"Patientez / Traitement en cours..."});
  }
  EXPECT_EQ(apercus, 1);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), V{"0"});  // generated only from the preview
  f.close();
  TFormISCalcul_IS g;
  g.FMontantXN = Currency();
  Ouvrir(g);
  g.MenuItemCreerEcritures->trigger();
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(Reponses->Messages, V{"Aucune écriture à générer !"});
  g.close();
  AfficherEditionEcrituresAssistant = nullptr;
}

// The entry's buttons: shown, deleted after the question, then nothing left to delete.
TEST_P(CalculISFenetre, VisualisationEtSuppressionDeLEcriture) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  ASSERT_TRUE(GenererEcritureISAuto(E(1000), E(33), false, false)->Generee);
  const int32_t code = ChercherEcritureParReference("ORI_RGIS", false);
  TFormISCalcul_IS f;
  f.FMontantXN = E(4000);
  Ouvrir(f);
  ASSERT_TRUE(f.BitBtnVisuEcr->isEnabled());
  QTest::mouseClick(f.BitBtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(vues, std::vector<int32_t>{code});
  // No to the window's question keeps the entry; Yes deletes it.
  Reponses = test::RepondreAuxQuestions(mrNo);
  QTest::mouseClick(f.BitBtnSupprEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, V{"Etes-vous sûr de vouloir supprimer cette écriture ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), V{"1"});
  Reponses = test::RepondreAuxQuestions(mrYes);
  QTest::mouseClick(f.BitBtnSupprEcr, Qt::LeftButton);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Etes-vous sûr de vouloir supprimer cette écriture ?");
  EXPECT_EQ(Reponses->Messages.back(), "L'écriture a été supprimée !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), V{"0"});
  EXPECT_FALSE(f.BitBtnSupprEcr->isEnabled());
  f.SupprimerEcriture();
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune écriture à supprimer !");
  f.close();
  DefinirVisualiserEcritureORI(nullptr);
}

// The buttons of each question asked, its answer left to the dialogue it wraps.
class TBoutonsNotes : public IDialogueStandard {
public:
  explicit TBoutonsNotes(std::shared_ptr<IDialogueStandard> D) : Dialogue(std::move(D)) {}
  int Executer(const std::string& Message, TMsgDlgType Type, TMsgDlgButtons B, int Aide) override {
    Boutons.push_back(B);
    return Dialogue->Executer(Message, Type, B, Aide);
  }
  std::vector<TMsgDlgButtons> Boutons;
  std::shared_ptr<IDialogueStandard> Dialogue;
};

// A group parent that keeps its own result loses the statement and the instalments; rates that differ are put
// right on OK.
TEST_P(CalculISFenetre, SocieteMereEtTauxDuCabinet) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  Taux("3", "15", "24");
  TFormISCalcul_IS f;
  f.FMontantXN = E(1000);
  Reponses = test::RepondreAuxQuestions(mrNo);
  auto boutons = std::make_shared<TBoutonsNotes>(Reponses);
  KelMessageDlg::DefinirDialogue(boutons);
  Ouvrir(f);
  KelMessageDlg::DefinirDialogue(Reponses);
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  ASSERT_EQ(Reponses->Messages.size(), 2U);
  EXPECT_EQ(Reponses->Messages[0], "ATTENTION, vous êtes en société mère.\r\nVoulez-vous utiliser le résultat fiscal du groupe ?");
  EXPECT_NE(Reponses->Messages[1].find("Taux normal 25 : 24% (paramètrage commun : 25%)\n\nVoulez-vous les mettre à jour ?"),
            std::string::npos)
      << Reponses->Messages[1];
  EXPECT_EQ(boutons->Boutons, (std::vector<TMsgDlgButtons>{mbYesNo, Boutons({mbOK, mbNo})}));
  EXPECT_FALSE(f.MenuItemReleveSoldeIS->isVisible());
  EXPECT_FALSE(f.MenuItemAcompteIS->isVisible());
  EXPECT_EQ(f.LabelMontant4->Montant(), E(240));  // No to the update: the dossier's own rate
  f.close();
  Reponses = test::RepondreAuxQuestions(mrOk);
  TFormISCalcul_IS g;
  g.FMontantXN = E(1000);
  Ouvrir(g);
  EXPECT_EQ(g.LabelMontant4->Montant(), E(250));
  EXPECT_TRUE(g.MenuItemReleveSoldeIS->isVisible());
  EXPECT_EQ(Lignes("SELECT CALC_TAUX, CALC_TAUX4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"3,3|25"});
  g.close();
}

// The EDI payment: shown once the statement stored its amount to pay, which goes with its dates to the payment
// window; an alphanumeric SIREN stops at its message.
TEST_P(CalculISFenetre, PaiementEDI) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  std::vector<TPaiementEDIIS> paiements;
  DefinirOuvrirPaiementEDIIS([&paiements](QWidget*, const TPaiementEDIIS& P) { paiements.push_back(P); });
  const std::string siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = "123456789";
  {
    TFormISCalcul_IS f;
    Ouvrir(f);
    EXPECT_FALSE(f.BitBtnEDI->isVisible());
    f.close();
  }
  Sql("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES ('MT_TOT_A_PAYER', 1234.5)", "DB_D_REVISION");
  for (const char* c : {"DATE_RENVOIT|15/04/2025", "DATE_DEB|01/01/2024", "DATE_FIN|31/12/2024"}) {
    const std::string cle(c);
    Sql("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES ('" + cle.substr(0, cle.find('|')) + "', '" + cle.substr(cle.find('|') + 1) + "')",
        "DB_D_REVISION");
  }
  TFormISCalcul_IS f;
  Ouvrir(f);
  ASSERT_TRUE(f.BitBtnEDI->isVisible());
  QTest::mouseClick(f.BitBtnEDI, Qt::LeftButton);
  ASSERT_EQ(paiements.size(), 1U);
  EXPECT_EQ(paiements[0].APayer, Currency::DepuisDouble(1234.5));
  EXPECT_EQ(paiements[0].TypGen, "ISS");
  EXPECT_EQ(paiements[0].DateGen, "15/04/2025");
  EXPECT_EQ(paiements[0].DateDeb, "01/01/2024");
  EXPECT_EQ(paiements[0].DateFin, "31/12/2024");
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = "12345678A";
  QTest::mouseClick(f.BitBtnEDI, Qt::LeftButton);
  EXPECT_EQ(paiements.size(), 1U);
  EXPECT_EQ(Reponses->Messages, V{"L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !"});
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = siren;
  DefinirOuvrirPaiementEDIIS(nullptr);
  f.close();
}

// The 2058-A window's "&Calcul IS" hands the reduced-rate screen XI as line a, the deficits XL as line c and XN
// as the profit after deficits, and loads the boxes again once the computation closes.
TEST_P(CalculISFenetre, TauxReduitSurLesCasesDu2058A) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [code, formule] : {std::pair{"BENEFICE", "8700"}, std::pair{"BIC_2058A_XL2", "1000"}}) {
    Sql(std::string("DELETE FROM REGROUPEMENT WHERE REG_CODE = '") + code + "'", "DB_C_PLAQVR");
    Regroupement(code, formule);
  }
  const char imposition = DataModuleBDDCommun().EnregDossier().DOS_IMP;
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  ASSERT_EQ(f.LabelCalc("XI")->Montant(), E(8700));
  ASSERT_EQ(f.LabelCalc("XN")->Montant(), E(7700));
  if (!f.CheckBoxCALC_TAUX_REDUIT_15->isChecked()) QTest::mouseClick(f.CheckBoxCALC_TAUX_REDUIT_15, Qt::LeftButton);
  Currency a = E(-1), c = a, benefice = a, i = a;
  test::QuandModalDe<TFormISTauxReduitCadre_II_et_III>([&](TFormISTauxReduitCadre_II_et_III& T) {
    a = T.MontantA;
    c = T.MontantC;
    benefice = T.MontantBeneficeApresImput;
    i = T.EditMonnaieI->Montant();
    QTest::mouseClick(T.findChild<QPushButton*>("BitBtnFermer"), Qt::LeftButton);
  });
  // What changes while the computation is open shows once it closes: the boxes are loaded again.
  test::QuandModalDe<TFormISCalcul_IS>([](TFormISCalcul_IS& C) {
    Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = 'BENEFICE'", "DB_C_PLAQVR");
    Regroupement("BENEFICE", "9000");
    C.close();
  });
  QTest::mouseClick(f.BitBtnCalculIS, Qt::LeftButton);
  DataModuleBDDCommun().EnregDossier().DOS_IMP = imposition;
  EXPECT_EQ(f.LabelCalc("XN")->Montant(), E(8000));
  EXPECT_EQ(a, E(8700));
  EXPECT_EQ(c, E(1000));
  EXPECT_EQ(benefice, E(7700));
  EXPECT_EQ(i, E(7700));
  // The reduced-rate base comes back into the dossier's row.
  EXPECT_EQ(Lignes("SELECT CALC_BASE2 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"7700"});
  f.close();
}

// A result that moved since the last close, under the reduced rate and below its ceiling: the reduced-rate
// screen opens at once, and its base comes back into row 2.
TEST_P(CalculISFenetre, TauxReduitOuvertDOffice) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  Sql("UPDATE CALCUL_IMPOT SET CALC_TAUX_REDUIT_15 = 1, CALC_DERN_RESULTAT_FISC = 20000", "DB_D_REVISION");
  bool vu = false;
  test::QuandModalDe<TFormISTauxReduitCadre_II_et_III>([&vu](TFormISTauxReduitCadre_II_et_III& T) {
    vu = true;
    EXPECT_EQ(T.MontantBeneficeApresImput, Currency::DepuisEntier(30000));
    QTest::mouseClick(T.findChild<QPushButton*>("BitBtnFermer"), Qt::LeftButton);
  });
  TFormISCalcul_IS f;
  f.FMontantXN = E(30000);
  Ouvrir(f);
  EXPECT_TRUE(vu);
  EXPECT_TRUE(f.BitBtnTaux2->isEnabled());
  EXPECT_EQ(f.LabelBase2->Montant(), E(30000));
  EXPECT_EQ(f.LabelMontant2->Montant(), E(4500));
  EXPECT_EQ(f.LabelBase4->Montant(), Currency());
  f.close();
  // Closed on the same result and date: not again.
  vu = false;
  test::QuandModalDe<TFormISTauxReduitCadre_II_et_III>([&vu](TFormISTauxReduitCadre_II_et_III& T) {
    vu = true;
    T.close();
  });
  TFormISCalcul_IS g;
  g.FMontantXN = E(30000);
  Ouvrir(g);
  QTest::qWait(50);
  EXPECT_FALSE(vu);
  EXPECT_EQ(g.LabelMontant2->Montant(), E(4500));
  g.close();
}

// The reduced-rate screen closed with no 10 % line: row 1's own rate and base stay as they were.
TEST_P(CalculISFenetre, TauxReduitSansLigneA10GardeLaLigne1) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  Sql("UPDATE CALCUL_IMPOT SET CALC_TAUX1 = 19, CALC_BASE1 = 5000, CALC_TAUX_REDUIT_15 = 1, CALC_DERN_RESULTAT_FISC = 20000",
      "DB_D_REVISION");
  bool vu = false;
  test::QuandModalDe<TFormISTauxReduitCadre_II_et_III>([&vu](TFormISTauxReduitCadre_II_et_III& T) {
    vu = true;
    QTest::mouseClick(T.findChild<QPushButton*>("BitBtnFermer"), Qt::LeftButton);
  });
  TFormISCalcul_IS f;
  f.FMontantXN = E(30000);
  Ouvrir(f);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT CALC_TAUX1, CALC_BASE1 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"19|5000"});
  EXPECT_EQ(f.EditMonnaieBase1->Montant(), E(5000));
  EXPECT_EQ(f.LabelMontant1->Montant(), E(950));
  f.close();
}

// Bases 3 and 4 are computed and stored on a change of rate 2, 3 or 4 (and at opening, on the return of the
// reduced-rate screen, on the options); another change, the allowance here, shows and keeps the stored ones.
TEST_P(CalculISFenetre, Bases3Et4StockeesSeulementQuandLeTableauLeDit) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("9000000");
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  Ouvrir(f);
  EXPECT_EQ(Lignes("SELECT CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"100000"});
  Sql("UPDATE CALCUL_IMPOT SET CALC_BASE4 = 80000", "DB_D_REVISION");
  Taper(f.EditMonnaieAbattement, "1000");
  EXPECT_EQ(Lignes("SELECT CALC_ABAT, CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"1000|80000"});
  EXPECT_EQ(f.LabelBase4->Montant(), E(80000));
  EXPECT_EQ(f.LabelMontant4->Montant(), E(20000));
  Taper(f.DBEditCALC_TAUX4, "25");
  EXPECT_EQ(Lignes("SELECT CALC_BASE4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"100000"});
  EXPECT_EQ(f.LabelBase4->Montant(), E(100000));
  EXPECT_EQ(f.LabelMontant4->Montant(), E(25000));
  f.close();
}

// A group parent on the group's result: the member companies' list first, then the group's groupings give the
// result, the long-term gains and the turnover.
TEST_P(CalculISFenetre, SocieteMereSurLeResultatDuGroupe) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058RG_RESFIS", "0");
  Regroupement("BIC_2058RG_HV", "0");
  Regroupement("C58RGHU", "0");
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  Reponses = test::RepondreAuxQuestions(mrYes);
  test::QuandModalDe<TFormGestSocMembres>([](TFormGestSocMembres& M) { M.close(); });
  TFormISCalcul_IS g;
  g.FMontantXN = E(5000);  // the dossier's own result gives way to the group's
  Ouvrir(g);
  std::string tous;
  for (const std::string& m : Reponses->Messages) tous += m + " | ";
  // The question, then the member list's own (answered Yes), and nothing missing.
  EXPECT_EQ(tous.find("non trouvé"), std::string::npos) << tous;
  EXPECT_TRUE(g.GestionGroupe) << Reponses->Messages.front();
  EXPECT_EQ(g.FMontantXN, Currency());
  EXPECT_EQ(g.LabelTotalISBrut->Montant(), Currency());
  EXPECT_TRUE(g.MenuItemReleveSoldeIS->isVisible());
  EXPECT_TRUE(g.XPBitBtnGestion2058RG->isVisible());
  EXPECT_FALSE(g.XPBitBtnGestion2058ABis->isVisible());
  g.close();
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// A group parent keeps its long-term gains base, rounded to a euro, in a column of its own: the group's base
// stored on closing is the one the next opening shows, on the group's result or not, whatever the parent's own
// add-back screen holds.
TEST_P(CalculISFenetre, SocieteMereGardeSaBasePlusValues) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  Regroupement("BIC_2058RG_RESFIS", "0");
  Regroupement("BIC_2058RG_HV", "0");
  Regroupement("C58RGHU", "4000,4");
  for (const char* c : {"M58ISIIG", "M58ISIIH", "M58ISIII", "M58ISIIJ", "M58ISIIK", "M65C14", "M65C11", "M65C12", "M65T28"})
    Regroupement(c, "0");
  Sql("UPDATE CALCUL_IMPOT SET CALC_BASE_SPE = 0, CALC_TAUX_SPE = 15", "DB_D_REVISION");
  // The member list reads the dossier's record again.
  Sql("UPDATE DOSSIER SET DOS_REG_FISC = 'RS', DOS_GRP_TYPE = 'M', DOS_GRP_NON_INTEGRE_FISC = False WHERE DOS_CODE = " +
          L(CodeDossierEnCours()),
      "DB_C_COMMUN");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  for (const int reponse : {mrYes, mrYes, mrNo}) {
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
    DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
    Reponses = test::RepondreAuxQuestions(reponse);
    if (reponse == mrYes) test::QuandModalDe<TFormGestSocMembres>([](TFormGestSocMembres& M) { M.close(); });
    else ChiffreAffaires("0");
    TFormISCalcul_IS f;
    f.FMontantXN = E(5000);
    Ouvrir(f);
    EXPECT_EQ(f.GestionGroupe, reponse == mrYes);
    EXPECT_EQ(f.EditMonnaieBaseSPE->Montant(), Currency::DepuisDouble(4000.4)) << reponse;  // the group's, until stored
    f.close();
    EXPECT_EQ(Lignes("SELECT CALC_MT_PLUS_VALUES_MERE, CALC_BASE_LONG_TERM_SAISIE FROM CALCUL_IMPOT", "DB_D_REVISION"),
              V{"4000|"});
    Sql("UPDATE CALCUL_IMPOT SET CALC_MT_PLUS_VALUES_MERE = 4000.4", "DB_D_REVISION");  // stands for the stored one
  }
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// An opening stopped by a grouping missing from a computed table (the group's long-term gains, the turnover of the
// add-back screen) closes the window and stores nothing: neither the result, the revision date, the base at rate 4
// nor last year's comparison figures.
TEST_P(CalculISFenetre, OuvertureInterrompueSansRienEnregistrer) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058RG_RESFIS", "0");
  Regroupement("BIC_2058RG_HV", "0");
  for (const char type : {'M', ' '}) {
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = type;
    DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
    Reponses = test::RepondreAuxQuestions(mrYes);
    if (type == 'M') test::QuandModalDe<TFormGestSocMembres>([](TFormGestSocMembres& M) { M.close(); });
    TFormISCalcul_IS f;
    f.FMontantXN = E(5000);
    f.show();
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 30000)) << type;
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), type == 'M' ? "Regroupement \"C58RGHU\" non trouvé !" : "Regroupement \"CA\" non trouvé !");
    f.close();
    EXPECT_EQ(Lignes("SELECT CALC_DERN_RESULTAT_FISC, CALC_DATE_REV FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"|"}) << type;
    EXPECT_EQ(Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('65T28', 'M65T28', 'ORIISRF', 'ORIISBRUT')"), V{})
        << type;
  }
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// The balance statement from the window: the keys of its pages created, those of the computation written, an amount
// its page carries stored in IS_BDX, the payment button shown; the recap on its page.
TEST_P(CalculISFenetre, ReleveSoldeEtRecapitulatif2572) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  const int32_t annee = AnneeReleve2572(Now());
  const std::string dossier = Chemin("etats") + "/" + std::to_string(annee);
  std::filesystem::create_directories(dossier);
  const std::vector<std::string> pages = PagesReleve2572(annee);
  for (size_t i = 0; i < pages.size(); ++i)
    test::EcrirePageCerfa(dossier + "/" + pages[i], i == 0 ? "N;BEN_TAUX4" : i == 1 ? "N;MT_TOT_A_PAYER" : "N;MT_EXCEDENT");
  test::EcrirePageCerfa(dossier + "/2572R.VRE", "N;DECL_ADR1");
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  Ouvrir(f);
  EXPECT_FALSE(f.BitBtnEDI->isVisible());
  Reponses->Messages.clear();
  V noms;
  test::QuandModalDe<TFormPrev>([&noms](TFormPrev& P) {
    noms = P.NomEtats;
    TCCalcul total;
    total.SetCode("REPORT=MT_TOT_A_PAYER");
    total.SetEnDecimal(25000);
    TApercuReleve2572IS::ReporterCalcul(total);
    P.close();
  });
  // Offered at the exercise end, not at a revision inside the exercise.
  Revision(EncodeDate(2024, 9, 30));
  EXPECT_FALSE(f.ReleveSoldeISPossible());
  Revision(EncodeDate(2024, 12, 31));
  ASSERT_TRUE(f.ReleveSoldeISPossible());
  f.MenuItemReleveSoldeIS->trigger();
  V attendus;
  for (const std::string& p : pages) attendus.push_back(p.substr(0, p.find('.')));
  EXPECT_EQ(noms, attendus);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front().rfind("ATTENTION, en lançant le calcul du relevé de solde IS", 0), 0u);
  EXPECT_EQ(Reponses->Messages.size(), 1u) << Reponses->Messages.back() << " / " << Reponses->Messages.size();
  EXPECT_EQ(Lignes("SELECT IB_CODE, IB_VALEUR FROM IS_BDX WHERE IB_CODE IN ('BEN_TAUX4', 'MT_TOT_A_PAYER') ORDER BY IB_CODE", "DB_D_REVISION"),
            (V{"BEN_TAUX4|100000", "MT_TOT_A_PAYER|25000"}));
  EXPECT_TRUE(f.BitBtnEDI->isVisible());
  // The recap: its page's keys, nothing computed.
  noms.clear();
  test::QuandModalDe<TFormPrev>([&noms](TFormPrev& P) {
    noms = P.NomEtats;
    P.close();
  });
  f.MenuItemRecapitulatifIS2572R->trigger();
  EXPECT_EQ(noms, V{"2572R"});
  EXPECT_EQ(Lignes("SELECT IB_CODE FROM IS_BDX WHERE IB_CODE = 'DECL_ADR1'", "DB_D_REVISION"), V{"DECL_ADR1"});
  f.close();
  ParametrageCommun().RepEtat = repEtat;
}

// The print of the computation from the window's "Calcul IS": read back from its PDF.
TEST_P(CalculISFenetre, EditionDuCalcul) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  ExtraComptable("BIC_2058A_RF_XNXO", 0, "100000");
  TFormISCalcul_IS f;
  f.FMontantXN = E(100000);
  Ouvrir(f);
  std::string texte;
  test::QuandModal([&](QWidget* W) {
    const std::string pdf = Chemin("calcul_is.pdf");
    ExporterQuickRepPDF(f.FormEditionCalculIS().Rapport(), pdf);
    texte = test::TextePDF(pdf);
    W->close();
  });
  f.MenuItemCalculIS1->trigger();
  for (const char* attendu : {"Edition du calcul de l'IS", "Résultat fiscal", "100 000", "Taux normal 25", "25 000", "Total",
                              "Chiffre d'affaires", "Contribution"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  EXPECT_EQ(texte.find("Taux normal 33.33"), std::string::npos) << texte;
  // The contribution, 3.3 % of 25 000, in whole euros as every amount; the allowance with its decimals.
  EXPECT_NE(texte.find("825"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("825,00"), std::string::npos) << texte;
  EXPECT_NE(texte.find("0,00"), std::string::npos) << texte;
  EXPECT_EQ(f.FormEditionCalculIS().Edition().Total, E(25000));
  f.close();
  // The registered edition on the computation row's own bases (row 4 stored by the window).
  EnregistrerEditionsIS();
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRISCalcul_IS_2058A");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  EXPECT_EQ(iqr->NbPagesEdition(), 1);
  EXPECT_EQ(static_cast<TIQRISCalcul_IS*>(iqr.get())->Fiche()->Edition().ResultatFiscal, E(100000));
  iqr->Liberer();
}

// A member computing on its 2058-A bis: its result from C58AB_RF; the form previewed, the result reloaded and the
// tax recomputed on it.
TEST_P(CalculISFenetre, MembreSurLe2058ABis) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  Sql("UPDATE CALCUL_IMPOT SET CALC_RF2058ABIS = '1'", "DB_D_REVISION");
  Regroupement("C58AB_RF", "12000");
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + MillesimeCerfaIS();
  std::filesystem::create_directories(annee);
  test::EcrirePageCerfa(annee + "/2058AB-1.vre", "N;C58AB_RF");
  ChiffreAffaires("0");
  TFormISCalcul_IS f;
  f.FMontantXN = E(5000);
  Ouvrir(f);
  EXPECT_TRUE(f.XPBitBtnGestion2058ABis->isVisible());
  EXPECT_FALSE(f.XPBitBtnGestion2058RG->isVisible());
  EXPECT_EQ(f.FMontantXN, E(12000));
  EXPECT_EQ(f.LabelTotalISBrut->Montant(), E(3000));
  // The form is open to entry: its fill window, where the member's result changes.
  test::QuandModalDe<TFormModificationFDP>([](TFormModificationFDP& Fdp) {
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE REGROUPEMENT SET REG_FORMULE = '20000' WHERE REG_CODE = 'C58AB_RF'");
    KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
    Fdp.close();
  });
  QTest::mouseClick(f.XPBitBtnGestion2058ABis, Qt::LeftButton);
  EXPECT_EQ(f.ApercuGroupe().Previsualisation().NomEtats(), V{"Régime fiscal des groupes de sociétés"});
  EXPECT_TRUE(f.ApercuGroupe().Previsualisation().Moniteur().ModeInteraction);
  EXPECT_EQ(f.LabelResultatFiscal->Montant(), E(20000));
  EXPECT_EQ(f.LabelTotalISBrut->Montant(), E(5000));
  f.close();
  ParametrageCommun().RepEtat = repEtat;
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// A form year that is no number (the year list left empty): the member's result is computed for the form year the
// program was built for, as the detail files are, not for year 0.
TEST_P(CalculISFenetre, MillesimeQuiNEstPasUnNombre) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  Sql("UPDATE CALCUL_IMPOT SET CALC_RF2058ABIS = '1'", "DB_D_REVISION");
  Regroupement("C58AB_RF", "@MILLESIMECERFAS");
  ChiffreAffaires("0");
  MillesimeCerfaIS() = "";
  TFormISCalcul_IS f;
  Ouvrir(f);
  EXPECT_EQ(f.FMontantXN, E(MillesimeCerfaISCompile));
  f.close();
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// The account settings from the window's "&Paramètres...": six boxes under the simplified taxation, twelve
// otherwise; closing by "&Fermer" still saves; the entry then books on the account chosen.
TEST_P(CalculISFenetre, ParametrageDesComptes) {
  ASSERT_TRUE(Ouvert());
  ChiffreAffaires("0");
  const auto visibles = [](TFormISParamCompte& P) {
    int n = 0;
    for (TGroupBoxChoixCptORI* g : P.GroupBoxes) n += g->isVisible() ? 1 : 0;
    return n;
  };
  TFormISCalcul_IS f;
  Ouvrir(f);
  for (const char imp : {'S', 'R'}) {
    DataModuleBDDCommun().EnregDossier().DOS_IMP = imp;
    bool vu = false;
    test::QuandModalDe<TFormISParamCompte>([&](TFormISParamCompte& P) {
      vu = true;
      EXPECT_EQ(visibles(P), imp == 'S' ? 6 : 12) << imp;
      EXPECT_EQ(P.GroupBoxes[0]->EditCompte->text(), "69500000");  // the firm's
      if (imp == 'R') {
        P.GroupBoxes[0]->EditCompte->setText("69510000");
        QTest::mouseClick(P.BitBtnFermer, Qt::LeftButton);
      } else {
        P.close();
      }
    });
    QTest::mouseClick(f.BitBtnParamCompte, Qt::LeftButton);
    EXPECT_TRUE(vu);
  }
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  EXPECT_EQ(Lignes("SELECT CPT_IS FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"6951"});  // stored without its padding
  EXPECT_EQ(CompteCalculImpot("CPT_IS"), "69510000");
  f.close();
}

// The firm's flat-tax tariff: its row made when the firm has none, the focus on the first bracket, the eight
// brackets' captions and their twelve-character amounts; the amounts typed stored on "&Fermer" (a bracket left
// blank stores nothing) and shown again at the next opening.
TEST_P(CalculISFenetre, TarifIFADuCabinet) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM CALCUL_IMPOT", "DB_C_REVISION");
  {
    TFormISTarif_IFA f;
    Ouvrir(f);
    EXPECT_EQ(f.windowTitle(), "Impôt forfaitaire annuel (IFA)");
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.EditsTarif[0]->hasFocus(); }));
    std::vector<std::string> libelles;
    for (QLabel* l : f.findChildren<QLabel*>()) libelles.push_back(l->text().toStdString());
    EXPECT_EQ(libelles, (std::vector<std::string>{"Chiffre d'affaire HT N-1", "IFA à payer", "Inférieur à 400 000 €",
                                                  "Compris entre 400 000 € et 750 000 €", "Compris entre 750 000 € et 1 500 000 €",
                                                  "Compris entre 1 500 000 € et 7 500 000 €",
                                                  "Compris entre 7 500 000 € et 15 000 000 €",
                                                  "Compris entre 15 000 000 € et 75 000 000 €",
                                                  "Compris entre 75 000 000 € et  500 000 000 €", "Egal ou supérieur à  500 000 000 €"}));
    QTest::keyClicks(f.EditsTarif[0], "1500");
    QTest::mouseClick(f.EditsTarif[3], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.EditsTarif[3]->hasFocus(); }));
    f.EditsTarif[3]->selectAll();
    QTest::keyClicks(f.EditsTarif[3], "1750,50");
    for (TEditMonnaie* e : f.EditsTarif) EXPECT_EQ(e->maxLength(), 12);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_EQ(Lignes("SELECT TARIF_IFA1, TARIF_IFA2, TARIF_IFA4, TARIF_IFA8 FROM CALCUL_IMPOT", "DB_C_REVISION"), V{"1500||1750,5|"});
  TFormISTarif_IFA g;
  Ouvrir(g);
  EXPECT_EQ(g.EditsTarif[3]->Montant(), Currency::DepuisDouble(1750.5));
  EXPECT_EQ(g.EditsTarif[1]->Montant(), MontantNonRenseigne);
  g.close();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CALCUL_IMPOT", "DB_C_REVISION"), V{"1"});
}

KEL_INSTANCIER_MAGASINS(CalculISFenetre);

}  // namespace
}  // namespace kel
