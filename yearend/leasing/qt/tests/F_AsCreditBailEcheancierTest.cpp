// The leasing schedule window offscreen on a real dossier (exercise 2024 reviewed on 31/12/2024): a contract
// without schedule asks the rebuild question at once; a rent typed by hand kept on its line, and carried down
// with the cascade; the first rent of each exercise marked; "Loyer HT" or "Loyer TTC"; and closing on an
// implausible last rent asked about.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class FenetreCreditBailEcheancier : public TDossierCreditBail {
protected:
  FenetreCreditBailEcheancier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreCreditBailEcheancier() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static std::vector<std::string> Colonne(const TFormAsCreditBailEcheancier& F, int Colonne) {
    std::vector<std::string> r;
    for (int i = 0; i < F.DBGridEcheancier->rowCount(); ++i)
      r.push_back(F.DBGridEcheancier->item(i, Colonne)->text().toStdString());
    return r;
  }
  static std::vector<bool> Gras(const TFormAsCreditBailEcheancier& F, int Colonne) {
    std::vector<bool> r;
    for (int i = 0; i < F.DBGridEcheancier->rowCount(); ++i) r.push_back(F.DBGridEcheancier->item(i, Colonne)->font().bold());
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetreCreditBailEcheancier, SansEcheancierQuestionPuisCalcul) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Ech1 = D(1, 11, 2024);
  t.TvaRecup = true;
  EcrireContrat(t);
  // No: an empty grid and nothing in the totals.
  Reponses->Reponses = {mrNo};
  TFormAsCreditBailEcheancier f;
  f.Preparer("CB1", false);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Attention l'échéancier va être calculé. \r\nToutes les saisies manuelles faites "
                                   "sur cet échéancier vont être réinitialisées.\r\nVoulez-vous continuer ?");
  EXPECT_EQ(f.DBGridEcheancier->rowCount(), 0);
  EXPECT_EQ(f.LabelsTotaux[6]->text(), "0,00");
  EXPECT_EQ(f.StaticTextLibNumero->text(), QString::fromUtf8("Numéro du crédit-bail"));
  EXPECT_EQ(f.DBGridEcheancier->horizontalHeaderItem(TFormAsCreditBailEcheancier::colLoyer)->text(), "Loyer HT");

  // Yes: the four rents from November; January begins the next exercise.
  TFormAsCreditBailEcheancier g;
  g.Preparer("CB1", false);
  EXPECT_EQ(Colonne(g, TFormAsCreditBailEcheancier::colDate),
            (std::vector<std::string>{"01/11/2024", "01/12/2024", "01/01/2025", "01/02/2025"}));
  EXPECT_EQ(Colonne(g, TFormAsCreditBailEcheancier::colLoyer),
            (std::vector<std::string>{"100,00", "300,00", "300,00", "300,00"}));
  std::vector<bool> nouvelles;
  for (int r = 0; r < g.DBGridEcheancier->rowCount(); ++r)
    nouvelles.push_back(g.DBGridEcheancier->item(r, 0)->data(TFormAsCreditBailEcheancier::RoleNouvelleAnnee).toBool());
  EXPECT_EQ(nouvelles, (std::vector<bool>{false, false, true, false}));
  // 1000 of rents, 200 of VAT, insurance 7 + 3 x 5.
  EXPECT_EQ(g.LabelsTotaux[0]->text(), "1 000,00");
  EXPECT_EQ(g.LabelsTotaux[6]->text(), "1 222,00");
  EXPECT_TRUE(g.DBGridEcheancier->isColumnHidden(TFormAsCreditBailEcheancier::colPerDeb));
  g.CheckBoxPeriodes->setChecked(true);
  EXPECT_FALSE(g.DBGridEcheancier->isColumnHidden(TFormAsCreditBailEcheancier::colPerDeb));

  // Without recoverable VAT: "Loyer TTC".
  Rev("UPDATE CREDIT_BAIL SET CB_TVA_RECUP = FALSE");
  TFormAsCreditBailEcheancier h;
  h.Preparer("CB1", false);
  EXPECT_EQ(h.DBGridEcheancier->horizontalHeaderItem(TFormAsCreditBailEcheancier::colLoyer)->text(), "Loyer TTC");
}

