// The editor's horizontal ruler (see Regle.h).
#include "ui/qt/editeur/Regle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

#include "ui/qt/editeur/DialoguesParagraphe.h"
#include "ui/qt/editeur/ZoneTexteRTF.h"

namespace kel {

namespace {

// Draws the editor's two rulers and turns drags on the horizontal one into paragraph indents.
// Nothing about the text is stored: each paint reads the margins, scroll position and page size
// again from the edit, and signals from its scroll bars, cursor and document merely ask for a
// repaint. Document distances pass through XDePosition or YDePosition to become ruler pixels. In a
// drag, the press picks a mark, moves change its displayed position alone, and the release
// converts that position back to a document distance and writes it to the paragraphs.
constexpr double PixelsParCmRegle = 96.0 / 2.54;
// In pixels and inclusive: the search in mousePressEvent starts at 6 and accepts smaller
// distances, so a click 5 pixels away takes the mark and one 6 away does not.
constexpr int ToleranceMarque = 5;

}  // namespace

TRegle::TRegle(QTextEdit* Texte, QWidget* Parent) : QWidget(Parent), FTexte(Texte) {
  setObjectName(QStringLiteral("RegleHorizontale"));
  setFixedHeight(22);
  setMouseTracking(false);
  auto rafraichir = [this] { update(); };
  // The marks and tab stops belong to the cursor's paragraph, so moving the cursor can change them
  // without any edit.
  connect(FTexte, &QTextEdit::cursorPositionChanged, this, rafraichir);
  connect(FTexte->horizontalScrollBar(), &QScrollBar::valueChanged, this, rafraichir);
  connect(FTexte->document(), &QTextDocument::contentsChanged, this, rafraichir);
}

// Both widgets are mapped to their common window, so the result holds wherever the layout puts
// them. With the viewport at 30, the ruler at 10, a left margin of 95 and a scroll of 40, the text
// starts at 20 + 95 - 40 = 75. It goes negative once the text's edge is scrolled out on the left.
double TRegle::Origine() const {
  // The text starts after the edit's frame and the document's left margin, less the horizontal scrolling.
  const int decalage = FTexte->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  return decalage + FTexte->document()->rootFrame()->frameFormat().leftMargin() -
         FTexte->horizontalScrollBar()->value();
}

double TRegle::LargeurTexte() const {
  const QTextDocument* d = FTexte->document();
  const QTextFrameFormat cadre = d->rootFrame()->frameFormat();
  const double largeur = d->textWidth() > 0 ? d->textWidth() : FTexte->viewport()->width();
  // Never negative, which also keeps the bounds of the clamp in mouseMoveEvent in order.
  return std::max(0.0, largeur - cadre.leftMargin() - cadre.rightMargin());
}

int TRegle::XDePosition(double Position) const { return static_cast<int>(std::lround(Origine() + Position)); }

int TRegle::XMarque(TMarque Marque) const {
  // The dragged mark follows the pointer while its paragraph is still unchanged. The test on
  // Aucune keeps an old FXDeplacee from being returned when nothing is dragged.
  if (FDeplacee == Marque && Marque != TMarque::Aucune) return FXDeplacee;
  const QTextBlockFormat f = FTexte->textCursor().blockFormat();
  switch (Marque) {
    // The first-line indent counts from the left margin and may be negative: a margin of 40 with
    // an indent of -20 puts the mark at 20.
    case TMarque::PremiereLigne: return XDePosition(f.leftMargin() + f.textIndent());
    case TMarque::Gauche: return XDePosition(f.leftMargin());
    case TMarque::Droite: return XDePosition(LargeurTexte() - f.rightMargin());
    case TMarque::Aucune: break;
  }
  return 0;
}

void TRegle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int h = height();
  p.fillRect(rect(), palette().color(QPalette::Mid));
  const int debut = XDePosition(0);
  const int fin = XDePosition(LargeurTexte());
  p.fillRect(QRect(QPoint(debut, 3), QPoint(fin, h - 4)), palette().color(QPalette::Base));
  p.setPen(palette().color(QPalette::Text));
  QFont police = p.font();
  police.setPixelSize(8);
  p.setFont(police);
  // Graduation every quarter of a centimetre, numbered every centimetre.
  for (int quart = 1; quart * PixelsParCmRegle / 4 < LargeurTexte(); ++quart) {
    const int x = XDePosition(quart * PixelsParCmRegle / 4);
    // Quarter 4 is written as "1"; quarter 2, a half centimetre, gets the longer line and quarters
    // 1 and 3 the short one.
    if (quart % 4 == 0)
      p.drawText(QRect(x - 8, 3, 16, h - 7), Qt::AlignCenter, QString::number(quart / 4));
    else
      p.drawLine(x, h / 2 - (quart % 2 ? 1 : 3), x, h / 2 + (quart % 2 ? 1 : 3));
  }
  // Tab stops: an L-shaped mark each.
  for (const QTextOption::Tab& t : FTexte->textCursor().blockFormat().tabPositions()) {
    const int x = XDePosition(t.position);
    p.drawLine(x, h - 9, x, h - 4);
    p.drawLine(x, h - 4, x + (t.type == QTextOption::RightTab ? -4 : 4), h - 4);
  }
  p.setBrush(palette().color(QPalette::Button));
  const int x1 = XMarque(TMarque::PremiereLigne);
  p.drawPolygon(QPolygon({QPoint(x1 - 4, 0), QPoint(x1 + 4, 0), QPoint(x1, 6)}));
  for (TMarque m : {TMarque::Gauche, TMarque::Droite}) {
    const int x = XMarque(m);
    p.drawPolygon(QPolygon({QPoint(x - 4, h - 1), QPoint(x + 4, h - 1), QPoint(x, h - 7)}));
  }
}

