// Styled buttons and image registry (see XPBoutonsQt.h).
#include "ui/qt/XPBoutonsQt.h"

#include <QEnterEvent>
#include <QFile>
#include <QPainter>
#include <QStyleOptionButton>
#include <QSvgRenderer>

#include <memory>

#include "ui/D_Theme.h"
#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {

constexpr int kTailleImage = 20;

// A missing resource and an SVG that cannot be parsed both give a null pixmap, which Ajouter
// reports as false without touching the registry.
QPixmap ImageRessource(const std::string& nom) {
  const QString chemin = QString(":/images/%1.svg").arg(QString::fromStdString(nom));
  if (!QFile::exists(chemin)) return {};
  QSvgRenderer rendu(chemin);
  if (!rendu.isValid()) return {};
  QImage image(kTailleImage, kTailleImage, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  rendu.render(&p, QRectF(0, 0, kTailleImage, kTailleImage));
  p.end();
  return QPixmap::fromImage(image);
}

// One cell of a glyph strip.
QPixmap CelluleDe(const QPixmap& glyphe, int nombre, int cellule) {
  // Cells are numbered from 1: in a strip 80 wide with 4 cells, each is 20 wide and cell 3 starts
  // at x = 40. The integer division drops any remainder at the right edge.
  if (nombre <= 1) return glyphe;
  const int l = glyphe.width() / nombre;
  return glyphe.copy((cellule - 1) * l, 0, l, glyphe.height());
}

}  // namespace

bool TReferentielImage::Ajouter(const std::string& Libelle, const std::string& NomRessource) {
  const QPixmap image = ImageRessource(NomRessource);
  if (image.isNull()) return false;
  Ajouter(Libelle, image);
  return true;
}

void TReferentielImage::Ajouter(const std::string& Libelle, const QPixmap& Image) {
  images_.emplace(CleReferentielImage(Libelle), Image);
}

const QPixmap* TReferentielImage::TrouverImage(const std::string& Libelle) const {
  const auto it = images_.find(CleReferentielImage(Libelle));
  // The address points into the map node. Later additions leave it valid, but Vider, and so both
  // filling methods, destroys it; callers should use the picture at once and not store the
  // pointer.
  return it == images_.end() ? nullptr : &it->second;
}

void TReferentielImage::RemplirContenuInitial() {
  Vider();
  // The result of Ajouter is not used: a label whose resource cannot be loaded is simply absent,
  // and TrouverImage gives null for it.
  for (const auto& [libelle, ressource] : ContenuInitialReferentiel()) Ajouter(libelle, ressource);
}

void TReferentielImage::RemplirDepuisTheme() {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  // The program's own pictures are indexed by label first, so that each catalogue label missing
  // from the icon set can be looked up for its fallback. A label found in neither place is left
  // out.
  std::map<std::string, std::string> propres;
  for (const auto& [libelle, ressource] : ContenuInitialReferentiel()) propres.emplace(libelle, ressource);
  Vider();
  for (const auto& [libelle, icone] : CatalogueImagesBoutons()) {
    const int indice = icones.IndiceDe(icone);
    if (indice >= 0) {
      Ajouter(libelle, QPixmap::fromImage(icones.Rendre(indice, kTailleImage, kTailleImage)));
    } else if (const auto it = propres.find(libelle); it != propres.end()) {
      Ajouter(libelle, it->second);
    }
  }
}

// Filled once, at the first call. Later calls give back the same object as it stands, so a
// registry refilled by RemplirDepuisTheme keeps the theme's pictures until something fills it
// again.
TReferentielImage& ReferentielImage() {
  static std::unique_ptr<TReferentielImage> referentiel;
  if (!referentiel) {
    referentiel = std::make_unique<TReferentielImage>();
    referentiel->RemplirContenuInitial();
  }
  return *referentiel;
}

QImage GriserImage(const QImage& Image) {
  // ARGB32 is not premultiplied, so the mean is taken on the true colour of half-transparent
  // pixels too. Example: (200, 100, 30) sums to 330 and becomes (110, 110, 110). The write access
  // of scanLine detaches the copy, so the source picture is unchanged.
  QImage gris = Image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < gris.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(gris.scanLine(y));
    for (int x = 0; x < gris.width(); ++x) {
      const QRgb c = ligne[x];
      const int m = (qRed(c) + qGreen(c) + qBlue(c)) / 3;
      ligne[x] = qRgba(m, m, m, qAlpha(c));
    }
  }
  return gris;
}

TXPBitBtn::TXPBitBtn(const QString& Caption, QWidget* parent) : QPushButton(Caption, parent) {
  setAttribute(Qt::WA_Hover);
}

void TXPBitBtn::enterEvent(QEnterEvent* e) {
  // The button tracks the mouse itself because paintEvent needs it twice: to clear the hover state
  // given to the style and to pick the glyph cell.
  mouseOver_ = true;
  update();
  QPushButton::enterEvent(e);
}

void TXPBitBtn::leaveEvent(QEvent* e) {
  mouseOver_ = false;
  update();
  QPushButton::leaveEvent(e);
}

