// The form 2058-A window offscreen over a real dossier (the dossier's own balances, none: every computed box at
// 0) with its real engine: a box entered without lines marked "ROUGE_VR", the warning at opening, the
// computation and the print refused; the detail entry of box WB run through its real screen, its amount shown and
// counted in the totals and the result; "&Calcul IS" hidden under the taxation letter "R".
#include <gtest/gtest.h>

#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"
#include "yearend/corporatetax/qt/tests/AttenteEditionTest.h"

namespace kel {
namespace {

class ReintegDeduc2058A : public TFormulaire2058ATest {
protected:
  ReintegDeduc2058A() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  }
  ~ReintegDeduc2058A() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(ReintegDeduc2058A, SommesAVerifierEtRefus) {
  ASSERT_TRUE(Ouvert());
  Saisi("BIC_2058A_XY", "500");
  TFormISReintegDeduc2058A f;
  // The opening fills the detail print's table behind the wait window, one step a box; a refused print does not.
  test::TAttenteEditionIS attente;
  Ouvrir(f);
  EXPECT_EQ(attente.Executions, 1);
  EXPECT_EQ(attente.Titre + "|" + attente.Texte, "Patientez|Traitement en cours...");
  EXPECT_EQ(attente.Maximum, 49);
  EXPECT_EQ(attente.Position, 41);
  EXPECT_EQ(Reponses->Messages, V{"Pensez à vérifier 1 somme(s) !"});
  TLabelMonnaie* xy = f.LabelSais("XY");
  ASSERT_NE(xy, nullptr);
  EXPECT_TRUE(xy->isVisible());
  EXPECT_FALSE(f.LabelCalc("XY")->isVisible());
  EXPECT_EQ(xy->Montant(), Currency::DepuisEntier(500));
  EXPECT_EQ(xy->palette().color(QPalette::Window), CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")));
  EXPECT_EQ(f.LabelCalc("WR")->Montant(), Currency::DepuisEntier(500));
  QTest::mouseClick(f.BitBtnCalculIS, Qt::LeftButton);
  f.MenuItemEditionResultatFiscal->trigger();
  EXPECT_EQ(Reponses->Messages, (V{"Pensez à vérifier 1 somme(s) !", "Impossible de calculer, il y a 1 somme(s) à vérifier !",
                                   "Impossible d'éditer, il y a 1 somme(s) à vérifier !"}));
  EXPECT_EQ(attente.Executions, 1);
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RF_XNXO'"), V{"500"});
  // Its line entered: the amount takes its own colour again, no longer "ROUGE_VR".
  test::QuandModalDe<TFormISEcranSaisie>([](TFormISEcranSaisie& E) {
    E.AjouterLigne();
    TLigneDetailIS l = E.Saisie.Lignes().back();
    l.Intitule = "Réintégration";
    l.MtSaisie = Currency::DepuisEntier(500);
    E.Saisie.EcrireLigne(l);
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtnXY"), Qt::LeftButton);
  TLabelMonnaie temoin;
  temoin.SetMontant(Currency::DepuisEntier(500));
  ColorerLabelMonnaie(temoin);
  EXPECT_EQ(xy->Montant(), Currency::DepuisEntier(500));
  EXPECT_EQ(xy->palette().color(QPalette::Window), temoin.palette().color(QPalette::Window));
  f.close();
}

TEST_P(ReintegDeduc2058A, DetailDUneCase) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(f.BitBtnCalculIS->isVisible());
  bool vu = false;
  test::QuandModalDe<TFormISEcranSaisie>([&vu](TFormISEcranSaisie& E) {
    vu = true;
    EXPECT_EQ(E.Saisie.Ref, "WB");
    E.AjouterLigne();
    TLigneDetailIS l = E.Saisie.Lignes().back();
    l.Intitule = "Rémunération";
    l.MtSaisie = Currency::DepuisEntier(2000);
    E.Saisie.EcrireLigne(l);
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtnWB"), Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(f.LabelSais("WB")->Montant(), Currency::DepuisEntier(2000));
  EXPECT_EQ(f.LabelCalc("WR")->Montant(), Currency::DepuisEntier(2000));
  EXPECT_EQ(f.LabelCalc("XN")->Montant(), Currency::DepuisEntier(2000));
  EXPECT_EQ(Lignes("SELECT IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_REF = 'WB'", "DB_D_REVISION"),
            V{"Rémunération|2000"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RF_XNXO'"), V{"2000"});
  // The composition of XE opens on its own engine; the form is loaded again afterwards.
  Regroupement("BIC_2058A_WF", "0");
  bool xe = false;
  test::QuandModalDe<TFormIS_EcranSaisieXE>([&xe](TFormIS_EcranSaisieXE& E) {
    xe = true;
    E.close();
  });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnXE"), Qt::LeftButton);
  EXPECT_TRUE(xe);
  EXPECT_EQ(f.LabelSais("WB")->Montant(), Currency::DepuisEntier(2000));
  f.close();

  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  TFormISReintegDeduc2058A r;
  Ouvrir(r);
  EXPECT_FALSE(r.BitBtnCalculIS->isVisible());
  EXPECT_FALSE(r.CheckBoxCALC_TAUX_REDUIT_15->isVisible());
  r.close();
}

// The 15 % option shown under the letter "S", kept in CALCUL_IMPOT on closing (the row made when missing), read
// again at the next opening.
TEST_P(ReintegDeduc2058A, CasesACocher) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
  {
    TFormISReintegDeduc2058A f;
    Ouvrir(f);
    ASSERT_TRUE(f.CheckBoxCALC_TAUX_REDUIT_15->isVisible());
    EXPECT_FALSE(f.CheckBoxCALC_DROIT_TAUX_28_2017->isVisible());  // the 2024 scale
    EXPECT_FALSE(f.CheckBoxCALC_TAUX_REDUIT_15->isChecked());
    QTest::mouseClick(f.CheckBoxCALC_TAUX_REDUIT_15, Qt::LeftButton);
    // Enter on the box moves on, pressing no button.
    f.CheckBoxCALC_TAUX_REDUIT_15->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.CheckBoxCALC_TAUX_REDUIT_15->hasFocus(); }));
    const size_t messages = Reponses->Messages.size();
    QTest::keyClick(f.CheckBoxCALC_TAUX_REDUIT_15, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.CheckBoxCALC_TAUX_REDUIT_15->hasFocus());
    EXPECT_EQ(Reponses->Messages.size(), messages);
    f.close();
  }
  EXPECT_EQ(Lignes("SELECT CALC_TAUX_REDUIT_15, CALC_DROIT_TAUX_28_2017 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"1|0"});
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  EXPECT_TRUE(f.CheckBoxCALC_TAUX_REDUIT_15->isChecked());
  f.close();
}

// The bottom row: "&Paramètres..." opens the account settings; "&Edition..." only opens its menu, which holds the
// print, the members' rectifications (head of a group only) and the tax-credit forms in the form's order; the markers
// beside XE, XW and ZL tell what the boxes hold.
TEST_P(ReintegDeduc2058A, BoutonsMenuEditionEtRepères) {
  ASSERT_TRUE(Ouvert());
  TFormISReintegDeduc2058A f;
  Ouvrir(f);
  EXPECT_EQ(f.BitBtnParametre->text().toStdString(), "&Paramètres...");
  bool comptes = false;
  test::QuandModal([&comptes](QWidget* W) {
    comptes = W->objectName() == "FormISParamCompte";
    W->close();
  });
  QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
  EXPECT_TRUE(comptes);
  EXPECT_EQ(f.BitBtnEdition->text().toStdString(), "&Edition...");
  EXPECT_EQ(f.BitBtnEdition->menu(), f.PopupMenuEdition);
  V entrees;
  for (QAction* a : f.PopupMenuEdition->actions()) entrees.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(entrees, (V{"Edition résultat fiscal...", "-", "Rectifications apportées au résultat Membre 2058ER", "-",
                        "Crédit impôt métiers d'art 2079ART", "Crédit formation dirigeant 2079FCE", "Crédit impôt famille 2069FA",
                        "Crédit impôt recherche 2069A", "Crédit impôt recherche 2069A1-2069A2-2069A3",
                        "Report en arrière des déficits 2039SD", "Crédit impôt inv. Corse 2069D", "Réduction impôt mécénat 2069M",
                        "Crédit impôt compétitivité emploi 2079CICE", "Crédit d'impôt sur les valeurs mobilières 2066",
                        "Réduction et crédit d'impôt 2069RCI"}));
  EXPECT_FALSE(f.MenuItemRectResultatMembre2058ER->isVisible());
  const auto aide = [&f](const char* Ref) { return f.Contextes.at(Ref)->toolTip().toStdString(); };
  EXPECT_EQ(aide("XW").substr(aide("XW").rfind('\n') + 1), "\"XZ\" - Charges finançières (art.212 bis)");
  EXPECT_EQ(aide("ZL").rfind("Cette cellule ZL est mise à jour automatiquement", 0), 0U);
  f.close();
  // A member inside the fiscal integration is told first that the carry-back is the group's.
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  TFormISReintegDeduc2058A g;
  Ouvrir(g);
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
  EXPECT_EQ(g.Contextes.at("ZL")->toolTip().toStdString().rfind("Dossier en intégration fiscale \"Fille\" : ", 0), 0U);
  g.close();
}

KEL_INSTANCIER_MAGASINS(ReintegDeduc2058A);

}  // namespace
}  // namespace kel
