// The box screens XE and XW offscreen over a real dossier with their own engine: an entered sub-box against a
// stored detail that disagrees marked red and counted, with the warning at opening; the total of entered and
// computed amounts handed back on closing; XE's WG button only under the taxation letter "S"; XW's form pages WI
// and XX previewed from the forms folder, a field typed there stored and the screen computed again.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <filesystem>

#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"

namespace kel {
namespace {

class EcranSaisieXE : public TFormulaire2058ATest {
protected:
  EcranSaisieXE() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Regroupement("BIC_2058A_WF", "0");
    Reponses = test::RepondreAuxQuestions(mrOk);
  }
  ~EcranSaisieXE() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EcranSaisieXE, SommeAVerifierEtTotal) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  Saisi("BIC_2058A_WD", "1000");
  LigneIS("WD", "", "Avantage", "900");
  Saisi("BIC_2058A_RA", "50");
  LigneIS("RA", "", "Loyers", "50");
  TFormIS_EcranSaisieXE f;
  // Its engine balances converted periods on the rounding-difference accounts.
  ASSERT_NE(f.GenerationES().CreationTableBalArc(), nullptr);
  EXPECT_TRUE(f.GenerationES().CreationTableBalArc()->Equilibrer);
  Ouvrir(f);
  EXPECT_EQ(Reponses->Messages, V{"Pensez à vérifier 1 somme(s) !"});
  EXPECT_EQ(f.NbSomVerif(), 1);
  EXPECT_TRUE(f.AVerifier("WD"));
  EXPECT_FALSE(f.AVerifier("RA"));
  EXPECT_EQ(f.LabelSais("WD")->Montant(), Currency::DepuisEntier(1000));
  EXPECT_EQ(f.LabelSais("WD")->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(f.LabelSais("WD")->isVisible());
  EXPECT_FALSE(f.findChild<QPushButton*>("XPBitBtnWG")->isEnabled());
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(1050));

  // The lines made good: nothing to verify.
  Sql("UPDATE IMPOT_SOCIETE SET IS_MT_SAIS = 1000 WHERE IS_REF = 'WD'", "DB_D_REVISION");
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  TFormIS_EcranSaisieXE g;
  Ouvrir(g);
  EXPECT_EQ(g.NbSomVerif(), 0);
  EXPECT_TRUE(g.findChild<QPushButton*>("XPBitBtnWG")->isEnabled());
  g.close();
}

// XE's RA opens its detail entry with the leased-rent panel as box RB. After the exercise end the amount is read
// from the cell the close writes (column 0 of the revision month), so an unchanged close keeps it.
TEST_P(EcranSaisieXE, PanneauLoyersRB) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2025, 3, 31));
  Regroupement("BIC_2058A_RB", "0");
  ExtraComptable("BIC_2058A_RB", 3, "75");
  TFormIS_EcranSaisieXE f;
  Ouvrir(f);
  bool vu = false;
  test::QuandModalDe<TFormISEcranSaisie>([&vu](TFormISEcranSaisie& E) {
    vu = true;
    EXPECT_EQ(E.Saisie.Ref, "RA");
    EXPECT_TRUE(E.Panel249_RB->isVisible());
    EXPECT_EQ(E.LabelCode249_RB->text().toStdString(), "RB");
    EXPECT_EQ(E.Label249_RB->text(), QString::fromUtf8("Part des loyers dispensés de réintégration (art. 239 sexies D)"));
    EXPECT_EQ(E.EditMonnaie249_RB->Montant(), Currency::DepuisEntier(75));
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnRA"), Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RB'"), V{"3|75|"});

  // WD: no panel.
  test::QuandModalDe<TFormISEcranSaisie>([](TFormISEcranSaisie& E) {
    EXPECT_FALSE(E.Panel249_RB->isVisible());
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnWD"), Qt::LeftButton);
  f.close();
}

// XW: WI and XX computed only (their amount from the grouping, no entered amount), WJ entered.
TEST_P(EcranSaisieXE, XW) {
  ASSERT_TRUE(Ouvert());
  Saisi("BIC_2058A_WJ", "30");
  LigneIS("WJ", "", "Amende", "30");
  TFormIS_EcranSaisieXW f;
  Ouvrir(f);
  EXPECT_EQ(f.NbSomVerif(), 0);
  EXPECT_EQ(f.LabelSais("WI"), nullptr);
  for (const char* b : {"XPBitBtnWI", "XPBitBtnXX", "XPBitBtnWJ", "XPBitBtnXZ"})
    ASSERT_NE(f.findChild<QPushButton*>(b), nullptr) << b;
  EXPECT_EQ(f.findChild<QPushButton*>("XPBitBtnXX")->text(), "XX");
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(30));
}

