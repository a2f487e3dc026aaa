// The string grid on Qt: a header click sorts and keeps the current row, Space toggles a check box and goes
// down, Tab wraps to the first data row, cells show by their nature; and the picture of a sheet of controls.
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/KELTypes.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/GrilleTexte.h"
#include "ui/qt/tests/ComparaisonImages.h"

using namespace kel;

namespace {

void Remplir(TKELStringGrid& g) {
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(5);
  c.SetRowCount(4);
  c.Colonnes.resize(5);
  c.Colonnes[2].Nature = ncMontant;
  c.Colonnes[3].Nature = ncCoche;
  c.Colonnes[4].Nature = ncBarreProgress;
  const char* lignes[3][4] = {{"B", "10", "-1", "5"}, {"A", "-12,5", "0", "2"}, {"C", "9", "0", "10"}};
  c.SetCells(1, 0, "Libellé");
  c.SetCells(2, 0, "Montant");
  c.SetCells(3, 0, "Coché");
  c.SetCells(4, 0, "Avancement");
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 4; ++k) c.SetCells(k + 1, r + 1, lignes[r][k]);
    c.Colonnes[4].SetValeursMax(r + 1, 10);
  }
  for (int k = 1; k < 5; ++k) c.SetColWidths(k, 90);
  g.Rafraichir();
}

std::string Colonne(const TKELStringGrid& g, int c) {
  std::string r;
  for (int l = 1; l < g.Cellules.RowCount(); ++l) r += (l > 1 ? "," : "") + g.Cellules.Cells(c, l);
  return r;
}

TEST(GrilleTexte, TriCaseEtTabulation) {
  TKELStringGrid g;
  g.resize(420, 200);
  Remplir(g);
  g.TriActif = true;
  g.show();
  QApplication::setActiveWindow(&g);
  g.setFocus();
  g.AllerA(1, 1);  // B
  auto* entete = g.horizontalHeader();
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(entete->sectionViewportPosition(0) + 5, 5));
  EXPECT_EQ(Colonne(g, 1), "A,B,C");
  EXPECT_EQ(g.currentIndex().row(), 1);
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(entete->sectionViewportPosition(0) + 5, 5));
  EXPECT_EQ(Colonne(g, 1), "C,B,A");
  EXPECT_EQ(g.Cellules.RecupererSensTri(), "<");
  EXPECT_EQ(g.model()->data(g.model()->index(2, 1), Qt::DisplayRole).toString().toStdString(), "-12,50");

  // Space on a check box: toggled, then the next row.
  g.AllerA(3, 1);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(g.Cellules.Cells(3, 1), "-1");
  EXPECT_EQ(g.currentIndex().row(), 1);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(g.Cellules.Cells(3, 2), "0");
  // Tab past the last column of the last row: the first data column of the first data row.
  g.AllerA(4, 3);
  QTest::keyClick(&g, Qt::Key_Tab);
  EXPECT_EQ(g.currentIndex().row(), 0);
  EXPECT_EQ(g.currentIndex().column(), 0);
  g.grab();
}

TEST(GrilleTexteImage, PlancheDeControles) {
  QWidget planche;
  test::FixerApparence(planche);
  auto* disposition = new QVBoxLayout(&planche);
  auto* grille = new TKELStringGrid(&planche);
  Remplir(*grille);
  grille->ColorierLignePaire = true;
  auto* montant = new TEditMonnaie(&planche);
  montant->SetMontant(Currency::DepuisBrut(-123450000));
  auto* label = new TLabelMonnaie(&planche);
  label->SetMontant(Currency::DepuisBrut(98765000));
  auto* liste = new TEditListe(&planche);
  liste->SetListeCode({"AC", "BQ"});
  liste->SetListeLibelle({"Achats", "Banque"});
  liste->SetCode("BQ");
  for (QWidget* w : std::vector<QWidget*>{grille, montant, label, liste}) disposition->addWidget(w);
  planche.resize(420, 260);
  planche.show();
  EXPECT_TRUE(test::ConformeALaReference(planche, "planche_controles"));
}

}  // namespace
