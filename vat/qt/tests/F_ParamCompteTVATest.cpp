// The VAT accounts settings window offscreen, on the file stores with the revision bases: the firm's roots
// shown where the dossier has none and nothing written by an untouched OK, two accounts changed and written,
// the defaults restored then cancelled, the roots' key filter, and the journal chooser of nature 4.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ParamCompteTVA.h"

namespace kel {
namespace {

// Drives the modal settings window from inside its own event loop and compares what it shows with
// the rows left in PARAM_TVA. A test fills the firm's row (DB_C_REVISION), the dossier's
// (DB_D_REVISION) or the journals, queues a callback with QuandModal, then calls ShowModal. The
// callback types, clicks and closes the window, so it must be queued before the call that blocks.
// Back in the test body, the modal result, ModificationsEffectuees and the stored rows are
// checked. Questions asked on the way are answered by Reponses, which also keeps their text.
class FenetreParamCompteTVA : public TDossierOuvertMagasinTest {
protected:
  FenetreParamCompteTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreParamCompteTVA() override { test::RetirerFenetresQt(); }
  // The query comes first and the alias second, the reverse of ExecuterSQL. Both are strings, so
  // swapped arguments would still compile.
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  // Gives one string per row, its columns joined by "|"; an empty column leaves nothing between or
  // after the bars.
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) {
    return LignesRequete(Requete, Alias);
  }
  // Initialised before the constructor body runs, so it already exists when it is handed over as
  // the dialogue. It answers mrYes to questions.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetreParamCompteTVA, ValeursDuCabinetEtEcritures) {
  Sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER, TP_CPT_ACOMPTES, TP_RAC_TTC, TP_RAC_INV6) VALUES (\"44551\", \"44581\", "
      "\"401\", \"654\")",
      "DB_C_REVISION");
  // Only the first account is set in the dossier. It must win over the firm's 44551, while the
  // other columns stay empty and show the firm's values.
  Sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER) VALUES (\"445510\")", "DB_D_REVISION");
  // Taken before the window exists, so that a fallback value written back by OK would show as a
  // difference.
  const std::vector<std::string> avant =
      Lignes("SELECT TP_CPT_A_PAYER, TP_CPT_ACOMPTES, TP_RAC_TTC, TP_RAC_INV6 FROM PARAM_TVA", "DB_D_REVISION");
  TFormParamCompteTVA f;
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamCompteTVA*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MemoRacinesTTC->toPlainText(), "401");
    EXPECT_EQ(p->LabelRacinesInv6Cabinet->text(), "654");
    EXPECT_EQ(p->Comptes.front()->LabelDefaut->text(), "44551");
    EXPECT_EQ(p->Comptes.front()->EditCompte->text(), "445510");
    // The dossier has no TP_CPT_ACOMPTES: this 44581 is the firm's, shown in the edit itself and
    // not only as a default label.
    EXPECT_EQ(p->Comptes.back()->EditCompte->text(), "44581");
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_FALSE(f.ModificationsEffectuees());
  EXPECT_EQ(Lignes("SELECT TP_CPT_A_PAYER, TP_CPT_ACOMPTES, TP_RAC_TTC, TP_RAC_INV6 FROM PARAM_TVA", "DB_D_REVISION"),
            avant);

  // The defaults restored, then cancelled: nothing changes.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamCompteTVA*>(w);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->BitBtnRetablir, Qt::LeftButton);
    // The mrYes answer lets the reset go through: the dossier's 445510 gives way to the firm's
    // 44551, in the edit only until OK.
    EXPECT_EQ(p->Comptes.front()->EditCompte->text(), "44551");
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(Reponses->Messages.back(), "Etes vous sûr de vouloir rétablir les comptes par défaut ?");
  EXPECT_EQ(Lignes("SELECT TP_CPT_A_PAYER, TP_CPT_ACOMPTES, TP_RAC_TTC, TP_RAC_INV6 FROM PARAM_TVA", "DB_D_REVISION"),
            avant);

  // The first and the last account changed, letters dropped from the roots typed on two lines.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamCompteTVA*>(w);
    ASSERT_NE(p, nullptr);
    for (QLineEdit* e : {p->Comptes.front()->EditCompte, p->Comptes.back()->EditCompte}) {
      // Selecting first makes the keys replace the account shown; otherwise they would be added to
      // it.
      e->selectAll();
      QTest::keyClicks(e, e == p->Comptes.front()->EditCompte ? "445520" : "445820");
    }
    p->MemoRacinesTTC->selectAll();
    p->MemoRacinesTTC->setFocus();
    // The "x" is dropped and the full stop kept, giving "401."; Return then starts the second
    // line, where "411a" leaves "411".
    QTest::keyClicks(p->MemoRacinesTTC, "4x01.");
    QTest::keyClick(p->MemoRacinesTTC, Qt::Key_Return);
    QTest::keyClicks(p->MemoRacinesTTC, "411a");
    EXPECT_EQ(p->MemoRacinesTTC->toPlainText(), "401.\n411");
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(f.ModificationsEffectuees());
  EXPECT_EQ(Lignes("SELECT TP_CPT_A_PAYER, TP_CPT_ACOMPTES, TP_RAC_TTC, TP_RAC_INV6 FROM PARAM_TVA", "DB_D_REVISION"),
            std::vector<std::string>{"445520|445820|401.\r\n411|"});
}

