// The rows of an entry window: a form's row of an edit, its chooser button and its label (an account's) taking
// the rest of the width, the button and the label may be left out (null); a form's row of a named label shown
// under its title; a button row with its Gauche buttons on the left and its Droite buttons on the right. Qt 6
// Widgets, main thread.
#pragma once

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <initializer_list>

namespace kel {

inline QHBoxLayout* RangeeSaisie(QWidget* Saisie, QWidget* Bouton, QWidget* Libelle) {
  auto* h = new QHBoxLayout;
  h->addWidget(Saisie);
  if (Bouton) h->addWidget(Bouton);
  if (Libelle) h->addWidget(Libelle, 1);
  return h;
}

inline QLabel* LibelleForme(QFormLayout* Forme, const char* Titre, const char* Nom) {
  auto* l = new QLabel(Forme->parentWidget());
  l->setObjectName(Nom);
  Forme->addRow(QString::fromUtf8(Titre), l);
  return l;
}

inline QHBoxLayout* RangeeBoutons(std::initializer_list<QWidget*> Gauche, std::initializer_list<QWidget*> Droite) {
  auto* h = new QHBoxLayout;
  for (QWidget* b : Gauche) h->addWidget(b);
  h->addStretch();
  for (QWidget* b : Droite) h->addWidget(b);
  return h;
}

}  // namespace kel
