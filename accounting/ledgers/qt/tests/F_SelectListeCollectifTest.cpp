// The collective accounts list's selection window offscreen: every box ticked on showing, the preview of the
// list, summary mode, no category refused, and the print button printing the list only once it is prepared.
#include <QApplication>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectListeCollectif.h"
#include "accounting/ledgers/qt/tests/ImprimanteSimuleeTest.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreListeCollectif : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // The lambda captures this fixture, so TearDown removes it with an empty function before the
    // fixture is destroyed.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // Held in an optional because an unopened dossier leaves SetUp before this point; the reset in
    // TearDown then does nothing.
    FImprimante.emplace([this](TQuickRep& r) { Imprimes.push_back(r.Name); });
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE");
    // The one account has category "C", so the customers-only run below has a row to list.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"C0001\", \"Dupont\", \"C\", FALSE)");
  }
  void TearDown() override {
    FImprimante.reset();
    // A preview opened by a test is still visible after the call that opened it, so it is closed
    // here. The loop walks a list returned by value, which closing a window does not alter.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  // Clicks at the left edge, on the box itself, since the middle of a wide check box can fall
  // outside its clickable area. Each call toggles: a ticked box becomes unticked.
  static void Cocher(QCheckBox* Case) { QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(6, Case->height() / 2)); }
  V Messages, Imprimes;

private:
  std::optional<test::TImprimanteSimulee> FImprimante;
};

KEL_INSTANCIER_MAGASINS(FenetreListeCollectif);

TEST_P(FenetreListeCollectif, ApercuEtImpression) {
  TFormSelectListeCollectif f;
  f.show();
  for (QCheckBox* c : {f.CheckBoxClients, f.CheckBoxFournisseurs, f.CheckBoxGeneraux, f.CheckBoxDetaille}) EXPECT_TRUE(c->isChecked());
  // No category: refused, nothing printed.
  for (QCheckBox* c : {f.CheckBoxClients, f.CheckBoxFournisseurs, f.CheckBoxGeneraux}) Cocher(c);
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  // One message per button, preview then print, hence the same text twice.
  EXPECT_EQ(Messages, (V{"Veuillez sélectionner au moins un collectif !", "Veuillez sélectionner au moins un collectif !"}));
  EXPECT_TRUE(Imprimes.empty());
  Messages.clear();
  // Customers in summary mode: previewed, then printed.
  Cocher(f.CheckBoxClients);
  // Still ticked since the window was shown, so this click unticks it and Detaille is false below.
  Cocher(f.CheckBoxDetaille);
  ASSERT_TRUE(f.BitBtnApercuClick());
  EXPECT_FALSE(f.FormEdition().Edition.Detaille);
  bool apercu = false;
  for (QWidget* w : QApplication::topLevelWidgets()) apercu = apercu || (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible());
  EXPECT_TRUE(apercu);
  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  // Imprimes is never cleared, so a single entry also shows that the preview printed nothing.
  EXPECT_EQ(Imprimes, V{"QuickRepEditionListeCollectif"});
  EXPECT_TRUE(Messages.empty());
  // Shown again: every box ticked.
  f.hide();
  f.show();
  // Both boxes were left unticked above, so finding them ticked proves that showing resets them.
  EXPECT_TRUE(f.CheckBoxGeneraux->isChecked());
  EXPECT_TRUE(f.CheckBoxDetaille->isChecked());
}

}  // namespace
