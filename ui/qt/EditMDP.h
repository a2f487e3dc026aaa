// The password field of the login and password windows: a masked edit filling a panel and, at its right,
// an eye as wide as the panel is high; while the left button is held on the eye the password shows in
// clear. Main thread only.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <string>

namespace kel {

class TEditMDP : public QFrame {
  Q_OBJECT
public:
  explicit TEditMDP(QWidget* Parent = nullptr);

  std::string Valeur() const { return FEditMDP->text().toStdString(); }
  void SetValeur(const std::string& V) { FEditMDP->setText(QString::fromStdString(V)); }
  int MaxLength() const { return FEditMDP->maxLength(); }
  void SetMaxLength(int V) { FEditMDP->setMaxLength(V); }
  // Every character typed, with this control as sender; a character set to 0 does not reach the edit.
  std::function<void(TEditMDP& Sender, char32_t& Key)> OnKeyPress;
  // The edit lost the focus.
  std::function<void(TEditMDP& Sender)> OnExit;
  // Gives the focus to the edit.
  void SetFocus() { FEditMDP->setFocus(); }
  // Whether the text shows in clear (the button held on the eye).
  bool EnClair() const { return FEditMDP->echoMode() == QLineEdit::Normal; }

  QLabel* ImageVisualisation;
  QLineEdit* FEditMDP;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

}  // namespace kel
