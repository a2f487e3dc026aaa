// The tax-form pages of the form 2058-A offscreen over a real dossier with their real engine and small layouts:
// box I8's page 2059-A with a field typed three months after the exercise end (EC_V10 of the revision month) and a
// page button run, the
// 2039 of ZL shown without entry, and the group head's 2058-ER whose missing layout is said.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/tests/NoticeTest.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"

namespace kel {
namespace {


class ApercuPageCerfaIS : public TFormulaire2058ATest {
protected:
  ApercuPageCerfaIS() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    RepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    Annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
    std::filesystem::create_directories(Annee);
  }
  ~ApercuPageCerfaIS() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    ParametrageCommun().RepEtat = RepEtat;
  }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  std::string RepEtat, Annee;
};

// "&Notice" opens the notice of the form year's folder, found whatever the case of its name.
TEST_P(ApercuPageCerfaIS, Notice2058A) {
  ASSERT_TRUE(Ouvert());
  test::TNoticesEnregistrees notices(Chemin("etats"));
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  const std::string notice = Chemin("etats") + "/" + MillesimeCerfaIS() + "/notice2032.pdf";
  test::TNoticesEnregistrees::Ecrire(notice);
  QTest::mouseClick(f.BitBtnNotice, Qt::LeftButton);
  EXPECT_EQ(notices.Documents(), V{notice});
  EXPECT_TRUE(Reponses->Messages.empty());
  f.close();
}

TEST_P(ApercuPageCerfaIS, Page2059ATroisMoisApres) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2025, 3, 31));
  test::EcrirePageCerfa(Annee + "/2059A-1.vre", "N;2059A_PV");
  Regroupement("2059A_PV", "0", "EC_PV");
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  test::QuandModalDe<TFormModificationFDP>([&f](TFormModificationFDP& Fdp) {
    TCModification& feuille = Fdp;
    TCRubrique champ;
    champ.SetCode("N;2059A_PV");
    champ.SetEnChaine("1500");
    champ.SetModifie(true);
    feuille.ListeRubriques().Ajoute(&champ);
    feuille.SurRafraichissement(feuille);
    feuille.ListeRubriques().ToutEffacer();
    EXPECT_EQ(f.ApercuPage().Per()[0].Fin, EncodeDate(2025, 3, 31));
    // A button of the page runs its instructions.
    TCBouton bouton;
    bouton.Instructions = "@AFFICHER(Voir la notice 2059-A)";
    feuille.SurClickBoutons(bouton);
    Fdp.close();
  });
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtnPageI8"), Qt::LeftButton);
  EXPECT_EQ(f.ApercuPage().Previsualisation().NomEtats(), V{"Détermination des plus et moins-values"});
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_PV'"), V{"3||1500"});
  EXPECT_EQ(Reponses->Messages, V{"Voir la notice 2059-A"});
  // The 2039 of ZL: two pages, exercise N only, no entry.
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  f.OuvrirPage("ZL");
  EXPECT_EQ(f.ApercuPage().Previsualisation().NomEtats(),
            (V{"2039 - Report en arrière des déficits / Page 1", "2039 - Report en arrière des déficits / Page 2"}));
  EXPECT_FALSE(f.ApercuPage().Previsualisation().Moniteur().ModeInteraction);
  EXPECT_EQ(f.ApercuPage().Per()[1].Fin, 0);
  f.close();
}

TEST_P(ApercuPageCerfaIS, Rectifications2058ER) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  EXPECT_TRUE(f.MenuItemRectResultatMembre2058ER->isVisible());
  f.MenuItemRectResultatMembre2058ER->trigger();
  EXPECT_EQ(Reponses->Messages, V{"Cerfa 2058ER non trouvé !"});
  EXPECT_TRUE(f.ApercuPage().Previsualisation().NomEtats().empty());
  f.close();
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  TFormISReintegDeduc2058A g;
  Ouvrir(g);
  EXPECT_FALSE(g.MenuItemRectResultatMembre2058ER->isVisible());
  g.close();
}

KEL_INSTANCIER_MAGASINS(ApercuPageCerfaIS);

}  // namespace
}  // namespace kel
