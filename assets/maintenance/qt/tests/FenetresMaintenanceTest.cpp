// The upkeep windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest keys and
// clicks on their widgets: the entry date typed over the preset one; the transfer editor (origin shown,
// refusal without account, the accounts written) and the list of transferred assets.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "assets/maintenance/qt/F_AjoutImmoParDate.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

class TFenetresMaintenanceTest : public TMaintenanceTest {
protected:
  TFenetresMaintenanceTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TFenetresMaintenanceTest() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static std::string Immo(const std::string& Numero, const std::string& Colonnes) {
    const std::vector<std::string> l = Lignes("SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_NUM = '" + Numero + "'");
    return l.empty() ? "absente" : l[0];
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(TFenetresMaintenanceTest, DateDEntreeRemplaceeEnTapant) {
  TFormAjoutImmoParDate f;
  f.SetTexte("15/03/2024");
  int resultat = -1;
  test::QuandModal([&f](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_EQ(QApplication::focusWidget(), f.MaskEditDate);
    QTest::qWait(20);
    EXPECT_EQ(f.MaskEditDate->selectedText(), "15/03/2024");
    QTest::keyClicks(f.MaskEditDate, "01022025");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  });
  resultat = ExecuterModal(f);
  EXPECT_EQ(resultat, mrOk);
  EXPECT_EQ(f.Texte(), "01/02/2025");
}

TEST_P(TFenetresMaintenanceTest, VirementsSaisieEtListe) {
  Actif("V1", {{"IM_NPCI", "2154"}, {"IM_LIB", "Tour"}});
  Actif("V2", {{"IM_NPCI", "2183"}});
  TFormNavigationVirPaP liste;
  TFormVirementsPaP& saisie = liste.Saisie();
  // No account: refused, the editor stays; then 2182 typed and saved.
  test::QuandModal([&saisie](QWidget* w) {
    ASSERT_EQ(w, &saisie);
    EXPECT_EQ(saisie.EditCompteOrigine->text(), "2154");
    EXPECT_EQ(saisie.EditDesignation->text(), "Tour");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(saisie.isVisible());
    QTest::keyClicks(saisie.EditCompteDestination, "2182");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(saisie.AfficherSaisie("V1"));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Vous devez sélectionner un compte !"}));
  EXPECT_EQ(Immo("V1", "IM_NPCI, IM_CPT_VIR"), "2182|2154");
  // The list shows the transferred asset only; the space bar opens it, and going back empties its origin.
  liste.show();
  QApplication::processEvents();
  ASSERT_EQ(liste.Grille->rowCount(), 1);
  EXPECT_EQ(liste.Grille->item(0, 0)->text(), "V1");
  EXPECT_EQ(liste.Grille->item(0, 2)->text(), "2154");
  test::QuandModal([&saisie](QWidget* w) {
    ASSERT_EQ(w, &saisie);
    EXPECT_EQ(saisie.EditCompteOrigine->text(), "2154");
    QTest::keyClicks(saisie.EditCompteDestination, "2154");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
  });
  liste.Grille->setFocus();
  QTest::keyClick(liste.Grille, Qt::Key_Space);
  EXPECT_EQ(Immo("V1", "IM_NPCI, IM_CPT_VIR"), "2154|");
  EXPECT_EQ(liste.Grille->rowCount(), 0);
}

KEL_INSTANCIER_MAGASINS(TFenetresMaintenanceTest);

}  // namespace
}  // namespace kel
