// The hint window: a small borderless, stay-on-top, light yellow window with rounded corners that shows an
// information text next to a control, with copy and print buttons and a close picture; it closes itself
// when it loses the focus, on any key and on the close picture, and frees itself once closed. The context
// help opens it (AppelAideContextuelle), and so does the help marker TContexte. Main thread only.
#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <string>

#include "ui/AideEnLigne.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

class TFormHintFenetre : public QWidget {
  Q_OBJECT
public:
  // Placed at the centre of Controle (centred on the screen without one); sized by the text; shown when
  // Visible. TitreEd, CadreEd1 and CadreEd2: title and frame texts of the printed text. EvtApercu, when
  // given, replaces the print of the preview button.
  TFormHintFenetre(QWidget* Controle, const std::string& Texte, bool Visible, const std::string& TitreEd,
                   const std::string& CadreEd1, const std::string& CadreEd2, std::function<void()> EvtApercu = {});

  // Rounded shape, kept inside the screen, memo 16 pixels narrower and 36 lower than the window.
  void Redimensionner();
  // Sets the text and shows the window.
  void ETexteInfos(const std::string& Value);

  QTextEdit* MemoHint;
  TXPBitBtn* XPBitBtnApercu;
  TXPBitBtn* XPBitBtnCopier;
  QToolButton* VirtualImageFermer;
  int LeftSave = 0, TopSave = 0;

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void Dimensionner(const std::string& Texte);
  void Apercu();

  std::string titreEd_, cadreEd1_, cadreEd2_;
  std::function<void()> evtApercu_;
  bool fermerSurDesactivation_ = true;
};

// Makes the hint window for the control, places it (X / Y: -2 keeps the control's centre, -1 centres the
// window on the control, any other value is the position) and shows it.
TFormHintFenetre* AfficherFenetreInformation(QWidget* Controle, int X, int Y, const std::string& Texte,
                                             const std::string& TitreEd, const std::string& CadreEd1 = "",
                                             const std::string& CadreEd2 = "");
TFormHintFenetre* AfficherInformation(QWidget* Controle, const std::string& Texte, const std::string& TitreEd,
                                      const std::string& CadreEd1 = "", const std::string& CadreEd2 = "");

// Shows the context help of the control from the help object; false when it has none to show.
bool AppelAideContextuelle(const TAideContextuelle& Aide, QWidget* Controle);

// The 16 x 16 help marker: a click opens the context help of Control (or of the marker itself), through
// the program's context help, else shows the marker's own hint.
class TContexte : public QWidget {
  Q_OBJECT
public:
  explicit TContexte(QWidget* parent = nullptr);
  QWidget* Control() const { return control_; }
  void SetControl(QWidget* c) { control_ = c; }
  QPixmap BitMap() const;

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

private:
  QPointer<QWidget> control_;
};

}  // namespace kel
