// What the bank-statement windows share: their button row.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

namespace kel {

// OK (the default button) and the closing button, right-aligned.
inline QHBoxLayout* RangeeBoutons(QWidget* Parent, const char* TexteOK, const char* TexteFermer, QPushButton*& OK,
                                  QPushButton*& Fermer) {
  OK = new QPushButton(TexteOK, Parent);
  OK->setDefault(true);
  Fermer = new QPushButton(TexteFermer, Parent);
  auto* l = new QHBoxLayout;
  l->addStretch();
  l->addWidget(OK);
  l->addWidget(Fermer);
  return l;
}

}  // namespace kel