// XW's buttons WI and XX preview their form pages from the forms folder of the form year, open to entry: the
// "#EDITEUR" marker gone from the labels, "MILLESIME" the form year; a field typed is stored in the yearly value of
// its grouping's extra-accounting code (month 0), one whose grouping is not computed is refused with its message;
// the screen is computed again, XX's new amount in the total.
TEST_P(EcranSaisieXE, PagesWIEtXX) {
  ASSERT_TRUE(Ouvert());
  struct TRetour {
    std::string Rep = ParametrageCommun().RepEtat;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour;
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
  std::filesystem::create_directories(annee);
  test::EcrirePageCerfa(annee + "/2058B-1.vre", "N;2058B_PROV");
  test::EcrirePageCerfa(annee + "/2067BIS-1.vre", std::vector<std::string>{"N;2067BIS_ETNC"}, "Cabinet #EDITEUR", true);
  Regroupement("2058B_PROV", "0");
  Regroupement("2067BIS_ETNC", "0", "EC_ETNC");
  Sql("UPDATE REGROUPEMENT SET REG_FORMULE = 'R[2067BIS_ETNC]' WHERE REG_CODE = 'BIC_2058A_XX'", "DB_C_PLAQVR");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  Reponses = test::RepondreAuxQuestions(mrYes);
  TFormIS_EcranSaisieXW f;
  Ouvrir(f);
  EXPECT_EQ(f.LabelCalc("XX")->Montant(), Currency());
  TPrevisualisation& apercu = f.ApercuPage().Previsualisation();

  // WI: page 2058-B.
  test::QuandModalDe<TFormModificationFDP>([](TFormModificationFDP& Fdp) { Fdp.close(); });
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnWI"), Qt::LeftButton);
  EXPECT_EQ(apercu.NomEtats(), V{"Déficits, indemnités pour congés à payer et provisions non déductibles"});
  EXPECT_EQ(apercu.ListeEtats(), V{annee + "/2058B-1.vre;DB_TEMP;TMP_ETAT_PLAQ"});

  // XX: page 2067-BIS, a field typed on the filling window and kept on closing.
  std::vector<std::string> libelles;
  V calcule;
  std::string millesime;
  test::QuandModalDe<TFormModificationFDP>([&](TFormModificationFDP& Fdp) {
    TFormPrev& m = apercu.Moniteur();
    for (int d = 0; d < m.ListeImpressionVRE().Count(); ++d) {
      TListeComposants& cs = m.ListeImpressionVRE().Elements(d).IVRE->Composants();
      for (int k = 1; k <= cs.NbComposants(); ++k)
        if (auto* l = dynamic_cast<TCXLabel*>(cs.LComposant(k))) libelles.push_back(l->Caption);
    }
    TCChampDynamique dyna;
    dyna.SetCode("MILLESIME");
    m.SurEvaluerDynas(m, dyna);
    millesime = dyna.EnChaine();
    calcule = Lignes("SELECT REG_CODE, EXTRA_COMPTABLE FROM TMP_ETAT_PLAQ ORDER BY REG_CODE", "DB_TEMP");
    auto* champ = dynamic_cast<TCRubrique*>(Fdp.ListeRubriques().Champ("N;2067BIS_ETNC"));
    ASSERT_NE(champ, nullptr);
    champ->SetEnChaine("1500");
    champ->SetModifie(true);
    Fdp.close();
  });
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  Reponses->Messages.clear();
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnXX"), Qt::LeftButton);
  EXPECT_EQ(apercu.NomEtats(), V{"Relevé des frais non déductibles liés à des états et territoires non coopératifs"});
  EXPECT_EQ(apercu.ListeEtats(), V{annee + "/2067BIS-1.vre;DB_TEMP;TMP_ETAT_PLAQ"});
  EXPECT_EQ(libelles, V{"Cabinet "});
  EXPECT_EQ(millesime, std::to_string(MillesimeCerfaISCompile));
  EXPECT_EQ(calcule, V{"2067BIS_ETNC|EC_ETNC"});
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_ETNC'"), V{"0|1500|"});
  EXPECT_EQ(f.ApercuPage().Per()[1].Fin, 0);
  // The screen computed again: XX from the value stored.
  EXPECT_EQ(f.LabelCalc("XX")->Montant(), Currency::DepuisEntier(1500));
  EXPECT_EQ(f.LabelMonnaieTotal->Montant(), Currency::DepuisEntier(1500));

  // A field whose grouping was not computed: said, nothing stored for it.
  test::QuandModalDe<TFormModificationFDP>([](TFormModificationFDP& Fdp) {
    TCRubrique autre;
    autre.SetCode("N;2067BIS_AUTRE");
    autre.SetEnChaine("10");
    autre.SetModifie(true);
    Fdp.ListeRubriques().Ajoute(&autre);
    Fdp.SurRafraichissement(Fdp);
    Fdp.ListeRubriques().Supprime(Fdp.ListeRubriques().RechercherComposant(&autre));
    Fdp.close();
  });
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  Reponses->Messages.clear();
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnXX"), Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, V{"Regroupement \"2067BIS_AUTRE\" non calculé !"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_V0 = 10"), V{"0"});
  EXPECT_TRUE(f.isVisible());
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(1500));
}

KEL_INSTANCIER_MAGASINS(EcranSaisieXE);

}  // namespace
}  // namespace kel