void TRegle::mousePressEvent(QMouseEvent* e) {
  // No mark is taken here, so the move and release handlers return at once and a read-only text
  // keeps its indents.
  if (e->button() != Qt::LeftButton || FTexte->isReadOnly()) return;
  const int x = e->position().toPoint().x();
  const bool haut = e->position().y() < height() / 2;
  // The first-line mark is above, the left and right ones below; the nearest within reach is taken.
  const TMarque candidates[] = {haut ? TMarque::PremiereLigne : TMarque::Gauche, TMarque::Droite};
  int meilleure = ToleranceMarque + 1;
  for (TMarque m : candidates) {
    if (m == TMarque::Droite && haut) continue;
    const int d = std::abs(XMarque(m) - x);
    // Strictly nearer, so on a tie the first candidate wins: with the left mark at 100 and the
    // right one at 108, a click at 104 takes the left.
    if (d < meilleure) {
      meilleure = d;
      FDeplacee = m;
    }
  }
  FXDeplacee = x;
}

void TRegle::mouseMoveEvent(QMouseEvent* e) {
  if (FDeplacee == TMarque::Aucune) return;
  // A mark cannot leave the text's width, so a drag never gives a position left of the text's
  // edge.
  FXDeplacee = std::clamp(e->position().toPoint().x(), XDePosition(0), XDePosition(LargeurTexte()));
  update();
}

