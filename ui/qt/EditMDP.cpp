/*
 * Shows a masked line edit beside an eye icon that unmasks the text while pressed. The frame
 * installs itself as event filter on both children, so the eye's mouse events and the edit's keys
 * and focus loss pass through one function. That function switches the echo mode or runs the
 * owner's callbacks, which can swallow or replace a typed character.
 */
#include "ui/qt/EditMDP.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>

#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {
// Overrides one style hint and leaves the rest to the application's style.
class TStyleMotDePasse : public QProxyStyle {
public:
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget, QStyleHintReturn* Retour) const override {
    if (Hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(Hint, Option, Widget, Retour);
  }
};
}  // namespace

TEditMDP::TEditMDP(QWidget* Parent) : QFrame(Parent) {
  auto* disposition = new QHBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);
  FEditMDP = new QLineEdit(this);
  FEditMDP->setObjectName("FEditMDP");
  FEditMDP->setEchoMode(QLineEdit::Password);
  // The mask character is "*", not the style's bullet (a style sheet would also replace the colours).
  auto* style = new TStyleMotDePasse;
  // setStyle does not take ownership; the parent link frees the style with the edit.
  style->setParent(FEditMDP);
  FEditMDP->setStyle(style);
  FEditMDP->installEventFilter(this);
  ImageVisualisation = new QLabel(this);
  ImageVisualisation->setObjectName("ImageVisualisation");
  ImageVisualisation->setAlignment(Qt::AlignCenter);
  ImageVisualisation->setAttribute(Qt::WA_TranslucentBackground);
  ImageVisualisation->installEventFilter(this);
  TDataModuleTheme& theme = DataModuleTheme();
  QImage oeil;
  if (theme.EstThemeActif()) oeil = theme.SVGIconImageCollection().Rendre(200, 16, 16);
  // Used when no theme is active and also when the theme's collection renders nothing.
  if (oeil.isNull()) oeil = QImage(":/images/OEIL.svg");
  ImageVisualisation->setPixmap(QPixmap::fromImage(oeil));
  disposition->addWidget(FEditMDP, 1);
  disposition->addWidget(ImageVisualisation);
}

void TEditMDP::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  // Keeps the eye's area square as the panel's height changes.
  ImageVisualisation->setFixedWidth(height());
}

bool TEditMDP::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == ImageVisualisation &&
      (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonRelease)) {
    // Other mouse buttons leave the mask alone. Qt sends the release to the widget that got the
    // press, so the text is masked again even if the pointer has left the eye.
    if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
      FEditMDP->setEchoMode(Event->type() == QEvent::MouseButtonPress ? QLineEdit::Normal : QLineEdit::Password);
  } else if (Objet == FEditMDP) {
    if (Event->type() == QEvent::KeyPress && OnKeyPress) {
      auto* touche = static_cast<QKeyEvent*>(Event);
      const QString t = touche->text();
      // Every character typed, Enter and Escape among them.
      if (t.size() == 1) {
        char32_t c = t[0].unicode();
        OnKeyPress(*this, c);
        // Returning true ends the event here, so the edit does not see the key.
        if (c == 0) return true;
        if (c != static_cast<char32_t>(t[0].unicode())) {
          FEditMDP->insert(QString(QChar(char16_t(c))));
          return true;
        }
      }
    } else if (Event->type() == QEvent::FocusOut && OnExit) {
      // The event still goes on to the edit afterwards, which does its own focus handling.
      OnExit(*this);
    }
  }
  return QFrame::eventFilter(Objet, Event);
}

}  // namespace kel
