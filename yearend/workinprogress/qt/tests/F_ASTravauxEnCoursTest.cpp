// The work-in-progress windows on a real dossier, driven with QTest: an account added on the tab of its modality,
// a second row on the same code refused, the entry window opened by "&Modif. compte"; the entry window's
// computed values, a rate of 100.01 refused and the typed value given back, the last line's deletion closing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/workinprogress/qt/F_ASParamTravauxEnCours.h"
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"

namespace kel {
namespace {

// Modal executor that shows nothing: it notes the form's name and returns mrCancel at once. A
// click that opens a window therefore comes straight back, and the test checks which window was
// asked for.
class NoteFormes : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

// Each test starts from empty TEC_PARAM and TEC_SAISIE tables, a closing date of 31/12/2024 and
// the journal OD. Questions are answered by Messages, which also keeps the texts shown.
class FenetresTravaux : public TDossierOuvertMagasinTest {
protected:
  FenetresTravaux() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier Messages stays null, so each test begins with the same check and
    // skips before it reads it.
    if (!Ouvert()) return;
    // Yes is the standing answer to every question; a test that needs a refusal sets
    // Messages->Reponse before the action that asks.
    Messages = test::RepondreAuxQuestions(mrYes);
    // The tests compare whole tables and row counts, so lines already in the dossier would break
    // them.
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TEC_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TEC_SAISIE");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override {
    // The dialogue and the modal executor are set through static calls and outlive the test. They
    // are reset here, not at the end of a test, because a failed ASSERT leaves the test body early
    // while TearDown still runs.
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // One text per stored account, its fields joined by "|" as in "34000000|71340000|G", sorted by
  // account so that the order of entry does not matter.
  static std::vector<std::string> Comptes() {
    return LignesRequete("SELECT TEC_CPT, TEC_VAR, TEC_MODALITE FROM TEC_PARAM ORDER BY TEC_CPT", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// Follows one account from its entry to its deletion on the first tab. The table is read after
// each step, so what the grid shows and what is stored are checked apart.
TEST_P(FenetresTravaux, ComptesEtSaisie) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASTravauxEnCours f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Saisie travaux en cours au 31/12/2024");
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  // Setting an item's text raises the grid's change signal as typing does. No button is pressed
  // afterwards: the row is stored by the edit itself, with G as modality because the first tab is
  // current.
  f.Grille->item(0, TFormASTravauxEnCours::colCompte)->setText("34000000");
  f.Grille->item(0, TFormASTravauxEnCours::colVariation)->setText("71340000");
  EXPECT_EQ(Comptes(), std::vector<std::string>{"34000000|71340000|G"});
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  f.Grille->item(1, TFormASTravauxEnCours::colCompte)->setText("34000000");
  f.Grille->item(1, TFormASTravauxEnCours::colVariation)->setText("71340000");
  EXPECT_EQ(Messages->Messages.back(), "Ce compte est déja paramétré !");
  // Refused, the row stays as typed with the cursor on its account; emptied, it goes.
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, TFormASTravauxEnCours::colCompte)->text().toStdString(), "34000000");
  EXPECT_EQ(f.Grille->item(1, TFormASTravauxEnCours::colVariation)->text().toStdString(), "71340000");
  EXPECT_EQ(f.Grille->currentRow(), 1);
  EXPECT_EQ(f.Grille->currentColumn(), TFormASTravauxEnCours::colCompte);
  // An empty account is the way out of a refused row: the row leaves the grid and the account
  // stored first is untouched.
  f.Grille->item(1, TFormASTravauxEnCours::colCompte)->setText("");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(Comptes(), std::vector<std::string>{"34000000|71340000|G"});

