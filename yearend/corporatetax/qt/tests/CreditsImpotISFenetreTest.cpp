// The tax-credit forms offscreen over a real dossier with the real grouping engine and small layouts: the mécénat
// form opened twice from the 2058-A window's menu (its dynamic fields and conditions, a field typed at the revision
// month, one entry replaced, the 2069-RCI lines rewritten in place), under the simplified regime (line 350 of 2033-B)
// and without revision journal, under another taxation (lines, no entry), a full set warned; the CICE at 0; the
// carry-back of losses booked then cleared; and the summary 2069-RCI's pages by forms year.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "booklet/FichierDetail.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/ApercuCreditsIS.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"

namespace kel {
namespace {

// Drives the tax-credit forms from end to end and checks what they leave in the dossier. SetUp
// adds accounts, groupings, small page layouts and 2069-RCI lines to the base fixture's dossier.
// Each test queues a handler for the preview window, opens the form, then reads back entries,
// extra-accounting values, detail files and messages. The forms folder, the dossier record, the
// dialogue and the assistant hook are global, so SetUp replaces them and the destructor puts back
// the folder, the taxation letter and the two hooks.
class CreditsImpotISFenetre : public TFormulaire2058ATest {
protected:
  CreditsImpotISFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrYes);
    // Saved before the next line redirects the global forms folder to the test's own, since the
    // destructor restores it from here.
    RepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    Annee = Chemin("etats") + "/" + MillesimeCerfaIS();
    std::filesystem::create_directories(Annee);
    // Emptied in both databases so that the row inserted next is the one source of tax accounts.
    for (const char* alias : {"DB_D_REVISION", "DB_C_REVISION"}) Sql("DELETE FROM CALCUL_IMPOT", alias);
    // The accounts are given as short roots. With the account length of 8 set below, 444 is booked
    // on 44400000 and 4492 on 44920000, which is why those two accounts are created.
    Sql("INSERT INTO CALCUL_IMPOT (CPT_IMP_BEN, CPT_REDUC_MEC) VALUES ('444', '4492')", "DB_C_REVISION");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"44400000", "44920000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above went in by plain SQL, so the table objects must be reloaded before the code
    // under test looks up the journal or the accounts.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    // The revision journal named here must exist in JOURNAL. Left empty, nothing is booked, as the
    // simplified-regime test shows.
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    // The mécénat form: its amount, a typed field with an extra-accounting code, its detail page.
    Regroupement("2069M_16", "1500");
    // The third argument is the extra-accounting code under which a value typed on the form is
    // stored; 2069M_16 has none, being computed.
    Regroupement("2069M_SAISI", "0", "EC_2069M_SAISI");
    for (const char* p : {"2069M1-1.vre", "2069M2-1.vre", "2069M3-1.vre", "2069M2_DET1-1.vre"})
      test::EcrirePageCerfa(Annee + "/" + p, std::string(p) == "2069M1-1.vre" ? "N;2069M_16" : "N;2069M_SAISI", "Mécénat #EDITEUR");
    test::EcrirePageCerfa(Annee + "/2069RCI-1.vre", "N;2069M_SAISI");
    test::EcrirePageCerfa(Annee + "/2069RCI_DET1-1.VRE", "N;2069M_SAISI");
    for (const auto& [code, libelle] : {std::pair{"C2069M2_DET1", "Détail des dons"}, std::pair{"C2069RCI_DET1", "Détail 2069RCI"}})
      KELBdd::ExecuterSQL("DB_C_PLAQVR", Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('%s', '%s', 'x.vre', TRUE)",
                                                code, libelle));
    // The 2069-RCI lines of sets 1 and 3 and the label of the credit on set 3.
    for (int e : {1, 3})
      for (const std::string& l : LignesEnsemble2069RCI(e, false)) {
        Regroupement(l, "0");
        // Each line goes with an amount line: RCI_REP_101 takes the credit's code and RCI_REP_301
        // its amount. Set 1 uses the RCI_REP lines, set 3 the RCI_DIS lines.
        Regroupement(RegroupementMontant2069RCI(l), "0");
      }
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "CREATE TABLE EDI_CR5 (EDI_CODE VARCHAR(20) NOT NULL, EDI_LIB VARCHAR(100))");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO EDI_CR5 (EDI_CODE, EDI_LIB) VALUES ('MEC', 'MEC - mécénat')");
    // Replaces the assistant's window: generation is proposed at once, and the mrYes answer set
    // above accepts it.
    AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  }
  ~CreditsImpotISFenetre() override {
    AfficherEditionEcrituresAssistant = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    ParametrageCommun().RepEtat = RepEtat;
    DataModuleBDDCommun().EnregDossier().DOS_IMP = ' ';
  }
  // The ASSERT leaves only this helper when it fails; the calling test carries on.
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Gives each 2069-RCI row as code|label|value. A missing value leaves its part empty, so
  // "RCI_DIS_101|MEC - mécénat|" has a label and no amount, which differs from a stored 0.
  static V RCI() {
    return Lignes("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'RCI_%' ORDER BY EC_CODE");
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  std::string RepEtat, Annee;
};

