// A push button of a window's button row: named (its object name, which the tests and the saved settings find),
// never the default button, and added to the row when one is given. Qt 6 Widgets, main thread.
#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace kel {

inline QPushButton* BoutonFiche(QWidget* Parent, const char* Nom, const char* Texte, QBoxLayout* Rangee = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  if (Rangee) Rangee->addWidget(b);
  return b;
}

}  // namespace kel
