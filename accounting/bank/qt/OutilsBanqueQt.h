// What the bank-statement windows share: their button row and the choice of one of the dossier's banks.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

#include <cstdint>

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

// The record chooser "Sélection d'une banque" on the open dossier's banks (commons BANQUE), searched by journal
// code: true with the bank chosen.
bool ChoisirBanqueDossier(int32_t& BqeCode);

}  // namespace kel
