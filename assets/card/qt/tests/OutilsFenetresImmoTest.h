// What the tests of the asset and subsidy cards share: text typed into an edit as an operator does (the action run
// on the modal window of a class is test::QuandModalDe, ui/qt/tests/OutilsQt.h).
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kel::test {

// The text typed, then the focus moved on (which commits it).
inline void Taper(QLineEdit* Edit, const char* Texte, QWidget* Suivant) {
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, QString::fromUtf8(Texte));
  Suivant->setFocus();
  QApplication::processEvents();
}

}  // namespace kel::test