TEST_P(CreditsImpotISFenetre, MecenatParLeMenuDu2058A) {
  ASSERT_TRUE(Ouvert());
  // The revision month decides where the typed field is stored: 30 September gives EC_MOIS 9 in
  // the check below.
  Revision(EncodeDate(2024, 9, 30));
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  // The second pass books the same credit again. The checks after the loop expect one entry of two
  // lines and one set of RCI rows, so a duplicate would fail them.
  for (int passe = 0; passe < 2; ++passe) {
    bool vu = false;
    // Queued before the menu action is triggered, because the trigger does not return until the
    // modal preview is closed.
    test::QuandModalDe<TFormPrev>([&vu, passe](TFormPrev& P) {
      vu = true;
      EXPECT_EQ(P.NomEtats, (V{"2069M1-1", "2069M2-1", "Détail des dons", "2069M3-1"}));
      // Index 2 is the detail page, placed right after its parent 2069M2-1 and fed from the
      // temporary detail table.
      EXPECT_TRUE(P.ListeEtats[2].ends_with(";DB_TEMP;TMP_IS_DET"));
      if (passe == 0) {
        // The forms year and the year before; a reference missing from the merge table read as a condition.
        TCCalcul champ;
        champ.SetCode("MILLESIME_M1");
        P.SurEvaluerDynas(P, champ);
        EXPECT_EQ(champ.EnChaine(), std::to_string(MillesimeCerfaISCompile - 1));
        champ.SetCode("MILLESIME");
        P.SurEvaluerDynas(P, champ);
        EXPECT_EQ(champ.EnChaine(), std::to_string(MillesimeCerfaISCompile));
        // The dossier has taxation letter "S" here, so @IS holds (1) and @IR does not (0); an
        // unknown reference also reads as 0.
        EXPECT_EQ(P.SurRefsNonTrouvees("@IS"), 1);
        EXPECT_EQ(P.SurRefsNonTrouvees("@IR"), 0);
        EXPECT_EQ(P.SurRefsNonTrouvees("@INCONNU"), 0);
      }
      if (passe == 0) {
        // A field typed on the form: stored for the revision month.
        TCModification& feuille = P.FenetreFDP->Feuille();
        TCRubrique champ;
        champ.SetCode("N;2069M_SAISI");
        champ.SetEnChaine("250");
        champ.SetModifie(true);
        // The list is handed the address of a local object, so it is cleared below while that
        // object still exists.
        feuille.ListeRubriques().Ajoute(&champ);
        // The handler is called directly, as a refresh of the form would do, to store the fields
        // marked as modified.
        feuille.SurRafraichissement(feuille);
        feuille.ListeRubriques().ToutEffacer();
      }
      P.close();
    });
    f.PopupMenuEdition->findChild<QAction*>("MenuItemReductionMecenat")->trigger();
    // Guards against a form that never opened, in which case none of the handler's checks would
    // have run.
    EXPECT_TRUE(vu);
  }
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_2069M_SAISI'"), V{"9|250"});
  // The reduction of 1500 is credited to the 4492 account and debited to 444, the tax owed.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = 'ORI_RGIS_RIM' ORDER BY LE_CODE"),
            (V{"44920000|0|1500|Réduction d'impôt mécénat", "44400000|1500|0|Réduction d'impôt mécénat"}));
  EXPECT_EQ(RCI(), (V{"RCI_DIS_101|MEC - mécénat|", "RCI_DIS_301||1500", "RCI_REP_101|MEC|", "RCI_REP_301||1500"}));
  f.close();
}

