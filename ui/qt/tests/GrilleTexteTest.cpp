// The string grid on Qt: a header click sorts and keeps the current row, Space toggles a check box and goes
// down, Tab wraps to the first data row, cells show by their nature; and the picture of a sheet of controls.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "foundation/KELTypes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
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

// Each nature's editor: what it shows from the cell, what the keys typed into it give back.
TEST(GrilleTexte, EditeursSelonLaNature) {
  TKELStringGrid g;
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(6);
  c.SetRowCount(2);
  c.Colonnes.resize(6);
  c.Colonnes[1].Nature = ncMontant;
  c.Colonnes[2].Nature = ncDateSansJour;
  c.Colonnes[3].Nature = ncChoix;
  c.Colonnes[3].ListeValeurs = {"01=Caisse", "02=Banque"};
  c.Colonnes[3].AfficherCode = false;
  c.Colonnes[4].Nature = ncListe;
  c.Colonnes[4].ListeValeurs = {"un", "deux", "trois"};
  c.Colonnes[5].Nature = ncDate;
  c.SetCells(2, 1, "01/03/2024");
  c.SetCells(3, 1, "01");
  c.SetCells(4, 1, "deux");
  c.SetCells(5, 1, "02/01/2024");
  for (int k = 1; k < 6; ++k) c.SetColWidths(k, 80);
  g.Rafraichir();
  g.show();
  QAbstractItemDelegate* d = g.itemDelegate();
  auto ouvrir = [&](int col) {
    const QModelIndex i = g.model()->index(0, col - 1);
    QWidget* e = d->createEditor(g.viewport(), QStyleOptionViewItem(), i);
    d->setEditorData(e, i);
    return std::pair<QWidget*, QModelIndex>(e, i);
  };

  // Amount: the keypad's decimal key types the comma, the other separator is refused.
  auto [montant, im] = ouvrir(1);
  auto* editMontant = qobject_cast<QLineEdit*>(montant);
  ASSERT_NE(editMontant, nullptr);
  QTest::keyClicks(editMontant, "12");
  QTest::keyClick(editMontant, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClicks(editMontant, "5.0");
  EXPECT_EQ(editMontant->text().toStdString(), "12,50");
  delete montant;

  // Month: edited as month/year, stored as the first of the month; a cleared edit is the null date.
  auto [mois, imo] = ouvrir(2);
  auto* editMois = qobject_cast<QLineEdit*>(mois);
  ASSERT_NE(editMois, nullptr);
  EXPECT_EQ(editMois->text().toStdString(), "03/2024");
  editMois->clear();
  QTest::keyClicks(editMois, "042024");
  d->setModelData(mois, g.model(), imo);
  EXPECT_EQ(c.Cells(2, 1), "01/04/2024");
  editMois->clear();
  d->setModelData(mois, g.model(), imo);
  EXPECT_EQ(c.Cells(2, 1), "30/12/1899");
  delete mois;

  // Choice without its code shown: the label is shown, letters are refused, the code is stored.
  auto [choix, ic] = ouvrir(3);
  auto* editChoix = choix->findChild<QLineEdit*>();
  ASSERT_NE(editChoix, nullptr);
  EXPECT_EQ(editChoix->text().toStdString(), "Caisse");
  QTest::keyClicks(editChoix, "x");
  EXPECT_EQ(editChoix->text().toStdString(), "Caisse");
  c.SetCells(3, 1, "");
  d->setModelData(choix, g.model(), ic);
  EXPECT_EQ(c.Cells(3, 1), "01");
  // Its button hands the code to the owner, whose answer is written.
  std::string recu;
  g.SurCellBtnClic = [&](int, int, std::string& v) {
    recu = v;
    v = "02";
  };
  QTest::mouseClick(choix->findChild<QToolButton*>(), Qt::LeftButton);
  EXPECT_EQ(recu, "01");
  EXPECT_EQ(c.Cells(3, 1), "02");
  delete choix;

  // List: a drop-down of the column's items, ten rows shown.
  auto [liste, il] = ouvrir(4);
  auto* combo = qobject_cast<QComboBox*>(liste);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->maxVisibleItems(), 10);
  EXPECT_EQ(combo->currentText().toStdString(), "deux");
  combo->setCurrentIndex(2);
  d->setModelData(liste, g.model(), il);
  EXPECT_EQ(c.Cells(4, 1), "trois");
  delete liste;

  // Date: the mask keeps the slashes; a blank edit empties the cell.
  auto [date, id] = ouvrir(5);
  auto* editDate = qobject_cast<QLineEdit*>(date);
  ASSERT_NE(editDate, nullptr);
  EXPECT_EQ(editDate->text().toStdString(), "02/01/2024");
  editDate->clear();
  d->setModelData(date, g.model(), id);
  EXPECT_EQ(c.Cells(5, 1), "");
  delete date;
}

