// A row of an entry window's form: the edit, its chooser button and its label (an account's) taking the rest of
// the width; the button and the label may be left out (null). Qt 6 Widgets, main thread.
#pragma once

#include <QHBoxLayout>
#include <QWidget>

namespace kel {

inline QHBoxLayout* RangeeSaisie(QWidget* Saisie, QWidget* Bouton, QWidget* Libelle) {
  auto* h = new QHBoxLayout;
  h->addWidget(Saisie);
  if (Bouton) h->addWidget(Bouton);
  if (Libelle) h->addWidget(Libelle, 1);
  return h;
}

}  // namespace kel
