/*
 * Shows the recorder's current page as a scaled picture inside a scroll area. A change of page or
 * zoom ends in Disposer, where the page control takes its new geometry from the recorder and
 * repaints. Both widgets hold a reference to the same recorder, so it must outlive them. A fitted
 * zoom is worked out again at each resize, until SetZoom gives a different value.
 */
#include "reports/ui/TPreview.h"

#include <QPainter>
#include <QScrollBar>

#include "reports/U_Composants.h"

namespace kel {

TPageZoom::TPageZoom(TPrinterPrevu& Enregistreur, QWidget* Parent) : QWidget(Parent), FEnregistreur(Enregistreur) {
  resize(100, 50);
}

void TPageZoom::SetZoom(int Valeur) {
  FZoom = Valeur;
  const TGeometriePage g =
      GeometriePageZoom(FEnregistreur, Valeur, parentWidget() ? parentWidget()->width() : 0,
                        parentWidget() ? parentWidget()->height() : 0);
  setGeometry(g.X, g.Y, g.Largeur, g.Hauteur);
  update();
}

void TPageZoom::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  p.setPen(Qt::white);
  p.setBrush(Qt::white);
  p.drawRect(0, 0, w - 4, h - 4);
  if (FEnregistreur.Status() == mpFinished && FEnregistreur.Page()) {
    const int a = MulDiv(FEnregistreur.LeftWaste(), FZoom, 100);
    const int b = MulDiv(FEnregistreur.TopWaste(), FZoom, 100);
    // With w = 200 and a = 10 the picture starts at x = 11 and is 197 - 10 - 11 = 176 wide, so the
    // same waste stays blank on both sides.
    const QRect cible(a + 1, b + 1, (w - 3 - a) - (a + 1), (h - 3 - b) - (b + 1));
    const QRect source = FEnregistreur.Page()->boundingRect();
    p.save();
    p.translate(cible.topLeft());
    // An empty picture would divide by zero here.
    if (source.width() > 0 && source.height() > 0)
      p.scale(static_cast<double>(cible.width()) / source.width(), static_cast<double>(cible.height()) / source.height());
    p.drawPicture(0, 0, *FEnregistreur.Page());
    p.restore();
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawLine(0, 0, 0, h - 3);
  p.drawLine(0, h - 3, w - 3, h - 3);
  p.drawLine(w - 3, h - 3, w - 3, 0);
  p.drawLine(w - 3, 0, 0, 0);
  p.fillRect(QRect(QPoint(w - 2, 2), QPoint(w - 1, h - 1)), Qt::black);
  p.fillRect(QRect(QPoint(2, h - 2), QPoint(w - 1, h - 1)), Qt::black);
}

TPreview::TPreview(TPrinterPrevu& Enregistreur, QWidget* Parent)
    : QScrollArea(Parent), FEnregistreur(Enregistreur) {
  setWidgetResizable(false);
  setAlignment(Qt::AlignCenter);
  FPageZoom = new TPageZoom(Enregistreur);
  setWidget(FPageZoom);
  FEnregistreur.SurChangementDePage = nullptr;
  FEnregistreur.SetPageNumber(1);
  resize(250, 250);
  FPageZoom->SetZoom(FZoom);
}

void TPreview::Disposer() {
  // The page is placed with the scroll at zero; the old offsets are then put back, and Qt clamps
  // them to the new range.
  const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  FPageZoom->SetZoom(FZoom);
  horizontalScrollBar()->setValue(h);
  verticalScrollBar()->setValue(v);
}

void TPreview::SetPageNumber(int Valeur) {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // A number out of range keeps the page, but the view still returns to the top left.
  if (Valeur != FPageNumber && Valeur >= 1 && Valeur <= FEnregistreur.PageCount()) {
    FEnregistreur.SetPageNumber(Valeur);
    FPageNumber = Valeur;
  }
  Disposer();
}

void TPreview::SetZoom(int Valeur) {
  // After a fit that gave 80, SetZoom(80) returns here and the fit mode stays on.
  if (Valeur == FZoom) return;
  FZoomState = zsZoomOther;
  FZoom = Valeur;
  Disposer();
}

void TPreview::ZoomToFit() {
  FZoom = ZoomAjuste(FEnregistreur, viewport()->width(), viewport()->height());
  FZoomState = zsZoomToFit;
  Disposer();
}

void TPreview::ZoomToWidth() {
  FZoom = ZoomLargeur(FEnregistreur, viewport()->width());
  FZoomState = zsZoomToWidth;
  Disposer();
}

void TPreview::resizeEvent(QResizeEvent* Evenement) {
  QScrollArea::resizeEvent(Evenement);
  if (FZoomState == zsZoomToFit) ZoomToFit();
  else if (FZoomState == zsZoomToWidth) ZoomToWidth();
  else Disposer();
}

}  // namespace kel