// Group rows are one band and their box in the fixed column toggles them; merged areas span their cells
// only while nothing is grouped or filtered; a cell's "..." button goes to the owner's hook.
TEST(GrilleTexte, GroupesFusionsEtBouton) {
  TKELStringGrid g;
  g.resize(420, 240);
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(4);
  c.SetRowCount(4);
  const char* lignes[3][3] = {{"X", "a", "1"}, {"X", "b", "2"}, {"Y", "c", "3"}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) c.SetCells(k + 1, r + 1, lignes[r][k]);
  for (int k = 1; k < 4; ++k) c.SetColWidths(k, 90);
  g.Rafraichir();
  g.show();

  g.FusionnerCellule(2, 1, 2, 2, afCentreH, afCentreV);
  EXPECT_EQ(g.rowSpan(0, 1), 2);
  EXPECT_EQ(g.columnSpan(0, 1), 2);
  g.RechercherLigne("a|c", 2);
  EXPECT_EQ(g.rowSpan(0, 1), 1);
  g.EffacerFiltre();
  EXPECT_EQ(g.rowSpan(0, 1), 2);

  g.Regrouper(1, true);
  EXPECT_EQ(Colonne(g, 2), "X (2),a,b,Y (1),c");
  EXPECT_EQ(g.columnSpan(0, 1), 2);  // the band from the first shown column
  EXPECT_EQ(g.columnSpan(1, 1), 1);
  // For a person to look at: the bands and the tree.
  QDir().mkpath(KEL_DOSSIER_IMAGES);
  g.grab().save(QString(KEL_DOSSIER_IMAGES) + "/grille_groupes.png");
  auto* fixe = g.verticalHeader();
  ASSERT_GT(fixe->width(), 4) << "fixed column";
  QTest::mouseClick(fixe->viewport(), Qt::LeftButton, {}, QPoint(fixe->width() / 2, fixe->sectionViewportPosition(0) + 3));
  EXPECT_EQ(Colonne(g, 2), "X (2),Y (1),c");
  EXPECT_FALSE(c.Noeuds()[0].Derouler);
  QTest::mouseClick(fixe->viewport(), Qt::LeftButton, {}, QPoint(fixe->width() / 2, fixe->sectionViewportPosition(0) + 3));
  EXPECT_EQ(Colonne(g, 2), "X (2),a,b,Y (1),c");
  g.Degrouper();

  c.Colonnes.resize(4);
  c.Colonnes[3].AfficherBouton = true;
  g.Rafraichir();
  const QRect r = g.visualRect(g.model()->index(2, 2)).adjusted(1, 1, -1, -1);
  const QPoint surBouton(r.right() - r.height() / 2, r.center().y());
  // Without the hook the button does nothing; with it, its answer is the cell's.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, surBouton);
  EXPECT_EQ(c.Cells(3, 3), "3");
  g.SurCellBtnClic = [](int, int, std::string& v) { v += "0"; };
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, surBouton);
  EXPECT_EQ(c.Cells(3, 3), "30");
  // A hook that fails is told and leaves the cell as it was; nothing leaves the grid's mouse handling.
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  g.SurCellBtnClic = [](int, int, std::string& v) {
    v = "perdu";
    throw Exception("Compte introuvable.");
  };
  EXPECT_NO_THROW(QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, surBouton));
  EXPECT_EQ(c.Cells(3, 3), "30");
  EXPECT_EQ(messages, std::vector<std::string>{"Compte introuvable."});
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  g.SurAffichageBouton = [](int, int) { return false; };
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, surBouton);
  EXPECT_EQ(c.Cells(3, 3), "30");
}

