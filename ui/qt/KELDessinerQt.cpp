// Cell drawing on a QPainter (see KELDessinerQt.h).
#include "ui/qt/KELDessinerQt.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QRegion>
#include <QTextDocument>

#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Draws cell text, fills and icons on a painter that belongs to the caller. TCanevasQt keeps the
// fill colour, text colour and alignment itself and applies them at each drawing call, while the
// font lives in the painter. The icon overloads all end in DessinerDansCollection, where clDefault
// keeps the icon's own colours and another value gives a recoloured image.
void DessinerDansCollection(QPainter& Canvas, const QRect& Rect, const TSVGIconImageCollection& collection,
                            int Index, TColor CouleurImage) {
  if (CouleurImage == clDefault) {
    collection.Dessiner(Canvas, Rect, Index);
    return;
  }
  // Rendered at the rectangle's own size, so it is drawn without scaling; a null result draws
  // nothing.
  const QImage image = collection.Rendre(Index, Rect.width(), Rect.height(), CouleurImage);
  if (!image.isNull()) Canvas.drawImage(Rect.topLeft(), image);
}

}  // namespace

QRect RectQt(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The painter is held by reference and must outlive the canvas.
TCanevasQt::TCanevasQt(QPainter& Painter, TColor CouleurPinceau) : p_(Painter), pinceau_(CouleurPinceau) {}

// The font is changed in the painter itself, so it stays in force after the canvas is gone unless
// the caller restores it.
void TCanevasQt::DefinirGras(bool Gras) {
  QFont f = p_.font();
  f.setBold(Gras);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  p_.setFont(f);
}

void TCanevasQt::Remplir(const TRect& Rect) { p_.fillRect(RectQt(Rect), CouleurQt(ColorToRGB(pinceau_))); }

void TCanevasQt::EcrireTexte(int X, int Y, const std::string& Texte) {
  const QString t = QString::fromStdString(Texte);
  const QFontMetrics m(p_.font());
  // For right alignment X is the text's right edge: with X = 100 and a text 30 wide, drawing
  // starts at 70.
  const int x = alignement_ == tatDroite ? X - m.horizontalAdvance(t) : X;
  p_.setPen(CouleurQt(ColorToRGB(police_)));
  // Y is the top of the text, but drawText expects the baseline, hence the ascent.
  p_.drawText(x, Y + m.ascent(), t);
}

void TCanevasQt::EcrireTexteDecoupe(const TRect& Rect, int X, int Y, const std::string& Texte) {
  p_.save();
  // Intersecting keeps a clip already set on the painter; replacing it could let text spill
  // outside that area.
  p_.setClipRect(RectQt(Rect), Qt::IntersectClip);
  EcrireTexte(X, Y, Texte);
  p_.restore();
}

int TCanevasQt::LargeurTexte(const std::string& Texte) {
  return QFontMetrics(p_.font()).horizontalAdvance(QString::fromStdString(Texte));
}

int TCanevasQt::HauteurTexte(const std::string&) { return QFontMetrics(p_.font()).height(); }

void KELDessinerQt::Image(QPainter& Canvas, const QRect& Rect, int Index, TColor CouleurImage) {
  DessinerDansCollection(Canvas, Rect, DataModuleTheme().SVGIconImageCollection(), Index, CouleurImage);
}

void KELDessinerQt::Image(QPainter& Canvas, const QRect& Rect, int Index, bool LigneSelectionnee) {
  Image(Canvas, Rect, Index, LigneSelectionnee ? clWhite : clDefault);
}

void KELDessinerQt::Image(QPainter& Canvas, const QRect& Rect, int Index, const TVirtualImageList& ImageList,
                          bool LigneSelectionnee) {
  const int indice = ImageList.IndiceCollection(Index);
  if (indice < 0) return;
  DessinerDansCollection(Canvas, Rect, ImageList.Collection(), indice, LigneSelectionnee ? clWhite : clDefault);
}

void KELDessinerQt::ArrondirAngleControl(QTextEdit* Control, int TailleArrondi) {
  if (!Control) return;
  QPainterPath chemin;
  // TailleArrondi is a diameter: 10 gives corners of radius 5.
  chemin.addRoundedRect(QRectF(Control->rect()), TailleArrondi / 2.0, TailleArrondi / 2.0);
  // The mask is cut from the present size, so the control must be sized beforehand.
  Control->setMask(QRegion(chemin.toFillPolygon().toPolygon()));
  // The text area is the edit's own, 4 pixels further in on each side.
  Control->document()->setDocumentMargin(Control->document()->documentMargin() + 4);
  Control->update();
}

}  // namespace kel