// Under the simplified regime the credit booked goes on line 350 of 2033-B, once however often it is booked; without
// revision journal nothing is booked nor put there, the 2069-RCI lines still entered.
TEST_P(CreditsImpotISFenetre, MecenatAuRegimeSimplifie) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  Regroupement("RS350", "0");
  TApercuCreditsIS apercu;
  for (int passe = 0; passe < 2; ++passe) {
    test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
    apercu.OuvrirCredit(TCreditIS::cr2069M);
  }
  // The first line is the file's header with its column definitions; the detail follows as
  // label;amount. Two bookings leave one detail line.
  EXPECT_EQ(LireFichierDetail(FichierDetailCerfaIS("2033B")).Lignes,
            (V{"Merci d'utiliser le bouton 350, en interaction du cerfa 2033B#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;",
               "MEC-Réduction d'impôt mécénat;1500"}));
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'RS350'"), V{"1500"});
  // The file and the RCI rows are removed so that the next run's checks show what that run wrote,
  // not what the first two left.
  std::filesystem::remove(FichierDetailCerfaIS("2033B"));
  Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'RCI_%'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_REV_JNL").SetAsString("");
  t.Post();
  Reponses->Messages.clear();
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2069M);
  EXPECT_EQ(Reponses->Messages, V{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  EXPECT_FALSE(std::filesystem::exists(FichierDetailCerfaIS("2033B")));
  EXPECT_EQ(RCI(), (V{"RCI_DIS_101|MEC - mécénat|", "RCI_DIS_301||1500", "RCI_REP_101|MEC|", "RCI_REP_301||1500"}));
}

TEST_P(CreditsImpotISFenetre, AutreImpositionEtEnsemblePlein) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  // Every code line of set 1 is taken by another credit, "AUT", so no free line is left for MEC.
  for (const std::string& l : LignesEnsemble2069RCI(1, false)) {
    ExtraComptable(l, 0, "0");
    Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'AUT' WHERE EC_CODE = " + L(l));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TApercuCreditsIS apercu;
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2069M);
  // A negative result means no entry has this reference.
  EXPECT_LT(ChercherEcritureParReference("ORI_RGIS_RIM", true), 0);
  EXPECT_EQ(Reponses->Messages,
            V{"Le crédit \"Réduction d'impôt mécénat\" n'a pas pu être reporté sur le 2069RCI : toutes les lignes sont occupées."});
  // Only set 1 is full. Set 3 still receives the label and the 1500 despite the warning.
  EXPECT_EQ(Lignes("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'RCI_DIS_%' ORDER BY EC_CODE"),
            (V{"MEC - mécénat|", "|1500"}));
}

// The carry-back of losses under the normal regime: booked with its claim "SZI", its line on box XG of 2058-A and
// ZL from 039_MDRARR; back to 0, the entry deleted and XG left empty.
TEST_P(CreditsImpotISFenetre, ReportEnArriereDesDeficits) {
  ASSERT_TRUE(Ouvert());
  // The root 4493 becomes 44930000 at 8 digits, the account created on the next line.
  Sql("UPDATE CALCUL_IMPOT SET CPT_REP_ARR_DEF = '4493'", "DB_C_REVISION");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"44930000\", \"Compte 44930000\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // The two amounts differ on purpose: 800 must reach the entry, SZI and box XG, while 750 must
  // reach ZL alone.
  Regroupement("039_TOTCRE", "800");
  Regroupement("039_MDRARR", "750");
  test::EcrirePageCerfa(Annee + "/20391-1.vre", "N;039_TOTCRE");
  test::EcrirePageCerfa(Annee + "/20392-1.vre", "N;039_MDRARR");
  TApercuCreditsIS apercu;
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2039SD);
  EXPECT_EQ(Reponses->Messages, (V{"Voulez-vous générer les écritures comptables ?", "Génération des écritures et des extra-comptables terminée."}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = 'ORI_RGIS_RAD' ORDER BY LE_CODE"),
            (V{"44930000|0|800", "44400000|800|0"}));
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('SZI', 'BIC_2058A_XG', 'BIC_2058A_ZL') ORDER BY EC_CODE"),
            (V{"BIC_2058A_XG|800", "BIC_2058A_ZL|750", "SZI|800"}));
  EXPECT_EQ(LireFichierDetail(FichierDetailCerfaIS("2058A")).Lignes.back(), "RAD-Report en arrière des déficits;800");
  // A formula of 0 simulates a claim brought back to nothing. The grouping tables are then
  // reloaded, as the change bypasses them.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE REGROUPEMENT SET REG_FORMULE = '0' WHERE REG_CODE = '039_TOTCRE'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  Reponses->Messages.clear();
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2039SD);
  EXPECT_LT(ChercherEcritureParReference("ORI_RGIS_RAD", true), 0);
  // back() on an empty list is undefined, so the test stops here if no message came.
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Suppression de l'écriture \"report en arrière de déficit\" effectuée !");
  // Only the header line remains: the detail is removed but the file is kept.
  EXPECT_EQ(LireFichierDetail(FichierDetailCerfaIS("2058A")).Lignes.size(), 1u);
  // The XG row stays with an empty value rather than 0.
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_XG'"), V{"BIC_2058A_XG|"});
}