// The owner's hooks on painting: image cells drawn and clicked by the owner, the cell button held down, a
// single row repainted, the last cell, and the selection outline with its pen and its merged area.
TEST(GrilleTexte, CrochetsDuProprietaire) {
  TKELStringGrid g;
  g.resize(420, 200);
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(5);
  c.SetRowCount(5);
  c.Colonnes.resize(5);
  c.Colonnes[1].Nature = ncImage;
  c.Colonnes[2].AfficherBouton = true;
  for (int r = 1; r < 5; ++r)
    for (int k = 2; k < 4; ++k) c.SetCells(k, r, std::to_string(k * 10 + r));
  for (int k = 1; k < 4; ++k) c.SetColWidths(k, 90);
  c.SetColWidths(4, 0);  // hidden: column 3 is the last one shown
  g.Rafraichir();
  std::vector<std::pair<int, int>> images, clics;
  g.SurCellDrawImage = [&](int ACol, int ARow, QPainter& P, const QRect& R, bool) {
    images.emplace_back(ACol, ARow);
    P.fillRect(R, Qt::green);
  };
  g.SurCellClicImage = [&](int ACol, int ARow) { clics.emplace_back(ACol, ARow); };
  std::set<int> lignesPeintes;
  g.SurGetTexteAffichage = [&](int, int ARow, std::string&) { lignesPeintes.insert(ARow); };
  g.show();
  QApplication::processEvents();

  // Image cells: the owner's picture only, and its click.
  const QRect image = g.visualRect(g.model()->index(1, 0));
  EXPECT_EQ(g.grab(QRect(g.viewport()->mapTo(&g, image.center()), QSize(1, 1))).toImage().pixelColor(0, 0),
            QColor(Qt::green));
  EXPECT_NE(std::find(images.begin(), images.end(), std::make_pair(1, 2)), images.end());
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, image.center());
  EXPECT_EQ(clics, (std::vector<std::pair<int, int>>{{1, 2}}));

  // Only the row asked for is painted again.
  QApplication::processEvents();
  lignesPeintes.clear();
  g.RafraichirLigne(3);
  QApplication::processEvents();
  EXPECT_EQ(lignesPeintes, (std::set<int>{3}));

  // The button is drawn pressed while the left button holds it, up again on release.
  const QRect cellule = g.visualRect(g.model()->index(0, 1));
  const QRect b = cellule.adjusted(1, 1, -1, -1);
  const QRect bouton(b.right() - b.height() + 1, b.top(), b.height(), b.height());
  auto imageBouton = [&] { return g.viewport()->grab(bouton).toImage(); };
  const QImage haut = imageBouton();
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, bouton.center());
  EXPECT_EQ(g.EtatBouton(), 3);
  EXPECT_NE(imageBouton(), haut);
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, bouton.center());
  EXPECT_EQ(g.EtatBouton(), 1);
  EXPECT_EQ(imageBouton(), haut);

  // The last cell: the last column with a width, on the last row.
  struct {
    int Col, Ligne;
    bool Derniere;
  } cas[] = {{3, 4, true}, {2, 4, false}, {3, 3, false}};
  for (const auto& k : cas) {
    g.AllerA(k.Col, k.Ligne);
    EXPECT_EQ(g.EstDerniereCell(), k.Derniere) << k.Col << "," << k.Ligne;
  }

  // Selection outline: none without the hook; with it, the current cell less the grid lines, then a wider
  // pen brought in by half its width, the whole row, and a merged area less a pixel above and below.
  g.AllerA(2, 2);
  g.grab();
  EXPECT_TRUE(g.RectangleSelection().isNull());
  int largeur = 1;
  std::pair<int, int> vue;
  g.SurAffichageRectangleSelection = [&](int ACol, int ARow, QPen& Pen, QRect&) {
    vue = {ACol, ARow};
    Pen.setColor(Qt::red);
    Pen.setWidth(largeur);
  };
  const QRect courante = g.visualRect(g.model()->index(1, 1));
  QImage vueImage = g.viewport()->grab().toImage();
  EXPECT_EQ(vue, std::make_pair(2, 2));
  EXPECT_EQ(g.RectangleSelection(), QRect(courante.topLeft(), courante.bottomRight() - QPoint(1, 1)));
  EXPECT_EQ(vueImage.pixelColor(courante.left(), courante.center().y()), QColor(Qt::red));
  largeur = 2;
  g.viewport()->grab();
  EXPECT_EQ(g.RectangleSelection(), QRect(courante.topLeft() + QPoint(1, 1), courante.bottomRight() - QPoint(1, 1)));
  largeur = 1;
  g.setSelectionBehavior(QAbstractItemView::SelectRows);
  g.viewport()->grab();
  const QRect derniere = g.visualRect(g.model()->index(1, 2));
  EXPECT_EQ(g.RectangleSelection().left(), g.visualRect(g.model()->index(1, 0)).left());
  EXPECT_EQ(g.RectangleSelection().right(), derniere.right() - 1);
  g.setSelectionBehavior(QAbstractItemView::SelectItems);
  g.FusionnerCellule(2, 2, 2, 2, afGauche, afHaut);
  g.AllerA(2, 2);
  g.viewport()->grab();
  const QRect zone = g.visualRect(g.model()->index(1, 1));
  EXPECT_GT(zone.height(), courante.height());
  EXPECT_GT(zone.width(), courante.width());
  EXPECT_EQ(g.RectangleSelection(), QRect(zone.topLeft() + QPoint(0, 1), zone.bottomRight() - QPoint(1, 2)));
}

