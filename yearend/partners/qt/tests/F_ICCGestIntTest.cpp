// The current-account interest assistant window offscreen on a real dossier: no account to manage; the accounts in
// step with the chart, the movements recovered on the question, the rate and managing-partner cells stored, the
// month's maximum rate shown for -1; the entry created through the real generation (its preview answered by a
// transfer), then viewed and deleted; the interest print previewed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"

namespace kel {
namespace {

// Runs the interest assistant on a test dossier and checks each step in three places: the grid,
// the rows read back by SQL, and the messages or windows it raised. Questions are answered by a
// scripted dialogue, and modal windows go to an executor that notes the form's name and returns
// mrCancel, so nothing waits for a user. Both replacements are installed globally, and the fixture
// takes them out after each test. Another executor works the movements window from inside the
// modal call.
class TNoteFormes : public IExecuteurModal {
 public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

class FenetreICC : public TDossierICCTest {
 protected:
  // When the dossier did not open, this returns early but the test body still runs, which is why
  // each test starts with ASSERT_TRUE(Ouvert()).
  void SetUp() override {
    TDossierICCTest::SetUp();
    if (!Ouvert()) return;
    // Every question gets mrYes, so recovering the movements and deleting the entry both go ahead
    // without a user.
    Messages = test::RepondreAuxQuestions(mrYes);
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
    for (const char* c : {"66150000", "76380000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // Root 455 decides which accounts the assistant takes, and the 360-day year is the divisor of
    // the interest checked below. The two accounts named here are those just added to the chart.
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO ICC_PARAM (ICC_PARAM_CRE, ICC_PARAM_DEB, ICC_PARAM_CPTASS, ICC_PARAM_NBJ) VALUES "
                        "(\"66150000\", \"76380000\", \"455\", 360)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  // Also runs after an early return from SetUp. The executor and the dialogue are global, so
  // leaving them set would carry them into the next test.
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierICCTest::TearDown();
  }
  // Reads the stored rows rather than the grid, as "account|managing partner|rate". Sorting by
  // account gives fixed positions to the tests that use at(0) and at(1).
  static std::vector<std::string> Geres() {
    return LignesRequete("SELECT ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX FROM ICC_GESINT ORDER BY ICC_GI_CPT", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreICC, AucunCompteATraiter) {
  ASSERT_TRUE(Ouvert());
  TFormICCGestInt f;
  EXPECT_FALSE(f.Preparer());
  EXPECT_EQ(Messages->Messages.back(), "Aucun compte à traiter !");
  EXPECT_EQ(f.AfficherFeuille(), 0);
}

TEST_P(FenetreICC, ComptesTauxEtEcriture) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"45510000", "45520000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Associé %s\", FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Ligne("BQ", 2024, 1, 1, "45510000", 0, 3600, "Apport");
  // 45520000 is deliberately not managed yet: Preparer must add it from the chart and drop
  // 45900000, which leaves two rows.
  Gere("45510000", false, 5);
  Gere("45900000", false, 5);  // no longer under the roots
  TauxMax(2024, 12, 31, 6);
  TFormICCGestInt f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des Intérêts au 31/12/2024");
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, TFormICCGestInt::colIntitule)->text().toStdString(), "Associé 45520000");
  EXPECT_EQ(Messages->Messages.back(), "Aucun mouvement n'a été trouvé. Voulez-vous les récupérer ?");
  // The accepted question copied the credit of 3600 from the accounting entry into the movements.
  EXPECT_EQ(LignesRequete("SELECT ICC_GI_CPT, ICC_MVT_LIB, ICC_MVT_CRE FROM ICC_MVTS", "DB_D_REVISION"),
            std::vector<std::string>{"45510000|Apport|3600"});
  EXPECT_FALSE(f.BitBtnVisuEcr->isEnabled());

  // Setting the cell's text is enough to store it: 4.5 entered with a point reads back as 4,5, and
  // the other account's row stays unchanged.
  f.Grille->item(1, TFormICCGestInt::colTaux)->setText("4.5");
  f.Grille->item(1, TFormICCGestInt::colDirigeant)->setCheckState(Qt::Checked);
  EXPECT_EQ(Geres(), (std::vector<std::string>{"45510000|False|5", "45520000|True|4,5"}));
  // The maximum-rate action works on the current row, so the row is selected first.
  f.Grille->setCurrentCell(0, TFormICCGestInt::colTaux);
  f.ActionTauxMaxi->trigger();
  // The stored rate is the marker -1, while the cell shows the 6,00 it stands for at that date.
  EXPECT_EQ(Geres().at(0), "45510000|False|-1");
  EXPECT_EQ(f.Grille->item(0, TFormICCGestInt::colTaux)->text().toStdString(), "6,00");
  // A rejected text raises the message and leaves the stored 4,5 in place.
  f.Grille->item(1, TFormICCGestInt::colTaux)->setText("abc");
  EXPECT_EQ(Messages->Messages.back(), "\"abc\" n'est pas un taux valide !");
  EXPECT_EQ(Geres().at(1), "45520000|True|4,5");

  // 3 600 over 366 days at the month's 6 %: 219,60 credited to the partner.
  f.TraiterEcriture = [](bool Creer, TGenererEcritureAssistant& Gen, const TEcritureICC&) {
    // A failed ASSERT here leaves only the lambda, not the test; the check on the entry's code
    // after the trigger catches an entry that was not created.
    ASSERT_TRUE(Creer);
    ASSERT_NE(Gen.GenererSansPrevisualisation(false), nullptr);
  };
  f.ActionCreer->trigger();
  const int32_t ecr = ChercherEcritureParReference(ReferenceEcritureICC, true);
  ASSERT_GT(ecr, 0);
  // 3600 × 6 % × 366 / 360 = 219,6. Filtering on a non-zero credit leaves just the partner's line.
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_CRE_PIV <> 0", ecr)),
            std::vector<std::string>{"45510000|219,6"});
  EXPECT_TRUE(f.BitBtnVisuEcr->isEnabled());
  EXPECT_TRUE(f.BitBtnSupprEcr->isEnabled());
  f.BitBtnSupprEcr->click();
  // Searched in the whole list, so the check does not depend on the question being the last
  // message.
  EXPECT_NE(std::find(Messages->Messages.begin(), Messages->Messages.end(),
                      std::string("Etes-vous sûr de vouloir supprimer l'écriture comptable de cet outil ?")),
            Messages->Messages.end());
  EXPECT_LE(ChercherEcritureParReference(ReferenceEcritureICC, true), 0);
  EXPECT_FALSE(f.BitBtnSupprEcr->isEnabled());

