// What the partners' windows share: their buttons, never the dialog's default (Enter in an edit presses none).
#pragma once

#include <QPushButton>

namespace kel::associesqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

}  // namespace kel::associesqt
