// "Détail relance client" offscreen on a real dossier: unticking lines with the keyboard brings the amount and the
// recap's "A relancer" down while the recap's "Montant" keeps the selection's balance; "Sélect. tout" restores it;
// the navigator moves to the next account; a note edited from column "Note" flags the entry's rows.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/qt/F_DetailRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"

using namespace kel;

namespace {

class FenetreDetailRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VP\", \"VP\", 2, \"P\")");
    Client("CDUPONT", "Dupont");
    Client("CMARTIN", "Martin");
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "P1"}, {"CMARTIN", 10, 40, 0, "P1"}});
    Ecriture(2, "VP", 2024, 4, {{"CDUPONT", 10, 20, 0, "P2"}, {"CDUPONT", 10, 0.5, 0, "P2"}});
    TSelectionRelance sel;
    sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    sel.VerificationComptes();
    Recap.setRowCount(2);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 8; ++c) Recap.setItem(r, c, new QTableWidgetItem);
    Recap.item(0, 2)->setText("CDUPONT"), Recap.item(0, 4)->setText("120,50"), Recap.item(0, 5)->setText("120,50");
    Recap.item(1, 2)->setText("CMARTIN"), Recap.item(1, 4)->setText("40,00"), Recap.item(1, 5)->setText("40,00");
  }
  // Ticks or unticks a row with the space bar, as the user does.
  static void Espace(TFormDetailRelance& F, int Ligne) {
    F.AdvColumnGridDetail->setCurrentCell(Ligne, 0);
    QTest::keyClick(F.AdvColumnGridDetail, Qt::Key_Space);
  }
  static std::string Txt(QTableWidget& G, int R, int C) { return G.item(R, C)->text().toStdString(); }
  QTableWidget Recap{0, 8};
};

KEL_INSTANCIER_MAGASINS(FenetreDetailRelance);

TEST_P(FenetreDetailRelance, DecocherPuisToutSelectionner) {
  TFormDetailRelance f(&Recap);
  f.Positionner("CDUPONT");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTableWidget& g = *f.AdvColumnGridDetail;
  ASSERT_EQ(g.rowCount(), 3);
  EXPECT_EQ(f.windowTitle().toStdString(), "Détail relance client");
  EXPECT_EQ(Txt(g, 0, 1), "10/03/2024");
  EXPECT_EQ(Txt(g, 0, 5), "");
  EXPECT_EQ(Txt(g, 0, 8), "100,00");
  EXPECT_EQ(f.EditMonnaieSoldeRelanceTier->text().toStdString(), "120,50");
  for (int r = 0; r < 3; ++r) Espace(f, r);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(g.item(r, 0)->checkState(), Qt::Unchecked) << r;
  EXPECT_EQ(f.Detail().Montant(), Currency());
  EXPECT_EQ(Txt(Recap, 0, 5), "0,00");
  EXPECT_EQ(Txt(Recap, 0, 4), "120,50");
  EXPECT_EQ(Txt(Recap, 1, 5), "40,00");
  // Ticking one back counts it once.
  Espace(f, 1);
  EXPECT_EQ(Txt(Recap, 0, 5), "20,00");
  QTest::mouseClick(f.BoutonSelectTout, Qt::LeftButton);
  EXPECT_EQ(f.EditMonnaieSoldeRelanceTier->text().toStdString(), "120,50");
  for (int r = 0; r < 3; ++r) EXPECT_EQ(g.item(r, 0)->checkState(), Qt::Checked) << r;
  QTest::mouseClick(f.BoutonDeselectTout, Qt::LeftButton);
  EXPECT_EQ(Txt(Recap, 0, 5), "0,00");
  // The navigator moves to the next account, whose lines were never touched.
  QTest::mouseClick(f.BoutonSuivant, Qt::LeftButton);
  EXPECT_EQ(f.EditCompte->text().toStdString(), "CMARTIN");
  EXPECT_EQ(g.rowCount(), 1);
  EXPECT_EQ(f.EditMonnaieSoldeRelanceTier->text().toStdString(), "40,00");
  QTest::mouseClick(f.BoutonPremier, Qt::LeftButton);
  EXPECT_EQ(f.EditCompte->text().toStdString(), "CDUPONT");
  EXPECT_EQ(f.Detail().Montant(), Currency());
  // Column 4 takes what the others leave, never less than 64 pixels.
  f.resize(685, 290);
  QTest::qWait(1);
  EXPECT_GE(g.columnWidth(4), 64);
}

TEST_P(FenetreDetailRelance, NoteDeLaPiece) {
  TFormDetailRelance f(&Recap);
  std::vector<std::pair<int, bool>> ouvertes;
  f.OuvrirNote = [&](int Code, bool Piece) {
    ouvertes.emplace_back(Code, Piece);
    Sql(Piece ? Format("UPDATE ECRITURE SET ECR_NOTE = 'Appel' WHERE ECR_CODE = %d", Code)
              : Format("UPDATE LIGNE_ECRITURE SET LE_NOTE = 'Litige' WHERE LE_CODE = %d", Code));
  };
  f.Positionner("CDUPONT");
  QTableWidget& g = *f.AdvColumnGridDetail;
  ASSERT_EQ(g.rowCount(), 3);
  // A double click elsewhere opens nothing.
  emit g.cellDoubleClicked(1, 4);
  EXPECT_TRUE(ouvertes.empty());
  emit g.cellDoubleClicked(1, 6);
  ASSERT_EQ(ouvertes.size(), 1u);
  EXPECT_EQ(ouvertes[0], (std::pair{2, true}));
  EXPECT_EQ(Txt(g, 0, 6), "");
  EXPECT_EQ(Txt(g, 1, 6), "Note");
  EXPECT_EQ(Txt(g, 2, 6), "Note");
  emit g.cellDoubleClicked(0, 6);
  EXPECT_EQ(ouvertes.back(), (std::pair{11, false}));
  EXPECT_EQ(Txt(g, 0, 6), "Note");
}

}  // namespace