  // Installed once the entry has been dealt with; from here each window opened is noted and
  // cancelled at once.
  auto formes = std::make_shared<TNoteFormes>();
  KELModal::DefinirExecuteur(formes);
  f.ActionCalcul->trigger();
  f.ActionComptesCourants->trigger();
  EXPECT_EQ(formes->Formes.size(), 2u);
  f.BitBtnParametres->click();
  EXPECT_EQ(formes->Formes.back(), "FormICCParamGeneral");
  f.Grille->setCurrentCell(1, TFormICCGestInt::colCompte);
  f.BitBtnMouvements->click();
  EXPECT_EQ(formes->Formes.back(), "FormICCSaisieMVTS");
  f.BitBtnCapital->click();
  EXPECT_EQ(formes->Formes.back(), "FormICCSaisieCapSoc");
}

// By the keyboard: Space on the managing-partner cell toggles it, a rate typed on its cell with "." is stored; a
// double click on the managing-partner cell toggles it without opening the movements.
TEST_P(FenetreICC, ClavierDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"45510000\", \"Associé\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Gere("45510000", false, 5);
  Mvt("45510000", 2024, 1, 1, 0, 100, "Apport");
  // Would note any window opened by the double click; the list must still be empty at the end.
  auto modales = std::make_shared<TNoteFormes>();
  KELModal::DefinirExecuteur(modales);
  TFormICCGestInt f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Grille->setFocus();
  f.Grille->setCurrentCell(0, TFormICCGestInt::colDirigeant);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(Geres(), std::vector<std::string>{"45510000|True|5"});
  f.Grille->setCurrentCell(0, TFormICCGestInt::colTaux);
  // The first digit opens the cell's editor and is kept in it, so the remaining keys go to the
  // widget that now has the focus: 3 then .25 gives 3,25.
  QTest::keyClick(f.Grille, Qt::Key_3);
  ASSERT_NE(QApplication::focusWidget(), f.Grille);
  QTest::keyClicks(QApplication::focusWidget(), ".25");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid commits an editor's Enter on its next turn
  EXPECT_EQ(Geres(), std::vector<std::string>{"45510000|True|3,25"});
  const QRect cellule = f.Grille->visualItemRect(f.Grille->item(0, TFormICCGestInt::colDirigeant));
  // Three pixels inside the right edge, away from the left side where Qt normally draws the check
  // box, so the cell itself is being clicked.
  const QPoint point(cellule.right() - 3, cellule.center().y());
  QTest::mouseClick(f.Grille->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseDClick(f.Grille->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  // The click and the double click together change the flag once, from True to False; two toggles
  // would have brought it back to True.
  EXPECT_EQ(Geres(), std::vector<std::string>{"45510000|False|3,25"});
  EXPECT_TRUE(modales->Formes.empty());
}

// The movements' navigator walks the assistant's accounts: the assistant's row follows and each account shows its own
// movements; the ends disable their buttons.
class TNavigueMouvements : public IExecuteurModal {
 public:
  // The assistant is held by reference, so it must still exist whenever Executer runs.
  explicit TNavigueMouvements(TFormICCGestInt& F) : FGest(F) {}
  std::vector<std::string> Vus;
  int Executer(IFormeModale&) override {
    // The movements window is looked up among the assistant's children while the click that opened
    // it is still in progress.
    auto* m = FGest.findChild<TFormICCSaisieMVTS*>();
    auto vu = [&] {
      // One state reads "account|movement rows|assistant's row|enabled buttons": "45510000|1|0|>"
      // is the first account with one movement, on row 0, with only the next button enabled.
      Vus.push_back(m->EditCompte->text().toStdString() + "|" + std::to_string(m->Grille->rowCount()) + "|" +
                    std::to_string(FGest.Grille->currentRow()) + "|" + (m->BtnPrecedent->isEnabled() ? "<" : "") +
                    (m->BtnSuivant->isEnabled() ? ">" : ""));
    };
    vu();
    m->BtnSuivant->click();
    vu();
    m->BtnPremier->click();
    vu();
    m->BtnDernier->click();
    vu();
    return mrCancel;
  }

 private:
  TFormICCGestInt& FGest;
};

TEST_P(FenetreICC, NavigateurDesMouvements) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"45510000", "45520000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Associé %s\", FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // Only the first account has an entry to recover, so the row counts 1 and 0 tell the two
  // accounts' movements apart.
  Ligne("BQ", 2024, 1, 1, "45510000", 0, 3600, "Apport");
  TFormICCGestInt f;
  ASSERT_TRUE(f.Preparer());
  ASSERT_EQ(f.Grille->rowCount(), 2);
  auto nav = std::make_shared<TNavigueMouvements>(f);
  KELModal::DefinirExecuteur(nav);
  f.Grille->setCurrentCell(0, TFormICCGestInt::colCompte);
  f.BitBtnMouvements->click();
  // States on opening, then after next, first and last. With two accounts, next and last both
  // reach row 1, hence the identical second and fourth states.
  EXPECT_EQ(nav->Vus, (std::vector<std::string>{"45510000|1|0|>", "45520000|0|1|<", "45510000|1|0|>", "45520000|0|1|<"}));
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the tests above depend on this
// line.
KEL_INSTANCIER_MAGASINS(FenetreICC);

}  // namespace
}  // namespace kel
