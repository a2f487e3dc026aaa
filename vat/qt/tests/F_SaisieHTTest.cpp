// The split of a return line by VAT code offscreen: two computed rows total 1 250,40 shown 1 250, a 0 typed on
// the first gives 250, a computed row is not deleted, a code added twice for one rate date is refused; the detail
// of a code shows 10 001 - 9 000 + 0 = 1 001, and without a code no totals.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_SaisieHT.h"

namespace kel {
namespace {

// Rebuilds the two temporary work tables the windows read and leaves TN at 20 and TR at 10 as the
// only VAT codes. Each test inserts its own rows before opening a window.
class FenetreSaisieHT : public TDossierOuvertTest {
protected:
  FenetreSaisieHT() {
    // With no redirection, messages reach the Reponses object, which answers mrYes and keeps their
    // texts for the tests.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    // Tables left by an earlier run would make the CREATE TABLE statements fail.
    for (const char* t : {"TMP_SAISIE_HT", "TMP_DETAIL_GEN_TVA"})
      KELBdd::DetruireTableTemp(Base(), t);
    Temp("CREATE TABLE TMP_SAISIE_HT (CODE COUNTER, REF TEXT(4), REF_REPART TEXT(4), TVA_CODE TEXT(16), MT_CALC DOUBLE, "
         "MT_SAISIE INTEGER, MT_ANTERIEUR DOUBLE, MT_COMPTA DOUBLE, MT_REGUL DOUBLE, DATE_TAUX DATE, TAUX DOUBLE)");
    Temp("CREATE INDEX TRI_HT ON TMP_SAISIE_HT (REF, TVA_CODE, REF_REPART)");
    Temp("CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), REF_TVA TEXT(4), TVA_CODE TEXT(16), "
         "CPT_CODE TEXT(13), LIBELLE TEXT(50), DEBIT DOUBLE, CREDIT DOUBLE, MONTANT DOUBLE, DATE_ECR DATE, PIECE TEXT(16))");
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"TN\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"TR\", 10)");
    // The codes were changed by direct SQL, so the open table is reread to see them.
    Rafraichir(Compta().TableTVA());
  }
  ~FenetreSaisieHT() override {
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  static void Temp(const std::string& Requete) { KELBdd::ExecuterSQL(Base(), Requete); }
  static TKELDataBase& Base() { return DataModuleBDDCommun().DatabaseTEMP(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreSaisieHT, TotalEtLignes) {
  // MT_SAISIE is left null: nothing has been typed, so the computed amount counts, 1000.40 here
  // and 250 on the next row.
  Temp("INSERT INTO TMP_SAISIE_HT (REF, TVA_CODE, MT_COMPTA, MT_CALC, TAUX) VALUES (\"A1\", \"TN\", 1000.40, 1000.40, 20)");
  Temp("INSERT INTO TMP_SAISIE_HT (REF, TVA_CODE, MT_COMPTA, MT_CALC, TAUX) VALUES (\"A1\", \"TR\", 250, 250, 10)");
  TFormSaisieHT f;
  f.Reference = "A1";
  test::QuandModal([this](QWidget* w) {
    auto* s = qobject_cast<TFormSaisieHT*>(w);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Saisie par code TVA (Ligne A1)");
    // The label shows whole units while Total() keeps the cents.
    EXPECT_EQ(s->LabelTotal->text(), "1 250");
    EXPECT_EQ(s->Total(), Currency::DepuisDouble(1250.40));
    // A 0 typed on the first row neutralises it.
    s->TableSaisieHT().First();
    const QModelIndex i = s->DBGridSaisie->model()->index(0, 6);
    s->DBGridSaisie->setCurrentIndex(i);
    s->DBGridSaisie->edit(i);
    // The grid creates the cell editor as a child of its viewport, and only while a cell is being
    // edited.
    auto* e = s->DBGridSaisie->viewport()->findChild<QLineEdit*>();
    if (e == nullptr) {
      // FAIL leaves just this lambda. Without done() the modal loop would go on and ShowModal
      // would never return.
      s->done(mrCancel);
      FAIL() << "no editor";
    }
    e->selectAll();
    QTest::keyClicks(e, "0");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::qWait(20);  // Enter writes the row and moves on
    // A typed 0 is an entry, unlike a null: the first row now counts 0 instead of 1000.40, so 0 +
    // 250 = 250.
    EXPECT_EQ(s->LabelTotal->text(), "250");
    // Both rows are computed, so the deletion is refused whichever one Enter left current.
    QTest::mouseClick(s->BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(),
              "Impossible de supprimer une ligne calculée (indiquez 0 dans la colonne \"Montant saisi\") !");
    // The same code for the same rate date once more.
    QTest::mouseClick(s->BitBtnAjouter, Qt::LeftButton);
    s->TableSaisieHT().FieldByName("TVA_CODE").SetAsString("TN");
    // Post shows its message and then throws EAbort, so the row is not written.
    EXPECT_THROW(s->TableSaisieHT().Post(), EAbort);
    EXPECT_EQ(Reponses->Messages.back(), "Ce code TVA a déjà été saisi !");
    // The refused row is still pending after the exception. Cancel drops it, leaving the total at
    // 250 when the window closes.
    s->TableSaisieHT().Cancel();
    // The plus key on the grid validates: it closes the window, and ShowModal returns mrOk.
    QTest::keyClick(s->DBGridSaisie, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.Total(), Currency::DepuisEntier(250));
}

// On the code of a row already there, Tab still moves on and Escape still closes (it is the window's Valider).
TEST_F(FenetreSaisieHT, TabulationEtEchapSurLeCode) {
  Temp("INSERT INTO TMP_SAISIE_HT (REF, TVA_CODE, MT_COMPTA, MT_CALC, TAUX) VALUES (\"A1\", \"TN\", 1000, 1000, 20)");
  TFormSaisieHT f;
  f.Reference = "A1";
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSaisieHT*>(w);
    ASSERT_NE(s, nullptr);
    s->DBGridSaisie->setFocus();
    s->DBGridSaisie->setCurrentIndex(s->DBGridSaisie->model()->index(0, 0));
    // A key typed on the code of a stored row must leave it unchanged, so TN stays.
    QTest::keyClicks(s->DBGridSaisie, "X");
    EXPECT_EQ(s->TableSaisieHT().FieldByName("TVA_CODE").AsString(), "TN");
    QTest::keyClick(s->DBGridSaisie, Qt::Key_Tab);
    EXPECT_GT(s->DBGridSaisie->currentIndex().column(), 0);
    s->DBGridSaisie->setCurrentIndex(s->DBGridSaisie->model()->index(0, 0));
    QTest::keyClick(s->DBGridSaisie, Qt::Key_Escape);
    // A window still open here would block ShowModal for good, so it is closed with mrCancel,
    // which also fails the mrOk check below.
    if (s->isVisible()) {
      s->done(mrCancel);
      FAIL() << "Escape left the window open";
    }
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
}

TEST_F(FenetreSaisieHT, DetailDUnCode) {
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, LIBELLE, DEBIT, CREDIT, MONTANT, PIECE) VALUES (\"A1\", "
       "\"TN\", \"706000\", \"Ventes\", 0, 10000.60, 10000.60, \"12\")");
  // The negative debit of a correction acts as a credit of 0.40. The cents make the rounding
  // visible: the sale of 10000.60 reads 10 001 and this correction reads 0.
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, LIBELLE, DEBIT, PIECE) VALUES (\"A1\", \"TN\", "
       "\"***CORRECTION\", \"Exercice précédent\", -0.40, \"D\")");
  TFormDetailEcrTVA d;
  d.Reference = "A1";
  d.TVACode = "TN";
  // The amount already declared, shown as B and subtracted from the sales: 10 001 - 9 000 + 0 = 1
  // 001.
  d.DejaDecl = Currency::DepuisEntier(9000);
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormDetailEcrTVA*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Détail des écritures pour \"TN\""));
    EXPECT_TRUE(f->PanelTotaux->isVisible());
    // The two rows share reference and code but are split between the grids: the sale in the
    // first, the ***CORRECTION row in the other.
    EXPECT_EQ(f->GrilleA->model()->rowCount(), 1);
    EXPECT_EQ(f->GrilleC1->model()->rowCount(), 1);
    EXPECT_EQ(f->LabelB->text(), "9 000");
    EXPECT_EQ(f->LabelC->text(), "0");
    EXPECT_EQ(f->LabelResultat->text(), "1 001");
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  d.ShowModal();
  // The same window object is shown again. With no code, the title falls back on the reference A1
  // and the totals panel is hidden.
  d.TVACode.clear();
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormDetailEcrTVA*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->PanelTotaux->isVisible());
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Détail des écritures pour \"A1\""));
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  d.ShowModal();
}

}  // namespace
}  // namespace kel