// The x extent of the text (dark pixels) inside a part of a picture; {-1, -1} when there is none.
std::pair<int, int> EtendueTexte(const QImage& Image, const QRect& Partie) {
  int debut = -1, fin = -1;
  for (int x = Partie.left(); x <= Partie.right(); ++x)
    for (int y = Partie.top(); y <= Partie.bottom(); ++y)
      if (Image.pixelColor(x, y).lightness() < 110) {
        if (debut < 0) debut = x;
        fin = x;
        break;
      }
  return {debut, fin};
}

// Merged areas of the fixed row and column: painted over the header sections as one section with one
// caption (the bottom-right cell's, aligned in the whole area), following the first column shown when
// scrolled; clicks still sort by the column under the mouse; nothing merged while rows are filtered out.
TEST(GrilleTexte, FusionsDansLesEnTetes) {
  TKELStringGrid g;
  test::FixerApparence(g);
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(6);
  c.SetRowCount(7);
  const char* titres[] = {"", "A", "B", "Période", "D", "E"};
  for (int k = 0; k < 6; ++k) c.SetCells(k, 0, titres[k]);
  for (int r = 1; r < 7; ++r) {
    c.SetCells(0, r, "L" + std::to_string(r));
    for (int k = 1; k < 6; ++k) c.SetCells(k, r, std::string(1, static_cast<char>('a' + (r * 3 + k) % 7)));
  }
  c.SetCells(0, 4, "Total");
  for (int k = 1; k < 6; ++k) c.SetColWidths(k, 90);
  g.TriActif = true;
  g.Rafraichir();
  g.resize(420, 240);
  g.show();
  QApplication::processEvents();
  auto* entete = g.horizontalHeader();
  auto* fixe = g.verticalHeader();
  const int hauteur = entete->height();
  auto imageEntete = [&] { return entete->viewport()->grab().toImage(); };
  const QImage avant = imageEntete();
  // The boundary between the first two titles is a section edge, and "A" is written in the first.
  const int bord = entete->sectionViewportPosition(0) + entete->sectionSize(0) - 1;
  const int milieu = hauteur / 2;
  EXPECT_NE(avant.pixelColor(bord, milieu), avant.pixelColor(bord - 8, milieu));
  EXPECT_NE(EtendueTexte(avant, QRect(0, 0, 89, hauteur)).first, -1);

  // Columns 1 to 3 of the fixed row under one caption, centred in the three.
  g.FusionnerCellule(1, 0, 3, 1, afCentreH, afCentreV);
  const TFusionGrille titre = c.Fusions()[0];
  EXPECT_EQ(g.RectangleFusion(titre), QRect(0, -hauteur, 270, hauteur));
  QImage image = imageEntete();
  EXPECT_EQ(image.pixelColor(bord, milieu), image.pixelColor(bord - 8, milieu)) << "no edge inside the area";
  EXPECT_EQ(EtendueTexte(image, QRect(0, 0, 89, hauteur)).first, -1) << "\"A\" covered";
  auto [debut, fin] = EtendueTexte(image, QRect(0, 0, 270, hauteur));
  ASSERT_GT(fin, debut);
  EXPECT_NEAR((debut + fin) / 2.0, 135, 4);
  // The titles beyond it keep their own sections.
  EXPECT_NE(EtendueTexte(image, QRect(271, 0, 88, hauteur)).first, -1);

  // Rows 2 to 4 of the fixed column under the caption of row 4, at its top left.
  const QImage avantColonne = fixe->viewport()->grab().toImage();
  g.FusionnerCellule(0, 2, 1, 3, afGauche, afHaut);
  const TFusionGrille lignes = c.Fusions()[1];
  const int y2 = fixe->sectionViewportPosition(1), y4 = fixe->sectionViewportPosition(3) + fixe->sectionSize(3);
  EXPECT_EQ(g.RectangleFusion(lignes), QRect(-fixe->width(), y2, fixe->width(), y4 - y2));
  const int bordLigne = y2 + fixe->sectionSize(1) - 1, xBord = fixe->width() - 4;
  EXPECT_EQ(avantColonne.pixelColor(xBord, bordLigne), avantColonne.pixelColor(xBord, y4 - 1)) << "row edges";
  const QImage colonne = fixe->viewport()->grab().toImage();
  EXPECT_NE(colonne.pixelColor(xBord, bordLigne), colonne.pixelColor(xBord, y4 - 1)) << "no edge inside the area";
  // The caption "Total" lies in the first row of the area, 4 pixels in; the rows below show nothing.
  auto texteLigne = [&](int section) {
    return EtendueTexte(colonne, QRect(0, fixe->sectionViewportPosition(section), fixe->width(), fixe->sectionSize(section)));
  };
  EXPECT_GE(texteLigne(1).first, 4);
  EXPECT_LE(texteLigne(1).first, 6);
  EXPECT_EQ(texteLigne(2).first, -1);
  EXPECT_EQ(texteLigne(3).first, -1);
  EXPECT_NE(texteLigne(4).first, -1) << "row 5 keeps its own caption";
  QDir().mkpath(KEL_DOSSIER_IMAGES);
  g.grab().save(QString(KEL_DOSSIER_IMAGES) + "/grille_fusions_fixes.png");

  // A click inside the merged title sorts by the column under the mouse.
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(entete->sectionViewportPosition(1) + 20, milieu));
  EXPECT_EQ(c.RecupererColonneTrier(), 2);
  EXPECT_EQ(c.RecupererSensTri(), ">");

  // Scrolled by one column: the area starts at the first column shown and its caption is centred again.
  // (Narrower, so that the step does not reach the last one, which aligns the last column to the right.)
  g.resize(300, 240);
  QApplication::processEvents();
  g.horizontalScrollBar()->setValue(1);
  QApplication::processEvents();
  ASSERT_EQ(g.columnAt(0), 1);
  EXPECT_EQ(g.RectangleFusion(titre), QRect(0, -hauteur, 180, hauteur));
  // What the screen shows, not a new drawing: a header that only moved its pixels would show the old caption.
  const QPoint origine = entete->viewport()->mapTo(&g, QPoint(0, 0));
  image = g.screen()->grabWindow(g.winId(), origine.x(), origine.y(), entete->viewport()->width(), hauteur).toImage();
  std::tie(debut, fin) = EtendueTexte(image, QRect(0, 0, 180, hauteur));
  ASSERT_GT(fin, debut);
  EXPECT_NEAR((debut + fin) / 2.0, 90, 4);
  g.horizontalScrollBar()->setValue(0);

  // Selection outline: a data cell below the merged title keeps its own outline.
  g.SurAffichageRectangleSelection = [](int, int, QPen&, QRect&) {};
  g.AllerA(2, 1);
  g.viewport()->grab();
  const QRect cellule = g.visualRect(g.model()->index(0, 1));
  EXPECT_EQ(g.RectangleSelection(), QRect(cellule.topLeft(), cellule.bottomRight() - QPoint(1, 1)));
  g.SurAffichageRectangleSelection = nullptr;

  // Filtered: the areas do not count, the titles are back.
  g.RechercherLigne("a|b|c", 1);
  ASSERT_FALSE(c.LignesInvisibles().empty());
  image = imageEntete();
  EXPECT_NE(image.pixelColor(bord, milieu), image.pixelColor(bord - 8, milieu));
  g.EffacerFiltre();
  image = imageEntete();
  EXPECT_EQ(image.pixelColor(bord, milieu), image.pixelColor(bord - 8, milieu));
}

