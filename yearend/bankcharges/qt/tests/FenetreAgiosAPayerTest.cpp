// The entry of an accrued bank charge offscreen on a dossier of each file store (revision on 31/12/2024): a
// prefilled line without rate, the points of OK in one message, a row of amount 0 kept but not booked, a new row
// starting at the last row's rate, the next exercise's rows.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

void Taper(QLineEdit* Edit, const char* Texte) {
  if (!Edit->window()->isActiveWindow()) {
    Edit->window()->activateWindow();
    QApplication::processEvents();
  }
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

class FenetreAgios : public TDossierOuvertMagasinTest {
protected:
  FenetreAgios() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* c : {"66150000", "44566000", "46860000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  }
  ~FenetreAgios() override { test::RetirerFenetresQt(); }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  static std::vector<std::string> Agios() {
    return LignesRequete("SELECT AG_CODE, AG_TYPE, AG_CPT_BQ, AG_CPT_TVA, AG_CPT_DEB, AG_LIB_ECR, AG_MT_HT, AG_TX_TVA, AG_MT_TVA, "
                         "AG_MT_TTC, AG_TRANSFERT, AG_REV_NP1 FROM AGIOS ORDER BY AG_CODE",
                         "DB_D_REVISION");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// A prefilled interest line without rate: VAT 0 and a total equal to the amount; three accounts missing and a blank
// label make one message of four points, the window staying open; once filled, the row is stored to be booked.
TEST_P(FenetreAgios, LignePrefillieEtPointsManquants) {
  ASSERT_TRUE(Ouvert());
  TAgio vide = NouvelAgio(taService);
  vide.LibEcr = " ";
  EXPECT_EQ(MessagePointsAgio(PointsAgio(vide)),
            "Avant de valider veuillez vérifier le ou les points suivants :\r\r  - Le numéro de compte à débiter n'est pas valide.\r  - "
            "Le numéro de compte de TVA n'est pas valide.\r  - Le numéro de compte à régulariser n'est pas valide.\r  - Le libellé "
            "doit être renseigné.");
  TFormAsAgiosAPayerSaisie f;
  f.FCompteHT = "66150000";
  f.FLibelleEcr = "Intérêts décembre";
  f.FMontant = C(150);
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Intérêts de découvert");
    EXPECT_EQ(w.EditTVA->Montant(), Currency());
    EXPECT_EQ(w.EditTTC->Montant(), C(150));
    EXPECT_EQ(w.LabelCptHT->text().toStdString(), "Compte 66150000");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Avant de valider veuillez vérifier le ou les points suivants :\r  - Le numéro de compte de TVA n'est "
                                     "pas valide.\r  - Le numéro de compte à régulariser n'est pas valide.");
    Taper(w.EditCptTVA, "44566000");
    Taper(w.EditCptDeb, "46860000");
    Taper(w.EditTaux, "20");
    EXPECT_EQ(w.EditTTC->Montant(), C(180));
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(0));
  EXPECT_EQ(Agios(), std::vector<std::string>{"1|ID|66150000|44566000|46860000|Intérêts décembre|150|20|30|180|True|False"});
}

// A row of amount 0 is kept but not booked; the next new row starts at its rate with "Agios à payer"; in N+1 the row
// is the next exercise's; changing a row keeps its code.
TEST_P(FenetreAgios, MontantNulTauxRepriseEtNPlus1) {
  ASSERT_TRUE(Ouvert());
  TAgio a = NouvelAgio(taService, "62700000", "Frais", Currency(), C(20));
  a.CptTVA = "44566000";
  a.CptDeb = "46860000";
  EXPECT_EQ(EnregistrerAgio(a), 1);
  const TAgio b = NouvelAgio(taInteret);
  EXPECT_EQ(b.Taux, C(20));
  EXPECT_EQ(b.LibEcr, "Agios à payer");
  Revision(EncodeDate(2025, 3, 31));
  TAgio c = NouvelAgio(taInteret, "66150000", "Mars", C(10), Currency());
  c.CptTVA = "44566000";
  c.CptDeb = "46860000";
  EXPECT_EQ(EnregistrerAgio(c), 2);
  TAgio relu = LireAgio(2);
  relu.HT = C(12);
  CalculerAgio(relu);
  EXPECT_EQ(EnregistrerAgio(relu), 2);
  EXPECT_EQ(Agios(), (std::vector<std::string>{"1|SB|62700000|44566000|46860000|Frais|0|20|0|0|False|False",
                                               "2|ID|66150000|44566000|46860000|Mars|12|0|0|12|True|True"}));
}

KEL_INSTANCIER_MAGASINS(FenetreAgios);

}  // namespace
}  // namespace kel
