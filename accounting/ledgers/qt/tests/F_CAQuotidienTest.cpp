// The daily turnover's window offscreen: the month typed then Enter, the day cells of a non-leap February, a
// negative day in red, the cumulated mode, a wrong month refused, and the preview refused without a month.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_CAQuotidien.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

// Runs each test on a dossier holding one VE entry of February 2023: 80 credited on the 3rd and 30
// debited on the 7th, so the month's turnover is 80 - 30 = 50.
class FenetreCAQuotidien : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // The redirection and the SQL are set only on an open dossier; TearDown runs either way.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // The deletes come first so that the two inserted lines alone make up the expected amounts.
    for (const char* sql : {"DELETE FROM ECRITURE", "DELETE FROM LIGNE_ECRITURE",
                            "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VE\", 2023, 2, \"E\")",
                            "INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, \"706000\", 3, 0, 80)",
                            "INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, \"709000\", 7, 30, 0)"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
  }
  void TearDown() override {
    // A preview left open would still be among the top-level widgets when a later test searches
    // them.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    // The redirection captures this fixture, so it is removed before the fixture is destroyed.
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  V Messages;
};

KEL_INSTANCIER_MAGASINS(FenetreCAQuotidien);

TEST_P(FenetreCAQuotidien, CalculEtApercu) {
  TFormCAQuotidien f;
  f.show();
  // The buttons' row, left to right: preview, print, close.
  EXPECT_LT(f.BitBtnApercu->x(), f.BoutonImprimer->x());
  EXPECT_LT(f.BoutonImprimer->x(), f.BitBtnFermer->x());
  EXPECT_EQ(f.BoutonImprimer->text().toStdString(), "&Imprimer...");
  // Underscores stand for a total not calculated yet.
  EXPECT_EQ(f.StaticTextMtTotal->text().toStdString(), "___________");
  // No month: the preview refused.
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"Vous devez saisir un mois et une année !"});
  // Only the digits are typed, whereas setText further down gives the slash as well.
  QTest::keyClicks(f.MaskEditMoisAnnee, "022023");
  QTest::keyClick(f.MaskEditMoisAnnee, Qt::Key_Return);
  EXPECT_EQ(Messages.back(), "Le calcul du CA Quotidien est terminé !");
  // Cells are indexed by day less one: index 27 is the 28th, and 28 to 30 stay blank in this
  // month.
  EXPECT_EQ(f.StaticText[27]->text().toStdString(), "28");
  for (int j = 28; j < 31; ++j) EXPECT_TRUE(f.StaticText[j]->text().isEmpty() && f.StaticTextMt[j]->text().isEmpty()) << j;
  EXPECT_EQ(f.StaticTextMt[2]->text().toStdString(), "80,00");
  EXPECT_TRUE(f.StaticTextMt[3]->text().isEmpty());
  EXPECT_EQ(f.StaticTextMt[6]->text().toStdString(), "-30,00");
  EXPECT_NE(f.StaticTextMt[6]->styleSheet().indexOf("red"), -1);
  EXPECT_EQ(f.StaticTextMtTotal->text().toStdString(), "50,00");
  f.CheckBoxCumule->setChecked(true);
  ASSERT_TRUE(f.BitBtnCalculerClick());
  // Cumulated, the 4th has no sales of its own but carries the 80 of the 3rd; the 28th shows 80 -
  // 30 = 50.
  EXPECT_EQ(f.StaticTextMt[3]->text().toStdString(), "80,00");
  EXPECT_EQ(f.StaticTextMt[27]->text().toStdString(), "50,00");
  ASSERT_TRUE(f.BitBtnApercuClick());
  bool apercu = false;
  for (QWidget* w : QApplication::topLevelWidgets()) apercu = apercu || (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible());
  EXPECT_TRUE(apercu);
  // A month that is not one.
  f.MaskEditMoisAnnee->setText("13/2023");
  EXPECT_FALSE(f.BitBtnCalculerClick());
  EXPECT_EQ(Messages.back(), "Veuillez saisir une date correcte (MM/AAAA) !");
  // A refused month also clears the 50,00 of the previous calculation.
  EXPECT_EQ(f.StaticTextMtTotal->text().toStdString(), "___________");
}

// A month without sales: the preview and the print each refuse it with their own message.
TEST_P(FenetreCAQuotidien, MoisSansVentes) {
  TFormCAQuotidien f;
  f.show();
  f.MaskEditMoisAnnee->setText("03/2023");
  EXPECT_FALSE(f.BitBtnApercuClick());
  bool imprimer = true;
  ASSERT_TRUE(f.BoutonImprimer->AvantImpression);
  // The hook is called directly, without a click; the flag starts true, so false can only come
  // from the hook.
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  // Comparing the whole list also proves that no end-of-calculation message was shown for the
  // empty month.
  EXPECT_EQ(Messages, (V{"Il n'y a aucune donnée à éditer !", "Aucune donnée à éditer !"}));
}

}  // namespace
