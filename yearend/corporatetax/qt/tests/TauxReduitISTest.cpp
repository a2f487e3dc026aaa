// The reduced-rate window offscreen over a real dossier, its figures typed with QTest: line g preset from the
// ceiling (42 500 on a twelve-month exercise, 38 120 before the switch date), line i from the ceiling, the profit
// and the lines h, j, k (blanked when not positive), the totals, the close that saves the lines and hands back
// the bases and the 10 % rate, a negative line l that keeps the window open with what it wrote kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class TauxReduitIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12"})
      Regroupement(c, "0");
    Revision(EncodeDate(2024, 12, 31));
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Reponses = test::RepondreAuxQuestions(mrOk);
  }
  ~TauxReduitIS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static Currency M(int64_t V) { return Currency::DepuisEntier(V); }
  static void Taper(TEditMonnaie* Edit, const char* Texte, QWidget* Suivant) {
    Edit->setFocus();
    Edit->selectAll();
    if (*Texte == '\0')
      QTest::keyClick(Edit, Qt::Key_Backspace);
    else
      QTest::keyClicks(Edit, Texte);
    Suivant->setFocus();
  }
  static void Ouvrir(TFormISTauxReduitCadre_II_et_III& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(TauxReduitIS, LigneGEtLigneI) {
  ASSERT_TRUE(Ouvert());
  {
    TFormISTauxReduitCadre_II_et_III f;
    f.MontantBeneficeApresImput = M(30000);
    f.MontantA = M(80000);
    Ouvrir(f);
    EXPECT_EQ(f.EditMonnaieG->Montant(), M(42500));
    EXPECT_EQ(f.LabelLigneG->text().toStdString(),
              "Montant maximun éligible au taux réduit : 42500 € * Durée de l'exercice (en mois / 12)");
    EXPECT_EQ(f.EditMonnaieI->Montant(), M(30000));
    Taper(f.EditMonnaieH, "5000", f.EditMonnaieJ);
    EXPECT_EQ(f.EditMonnaieI->Montant(), M(25000));
    EXPECT_EQ(f.LabelMonnaie14->Montant(), M(30000));
    EXPECT_EQ(f.LabelMonnaie11->Montant(), M(50000));  // 80 000 - 5 000 - 25 000
    // A larger profit: the ceiling bounds line i; h above it blanks the line.
    f.MontantBeneficeApresImput = M(100000);
    Taper(f.EditMonnaieH, "5001", f.EditMonnaieJ);
    Taper(f.EditMonnaieH, "5000", f.EditMonnaieJ);
    EXPECT_EQ(f.EditMonnaieI->Montant(), M(37500));
    Taper(f.EditMonnaieH, "45000", f.EditMonnaieJ);
    EXPECT_EQ(f.EditMonnaieI->Montant(), MontantNonRenseigne);
    EXPECT_TRUE(f.EditMonnaieI->text().isEmpty());
    // Line i typed over stays.
    Taper(f.EditMonnaieI, "100", f.EditMonnaieJ);
    EXPECT_EQ(f.EditMonnaieI->Montant(), M(100));
    EXPECT_EQ(f.LabelMonnaie14->Montant(), M(45100));
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Retour.BaseTauxReduit, M(45100));
    EXPECT_TRUE(Reponses->Messages.empty());
  }
  // The lines saved at month 0 (revision at the exercise's end), read again at the next opening; the base in
  // CALCUL_IMPOT.
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE LIKE '58ISII%' ORDER BY EC_CODE"),
            (V{"58ISIIG|42500", "58ISIIH|45000", "58ISIII|100", "58ISIIJ|", "58ISIIK|"}));
  EXPECT_EQ(Lignes("SELECT CALC_BASE2 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"45100"});

  // An exercise ending 30/06/2022, revision date the same day: the former ceiling.
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2021, 7, 1);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2022, 6, 30);
  Revision(EncodeDate(2022, 6, 30));
  TFormISTauxReduitCadre_II_et_III f;
  Ouvrir(f);
  EXPECT_EQ(f.EditMonnaieG->Montant(), M(38120));
  EXPECT_NE(f.LabelLigneG->text().toStdString().find("38120 €"), std::string::npos);
  EXPECT_EQ(f.EditMonnaieH->Montant(), M(45000));
  f.close();
}

// Without revision date the period is the whole exercise: a twelve-month exercise presets the whole ceiling.
TEST_P(TauxReduitIS, SansDateDeRevision) {
  ASSERT_TRUE(Ouvert());
  Revision(0);
  TFormISTauxReduitCadre_II_et_III f;
  f.MontantBeneficeApresImput = M(100000);
  Ouvrir(f);
  EXPECT_EQ(f.EditMonnaieG->Montant(), M(42500));
  EXPECT_EQ(f.EditMonnaieI->Montant(), M(42500));
  f.close();
}

TEST_P(TauxReduitIS, FermetureRefuseeEtTaux10) {
  ASSERT_TRUE(Ouvert());
  TFormISTauxReduitCadre_II_et_III f;
  f.MontantA = M(100);
  f.Taux10Initial = "10";
  Ouvrir(f);
  Taper(f.EditMonnaie12, "101", f.EditMonnaieJ);
  EXPECT_EQ(f.LabelMonnaie11->Montant(), M(-1));
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages, V{"ATTENTION, le bénéfice au taux normal ne peut pas être négatif !"});
  // What the refused close wrote stays.
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '65C12'"), V{"101"});
  EXPECT_EQ(f.Retour.Base10, M(101));
  EXPECT_EQ(f.Retour.Taux10, "10");
  // Line 10 % emptied while the rate reads "10": the rate becomes "0".
  Taper(f.EditMonnaie12, "", f.EditMonnaieJ);
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Retour.Taux10, "0");
  EXPECT_EQ(f.Retour.Base10, Currency());
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '65C12'"), V{""});

  f.ForcerMontantsZero();
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '58ISIIG'"), V{""});
}

KEL_INSTANCIER_MAGASINS(TauxReduitIS);

}  // namespace
}  // namespace kel
