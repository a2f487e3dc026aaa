// The buttons' row of the revision's print selection windows: children of the window made in this order, the
// preview (its text TexteApercu), "&Imprimer" and "&Fermer", which rejects the window; the preview and the print
// run SurApercu and SurImprimer. The row is returned for the window to lay out. And a bound of their cycles'
// range. Main thread.
#pragma once

#include <functional>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kel {

QHBoxLayout* BoutonsSelectionRevision(QDialog& Fenetre, const char* TexteApercu, QPushButton*& Apercu,
                                      QPushButton*& Imprimer, QPushButton*& Fermer, std::function<void()> SurApercu,
                                      std::function<void()> SurImprimer);

// A bound of the cycles' range on row Ligne of G, children of Groupe: its caption Titre, the edit Edit (named Nom,
// one upper-case letter or digit) and its "..." button Bouton, which the caller connects.
void BorneCycleRevision(QGridLayout* G, QWidget* Groupe, int Ligne, const char* Titre, QLineEdit*& Edit,
                        QPushButton*& Bouton, const char* Nom);

}  // namespace kel