// The CICE of 0 under taxation "S": its entry deleted, its set-1 line freed, set 3 still entered.
TEST_P(CreditsImpotISFenetre, CICEAZero) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE CALCUL_IMPOT SET CPT_CRED_COMP_EMP = '4492'", "DB_C_REVISION");
  Regroupement("2079CICE_MTCICE", "300");
  for (const char* p : {"2079CICE1-1.vre", "2079CICE2-1.vre", "2079CICE3-1.vre", "2079CICE1_DET1-1.vre", "2079CICE2_DET1-1.vre"})
    test::EcrirePageCerfa(Annee + "/" + p, "N;2079CICE_MTCICE");
  for (const char* c : {"C2079CICE1_DET1", "C2079CICE2_DET1"})
    KELBdd::ExecuterSQL("DB_C_PLAQVR", Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('%s', 'Détail', 'x.vre', TRUE)", c));
  // The 2069-RCI label is looked up by the credit's code, here CIC, and gives "CIC - CICE" on set
  // 3.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO EDI_CR5 (EDI_CODE, EDI_LIB) VALUES ('CIC', 'CIC - CICE')");
  TApercuCreditsIS apercu;
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2079CICE);
  EXPECT_GE(ChercherEcritureParReference("ORI_RGIS_CCE", true), 0);
  EXPECT_EQ(RCI(), (V{"RCI_DIS_101|CIC - CICE|", "RCI_DIS_301||300", "RCI_REP_101|CIC|", "RCI_REP_301||300"}));
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE REGROUPEMENT SET REG_FORMULE = '0' WHERE REG_CODE = '2079CICE_MTCICE'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  apercu.OuvrirCredit(TCreditIS::cr2079CICE);
  EXPECT_LT(ChercherEcritureParReference("ORI_RGIS_CCE", true), 0);
  // Both RCI_REP rows are gone, whereas set 3 keeps its label with an explicit 0.
  EXPECT_EQ(RCI(), (V{"RCI_DIS_101|CIC - CICE|", "RCI_DIS_301||0"}));
}

TEST_P(CreditsImpotISFenetre, Pages2069RCI) {
  ASSERT_TRUE(Ouvert());
  TApercuCreditsIS apercu;
  // The summary has one page for forms year 2019 and two for 2026, although both folders hold the
  // same two layouts: the year decides, not the files present.
  for (const char* millesime : {"2019", "2026"}) {
    MillesimeCerfaIS() = millesime;
    std::filesystem::create_directories(Chemin("etats") + "/" + millesime);
    test::EcrirePageCerfa(Chemin("etats") + "/" + millesime + "/2069RCI-1.vre", "N;2069M_SAISI");
    test::EcrirePageCerfa(Chemin("etats") + "/" + millesime + "/2069RCI_DET1-1.VRE", "N;2069M_SAISI");
    V noms;
    test::QuandModalDe<TFormPrev>([&noms](TFormPrev& P) {
      // Copied out because the checks run after the window has closed.
      noms = P.NomEtats;
      P.close();
    });
    apercu.Ouvrir2069RCI();
    EXPECT_EQ(noms.size(), std::string(millesime) == "2019" ? 1u : 2u) << millesime;
    EXPECT_EQ(noms.front(), "Réduction et crédit d'impôt 2069RCI");
  }
  // front() is evaluated only when the check fails, hence only when there is a message to show.
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The TEST_P bodies above run only through this instantiation, once for each parameter it
// supplies.
KEL_INSTANCIER_MAGASINS(CreditsImpotISFenetre);

}  // namespace
}  // namespace kel
