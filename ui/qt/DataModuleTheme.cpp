// The theme module of a program with windows (see DataModuleTheme.h).
#include "ui/qt/DataModuleTheme.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <memory>

#include "foundation/log/U_KELLog.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// A function-local static holds the pointer, so it is built on first use and destroyed at program
// end. The reference lets creation and release act on the same pointer.
std::unique_ptr<TDataModuleTheme>& Instance() {
  static std::unique_ptr<TDataModuleTheme> instance;
  return instance;
}

void DessinerInitiales(QPainter& p, const TKELInfosUtilisateur& infos, const QRect& cadre, TColor CouleurRond,
                       TColor CouleurTexte, int TailleText) {
  // No outline is drawn around the disc; the pen is set again further down because text is drawn
  // with the pen, not the brush.
  p.setPen(Qt::NoPen);
  p.setBrush(CouleurQt(CouleurRond));
  p.drawEllipse(cadre);
  QFont police = p.font();
  police.setBold(true);
  // A TailleText of 0 or less keeps the painter's own font size, as Qt accepts only pixel sizes
  // above zero.
  if (TailleText > 0) police.setPixelSize(TailleText);
  p.setFont(police);
  p.setPen(CouleurQt(CouleurTexte));
  p.drawText(cadre, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(InitialesUtilisateur(infos)));
}

}  // namespace

TDataModuleTheme& TDataModuleTheme::ObtenirInstance() {
  std::unique_ptr<TDataModuleTheme>& instance = Instance();
  // The constructor is private, so std::make_unique could not call it; a member function can.
  if (!instance) instance.reset(new TDataModuleTheme());
  return *instance;
}

// References obtained earlier dangle after this call. The next instance starts with empty icon
// sets, so DefinirCollectionsTheme has to be called again on it.
void TDataModuleTheme::LibererInstance() { Instance().reset(); }

void TDataModuleTheme::AppliquerTheme(TAppStyle AppStyle, bool Sombre, bool EnregistrerRegistre) {
  TEtatTheme::AppliquerTheme(AppStyle, Sombre, EnregistrerRegistre);
}

void TDataModuleTheme::AppliquerTheme(TAppStyle AppStyle) { TEtatTheme::AppliquerTheme(AppStyle); }

QImage TDataModuleTheme::ObtenirImageUtilisateur(const TKELInfosUtilisateur& InfosUtil, int W, int H,
                                                 TColor CouleurRond, TColor CouleurTexte, TColor CouleurFond,
                                                 int TailleText) const {
  // A zero-sized QImage is null and cannot be painted on, hence the minimum of one pixel: W = 0
  // and H = 40 give a 1 x 40 image.
  QImage image(std::max(W, 1), std::max(H, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(CouleurQt(CouleurFond));
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QRect cadre(0, 0, W, H);
  if (!InfosUtil.CheminImage.empty()) {
    QImage photo(QString::fromStdString(InfosUtil.CheminImage));
    if (!photo.isNull()) {
      const QImage vignette = photo.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      p.setPen(Qt::NoPen);
      // The texture brush starts at (0, 0) and its tile measures exactly W x H, so the ellipse
      // shows the picture once, without repeats. A 200 x 100 picture asked for at 50 x 50 is
      // squeezed, not cropped.
      p.setBrush(QBrush(vignette));
      p.drawEllipse(cadre);
      return image;
    }
    KELLog::Signaler("Une erreur est survenue lors du chargement de l'image de l'utilisateur : " +
                     InfosUtil.CheminImage);
  }
  DessinerInitiales(p, InfosUtil, cadre, CouleurRond, CouleurTexte, TailleText);
  return image;
}

void TDataModuleTheme::DefinirCollectionsTheme(const TSVGIconImageCollection& Clair,
                                               const TSVGIconImageCollection& Sombre) {
  clair_ = Clair;
  sombre_ = Sombre;
  collectionsDefinies_ = true;
  icones_ = clair_;
}

void TDataModuleTheme::ChangerCollectionTheme(bool Sombre) {
  // The whole set is replaced, so icons changed through SVGIconImageCollection() are lost at each
  // swap.
  if (collectionsDefinies_) icones_ = Sombre ? sombre_ : clair_;
}

void TDataModuleTheme::DessinerLogoApp(QPainter& Canvas, const QRect& ClientRect, bool, TColor) const {
  const int indice = icones_.IndiceDe(TEtatTheme::NomIconeLogo());
  if (indice < 0 || ClientRect.isEmpty()) return;
  Canvas.drawImage(ClientRect.topLeft(), icones_.Rendre(indice, ClientRect.width(), ClientRect.height()));
}

QImage TDataModuleTheme::ObtenirImageApplication(int W, int H, TColor CouleurFond) const {
  QImage image(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
  image.fill(CouleurQt(CouleurFond));
  const int indice = icones_.IndiceDe(TEtatTheme::NomIconeLogo());
  if (indice >= 0) {
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The clamped image size is used rather than W and H; transparent parts of the icon let
    // CouleurFond show.
    p.drawImage(0, 0, icones_.Rendre(indice, image.width(), image.height()));
  }
  return image;
}

TDataModuleTheme& DataModuleTheme() { return TDataModuleTheme::ObtenirInstance(); }

}  // namespace kel
