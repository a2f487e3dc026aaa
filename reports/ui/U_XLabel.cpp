/*
 * Draws a caption turned by an angle, and turns key presses into record or focus moves. On each
 * paint the label measures its text, derives the turned box and starting corner, resizes itself to
 * fit, then draws; its setters store a value and ask for a repaint. The key handler filters events
 * application-wide, narrows them to its own window, then drives the dataset and tree attached to
 * it. The calculations and key rules are free functions that both classes call.
 */
#include "reports/ui/U_XLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTextEdit>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/KELInfosFenetre.h"

namespace kel {

namespace {
// Halves go to the even neighbour in the default floating-point mode: 2.5 gives 2 and 3.5 gives 4.
int32_t ArrondiXLabel(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
}  // namespace

int32_t NormaliserAngleXLabel(int32_t Angle) {
  int32_t a = Angle > 0 ? Angle % 360 : -(std::abs(Angle) % 360);
  // 270 becomes -90 and -270 becomes 90, while 180 and -180 both stay as they are.
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

TGeometrieXLabel GeometrieXLabel(int32_t w, int32_t h, int32_t Angle, bool Relief) {
  const double t = Angle * std::numbers::pi / 180.0;
  const int32_t r = Relief ? 1 : 0;
  TGeometrieXLabel g;
  g.W = ArrondiXLabel(std::fabs(std::sin(t) * h) + std::fabs(std::cos(t) * w)) + r;
  g.H = ArrondiXLabel(std::fabs(std::sin(t) * w) + std::fabs(std::cos(t) * h)) + r;
  // The four cases rely on an angle within -180..180. Each shifts the starting corner by the part
  // of the text that would otherwise fall left of or above the box. A text of 100 x 20 at 90
  // degrees without relief gives W 20, H 100 and a start at (0, 100), reading upwards.
  if (Angle >= 0 && Angle <= 90) {
    g.X = 0;
    g.Y = std::abs(ArrondiXLabel(std::sin(t) * w));
  } else if (Angle >= -90 && Angle < 0) {
    g.X = std::abs(ArrondiXLabel(std::sin(t) * h));
    g.Y = 0;
  } else if (Angle > 90) {
    g.X = std::abs(ArrondiXLabel(std::cos(t) * w));
    g.Y = g.H;
  } else {
    g.X = g.W;
    g.Y = std::abs(ArrondiXLabel(std::cos(t) * h));
  }
  return g;
}

void TailleAutoXLabel(TAlignXLabel Align, const TGeometrieXLabel& G, int32_t& Largeur, int32_t& Hauteur) {
  if (Align == alNone || Align == alTop || Align == alBottom) Hauteur = G.H;
  if (Align == alNone || Align == alLeft || Align == alRight) Largeur = G.W;
}

TXLabel::TXLabel(QWidget* Parent) : QLabel(Parent) {
  QFont f = font();
  f.setFamily("Arial");
  setFont(f);
  // paintEvent fills the background itself, so that Transparent can leave it out; the white set
  // below is the colour it reads back.
  setAutoFillBackground(false);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TXLabel::SetAngle(int32_t Valeur) {
  FAngle = NormaliserAngleXLabel(Valeur);
  update();
}

void TXLabel::SetRelief(bool Valeur) {
  FRelief = Valeur;
  update();
}

TGeometrieXLabel TXLabel::Ajuster() {
  const QFontMetrics m(font());
  const TGeometrieXLabel g = GeometrieXLabel(m.horizontalAdvance(text()), m.height(), FAngle, FRelief);
  int32_t l = width(), h = height();
  TailleAutoXLabel(Align, g, l, h);
  // paintEvent calls this and a resize brings another paint, so none is requested once the size
  // fits.
  if (l != width() || h != height()) resize(l, h);
  return g;
}

void TXLabel::paintEvent(QPaintEvent*) {
  const TGeometrieXLabel g = Ajuster();
  QPainter p(this);
  if (!Transparent) p.fillRect(rect(), palette().color(QPalette::Window));
  p.setFont(font());
  const QFontMetrics m(font());
  auto dessiner = [&](int x, int y, const QColor& c) {
    p.save();
    // The starting point is the text's top-left corner before turning; Qt draws from the baseline.
    p.translate(x, y);
    // Positive angles turn the text counterclockwise here, whereas Qt's rotate goes clockwise,
    // hence the sign.
    p.rotate(-FAngle);
    p.setPen(c);
    p.drawText(0, m.ascent(), text());
    p.restore();
  };
  if (FRelief) dessiner(g.X + 1, g.Y + 1, QColor(128, 128, 128));
  QColor couleur = palette().color(QPalette::WindowText);
  if (TEtatTheme::EstThemeSombre()) {
    // TColor keeps red in its lowest byte: red 255, green 128 and blue 0 pack to 33023.
    const TColor c = KELUtilsStyle::ObtenirNegatifCouleur(static_cast<TColor>(couleur.red() | (couleur.green() << 8) | (couleur.blue() << 16)));
    couleur = CouleurQt(c);
  }
  dessiner(g.X, g.Y, couleur);
}

bool DeplacementTouche(int Touche, bool Majuscule, TTypeDeplacement& Type) {
  if (Touche == Qt::Key_F7) {
    Type = Majuscule ? tdFirst : tdPrior;
    return true;
  }
  if (Touche == Qt::Key_F8) {
    Type = Majuscule ? tdLast : tdNext;
    return true;
  }
  return false;
}

bool EntreeAutorisee(bool Entree, int Touche, const QWidget* ControleActif) {
  if (!Entree || (Touche != Qt::Key_Return && Touche != Qt::Key_Enter)) return false;
  // A push or tool button takes Enter as its click; a check box or a radio button is no plain button.
  return !(qobject_cast<const QPlainTextEdit*>(ControleActif) || qobject_cast<const QTextEdit*>(ControleActif) ||
           qobject_cast<const QPushButton*>(ControleActif) || qobject_cast<const QToolButton*>(ControleActif));
}

TGestionClavier::TGestionClavier(QWidget* Form) : QObject(Form), FForm(Form) { qApp->installEventFilter(this); }

TGestionClavier::~TGestionClavier() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TGestionClavier::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() != QEvent::KeyPress) return false;
  auto* controle = qobject_cast<QWidget*>(Objet);
  // isAncestorOf stops at window borders, so keys typed in a dialog opened over the form are left
  // alone.
  if (!controle || !FForm || (controle != FForm && !FForm->isAncestorOf(controle))) return false;
  // A key a control leaves goes on to its parents: it is handled once, where it was typed.
  QWidget* focus = QApplication::focusWidget();
  if (controle != (focus ? focus : FForm)) return false;
  const auto* touche = static_cast<QKeyEvent*>(Evenement);
  const bool majuscule = touche->modifiers() & Qt::ShiftModifier;
  TTypeDeplacement type;
  if (DeplacementTouche(touche->key(), majuscule, type)) {
    if (DataSource && DataSource->Active()) {
      // The before and after callbacks surround dataset moves only; a move in the tree alone
      // raises neither.
      if (SurAvantDeplacementEnreg) SurAvantDeplacementEnreg(this, type);
      switch (type) {
        case tdFirst: DataSource->First(); break;
        case tdPrior: DataSource->Prior(); break;
        case tdNext: DataSource->Next(); break;
        case tdLast: DataSource->Last(); break;
      }
      if (SurApresDeplacementEnreg) SurApresDeplacementEnreg(this, type);
    }
    if (TreeView && TreeView->currentItem()) {
      // The nodes in the tree's order, those under a folded node included: the node reached is unfolded.
      QTreeWidgetItem* cible = nullptr;
      QTreeWidgetItemIterator it(TreeView->currentItem());
      switch (type) {
        // Stepping past the first or last node yields null, and the current node then stays.
        case tdPrior: cible = *--it; break;
        case tdNext: cible = *++it; break;
        case tdFirst: cible = TreeView->topLevelItem(0); break;
        case tdLast:
          // The whole tree is walked because the last node may lie deep: with roots A and B, and C
          // under B, C is reached.
          for (QTreeWidgetItemIterator i(TreeView); *i; ++i) cible = *i;
          break;
      }
      if (cible) {
        for (QTreeWidgetItem* p = cible->parent(); p; p = p->parent()) p->setExpanded(true);
        TreeView->setCurrentItem(cible);
        TreeView->scrollToItem(cible);
      }
    }
    // F7 and F8 go on to the window's own handling.
    return false;
  }
  if (EntreeAutorisee(Entree, touche->key(), QApplication::focusWidget())) {
    KELInfosFenetre::FocaliserSuivant(FForm, true);
    // Consuming the key keeps Enter from also pressing the dialog's default button.
    return true;
  }
  return false;
}

}  // namespace kel
