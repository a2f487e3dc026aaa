// The thumbnail of a state's first layout page ("Prévisualisation"), shown beside the EDI-TDFC window's state
// lists while "Aperçu de l'état" is ticked: a borderless window, always on top, that closes on any key, on a
// click and when it loses the focus. Qt 6 Widgets; main thread only.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>

namespace kel {

class TFormPrevuEtatFenetre : public QWidget {
  Q_OBJECT
public:
  // 210 by 296 pixels, its top-left corner at the centre of Controle (centred on the screen without one), the
  // picture of the layout file EVre rendered.
  TFormPrevuEtatFenetre(QWidget* Controle, const std::string& EVre);
  // The layout's thumbnail (label size 2) over the one-row table TMP_PREV of the temporary database; a null
  // image when the layout cannot be rendered.
  static QImage CreerImageEtat(const std::string& Fichier);
  QImage BitMap;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool event(QEvent* Event) override;
};

// The layout name of a state whose thumbnail is shown ("Vre" up to its first "."); empty for the balance and
// the report editions ("*TIQR..."), which have no layout file.
std::string LayoutApercuEtat(const std::string& Vre);

}  // namespace kel
