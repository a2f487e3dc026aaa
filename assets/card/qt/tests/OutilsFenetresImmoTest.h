// What the tests of the asset and subsidy cards share: an action run on the modal window of a class once it is
// the active one, and text typed into an edit as an operator does.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kel::test {

// Polled every 10 ms, 5 s at most.
template <typename T> void QuandModalDe(std::function<void(T&)> Action, int Essais = 500) {
  QTimer::singleShot(10, [Action, Essais] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
      Action(*w);
    else if (Essais > 0)
      QuandModalDe<T>(Action, Essais - 1);
  });
}

// The text typed, then the focus moved on (which commits it).
inline void Taper(QLineEdit* Edit, const char* Texte, QWidget* Suivant) {
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, QString::fromUtf8(Texte));
  Suivant->setFocus();
  QApplication::processEvents();
}

}  // namespace kel::test
