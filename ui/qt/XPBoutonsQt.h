// Styled buttons: the image registry that gives a button its picture from its caption, the bitmap button
// that draws glyph and caption by the layout rules of ui/XPBoutons.h, the flat speed button and the flat
// toolbar. A theme in force paints through the style's painter (the caption too wide for its picture is
// drawn without its "..."); without one, the desktop painter draws and such a caption loses its "..." for good.
// Main thread only.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <string>

#include "ui/XPBoutons.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

class TReferentielImage {
public:
  // Frees every picture.
  void Vider() { images_.clear(); }
  // Adds the picture the program ships under that name (a Qt resource ":/images/<name>.svg" drawn at 20 x 20);
  // false when there is no such picture.
  bool Ajouter(const std::string& Libelle, const std::string& NomRessource);
  // Adds the picture under the label; a label already present keeps its picture.
  void Ajouter(const std::string& Libelle, const QPixmap& Image);
  // The picture of a caption (see CleReferentielImage), null when there is none. The registry owns it.
  const QPixmap* TrouverImage(const std::string& Libelle) const;
  int Nombre() const { return static_cast<int>(images_.size()); }

  // The 53 labels of the program's own pictures.
  void RemplirContenuInitial();
  // The 53 labels of the theme's button catalogue, rendered at 20 x 20 from the working icon set; a label
  // whose icon the set lacks keeps the program's own picture.
  void RemplirDepuisTheme();

private:
  std::map<std::string, QPixmap> images_;
};

// The program's registry, holding the program's own pictures at first use.
TReferentielImage& ReferentielImage();

class TXPBitBtn : public QPushButton {
  Q_OBJECT
public:
  explicit TXPBitBtn(const QString& Caption = QString(), QWidget* parent = nullptr);

  bool ImageAuto() const { return imageAuto_; }
  void SetImageAuto(bool v) { imageAuto_ = v; update(); }
  const QPixmap& CustomGlyph() const { return customGlyph_; }
  void SetCustomGlyph(const QPixmap& g) { customGlyph_ = g; update(); }
  // The button's own glyph: NumGlyphs cells side by side (normal, hot, pressed, disabled).
  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& g, int NumGlyphs = 1) { glyph_ = g; numGlyphs_ = NumGlyphs < 1 ? 1 : NumGlyphs; update(); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { layout_ = l; update(); }
  int Margin() const { return margin_; }
  void SetMargin(int m) { margin_ = m; update(); }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s; update(); }
  // An image list and the index of the button's image in it (-1: none).
  void SetImages(const TVirtualImageList* Images, int ImageIndex) { images_ = Images; imageIndex_ = ImageIndex; update(); }

  // What the last paint drew, for the macro player and the tests.
  QString TexteDessine() const { return texteDessine_; }
  bool ImageDuReferentielDessinee() const { return imageReferentiel_; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  bool imageAuto_ = true;
  QPixmap customGlyph_;
  QPixmap glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  const TVirtualImageList* images_ = nullptr;
  int imageIndex_ = -1;
  bool mouseOver_ = false;
  QString texteDessine_;
  bool imageReferentiel_ = false;
};

// Flat speed button, 50 x 25 at creation.
class TXPSpeedButton : public QToolButton {
  Q_OBJECT
public:
  explicit TXPSpeedButton(QWidget* parent = nullptr);
};

// Flat, transparent toolbar. Its tool buttons fire only when the mouse is released over the button it was
// pressed on (the platform's own behaviour).
class TXPToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit TXPToolBar(QWidget* parent = nullptr);
};

// A grey copy of a picture: every pixel the integer mean of its red, green and blue, alpha kept.
QImage GriserImage(const QImage& Image);

}  // namespace kel
