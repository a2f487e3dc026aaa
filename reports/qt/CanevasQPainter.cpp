/*
 * Draws report elements on a QPainter and measures their texts. The Definir methods record a font,
 * a pen and a brush in the object, and each drawing method puts those it needs on the painter just
 * before drawing, so they must be set before the drawing they are meant for. Drawing goes through
 * P(), which throws when there is no active painter, whereas the measuring methods also work
 * without one.
 */
#include "reports/qt/CanevasQPainter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <cmath>

#include "reports/U_MoteurImpression.h"
#include "reports/qt/UtilsEditeurQt.h"

namespace kel {

namespace {

// From edges to origin and size: left 10, top 20, right 110, bottom 70 gives a rectangle at (10,
// 20), 100 wide and 50 high.
QRectF RectQt(const TRectVRE& R) { return QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
QString TexteQt(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QColor CouleurCanevasQt(TColor Couleur) {
  const TColor c = ColorToRGB(Couleur);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A painter that exists but is not active, because its begin failed or its end was already called,
// is refused like a missing one.
QPainter& TCanevasQPainter::P() {
  if (!FPainter || !FPainter->isActive())
    throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
  return *FPainter;
}

void TCanevasQPainter::DefinirPolice(const TPoliceCanevas& Police) {
  // A font without a name is the default one: a font made from an empty family cannot be recorded into a picture.
  FPolice = Police.Nom.empty() ? QFont() : QFont(TexteQt(Police.Nom));
  // A height, in pixels, wins over a size in points. Qt refuses a point size of zero or less,
  // hence the minimum of 1.
  if (Police.Hauteur > 0) FPolice.setPixelSize(Police.Hauteur);
  else FPolice.setPointSize(Police.Taille > 0 ? Police.Taille : 1);
  FPolice.setBold(Police.Style & fsGras);
  FPolice.setItalic(Police.Style & fsItalique);
  FPolice.setUnderline(Police.Style & fsSouligne);
  FPolice.setStrikeOut(Police.Style & fsBarre);
  FCouleurTexte = CouleurCanevasQt(Police.Couleur);
  if (FPainter) FPainter->setFont(FPolice);
}

void TCanevasQPainter::DefinirCrayon(TColor Couleur, int32_t Largeur, TStyleCrayon Style) {
  // Indexed by the style's value, so the entries must keep the order of TStyleCrayon; a value
  // beyond psInsideFrame gives a solid line instead of reading past the table.
  static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                            Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
  FCrayon = QPen(CouleurCanevasQt(Couleur), Largeur, Style <= psInsideFrame ? Styles[Style] : Qt::SolidLine);
}

void TCanevasQPainter::DefinirBrosse(TColor Couleur, TStyleBrosse Style) {
  // Same rule as for the pens: the order follows TStyleBrosse, and a value beyond bsDiagCross
  // gives a solid fill.
  static constexpr Qt::BrushStyle Styles[] = {Qt::SolidPattern,  Qt::NoBrush,      Qt::HorPattern,
                                              Qt::VerPattern,    Qt::FDiagPattern, Qt::BDiagPattern,
                                              Qt::CrossPattern,  Qt::DiagCrossPattern};
  FBrosse = QBrush(CouleurCanevasQt(Couleur), Style <= bsDiagCross ? Styles[Style] : Qt::SolidPattern);
}

// Set again before each shape because the text methods share the painter: TexteSortie leaves it
// with the text's colour as its pen.
void TCanevasQPainter::AppliquerTrait() {
  P().setPen(FCrayon);
  P().setBrush(FBrosse);
}

void TCanevasQPainter::Rectangle(const TRectVRE& R) {
  AppliquerTrait();
  P().drawRect(RectQt(R));
}

// Fills without an outline, and draws nothing when the brush is empty.
void TCanevasQPainter::RemplirRectangle(const TRectVRE& R) {
  if (FBrosse.style() != Qt::NoBrush) P().fillRect(RectQt(R), FBrosse);
}

// A RayonX of 20 therefore gives corners with a horizontal radius of 10.
void TCanevasQPainter::RectangleArrondi(const TRectVRE& R, int32_t RayonX, int32_t RayonY) {
  AppliquerTrait();
  // The corner ellipse is given by its diameters.
  P().drawRoundedRect(RectQt(R), RayonX / 2.0, RayonY / 2.0);
}

void TCanevasQPainter::Ellipse(const TRectVRE& R) {
  AppliquerTrait();
  P().drawEllipse(RectQt(R));
}

void TCanevasQPainter::Ligne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  P().setPen(FCrayon);
  P().drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
}

// Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock: a quarter
// turn is 90 * 16 = 1440. The arc is a bare line, so the brush is not set, unlike in Secteur.
void TCanevasQPainter::Arc(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) {
  P().setPen(FCrayon);
  P().drawArc(RectQt(R), Debut16, Etendue16);
}

void TCanevasQPainter::Secteur(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) {
  AppliquerTrait();
  P().drawPie(RectQt(R), Debut16, Etendue16);
}

void TCanevasQPainter::TexteSortie(int32_t X, int32_t Y, const std::string& Texte, TAlignementTexte Alignement,
                                   const TRectVRE* Opaque) {
  QPainter& p = P();
  // Filled before the text, which it would otherwise cover, and with the brush's plain colour
  // whatever its pattern.
  if (Opaque) p.fillRect(RectQt(*Opaque), FBrosse.color());
  p.setFont(FPolice);
  // Measured for the painter's own device, so that the width used for alignment is that of the
  // text as drawn at its resolution.
  const QFontMetrics m(FPolice, p.device());
  const QString t = TexteQt(Texte);
  const int largeur = m.horizontalAdvance(t);
  // X is the left edge, the right edge or the middle of the text: with X = 200 and a width of 51,
  // right alignment starts at 149 and centring at 200 - 25 = 175.
  const int x = Alignement == taDroite ? X - largeur : Alignement == taCentre ? X - largeur / 2 : X;
  p.setPen(FCouleurTexte);
  // Y is the top of the text while Qt places its baseline, hence the ascent added.
  p.drawText(QPointF(x, Y + m.ascent()), t);
}

void TCanevasQPainter::TexteTourne(int32_t X, int32_t Y, int32_t AngleDixiemes, const std::string& Texte) {
  QPainter& p = P();
  // The matching restore undoes the move and the rotation, which would otherwise affect later
  // drawing, and brings back the painter's font and pen.
  p.save();
  p.setFont(FPolice);
  const QFontMetrics m(FPolice, p.device());
  // Moved first, then turned, so the text pivots about (X, Y). The angle is in tenths of a degree
  // and Qt turns clockwise for positive values; with the sign reversed, 900 makes the text read
  // upwards.
  p.translate(X, Y);
  p.rotate(-AngleDixiemes / 10.0);
  p.setPen(FCouleurTexte);
  p.drawText(QPointF(0, m.ascent()), TexteQt(Texte));
  p.restore();
}

int32_t TCanevasQPainter::HauteurPolice() {
  // Qt gives -1 as the pixel size of a font set in points; its height is then measured, on the
  // painter's device if there is one.
  if (FPolice.pixelSize() > 0) return FPolice.pixelSize();
  return QFontMetrics(FPolice, FPainter ? FPainter->device() : nullptr).height();
}

TTailleTexte TCanevasQPainter::MesurerTexte(const std::string& Texte) {
  const QPaintDevice* appareil = FPainter ? FPainter->device() : nullptr;
  auto mesurer = [&]() -> TTailleTexte {
    const QFontMetrics m(FPolice, appareil);
    return {m.horizontalAdvance(TexteQt(Texte)), m.height()};
  };
  // Without a device there is no resolution to put in the key, so the measure is made directly and
  // not kept.
  if (!appareil) return mesurer();
  // The metrics of a font depend on the vertical resolution of the device alone.
  std::string cle = FPolice.key().toStdString();
  // Line breaks separate the font, the resolution and the text. The text comes last, so line
  // breaks of its own cannot blur the limits between the parts.
  cle += '\n';
  cle += std::to_string(appareil->logicalDpiY());
  cle += '\n';
  cle += Texte;
  if (auto it = FMesures.find(cle); it != FMesures.end()) return it->second;
  // Bounds the memory used: at 4096 measures the whole table is emptied and fills again as texts
  // are measured.
  if (FMesures.size() >= 4096) FMesures.clear();
  return FMesures.emplace(std::move(cle), mesurer()).first->second;
}

TTailleTexte TCanevasQPainter::MesurerTexteMiseEnPage(const std::string& Texte) {
  // A font in points takes the whole pixels it has at 96 per inch, as on the design sheet and the PDF printer;
  // a font in pixels measures the same on every device.
  QFont f = FPolice;
  // 96 / 72 turns points into pixels: 12 points give 16, and 10 points give 13.33, rounded to 13.
  // The minimum of 1 keeps a tiny font valid. Only the copy f is changed, so drawing keeps the
  // font in points.
  if (f.pixelSize() <= 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSizeF() * 96 / 72))));
  const QFontMetrics m(f);
  return {m.horizontalAdvance(TexteQt(Texte)), m.height()};
}

bool TCanevasQPainter::Image(const TRectVRE& R, const std::string& Fichier, TModeImage Mode) {
  // A picture gone unreadable since the layout loaded: the component prints its frame and the file's name.
  QImage image;
  // These two exceptions become a false result; another kind would reach the caller.
  try {
    image = Mode == miDocument ? ImageDocumentChargee(Fichier) : ListeImagesGlobale().LImages(Fichier);
  } catch (const EFOpenError&) {
    return false;
  } catch (const EInvalidGraphic&) {
    return false;
  }
  if (image.isNull()) return false;
  if (Mode == miTransparent) {
    // An image in ARGB32 is converted to RGB32 first, which drops its alpha channel; other formats
    // are passed as they are.
    ImprimerBitmapTransparent(*this, image.format() == QImage::Format_ARGB32 ? image.convertToFormat(QImage::Format_RGB32) : image, R);
  } else {
    ImprimerBitmap(P(), image, R, Mode == miEtirerTransparent);
  }
  return true;
}

// Qt recognises the picture's format from the bytes themselves. Bytes it cannot decode, or none,
// give a null image and so false, without drawing anything.
bool TCanevasQPainter::ImageDonnees(const TRectVRE& R, const std::string& Octets) {
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(Octets.data()), static_cast<int>(Octets.size()));
  if (image.isNull()) return false;
  ImprimerBitmap(P(), image, R, false);
  return true;
}

}  // namespace kel