// A walk with Tab through every control, then OK: the memos pass the focus on and nothing is written.
TEST_P(FenetreParamCompteTVA, ToursDeTabulationSansEcriture) {
  Sql("INSERT INTO PARAM_TVA (TP_RAC_TTC, TP_RAC_INV6) VALUES (\"401\", \"654\")", "DB_C_REVISION");
  Sql("INSERT INTO PARAM_TVA (TP_RAC_ACH_FRAN) VALUES (\"607\")", "DB_D_REVISION");
  const std::string colonnes = "SELECT TP_RAC_TTC, TP_RAC_INV6, TP_RAC_ACH_FRAN, TP_CPT_A_PAYER FROM PARAM_TVA";
  const std::vector<std::string> avant = Lignes(colonnes, "DB_D_REVISION");
  TFormParamCompteTVA f;
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamCompteTVA*>(w);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(test::DonnerFocus(p->Comptes.front()->EditCompte));
    std::vector<QWidget*> vus;
    // Focus may cycle without ever becoming null, so the count ends the walk.
    for (int i = 0; i < 60 && QApplication::focusWidget() != nullptr; ++i) {
      vus.push_back(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // A plain text edit inserts a tab character by default. A memo doing so would hold the focus,
    // keep the later ones out of the list and alter its own text, hence the text checks below.
    for (QPlainTextEdit* m : {p->MemoRacinesTTC, p->MemoRacinesInv6, p->MemoAchatsFranchise})
      EXPECT_NE(std::find(vus.begin(), vus.end(), m), vus.end()) << m->objectName().toStdString();
    EXPECT_EQ(p->MemoRacinesTTC->toPlainText(), "401");
    EXPECT_EQ(p->MemoAchatsFranchise->toPlainText(), "607");
    QTest::mouseClick(p->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_FALSE(f.ModificationsEffectuees());
  EXPECT_EQ(Lignes(colonnes, "DB_D_REVISION"), avant);
}

// The transfer journal among the journals of nature 4 only, by code and label, written as soon as chosen.
TEST_P(FenetreParamCompteTVA, JournalDeTransfert) {
  for (const char* j : {"\"OD\", \"Opérations diverses\", 4", "\"OD2\", \"Autres OD\", 4", "\"BQ\", \"Banque\", 3"})
    Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")", "DB_D_COMPTA");
  TFormParamCompteTVA f;
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormParamCompteTVA*>(w);
    ASSERT_NE(p, nullptr);
    // Queued within the outer callback and before the click on BoutonJournal, since the chooser
    // runs its own modal loop inside that click.
    test::QuandModal([](QWidget* c) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(c);
      ASSERT_NE(choix, nullptr);
      EXPECT_EQ(choix->windowTitle().toStdString(), "Sélection");
      EXPECT_EQ(choix->DBGrid->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Code >");
      EXPECT_EQ(choix->DBGrid->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Libellé");
      // "BQ" has nature 3 and is left out, which leaves "OD" and "OD2".
      EXPECT_EQ(choix->DataSetGrille()->RecordCount(), 2);
      // The last row shows the order: by code "OD2" comes last, whereas by label "Autres OD" would
      // come first.
      choix->DataSetGrille()->Last();
      EXPECT_EQ(choix->DataSetGrille()->FieldByName("JNL_LIB").AsString(), "Autres OD");
      QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(p->BoutonJournal, Qt::LeftButton);
    EXPECT_EQ(p->EditJournal->text(), "OD2");
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  // Cancelling does not take the choice back: the result is mrCancel, yet the change is reported
  // and "OD2" is in the table.
  EXPECT_TRUE(f.ModificationsEffectuees());
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM PARAM_TVA", "DB_D_REVISION"), std::vector<std::string>{"OD2"});
}

// Tests written with TEST_P have no instance to run until their suite is instantiated with its
// parameters.
KEL_INSTANCIER_MAGASINS(FenetreParamCompteTVA);

}  // namespace
}  // namespace kel
