// The forecast statement's period dialog offscreen on a real dossier (exercise 2024, revision on 31/12/2024):
// the five exercises at first, a period unticked hiding the next ones and leaving them out, a date not valid
// refused with the focus on it.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/qt/F_AsEmpruntSelectionPeriode.h"

namespace kel {
namespace {

class FenetreSelectionPeriode : public TDossierOuvertMagasinTest {
protected:
  FenetreSelectionPeriode() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }
  ~FenetreSelectionPeriode() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreSelectionPeriode, PeriodesCocheesEtDates) {
  ASSERT_TRUE(Ouvert());
  TFormAsEmpruntSelectionPeriode f;
  f.show();
  EXPECT_FALSE(f.CheckBoxPeriode[0]->isEnabled());
  EXPECT_EQ(f.MaskEditFinPeriode[0]->text(), "31/12/2024");
  EXPECT_EQ(f.MaskEditDebutPeriode[4]->text(), "01/01/2028");
  ASSERT_TRUE(f.ControlerPeriodes());
  EXPECT_EQ(f.TabPeriode()[4].Fin, EncodeDate(2028, 12, 31));

  // Unticking period 3 hides and leaves out 4 and 5.
  QTest::mouseClick(f.CheckBoxPeriode[2], Qt::LeftButton);
  EXPECT_FALSE(f.CheckBoxPeriode[2]->isChecked());
  EXPECT_FALSE(f.MaskEditDebutPeriode[2]->isVisible());
  EXPECT_FALSE(f.CheckBoxPeriode[3]->isVisible());
  EXPECT_FALSE(f.CheckBoxPeriode[3]->isChecked());
  EXPECT_FALSE(f.CheckBoxPeriode[4]->isChecked());
  EXPECT_FALSE(f.MaskEditFinPeriode[4]->isVisible());
  EXPECT_TRUE(f.CheckBoxPeriode[1]->isVisible());
  // A wrong date of a period left out is not checked; one of a ticked period is.
  f.MaskEditFinPeriode[4]->setText("31/02/2028");
  ASSERT_TRUE(f.ControlerPeriodes());
  EXPECT_EQ(f.TabPeriode()[2].Deb, 0);
  EXPECT_EQ(f.TabPeriode()[1].Deb, EncodeDate(2025, 1, 1));
  f.MaskEditDebutPeriode[1]->setText("32/01/2025");
  EXPECT_FALSE(f.ControlerPeriodes());
  EXPECT_EQ(Reponses->Messages.back(), "La date n'est pas valide !");
  EXPECT_TRUE(f.MaskEditDebutPeriode[1]->hasFocus() || !f.isActiveWindow());

  // "RAZ Périodes": the five exercises again, all ticked.
  QTest::mouseClick(f.BitBtnRazPeriodes, Qt::LeftButton);
  EXPECT_TRUE(f.CheckBoxPeriode[4]->isChecked());
  EXPECT_EQ(f.TabPeriode()[1].Deb, EncodeDate(2025, 1, 1));
  EXPECT_EQ(f.TabPeriode()[4].Fin, EncodeDate(2028, 12, 31));
}

KEL_INSTANCIER_MAGASINS(FenetreSelectionPeriode);

}  // namespace
}  // namespace kel
