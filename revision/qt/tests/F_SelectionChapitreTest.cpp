// The guide's chapter selection and earlier answers windows offscreen on a real dossier with both guide
// databases: no chapter, a chapter of both guides listed once with the personal title, three chapters chosen and
// the first taken back, "&Ok" enabled from the first choice; the earlier exercises offered and the answers of
// N-1 ("#VIDE#", "#PAS DE REPONSE#", an answer with its documents).
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Conversions.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Each test gets a real dossier open with the guide tables emptied, so row counts and row
// positions depend only on what the test inserts.
class SelectionChapitre : public TDossierOuvertTest {
protected:
  // The modal executor and the message dialogue are set through static calls, so they outlast the
  // fixture unless the destructor resets them. The common guide databases are opened before the
  // dossier.
  SelectionChapitre() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
  }
  // Closes in the reverse order of the constructor, then clears both static hooks so that a later
  // test doesn't inherit this fixture's answers.
  ~SelectionChapitre() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // The space key toggles the row: a second call on the same row takes the chapter back. The grid
  // then moves down a row, so callers pass the row each time.
  static void Choisir(TFormSelectionChapitre& f, int Ligne) {
    // Explicitly: a modifier key another case left held would make the grid extend its selection.
    f.GridChapitres->setCurrentCell(Ligne, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(f.GridChapitres, Qt::Key_Space);
  }
  // The initializer runs before the constructor body, which hands this object to KelMessageDlg. It
  // also collects the messages shown, which the tests compare in order.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(SelectionChapitre, ChapitresChoisisDansLOrdre) {
  TFormSelectionChapitre f;
  // With no chapter in either database the call returns false after one message, without needing a
  // modal handler.
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun chapitre n'a été créé !"});

  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('A', 'Achats du cabinet')", "DB_C_GRPERS");
  // Code A now exists in both databases: five rows inserted, four expected in the grid, with the
  // GRPERS title kept for A.
  for (const char* c : {"A", "B", "C", "D"}) Sql(Format("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('%s', 'Standard %s')", c, c), "DB_C_GRVR");
  f.FNivCollab = 3;
  // Proves that the handler ran. Without it, a window that never opened would skip every check
  // inside the lambda.
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    ASSERT_EQ(f.GridChapitres->rowCount(), 4);
    EXPECT_EQ(f.GridChapitres->item(0, 2)->text().toStdString(), "Achats du cabinet");
    EXPECT_EQ(f.ComboBoxNiveau->currentIndex(), 3);
    EXPECT_FALSE(f.BitBtnOk->isEnabled());
    // Rows 0 to 3 are A to D. Choosing 2, 0, 3 and then 2 again adds C, A and D and takes C back,
    // leaving A and D.
    Choisir(f, 2);
    EXPECT_TRUE(f.BitBtnOk->isEnabled());
    EXPECT_EQ(f.GridChapitres->currentRow(), 3);
    Choisir(f, 0);
    Choisir(f, 3);
    Choisir(f, 2);
    EXPECT_TRUE(f.GridChapitres->item(0, 0)->data(Qt::UserRole).toBool());
    EXPECT_FALSE(f.GridChapitres->item(2, 0)->data(Qt::UserRole).toBool());
    f.ComboBoxNiveau->setCurrentIndex(5);
    f.CheckBoxRecuperation->setChecked(true);
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(vu);
  EXPECT_EQ(f.FListeChapitre.Liste, (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(f.FNivCollab, 5);
  EXPECT_TRUE(f.FRecuperationNM1);
}

// "&Chercher..." opens the chooser on the current chapter; the code typed (upper case, 10 characters at most)
// leads the grid to that chapter on OK; Cancel leaves the grid where it was.
TEST_F(SelectionChapitre, ChercherUnChapitre) {
  for (const char* c : {"ACH", "CAI", "IMMO", "STK"})
    Sql(Format("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('%s', 'Chapitre %s')", c, c), "DB_C_GRVR");
  TFormSelectionChapitre f;
  // Runs inside the already open selection window, so the handler for the nested chooser must be
  // set before the click that opens it. Action is captured by value because the handler keeps its
  // own copy.
  const auto chercher = [&f](std::function<void(TFormChoixEnreg&)> Action) {
    test::QuandModal([Action](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(choix, nullptr);
      Action(*choix);
    });
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  };
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    // Row 1 is CAI. This only moves the current row; it chooses nothing, as the empty list checked
    // below confirms.
    f.GridChapitres->setCurrentCell(1, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    chercher([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.windowTitle().toStdString(), "Sélection");
      EXPECT_EQ(c.GroupBoxNomChamp->title().toStdString(), "Code chapitre");
      EXPECT_EQ(c.EditIdent->maxLength(), 10);
      EXPECT_EQ(Trim(c.DataSetGrille()->FieldByName("CHA_CODE").AsString()), "CAI");
      EXPECT_EQ(c.EditIdent->text().toStdString(), "CAI");
      c.EditIdent->clear();
      // Two letters are enough: "im" becomes "IM", which leads to IMMO on row 2.
      QTest::keyClicks(c.EditIdent, "im");
      EXPECT_EQ(c.EditIdent->text().toStdString(), "IM");
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.GridChapitres->currentRow(), 2);
    chercher([](TFormChoixEnreg& c) {
      c.EditIdent->clear();
      // "st" would lead to STK on row 3 if confirmed, so staying on row 2 shows that Cancel
      // discards the search.
      QTest::keyClicks(c.EditIdent, "st");
      QTest::mouseClick(c.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_EQ(f.GridChapitres->currentRow(), 2);
    EXPECT_TRUE(f.FListeChapitre.Liste.empty());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_TRUE(vu);
}

TEST_F(SelectionChapitre, ReponsesDesExercicesAnterieurs) {
  // i = 1 gives the year 2023 (N-1) and i = 2 gives 2022 (N-2).
  for (int i = 1; i <= 2; ++i) {
    Parametre(Format("PAR_DEB_EX%d", i), VarDate{EncodeDate(2024 - i, 1, 1)});
    Parametre(Format("PAR_FIN_EX%d", i), VarDate{EncodeDate(2024 - i, 12, 31)});
  }
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Only N-1 gets a generation, so N-2 has nothing to show for the question.
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + sql.LaDate(EncodeDate(2023, 12, 31)) + ", 0)", "DB_D_REVISION");
  // Selecting from GENERATION picks up the GEN_CODE without knowing its value. GR_REPONSE is left
  // unset, which gives "#PAS DE REPONSE#".
  Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA) SELECT GEN_CODE, 'A', 'Q1', 'O' FROM GENERATION",
      "DB_D_REVISION");
  TFormVisuAnterieur f;
  // The chapter and question must be set before show(), after which the N-1 answer is expected to
  // be displayed already.
  f.FCodeChapitre = "A";
  f.FCodeQuestion = "Q1";
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.GroupeAnnees->buttons().size(), 2);
  EXPECT_EQ(f.GroupeAnnees->button(1)->text().toStdString(), "N-2 - 31/12/2022");
  EXPECT_EQ(f.windowTitle().toStdString(), "Réponse de N-1");
  EXPECT_EQ(f.RichEditReponse->toPlainText().toStdString(), "#PAS DE REPONSE#");
  EXPECT_TRUE(f.RichEditReponse->isReadOnly());
  f.GroupeAnnees->button(1)->click();
  EXPECT_EQ(f.RichEditReponse->toPlainText().toStdString(), "#VIDE#");
  // One message per year displayed: N-1 has the question but no answer, N-2 lacks the question
  // itself.
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Aucune réponse n'a été générée pour cette question en N-1 !",
                                                          "Cette question n'existe pas sur N-2 !"}));
  // No WHERE clause is needed, as the table holds a single row.
  Sql("UPDATE GUIDE_REVISION SET GR_REPONSE = '{\\rtf1 Stock vu\\par}'", "DB_D_REVISION");
  Sql("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DQUE_DATE, DQUE_LIB) SELECT GR_CODE, " + sql.LaDate(EncodeDate(2023, 12, 31)) +
          ", 'PV' FROM GUIDE_REVISION", "DB_D_REVISION");
  // N-2 was displayed, so returning to button 0 loads N-1 again and picks up the rows just
  // written. With an answer present, the text is no longer read-only.
  f.GroupeAnnees->button(0)->click();
  EXPECT_EQ(f.RichEditReponse->toPlainText().toStdString(), "Stock vu");
  EXPECT_FALSE(f.RichEditReponse->isReadOnly());
  EXPECT_TRUE(f.BitBtnDocuments->isVisibleTo(&f));
  EXPECT_GT(f.GrCode, 0);
}

}  // namespace
}  // namespace kel
