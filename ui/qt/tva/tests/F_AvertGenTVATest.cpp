// The regeneration warning and the treasury journal chooser offscreen, driven by keys and clicks: the warning
// opens unticked with "Regénérer" disabled, each answer; the chooser lists the treasury journals with the label
// of the one chosen, OK and cancel.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/F_AvertGenTVA.h"

namespace kel {
namespace {

// The windows run modally for real, the test answering them from the event loop.
class TExecuteurAvertissement : public IExecuteurModal {
public:
  // ExecuterModal blocks until the window closes, so each test arms QuandModal before opening a
  // window; the callback then acts from inside the modal loop.
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class FenetreAvertGenTVA : public ::testing::Test {
protected:
  // The executor is shared by the whole program, hence its removal in the destructor, before
  // another test runs.
  FenetreAvertGenTVA() { KELModal::DefinirExecuteur(std::make_shared<TExecuteurAvertissement>()); }
  ~FenetreAvertGenTVA() override { KELModal::DefinirExecuteur(nullptr); }
};

TEST_F(FenetreAvertGenTVA, RegenererSeulementCoche) {
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormAvertGenTVA*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->CheckBoxConfirm->isChecked());
    EXPECT_FALSE(f->BitBtnRegenerer->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->CheckBoxConfirm);
    QTest::keyClick(f->CheckBoxConfirm, Qt::Key_Space);
    EXPECT_TRUE(f->BitBtnRegenerer->isEnabled());
    QTest::keyClick(f->CheckBoxConfirm, Qt::Key_Space);
    EXPECT_FALSE(f->BitBtnRegenerer->isEnabled());
    // The third press leaves the box ticked again. Without it the button would be disabled, the
    // click ignored and the modal call would not return.
    QTest::keyClick(f->CheckBoxConfirm, Qt::Key_Space);
    QTest::mouseClick(f->BitBtnRegenerer, Qt::LeftButton);
  });
  EXPECT_EQ(TFormAvertGenTVA::Demander(), TReponseExistantTVA::Regenerer);
  // Escape has to give the same answer as the "Modifier" button, so closing the warning never
  // regenerates anything.
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(TFormAvertGenTVA::Demander(), TReponseExistantTVA::Modifier);
  test::QuandModal([](QWidget* w) { QTest::mouseClick(qobject_cast<TFormAvertGenTVA*>(w)->BitBtnModifier, Qt::LeftButton); });
  EXPECT_EQ(TFormAvertGenTVA::Demander(), TReponseExistantTVA::Modifier);
}

class FenetreChoixJournal : public TDossierOuvertTest {
protected:
  FenetreChoixJournal() { KELModal::DefinirExecuteur(std::make_shared<TExecuteurAvertissement>()); }
  ~FenetreChoixJournal() override { KELModal::DefinirExecuteur(nullptr); }
};

TEST_F(FenetreChoixJournal, JournauxDeTresorerie) {
  // BQ2 is inserted before BQ1 to show that the list is not in insertion order, and VT, of nature
  // 2, must be left out: hence the count of 2.
  for (const char* j : {"\"BQ2\", \"Banque deux\", 3", "\"BQ1\", \"Banque un\", 3", "\"VT\", \"Ventes\", 2"})
    Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")");
  // The rows were written by direct SQL, so the open table is refreshed before the window reads
  // it.
  Rafraichir(Compta().TableJOURNAL());
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixJournal*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ComboBoxJL->count(), 2);
    EXPECT_EQ(f->ComboBoxJL->currentText(), "BQ1");
    EXPECT_EQ(f->LabelLibelle->text(), "Banque un");
    // Moving from BQ1 to BQ2 must change the label at once, before OK is clicked.
    QTest::keyClick(f->ComboBoxJL, Qt::Key_Down);
    EXPECT_EQ(f->LabelLibelle->text(), "Banque deux");
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(TFormChoixJournal::Choisir(), "BQ2");
  // Cancelling returns an empty code even though the list has journals to offer.
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(TFormChoixJournal::Choisir(), "");
}

}  // namespace
}  // namespace kel