void TXPBitBtn::paintEvent(QPaintEvent*) {
  const bool style = TEtatTheme::EstThemeActif();
  QPainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  // Text and icon are removed from the option so that the style paints the bevel alone; caption
  // and glyph are placed further down by CalculerDispositionBouton.
  opt.text.clear();
  opt.icon = QIcon();
  if (!mouseOver_) opt.state &= ~QStyle::State_MouseOver;
  // A focused button is painted like a default one, even when Enter is bound to another button.
  if (isDefault() || hasFocus()) opt.features |= QStyleOptionButton::DefaultButton;
  this->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = this->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
    this->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }

  const std::string libelle = text().toStdString();
  QPixmap imageListe;
  if (images_ && imageIndex_ >= 0) {
    // The index in the virtual list is first translated to one in the underlying collection; a
    // negative result means no list picture, and the other sources below are tried.
    const int i = images_->IndiceCollection(imageIndex_);
    if (i >= 0) imageListe = QPixmap::fromImage(images_->Collection().Rendre(i, kTailleImage, kTailleImage));
  }
  const QPixmap* image = nullptr;
  // Under a theme the registry serves only a button that has neither an image list nor a glyph of
  // its own. Without a theme it is asked whenever imageAuto_ is set, and a picture found there
  // wins over the button's own glyph.
  if (style) {
    if (!customGlyph_.isNull() && !glyph_.isNull()) image = &customGlyph_;
    if (imageAuto_ && !images_ && glyph_.isNull())
      if (const QPixmap* r = ReferentielImage().TrouverImage(libelle)) image = r;
  } else if (imageAuto_) {
    image = ReferentielImage().TrouverImage(libelle);
  }
  // Without a picture of its own choice, the image list's picture becomes the button's glyph.
  if (!style && !image && !imageListe.isNull()) {
    // The copy outlives this paint: Glyph() returns it from now on, and later paints treat it as
    // the button's own single-cell glyph.
    glyph_ = imageListe;
    numGlyphs_ = 1;
  }
  // The address comparison separates a registry picture from the custom glyph, since both arrive
  // through the same pointer.
  imageReferentiel_ = image != nullptr && image != &customGlyph_;
  const bool imageChoisie = image != nullptr;
  QPixmap glyphe;
  // Order of choice: the list picture under a theme, then the custom or registry picture, then the
  // matching cell of the button's own strip.
  if (style && !imageListe.isNull()) glyphe = imageListe;
  else if (image) glyphe = *image;
  else if (!glyph_.isNull())
    glyphe = CelluleDe(glyph_, numGlyphs_, CelluleGlyphe(numGlyphs_, !isEnabled(), isDown(), mouseOver_));
  // A strip of several cells already gets its cell chosen with the disabled state in mind, so only
  // a chosen picture or a single-cell glyph is greyed here.
  if (!isEnabled() && !glyphe.isNull() && (imageChoisie || numGlyphs_ == 1))
    glyphe = QPixmap::fromImage(GriserImage(glyphe.toImage()));

  const QRect client = rect();
  const QFontMetrics m(font());
  // Mnemonic markers take no room on screen and must not be measured: "&Fermer" is measured as
  // "Fermer", and "A && B" as "A & B" because only the second ampersand is removed.
  const QString affiche = QString(text()).remove(QRegularExpression("&(?!&)"));
  TEntreeDisposition e;
  e.ClientLeft = client.left();
  e.ClientTop = client.top();
  e.CW = client.width();
  e.CH = client.height();
  e.TW = affiche.isEmpty() ? 0 : m.horizontalAdvance(affiche);
  e.TH = affiche.isEmpty() ? 0 : m.height();
  e.GW = glyphe.isNull() ? 0 : glyphe.width();
  e.GH = glyphe.isNull() ? 0 : glyphe.height();
  e.Layout = layout_;
  e.Margin = margin_;
  e.Spacing = spacing_;
  e.DroiteAGauche = layoutDirection() == Qt::RightToLeft;
  e.ImageChoisie = imageChoisie;
  const TDispositionBouton d = CalculerDispositionBouton(e);
  // The spacing worked out for a chosen picture is stored, so Spacing() returns it and the next
  // paint starts from it.
  if (imageChoisie) spacing_ = d.Spacing;

  QString aDessiner = text();
  // When the layout finds the button too narrow, "Modifier..." is drawn as "Modifier". Under a
  // theme only this local copy is cut, so the dots return once the button is wide enough.
  if (d.TropEtroit && aDessiner.endsWith("...")) {
    aDessiner.chop(3);
    // The desktop painter shortens the caption itself, once and for good.
    if (!style) {
      const QSignalBlocker bloque(this);
      setText(aDessiner);
    }
  }
  texteDessine_ = aDessiner;
  const QRect zoneTexte(d.TexteLeft, d.TexteTop, d.TexteRight - d.TexteLeft, d.TexteBottom - d.TexteTop);
  // The caption is drawn from the uncleaned text, because TextShowMnemonic needs the ampersand to
  // underline the letter. TextDontClip lets a caption wider than its zone run over instead of
  // being cut.
  this->style()->drawItemText(&p, zoneTexte, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip, palette(),
                              isEnabled(), aDessiner, QPalette::ButtonText);
  if (!glyphe.isNull()) p.drawPixmap(d.GlyphX, d.GlyphY, glyphe);
}

TXPSpeedButton::TXPSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  resize(50, 25);
  setAttribute(Qt::WA_TranslucentBackground);
}

TXPToolBar::TXPToolBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

}  // namespace kel