  auto formes = std::make_shared<NoteFormes>();
  KELModal::DefinirExecuteur(formes);
  // The account has no line yet, so opening its entry window makes one. The noting executor
  // neither shows nor closes the window, so that line is still in TEC_SAISIE for the next check.
  f.Grille->setCurrentCell(0, 0);
  QTest::mouseClick(f.BtnModif, Qt::LeftButton);
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormASSaisieTravauxEnCours"});
  EXPECT_EQ(LignesRequete("SELECT TEC_CPT FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"34000000"});
  KELModal::DefinirExecuteur(nullptr);

  // On the simplified tab the global account is not shown.
  f.Onglets->setCurrentIndex(2);
  EXPECT_EQ(f.Grille->rowCount(), 0);
  f.Onglets->setCurrentIndex(0);
  // The grid was emptied by the change of tab, so the row is made current again before the button
  // that acts on it.
  f.Grille->setCurrentCell(0, 0);
  QTest::mouseClick(f.BtnSuppr, Qt::LeftButton);
  EXPECT_TRUE(Comptes().empty());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  // The changes made above are not booked, so closing asks whether to create the entries; No
  // closes without creating them.
  Messages->Reponse = mrNo;
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

// The grid's "..." choose the accounts in the chart (a class-3 account but 39, a 603 or 713 one), its menu and its
// keys run the account commands, and "&Visu. écr." waits for an entry.
TEST_P(FenetresTravaux, ChoixDesComptesMenuEtTouches) {
  if (!Ouvert()) GTEST_SKIP();
  // The five codes cover both filters: 34000000 alone passes for the account (39100000 is a 39),
  // 71340000 and 60330000 pass for the variation, and 70600000 passes for neither. Hence the
  // counts of 1 and 2 expected below.
  for (const char* c : {"34000000", "39100000", "71340000", "60330000", "70600000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte\", FALSE)");
  // The chooser has to open for real here, so that its list can be counted and its OK button
  // clicked.
  InstallerExecuteurModalQt();
  TFormASTravauxEnCours f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
  EXPECT_EQ(f.PopupMenuGrille->actions().size(), 3);
  // To be called before the click that opens the chooser: the modal window holds the caller until
  // it closes, so its checks and its OK must already be waiting.
  const auto choisir = [](int Nombre, const char* Code) {
    test::QuandModal([Nombre, Code](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->DataSetGrille()->RecordCount(), Nombre);
      EXPECT_TRUE(c->DataSetGrille()->Locate("CPT_CODE", {Variant(std::string(Code))}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  };
  // On the empty tab the "..." starts the row.
  choisir(1, "34000000");
  f.ChoisirCompte(0, TFormASTravauxEnCours::colCompte);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->item(0, TFormASTravauxEnCours::colCompte)->text().toStdString(), "34000000");
  // The variation account through the cell's own "..." button.
  f.Grille->setCurrentCell(0, TFormASTravauxEnCours::colVariation);
  // The "..." button belongs to the cell's editor, so it can be found only once the cell is being
  // edited.
  f.Grille->editItem(f.Grille->item(0, TFormASTravauxEnCours::colVariation));
  QToolButton* points = f.Grille->viewport()->findChild<QToolButton*>("BoutonCompteTEC");
  ASSERT_NE(points, nullptr);
  choisir(2, "71340000");
  points->click();
  EXPECT_EQ(Comptes(), std::vector<std::string>{"34000000|71340000|G"});
  // Enter on the grid opens the account's entry window, as "&Modif. compte".
  KELModal::DefinirExecuteur(nullptr);
  // Back to the noting executor: with the Qt one, Enter would open the entry window and wait there
  // for a user.
  auto formes = std::make_shared<NoteFormes>();
  KELModal::DefinirExecuteur(formes);
  f.Grille->setCurrentCell(0, TFormASTravauxEnCours::colLibelle);
  QTest::keyClick(f.Grille, Qt::Key_Return);
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormASSaisieTravauxEnCours"});
  f.Grille->setCurrentCell(0, TFormASTravauxEnCours::colCompte);
  // The same command is run twice: answered No it must leave the account stored, answered Yes it
  // removes it.
  Messages->Reponse = mrNo;
  f.MenuItemSupprimer->trigger();
  EXPECT_EQ(Comptes(), std::vector<std::string>{"34000000|71340000|G"});
  Messages->Reponse = mrYes;
  f.MenuItemSupprimer->trigger();
  EXPECT_TRUE(Comptes().empty());
  Messages->Reponse = mrNo;
  f.close();
}

// Works on the simplified layout, index 2, whose cells used here are 0 customer, 1 amount with
// VAT, 2 rate, 3 VAT and 4 before tax.
TEST_P(FenetresTravaux, LignesDUnCompte) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (\"33500000\", \"71335000\", \"D\", \"S\")");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_SAISIE (TEC_CPT, TEC_INTITULE, TEC_ACOMPTE, TEC_TX_TVA) VALUES (\"33500000\", \"Dupont\", 0, 0)");
  TFormASSaisieTravauxEnCours s;
  s.Charger(2, "33500000");
  s.show();
  ASSERT_EQ(s.Grille->rowCount(), 1);
  // The amount includes VAT: 120 at 20 % holds 120 x 20 / 120 = 20,00 of VAT, which leaves 100,00
  // before tax.
  s.Grille->item(0, 1)->setText("120");
  s.Grille->item(0, 2)->setText("20");
  EXPECT_EQ(s.Grille->item(0, 3)->text().toStdString(), "20,00");
  EXPECT_EQ(s.Grille->item(0, 4)->text().toStdString(), "100,00");
  EXPECT_EQ(LignesRequete("SELECT TEC_INTITULE, TEC_ACOMPTE, TEC_TX_TVA FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"Dupont|120|20"});
  EXPECT_TRUE(s.ModeModif);
  // The smallest step of two decimals above the limit. The refusal must give back 20,00 in the
  // cell and leave 20 in the table.
  s.Grille->item(0, 2)->setText("100,01");
  EXPECT_EQ(Messages->Messages.back(), "Le taux doit être compris entre 0 et 100 !");
  EXPECT_EQ(s.Grille->item(0, 2)->text().toStdString(), "20,00");
  EXPECT_EQ(LignesRequete("SELECT TEC_TX_TVA FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"20"});

  // This is the account's only line; once it is deleted the window closes by itself.
  s.Grille->setCurrentCell(0, 0);
  QTest::mouseClick(s.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_FALSE(s.isVisible());
}

// The entry window shows its account and label ("Compte n° " and the code when the chart lacks it) and opens on
// the first line: its amount in the global layout, replaced by the keys typed; the customer in the simplified.
TEST_P(FenetresTravaux, SaisieOuverteSurLaPremiereLigne) {
  if (!Ouvert()) GTEST_SKIP();
  // Only 33500000 is put in the chart, so the two windows show both cases of the label: the
  // chart's own, and the one made from the code.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"33500000\", \"Chantiers\", FALSE)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_SAISIE (TEC_CPT, TEC_MAT) VALUES (\"34000000\", 250)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_SAISIE (TEC_CPT, TEC_INTITULE, TEC_ACOMPTE) VALUES (\"33500000\", \"Dupont\", 120)");
  TFormASSaisieTravauxEnCours s;
  s.Charger(0, "34000000");
  s.show();
  // Keyboard focus is given only in an active window, so the focus checks and the keys wait for
  // it.
  ASSERT_TRUE(test::AttendreFenetreActive(&s));
  EXPECT_EQ(s.EditCompte->text().toStdString(), "34000000");
  EXPECT_EQ(s.EditIntitule->text().toStdString(), "Compte n° 34000000");
  ASSERT_TRUE(test::AttendreFocus(s.Grille));
  EXPECT_EQ(s.Grille->currentRow(), 0);
  EXPECT_EQ(s.Grille->currentColumn(), 0);
  // The keys typed replace the amount.
  QTest::keyClick(s.Grille, '3');
  // The first key opened the cell's editor and the focus moved into it, so the other keys go to
  // the editor, not to the grid. 3 then 00 makes 300; had the old amount been kept, the 250 would
  // still be part of it.
  QWidget* editeur = QApplication::focusWidget();
  ASSERT_TRUE(editeur != nullptr && s.Grille->isAncestorOf(editeur));
  QTest::keyClicks(editeur, "00");
  QTest::keyClick(editeur, Qt::Key_Tab);
  // The table is polled while events run, since the value need not be stored at the moment the Tab
  // key returns.
  EXPECT_TRUE(QTest::qWaitFor([] {
    return LignesRequete("SELECT TEC_MAT FROM TEC_SAISIE WHERE TEC_CPT = \"34000000\"", "DB_D_REVISION") == std::vector<std::string>{"300"};
  }, test::DureeAttenteFocusMs));
  TFormASSaisieTravauxEnCours d;
  d.Charger(2, "33500000");
  d.show();
  ASSERT_TRUE(test::AttendreFenetreActive(&d));
  EXPECT_EQ(d.EditIntitule->text().toStdString(), "Chantiers");
  EXPECT_TRUE(test::AttendreFocus(d.Grille));
  EXPECT_EQ(d.Grille->currentRow(), 0);
  EXPECT_EQ(d.Grille->currentColumn(), 0);
}

// The settings: a detailed row without method refused; a global row loses its method; the retrieval.
TEST_P(FenetresTravaux, Parametres) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASParamTravauxEnCours f;
  f.Charger();
  f.show();
  // The first click only adds a row. The later clicks also check the row being typed, which is how
  // the test provokes the refusal and then the storing.
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  f.Grille->item(0, TFormASParamTravauxEnCours::colCompte)->setText("34000000");
  f.Grille->item(0, TFormASParamTravauxEnCours::colVariation)->setText("71340000");
  auto* modalite = qobject_cast<QComboBox*>(f.Grille->cellWidget(0, TFormASParamTravauxEnCours::colModalite));
  ASSERT_NE(modalite, nullptr);
  modalite->setCurrentIndex(1);
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Pour une modalité de saisie détaillée, vous devez renseigner une méthode !");
  EXPECT_TRUE(Comptes().empty());
  // Index 1 was a detailed modality, refused without a method; index 2 is the global one, stored
  // as G without needing any.
  modalite->setCurrentIndex(2);
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Comptes(), std::vector<std::string>{"34000000|71340000|G"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"33500000\", \"En-cours\", FALSE)");
  // The retrieval adds 33500000 from the chart with its variation account 71335000, and keeps the
  // row already set for 34000000.
  QTest::mouseClick(f.BtnRecup, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT TEC_CPT, TEC_VAR FROM TEC_PARAM ORDER BY TEC_CPT", "DB_D_REVISION"),
            (std::vector<std::string>{"33500000|71335000", "34000000|71340000"}));
  // A stored row's account is not typed over; its variation account is chosen by the "...".
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"60330000\", \"Variation\", FALSE)");
  InstallerExecuteurModalQt();
  // Row 1 is now 34000000, as the retrieved 33500000 comes before it.
  f.Grille->setCurrentCell(1, TFormASParamTravauxEnCours::colCompte);
  f.Grille->editItem(f.Grille->item(1, TFormASParamTravauxEnCours::colCompte));
  QLineEdit* saisie = f.Grille->viewport()->findChild<QLineEdit*>("EditCompteTEC");
  ASSERT_NE(saisie, nullptr);
  EXPECT_TRUE(saisie->isReadOnly());
  f.Grille->setCurrentCell(1, TFormASParamTravauxEnCours::colVariation);
  f.Grille->editItem(f.Grille->item(1, TFormASParamTravauxEnCours::colVariation));
  QToolButton* points = nullptr;
  // The account cell edited just before may have left its own button, hidden, in the viewport.
  // Taking the visible one makes sure the click reaches the variation cell's.
  for (QToolButton* b : f.Grille->viewport()->findChildren<QToolButton*>("BoutonCompteTEC"))
    if (b->isVisible()) points = b;
  ASSERT_NE(points, nullptr);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->DataSetGrille()->Locate("CPT_CODE", {Variant(std::string("60330000"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  points->click();
  EXPECT_EQ(f.Grille->item(1, TFormASParamTravauxEnCours::colVariation)->text().toStdString(), "60330000");
  EXPECT_EQ(f.PopupMenuGrille->actions().size(), 3);
  // The cell was checked above; the table is read only after closing, which must not lose the last
  // account chosen.
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT TEC_VAR FROM TEC_PARAM WHERE TEC_CPT = \"34000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"60330000"});
  EXPECT_FALSE(f.isVisible());
}

// The TEST_P bodies above run only through this instantiation, which gives them the stores to run
// on.
KEL_INSTANCIER_MAGASINS(FenetresTravaux);

}  // namespace
}  // namespace kel