// An area reaching from the fixed row into the data rows: one area across the header and the viewport, its
// caption laid once on the whole (here at its bottom, in the data part), the header part without title.
TEST(GrilleTexte, FusionDeLEnTeteAuxDonnees) {
  TKELStringGrid g;
  test::FixerApparence(g);
  TCellulesGrille& c = g.Cellules;
  c.SetColCount(4);
  c.SetRowCount(4);
  for (int k = 1; k < 4; ++k) {
    c.SetCells(k, 0, "Titre" + std::to_string(k));
    c.SetColWidths(k, 90);
  }
  c.SetCells(2, 2, "Bas");
  g.Rafraichir();
  g.resize(330, 200);
  g.show();
  g.FusionnerCellule(1, 0, 2, 3, afDroite, afBas);
  // Moving with no modifier held (a Ctrl left held would extend the selection).
  QTest::keyRelease(&g, Qt::Key_Control);
  g.AllerA(3, 3);  // the area not selected: its text in the text colour
  QApplication::processEvents();
  const int hauteur = g.horizontalHeader()->height();
  const QRect zone = g.RectangleFusion(c.Fusions()[0]);
  const QRect donnees = g.visualRect(g.model()->index(0, 0));
  EXPECT_EQ(zone, QRect(0, -hauteur, 180, hauteur + g.rowHeight(0) + g.rowHeight(1)));
  EXPECT_EQ(g.rowSpan(0, 0), 2);
  const QImage entete = g.horizontalHeader()->viewport()->grab().toImage();
  EXPECT_EQ(EtendueTexte(entete, QRect(0, 0, 180, hauteur)).first, -1);
  EXPECT_NE(EtendueTexte(entete, QRect(181, 0, 80, hauteur)).first, -1);
  const QImage vue = g.viewport()->grab().toImage();
  const auto [debut, fin] = EtendueTexte(vue, donnees.adjusted(0, donnees.height() / 2, -3, 0));
  EXPECT_GT(debut, 90);
  EXPECT_NEAR(fin, 180 - 4 - 1, 2);
}

// Even rows of the grid (the second data row, grid row 2) take the even-row colour, a light blue; odd rows
// keep the grid's own.
TEST(GrilleTexte, LignesPairesColoriees) {
  TKELStringGrid grille;
  Remplir(grille);
  grille.ColorierLignePaire = true;
  grille.resize(420, 160);
  grille.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grille));
  const QImage image = grille.viewport()->grab().toImage();
  auto fond = [&](int rangee) {
    const QRect r = grille.visualRect(grille.model()->index(rangee, 1));
    return image.pixelColor(r.left() + 3, r.center().y());
  };
  EXPECT_EQ(fond(1), QColor(213, 239, 252));
  EXPECT_NE(fond(0), QColor(213, 239, 252));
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
