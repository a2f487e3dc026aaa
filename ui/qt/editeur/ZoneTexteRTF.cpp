// The editor's text area laid out in pages (see ZoneTexteRTF.h).
#include "ui/qt/editeur/ZoneTexteRTF.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>

#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/PagesRTFQt.h"

namespace kel {

namespace {

// Keeps a text edit laid out in pages according to the page properties its document carries.
// AppliquerMiseEnPage converts those values to pixels, with defaults for absent ones, and sets the
// margins, wrap width and page size; it runs at each resize and, deferred, after the layout
// changes size. Painting then adds the paragraph borders and a dashed line between pages over the
// text.
double Propriete(const QTextDocument& Document, const char* Nom, int Defaut) {
  const QVariant v = Document.property(Nom);
  return (v.isValid() ? v.toInt() : Defaut) / TwipsParPixel;
}

}  // namespace

TZoneTexteRTF::TZoneTexteRTF(QWidget* Parent) : QTextEdit(Parent) {
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  // A content replaced behind the editor's back (a note loaded, the edit emptied) loses the pages: they come
  // back once the event loop turns.
  const auto surveiller = [this] {
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
      // Several size changes before the event loop turns lead to a single check.
      if (FVerificationPrevue) return;
      FVerificationPrevue = true;
      QTimer::singleShot(0, this, [this] {
        // Cleared first, so a size change caused by the call below can plan another check. That
        // one finds every value already in place, changes nothing, and the cycle ends.
        FVerificationPrevue = false;
        AppliquerMiseEnPage();
      });
    });
  };
  surveiller();
  // The connection above belongs to one layout object, so a replacement has to be watched anew.
  connect(document(), &QTextDocument::documentLayoutChanged, this, surveiller);
}

void TZoneTexteRTF::AppliquerMiseEnPage() {
  QTextDocument& d = *document();
  // Repeated at each pass because a new layout lacks the handler; for a layout already registered
  // it returns at once.
  EnregistrerChampsPages(d);
  double largeur = Propriete(d, "kelLargeurPage", 11906);
  double hauteur = Propriete(d, "kelHauteurPage", 16838);
  // A landscape page given with its portrait size lies on its long side.
  if (d.property("kelPaysage").toBool() && largeur < hauteur) std::swap(largeur, hauteur);
  QTextFrameFormat cadre = d.rootFrame()->frameFormat();
  const double gauche = Propriete(d, "kelMargeGauche", 1420), droite = Propriete(d, "kelMargeDroite", 1420);
  const double haut = Propriete(d, "kelMargeHaut", 1420), bas = Propriete(d, "kelMargeBas", 1420);
  bool change = false;
  if (cadre.leftMargin() != gauche || cadre.rightMargin() != droite || cadre.topMargin() != haut ||
      cadre.bottomMargin() != bas) {
    cadre.setLeftMargin(gauche);
    cadre.setRightMargin(droite);
    cadre.setTopMargin(haut);
    cadre.setBottomMargin(bas);
    d.rootFrame()->setFrameFormat(cadre);
    change = true;
  }
  // The edit stores a whole number, so both sides are compared truncated: a width of 793.7 would
  // never equal the stored 793 and would force a new layout at each pass.
  if (lineWrapColumnOrWidth() != static_cast<int>(largeur)) {
    setLineWrapColumnOrWidth(static_cast<int>(largeur));
    change = true;
  }
  // Comes after the wrap width, because changing that makes QTextEdit lay the document out again
  // without a page height.
  if (d.pageSize() != QSizeF(largeur, hauteur)) {
    d.setPageSize(QSizeF(largeur, hauteur));
    change = true;
  }
  if (change) viewport()->update();
}

// Qt gives a negative height to a document without pages; callers get 0 and test for that.
double TZoneTexteRTF::HauteurPage() const { return std::max(0.0, document()->pageSize().height()); }
double TZoneTexteRTF::MargeHaut() const { return document()->rootFrame()->frameFormat().topMargin(); }
double TZoneTexteRTF::MargeBas() const { return document()->rootFrame()->frameFormat().bottomMargin(); }

void TZoneTexteRTF::resizeEvent(QResizeEvent* Evenement) {
  QTextEdit::resizeEvent(Evenement);
  AppliquerMiseEnPage();
}

void TZoneTexteRTF::paintEvent(QPaintEvent* Evenement) {
  QTextEdit::paintEvent(Evenement);
  // Opened after the base class has finished, as a widget takes one active painter at a time.
  QPainter p(viewport());
  const QPointF defilement(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRectF zone = QRectF(Evenement->rect()).translated(defilement);
  p.translate(-defilement);
  DessinerBorduresParagraphes(p, *document(), zone);
  // Where one page ends and the next begins.
  const double hauteur = HauteurPage();
  if (hauteur <= 0) return;
  QPen trait(palette().color(QPalette::Mid));
  trait.setStyle(Qt::DashLine);
  p.setPen(trait);
  const double largeur = document()->pageSize().width();
  // Starts at 1 since no line belongs above the first page. With pages of 1000 and a zone from
  // 2300 to 3200, k runs from 2 to 3, and only the line at 3000 falls inside.
  for (int k = std::max(1, static_cast<int>(zone.top() / hauteur)); k * hauteur <= zone.bottom(); ++k)
    p.drawLine(QPointF(0, k * hauteur), QPointF(largeur, k * hauteur));
}

}  // namespace kel
