// The editor's rulers. The horizontal one, over the text of a QTextEdit, shows the centimetres from the text's
// left edge, the margins outside the text (grey), the indents (first line above, left and right below) and the
// tab stops of the cursor's paragraph; dragging an indent mark sets that indent on every paragraph of the
// selection when the mouse is released. The vertical one, beside a text area laid out in pages, shows each
// page as it scrolls by: its top and bottom margins grey, the centimetres from the top of its text.
#pragma once

#include <QTextEdit>
#include <QWidget>

namespace kel {

class TZoneTexteRTF;

class TRegle : public QWidget {
  Q_OBJECT
public:
  enum class TMarque { Aucune, PremiereLigne, Gauche, Droite };

  explicit TRegle(QTextEdit* Texte, QWidget* Parent = nullptr);
  QSize sizeHint() const override { return {200, 22}; }

  // Horizontal position in the ruler of a distance from the text's left edge (pixels of the document).
  int XDePosition(double Position) const;
  // Where each indent mark of the cursor's paragraph is drawn.
  int XMarque(TMarque Marque) const;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

private:
  QTextEdit* FTexte;
  TMarque FDeplacee = TMarque::Aucune;
  int FXDeplacee = 0;
  double Origine() const;  // x of the text's left edge in the ruler
  double LargeurTexte() const;
};

class TRegleVerticale : public QWidget {
  Q_OBJECT
public:
  explicit TRegleVerticale(TZoneTexteRTF* Texte, QWidget* Parent = nullptr);
  QSize sizeHint() const override { return {22, 200}; }

  // Vertical position in the ruler of a height of the document (pixels of the document, from its top).
  int YDePosition(double Position) const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  TZoneTexteRTF* FTexte;
};

}  // namespace kel
