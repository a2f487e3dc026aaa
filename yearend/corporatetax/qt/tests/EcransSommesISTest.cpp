// The box screens XF and K7 offscreen over a real dossier, amounts typed with QTest: XF's total and value, its
// sub-box marks by taxation letter (set, then emptied when the sub-box is cleared), an entered XF equal to the
// total not kept; K7 with nothing entered handing a blank and emptying "BIC_2058A_WL".
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisieXF.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class EcransSommesIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* c : {"HT", "L2", "L5", "K3", "PA", "0V", "1F", "2F", "PC", "XF", "PP", "PB", "WL2", "L7", "WL"})
      Regroupement(std::string("BIC_2058A_") + c, "0");
    for (const char* c : {"316A", "316C", "316E", "316F", "316O", "316S", "316P", "316K", "316T", "3131", "65C3", "65C391",
                          "65C381", "65C31", "65C311", "65C331", "65C371", "65C341", "65C36", "65C351", "65C361"})
      Regroupement(c, "0");
    Reponses = test::RepondreAuxQuestions(mrYes);
  }
  ~EcransSommesIS() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  static void Taper(QWidget& F, const char* Nom, const char* Texte) {
    auto* e = F.findChild<TEditMonnaie*>(Nom);
    ASSERT_NE(e, nullptr) << Nom;
    e->setFocus();
    e->selectAll();
    if (*Texte == '\0')
      QTest::keyClick(e, Qt::Key_Backspace);
    else
      QTest::keyClicks(e, Texte);
    F.findChild<QPushButton*>("BitBtnFermer")->setFocus();
  }
  static V Marque(const std::string& Code) {
    return Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = '" + Code + "'");
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EcransSommesIS, XF) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [lettre, marque, autre] : {std::tuple{'R', "316P", "65C361"}, {'S', "65C361", "316P"}}) {
    SCOPED_TRACE(lettre);
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    DataModuleBDDCommun().EnregDossier().DOS_IMP = lettre;
    {
      TFormISEcranSaisieXF f;
      Ouvrir(f);
      Taper(f, "EditMonnaiePB", "500");
      EXPECT_EQ(f.Total(), Currency::DepuisEntier(500));
      f.close();
      EXPECT_EQ(f.Resultat, Currency::DepuisEntier(500));
    }
    EXPECT_EQ(Marque(marque), V{"X"});
    EXPECT_EQ(Marque(autre), V{});
    EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_XF'"), V{"500"});
    // Cleared at the next showing: the mark is emptied, nothing is held.
    TFormISEcranSaisieXF f;
    Ouvrir(f);
    Taper(f, "EditMonnaiePB", "");
    f.close();
    EXPECT_EQ(f.Resultat, MontantNonRenseigne);
    EXPECT_EQ(Marque(marque), V{""});
    EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_XF'"), V{""});
  }
  // An entered XF equal to the total is not kept at the next showing; another one is the box value.
  Sql("DELETE FROM EXTRA_COMPTABLE");
  ExtraComptable("BIC_2058A_HT", 0, "300");
  ExtraComptable("BIC_2058A_XF", 0, "300");
  TFormISEcranSaisieXF f;
  Ouvrir(f);
  // Each sub-box by its code on the form, its label on two lines.
  const auto texte = [&f](const char* Nom) {
    const QLabel* l = f.findChild<QLabel*>(Nom);
    return l == nullptr ? std::string("?") : l->text().toStdString();
  };
  EXPECT_EQ(texte("LabelCode2F"), "XC");
  EXPECT_EQ(texte("LabelLib2F"), "Zone franche d'activité\n(art. 44 quaterdecies)");
  EXPECT_EQ(texte("LabelCodePB"), "PB");
  EXPECT_EQ(texte("LabelLibPB"), "Zone de développement\n prioritaire (art. 44 septdecies)");
  EXPECT_EQ(texte("LabelLibL2"), "Entreprises nouvelles 44 sexies");
  EXPECT_EQ(f.findChild<TEditMonnaie*>("EditMonnaieXF")->Montant(), MontantNonRenseigne);
  Taper(f, "EditMonnaieXF", "250");
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(250));
}

TEST_P(EcransSommesIS, K7) {
  ASSERT_TRUE(Ouvert());
  ExtraComptable("BIC_2058A_WL", 0, "7");
  {
    TFormISEcranSaisieWL f;
    Ouvrir(f);
    // 7 equals no total: it is the entered box amount.
    EXPECT_EQ(f.findChild<TEditMonnaie*>("EditMonnaieK7")->Montant(), Currency::DepuisEntier(7));
    Taper(f, "EditMonnaieK7", "");
    f.close();
    EXPECT_EQ(f.Resultat, MontantNonRenseigne);
  }
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_WL'"), V{""});
  TFormISEcranSaisieWL f;
  Ouvrir(f);
  Taper(f, "EditMonnaieL7", "40");
  EXPECT_EQ(f.Total(), Currency::DepuisEntier(40));
  // The detail of WL2 needs the form's engine.
  QTest::mouseClick(f.BitBtnWL2, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, V{"Le calcul des regroupements n'est pas disponible !"});
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisEntier(40));
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_WL'"), V{"40"});
}

// An amount held to the fourth decimal and typed back as the edit shows it (to the cent) is no change: the sub-box
// and the box keep their amounts to the last digit.
TEST_P(EcransSommesIS, MontantRetapeTelQuAffiche) {
  ASSERT_TRUE(Ouvert());
  ExtraComptable("BIC_2058A_L7", 0, "100.4567");
  ExtraComptable("BIC_2058A_WL", 0, "100.4567");
  TFormISEcranSaisieWL f;
  Ouvrir(f);
  auto* l7 = f.findChild<TEditMonnaie*>("EditMonnaieL7");
  const std::string affiche = l7->text().toStdString();
  Taper(f, "EditMonnaieL7", affiche.c_str());
  f.close();
  EXPECT_EQ(f.Resultat, Currency::DepuisDouble(100.4567)) << affiche;
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('BIC_2058A_L7', 'BIC_2058A_WL') ORDER BY EC_CODE"),
            (V{"BIC_2058A_L7|100,4567", "BIC_2058A_WL|100,4567"}));
}

KEL_INSTANCIER_MAGASINS(EcransSommesIS);

}  // namespace
}  // namespace kel
