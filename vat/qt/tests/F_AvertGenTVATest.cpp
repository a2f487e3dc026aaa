// The regeneration warning and the treasury journal chooser offscreen, driven by keys and clicks: the warning
// opens unticked with "Regénérer" disabled, each answer; the chooser lists the treasury journals with the label
// of the one chosen, OK and cancel; the viewer of the opening VAT accounts shows its caller's data read-only.
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/qt/F_VisuCptANTVADed.h"

namespace kel {
namespace {

// The windows run modally for real, the test answering them from the event loop.
class TExecuteurAvertissement : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class FenetreAvertGenTVA : public ::testing::Test {
protected:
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
    QTest::keyClick(f->CheckBoxConfirm, Qt::Key_Space);
    QTest::mouseClick(f->BitBtnRegenerer, Qt::LeftButton);
  });
  EXPECT_EQ(TFormAvertGenTVA::Demander(), TReponseExistantTVA::Regenerer);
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
  for (const char* j : {"\"BQ2\", \"Banque deux\", 3", "\"BQ1\", \"Banque un\", 3", "\"VT\", \"Ventes\", 2"})
    Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")");
  Rafraichir(Compta().TableJOURNAL());
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixJournal*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ComboBoxJL->count(), 2);
    EXPECT_EQ(f->ComboBoxJL->currentText(), "BQ1");
    EXPECT_EQ(f->LabelLibelle->text(), "Banque un");
    EXPECT_EQ(f->BitBtnAnnuler->text(), "A&nnuler");
    EXPECT_EQ(f->findChild<QLabel*>("LabelJournal"), f->LabelLibelle);
    EXPECT_EQ(f->findChild<QPushButton*>("BitBtnOk"), f->BitBtnOK);
    EXPECT_TRUE(f->ComboBoxJL->styleSheet().contains("font-weight: bold")) << f->ComboBoxJL->styleSheet().toStdString();
    // A dialog border: the window cannot be resized.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    QTest::keyClick(f->ComboBoxJL, Qt::Key_Down);
    EXPECT_EQ(f->LabelLibelle->text(), "Banque deux");
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(TFormChoixJournal::Choisir(), "BQ2");
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(TFormChoixJournal::Choisir(), "");
}

// The opening VAT balances as the gross VAT entry hands them (one column more than the grid shows).
std::unique_ptr<TMemTable> SoldesAN(int Lignes) {
  auto t = std::make_unique<TMemTable>();
  for (const char* c : {"CPT_CODE", "CODE_TVA", "AUTRE"}) t->FieldDefs().Add(c, ftString, 20);
  for (const char* c : {"SOLDE_CPT", "TAUX_TVA", "MTT_HT", "MTT_TTC"}) t->FieldDefs().Add(c, ftCurrency);
  t->Open();
  for (int n = 1; n <= Lignes; ++n) {
    t->Append();
    t->FieldByName("CPT_CODE").SetAsString("44571" + std::to_string(n));
    t->FieldByName("CODE_TVA").SetAsString("N");
    t->FieldByName("AUTRE").SetAsString("x");
    t->FieldByName("SOLDE_CPT").SetAsCurrency(Currency::DepuisDouble(200.5 * n));
    t->FieldByName("TAUX_TVA").SetAsCurrency(Currency::DepuisDouble(20));
    t->FieldByName("MTT_HT").SetAsCurrency(Currency::DepuisDouble(1002.5 * n));
    t->FieldByName("MTT_TTC").SetAsCurrency(Currency::DepuisDouble(1203 * n));
    t->Post();
  }
  t->First();
  return t;
}

TEST_F(FenetreAvertGenTVA, VisuComptesANLectureSeule) {
  TFormVisuCptANTVADED f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Visualisation des comptes de TVA collectée du report de l'exercice précédent");
  std::unique_ptr<TMemTable> deux = SoldesAN(2);
  f.FQueryAN = deux.get();
  test::QuandModal([&](QWidget* w) {
    TDBGrid* g = f.DBGridCptAN;
    ASSERT_EQ(w, &f);
    ASSERT_EQ(g->model()->columnCount(), 6);
    std::string titres;
    for (int c = 0; c < 6; ++c) titres += g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString() + "|";
    EXPECT_EQ(titres, "Compte|Montant TVA|Code TVA|Taux TVA|Hors taxe|Montant TTC|");
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(g->model()->index(1, 0).data().toString().toStdString(), "445712");
    // Typing into the grid changes nothing.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(1, 1));
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClicks(g, "9");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(deux->State(), dsBrowse);
    EXPECT_EQ(deux->FieldByName("SOLDE_CPT").AsCurrency(), Currency::DepuisDouble(401));
    // The account column on light yellow and the VAT amount on light green, away from the selected row.
    const QImage image = g->viewport()->grab().toImage();
    const auto fond = [&](int Colonne) {
      const QRect r = g->visualRect(g->model()->index(0, Colonne));
      return image.pixelColor(r.left() + 2, r.center().y()).name().toStdString();
    };
    EXPECT_EQ(fond(0), CouleurQt(8454143).name().toStdString());
    EXPECT_EQ(fond(1), CouleurQt(10419901).name().toStdString());
    QTest::keyClick(w, Qt::Key_Escape);
  });
  ExecuterModal(f);
  EXPECT_FALSE(f.isVisible());
  // Shown again on another query, through its close button.
  std::unique_ptr<TMemTable> une = SoldesAN(1);
  f.FQueryAN = une.get();
  int lignes = -1;
  test::QuandModal([&](QWidget*) {
    lignes = f.DBGridCptAN->model()->rowCount();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  ExecuterModal(f);
  EXPECT_EQ(lignes, 1);
  EXPECT_FALSE(f.isVisible());
}

// Each of the small windows opens in the middle of the screen, even over a caller that sits in a corner.
TEST_F(FenetreChoixJournal, CentreesSurLEcran) {
  QWidget appelant;
  appelant.setGeometry(0, 0, 160, 90);
  appelant.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&appelant));
  const QPoint centre = appelant.screen()->availableGeometry().center();
  const auto auCentre = [&](QWidget* w) {
    const QPoint c = w->frameGeometry().center();
    EXPECT_LE((c - centre).manhattanLength(), 4) << w->objectName().toStdString() << " " << c.x() << "," << c.y();
  };
  test::QuandModal([&](QWidget* w) {
    auCentre(w);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  TFormAvertGenTVA::Demander(&appelant);
  test::QuandModal([&](QWidget* w) {
    auCentre(w);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  TFormChoixJournal::Choisir(&appelant);
  TFormVisuCptANTVADED visu(&appelant);
  std::unique_ptr<TMemTable> soldes = SoldesAN(1);
  visu.FQueryAN = soldes.get();
  test::QuandModal([&](QWidget* w) {
    auCentre(w);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  ExecuterModal(visu);
}

}  // namespace
}  // namespace kel