void TRegle::mouseReleaseEvent(QMouseEvent* e) {
  if (FDeplacee == TMarque::Aucune) return;
  // Takes in the point of release, with the same clamping, in case no move event reported it.
  mouseMoveEvent(e);
  const TMarque m = FDeplacee;
  // Cleared so that XMarque reads the paragraph's format again instead of the pointer's position;
  // m keeps the mark for the switch below.
  FDeplacee = TMarque::Aucune;
  // To the millimetre, as the paragraph dialog shows them.
  const double millimetre = PixelsParCmRegle / 10;
  // A millimetre is about 3.78 pixels: a mark dropped 100 pixels from the origin is at 26.46 mm,
  // rounds to 26 and gives about 98.3 pixels.
  const double position = std::round((FXDeplacee - Origine()) / millimetre) * millimetre;
  const double largeur = LargeurTexte();
  PourChaqueParagraphe(FTexte->textCursor(), [&](QTextBlockFormat& f) {
    switch (m) {
      // Taken from each paragraph's own left margin, so first lines align at the same place even
      // where the margins differ. Position 0 with a margin of 40 gives a hanging indent of -40.
      case TMarque::PremiereLigne: f.setTextIndent(position - f.leftMargin()); break;
      // The first-line indent is untouched, so the first line moves along with the margin.
      case TMarque::Gauche: f.setLeftMargin(std::max(0.0, position)); break;
      // Rounded again because the text's width need not be a whole number of millimetres: 610 -
      // 491.3 leaves 118.7 pixels, or 31.4 mm, stored as 31 mm.
      case TMarque::Droite: f.setRightMargin(std::max(0.0, std::round((largeur - position) / millimetre) * millimetre)); break;
      case TMarque::Aucune: break;
    }
  });
  update();
}

// ---- Vertical ruler ----------------------------------------------------------------------------------------

TRegleVerticale::TRegleVerticale(TZoneTexteRTF* Texte, QWidget* Parent) : QWidget(Parent), FTexte(Texte) {
  setObjectName(QStringLiteral("RegleVerticale"));
  setFixedWidth(22);
  auto rafraichir = [this] { update(); };
  connect(FTexte->verticalScrollBar(), &QScrollBar::valueChanged, this, rafraichir);
  connect(FTexte->verticalScrollBar(), &QScrollBar::rangeChanged, this, rafraichir);
  connect(FTexte->document(), &QTextDocument::contentsChanged, this, rafraichir);
}

int TRegleVerticale::YDePosition(double Position) const {
  // The document starts at the top of the edit's viewport, less the vertical scrolling.
  const int decalage = FTexte->viewport()->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y();
  return static_cast<int>(std::lround(decalage + Position - FTexte->verticalScrollBar()->value()));
}

void TRegleVerticale::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int l = width();
  p.fillRect(rect(), palette().color(QPalette::Mid));
  const double hauteur = FTexte->HauteurPage();
  // Without a page height there are no pages to show, and the division below would have no
  // meaning; the ruler stays plain grey.
  if (hauteur <= 0) return;
  const double haut = FTexte->MargeHaut(), bas = FTexte->MargeBas();
  p.setPen(palette().color(QPalette::Text));
  QFont police = p.font();
  police.setPixelSize(8);
  p.setFont(police);
  // Each page whose part shows: its text area white between the grey margins, graduated from its top.
  const double premier = FTexte->verticalScrollBar()->value();
  const double dernier = premier + FTexte->viewport()->height();
  // With pages of 1000 pixels, a scroll of 2300 and a viewport of 900, k starts at 2 and stops
  // after 3, since 4000 is past 3200.
  for (int k = static_cast<int>(premier / hauteur); k * hauteur < dernier; ++k) {
    const double debut = k * hauteur + haut, fin = (k + 1) * hauteur - bas;
    p.fillRect(QRect(QPoint(3, YDePosition(debut)), QPoint(l - 4, YDePosition(fin))), palette().color(QPalette::Base));
    for (int quart = 1; debut + quart * PixelsParCmRegle / 4 < fin; ++quart) {
      const int y = YDePosition(debut + quart * PixelsParCmRegle / 4);
      if (quart % 4 == 0)
        p.drawText(QRect(3, y - 6, l - 7, 12), Qt::AlignCenter, QString::number(quart / 4));
      else
        p.drawLine(l / 2 - (quart % 2 ? 1 : 3), y, l / 2 + (quart % 2 ? 1 : 3), y);
    }
  }
}

}  // namespace kel