TEST_P(FenetreCreditBailEcheancier, LoyerSaisiAvecEtSansCascade) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Duree = 5;
  t.Redevance = 1300;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  struct TCas {
    bool Cascade;
    std::vector<std::string> Loyers;
    std::vector<bool> Gras;
  };
  const TCas cas[] = {{false, {"100,00", "300,00", "250,00", "300,00", "300,00"}, {false, false, true, false, false}},
                      {true, {"100,00", "300,00", "250,00", "250,00", "250,00"}, {false, false, true, true, true}}};
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Cascade);
    TFormAsCreditBailEcheancier f;
    f.Preparer("CB1", false);
    f.CheckBoxCascade->setChecked(k.Cascade);
    // "." typed for the decimal separator.
    f.DBGridEcheancier->item(2, TFormAsCreditBailEcheancier::colLoyer)->setText("250.00");
    EXPECT_EQ(Colonne(f, TFormAsCreditBailEcheancier::colLoyer), k.Loyers);
    EXPECT_EQ(Gras(f, TFormAsCreditBailEcheancier::colLoyer), k.Gras);
    // Kept in the stored schedule.
    TFormAsCreditBailEcheancier relu;
    relu.Preparer("CB1", false);
    EXPECT_EQ(Colonne(relu, TFormAsCreditBailEcheancier::colLoyer), k.Loyers);
    // A text that is no amount changes nothing.
    relu.DBGridEcheancier->item(1, TFormAsCreditBailEcheancier::colLoyer)->setText("3e2");
    EXPECT_EQ(Colonne(relu, TFormAsCreditBailEcheancier::colLoyer), k.Loyers);
    // The dates cannot be typed.
    EXPECT_FALSE(relu.DBGridEcheancier->item(0, TFormAsCreditBailEcheancier::colDate)->flags() & Qt::ItemIsEditable);
    // Enter goes on to the next amount, from the elements' VAT to the next line's rent.
    QTableWidget& g = *relu.DBGridEcheancier;
    g.setCurrentCell(1, TFormAsCreditBailEcheancier::colLoyer);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.currentColumn(), TFormAsCreditBailEcheancier::colTvaLoyer);
    g.setCurrentCell(1, TFormAsCreditBailEcheancier::colTvaElem);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), TFormAsCreditBailEcheancier::colLoyer);
    // "&Calculer" declined keeps the typed rent; accepted, the schedule is built anew.
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(relu.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(Colonne(relu, TFormAsCreditBailEcheancier::colLoyer), k.Loyers);
    QTest::mouseClick(relu.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(Colonne(relu, TFormAsCreditBailEcheancier::colLoyer),
              (std::vector<std::string>{"100,00", "300,00", "300,00", "300,00", "300,00"}));
  }
}

// A last rent more than twice the one before: leaving is asked about, No keeps the window open.
TEST_P(FenetreCreditBailEcheancier, DernierLoyerAnormalALaFermeture) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  bool ouverte = false;
  test::QuandModalDe<TFormAsCreditBailEcheancier>([&](TFormAsCreditBailEcheancier& f) {
    f.CheckBoxCascade->setChecked(false);
    f.DBGridEcheancier->item(3, TFormAsCreditBailEcheancier::colLoyer)->setText("900");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    QApplication::processEvents();
    ouverte = f.isVisible();
    EXPECT_EQ(Reponses->Messages.back(), "Attention, la dernière échéance du tableau d'amortissement est anormale.\r\n"
                                         "Êtes-vous sûr de vouloir sortir du tableau ?");
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsCreditBailEcheancier f;
  f.AfficherFeuille("CB1", false);
  EXPECT_TRUE(ouverte);
  EXPECT_FALSE(f.isVisible());
}

// "&Edition": the print choice, then this contract's schedule previewed.
TEST_P(FenetreCreditBailEcheancier, EditionDeLEcheancier) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  TFormAsCreditBailEcheancier f;
  f.Preparer("CB1", false);
  bool choix = false, apercu = false;
  test::QuandModalDe<TFormAsEmpruntSelectEdition>([&](TFormAsEmpruntSelectEdition& s) {
    choix = true;
    test::QuandModalDe<TFormPrevisuGen>([&apercu](TFormPrevisuGen& p) {
      apercu = true;
      p.reject();
    });
    QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
  });
  f.BitBtnEdition->click();
  EXPECT_TRUE(choix);
  EXPECT_TRUE(apercu);
}

KEL_INSTANCIER_MAGASINS(FenetreCreditBailEcheancier);

}  // namespace
}  // namespace kel
