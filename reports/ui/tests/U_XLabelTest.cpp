#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "reports/ui/U_XLabel.h"

namespace kel {
namespace {

TEST(XLabel, AnglesRamenes) {
  const std::pair<int32_t, int32_t> cas[] = {{270, -90}, {-270, 90}, {540, 180}, {-180, -180}, {360, 0}, {0, 0}, {-45, -45}};
  for (const auto& [donne, attendu] : cas) EXPECT_EQ(NormaliserAngleXLabel(donne), attendu) << donne;
  TXLabel l;
  l.SetAngle(630);
  EXPECT_EQ(l.Angle(), -90);
}

TEST(XLabel, GeometrieEtTailleAuto) {
  struct CasGeometrie {
    int32_t w, h, Angle;
    bool Relief;
    TGeometrieXLabel Attendu;
  };
  const CasGeometrie cas[] = {
      {100, 20, 90, true, {21, 101, 0, 100}},
      {100, 20, 0, false, {100, 20, 0, 0}},
      {100, 20, -90, false, {20, 100, 20, 0}},
      {100, 20, 180, false, {100, 20, 100, 20}},
      {100, 20, -135, false, {85, 85, 85, 14}},
  };
  for (const CasGeometrie& c : cas) EXPECT_EQ(GeometrieXLabel(c.w, c.h, c.Angle, c.Relief), c.Attendu) << c.Angle;
  // A right-aligned label takes the turned width and keeps its height; a client-aligned one keeps both.
  const TGeometrieXLabel g = GeometrieXLabel(100, 20, 90, true);
  int32_t l = 300, h = 50;
  TailleAutoXLabel(alRight, g, l, h);
  EXPECT_EQ(l, 21);
  EXPECT_EQ(h, 50);
  l = 300, h = 50;
  TailleAutoXLabel(alClient, g, l, h);
  EXPECT_EQ(l, 300);
  EXPECT_EQ(h, 50);
  l = 300, h = 50;
  TailleAutoXLabel(alNone, g, l, h);
  EXPECT_EQ(l, 21);
  EXPECT_EQ(h, 101);
}

// The turned caption is drawn inside the box it sized itself to, whatever the quarter of its angle: its ink
// there stays close to the ink of the unturned caption; the relief adds grey ink.
TEST(XLabel, LegendeTourneeDessineeDansSaBoite) {
  auto encre = [](int32_t Angle, bool Relief, int& Gris, bool TexteBlanc = false) {
    TXLabel l;
    if (TexteBlanc) {
      QPalette p = l.palette();
      p.setColor(QPalette::WindowText, Qt::white);
      l.setPalette(p);
    }
    QFont f = l.font();
    f.setPixelSize(20);
    f.setBold(true);
    l.setFont(f);
    l.setText("Provisoire");
    l.SetAngle(Angle);
    l.SetRelief(Relief);
    l.Ajuster();
    const QImage image = l.grab().toImage();
    int noir = 0;
    Gris = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++noir;
        else if (std::abs(c.red() - 128) < 10 && c.red() == c.green() && c.green() == c.blue()) ++Gris;
      }
    return noir;
  };
  int gris = 0;
  const int reference = encre(0, false, gris);
  ASSERT_GT(reference, 100);
  for (const int32_t angle : {90, -90, 180, 45, -135, 135, -45}) {
    const int n = encre(angle, false, gris);
    EXPECT_GT(n, reference * 6 / 10) << angle;
    EXPECT_LT(n, reference * 14 / 10) << angle;
  }
  // A white caption on the white label leaves only the shadow's fringe to be seen.
  encre(90, false, gris, true);
  EXPECT_EQ(gris, 0);
  encre(90, true, gris, true);
  EXPECT_GT(gris, 20);
}

// Sends a key to the focused control as the window system would.
void Touche(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& t = QString()) {
  QKeyEvent e(QEvent::KeyPress, k, m, t);
  QApplication::sendEvent(w, &e);
}

TEST(GestionClavier, EntreeEtDeplacements) {
  QWidget fenetre;
  auto* edit = new QLineEdit(&fenetre);
  auto* memo = new QPlainTextEdit(&fenetre);
  auto* bouton = new QPushButton("OK", &fenetre);
  auto* case1 = new QCheckBox("Relief", &fenetre);
  QWidget::setTabOrder(edit, memo);
  QWidget::setTabOrder(memo, case1);
  QWidget::setTabOrder(case1, bouton);
  fenetre.show();
  QApplication::setActiveWindow(&fenetre);
  TGestionClavier clavier(&fenetre);
  // Without Entree, Enter reaches the edit untouched.
  edit->setFocus();
  int retours = 0;
  QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++retours; });
  Touche(edit, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(retours, 1);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  // With it, the focus moves on and the edit never sees the key; a memo still breaks its line.
  clavier.Entree = true;
  Touche(edit, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(retours, 1);
  EXPECT_EQ(QApplication::focusWidget(), memo);
  Touche(memo, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(memo->toPlainText(), "\n");
  EXPECT_EQ(QApplication::focusWidget(), memo);
  // A check box is no plain button: Enter moves on from it; a push button keeps Enter as its click.
  case1->setFocus();
  Touche(case1, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(QApplication::focusWidget(), bouton);
  EXPECT_FALSE(EntreeAutorisee(true, Qt::Key_Return, bouton));
  memo->setFocus();

  // Shift+F8 on an open dataset: the last record, both events with tdLast.
  TMemTable t;
  t.FieldDefs().Add("CODE", ftString, 10);
  t.Open();
  for (const char* c : {"A", "B", "C"}) {
    t.Append();
    t.FieldByName("CODE").SetAsString(c);
    t.Post();
  }
  t.First();
  clavier.DataSource = &t;
  std::vector<std::string> evenements;
  clavier.SurAvantDeplacementEnreg = [&](QObject*, TTypeDeplacement d) { evenements.push_back("avant " + std::to_string(d)); };
  clavier.SurApresDeplacementEnreg = [&](QObject*, TTypeDeplacement d) { evenements.push_back("apres " + std::to_string(d)); };
  Touche(memo, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "C");
  EXPECT_EQ(evenements, (std::vector<std::string>{"avant 3", "apres 3"}));
  Touche(memo, Qt::Key_F7);
  EXPECT_EQ(t.FieldByName("CODE").AsString(), "B");

  // On a tree: F8 the next node, Shift+F7 the first.
  auto* arbre = new QTreeWidget(&fenetre);
  for (const char* n : {"un", "deux", "trois"}) new QTreeWidgetItem(new QTreeWidgetItem(arbre, QStringList{n}), QStringList{QString(n) + ".1"});
  arbre->setCurrentItem(arbre->topLevelItem(1));
  clavier.DataSource = nullptr;
  clavier.TreeView = arbre;
  arbre->show();
  arbre->setFocus();
  Touche(arbre, Qt::Key_F8);
  EXPECT_EQ(arbre->currentItem()->text(0), "deux.1");
  EXPECT_TRUE(arbre->topLevelItem(1)->isExpanded());
  Touche(arbre, Qt::Key_F8);
  EXPECT_EQ(arbre->currentItem()->text(0), "trois");
  Touche(arbre, Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(arbre->currentItem()->text(0), "un");
  // The folded nodes count too: after "un" comes its child, and the last node is the last child of "trois".
  Touche(arbre, Qt::Key_F8);
  EXPECT_EQ(arbre->currentItem()->text(0), "un.1");
  Touche(arbre, Qt::Key_F7);
  EXPECT_EQ(arbre->currentItem()->text(0), "un");
  Touche(arbre, Qt::Key_F7);
  EXPECT_EQ(arbre->currentItem()->text(0), "un");
  Touche(arbre, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(arbre->currentItem()->text(0), "trois.1");
}

}  // namespace
}  // namespace kel
