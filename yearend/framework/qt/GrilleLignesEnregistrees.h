// The assistants' grids whose row is saved when the cursor leaves it, on Qt 6 Widgets. Main thread.
#pragma once

#include <QTableWidget>

#include <functional>

namespace kel {

// Leaving a row of Grille for another runs Enregistrer on it; a refused row (false) takes the cursor back, in
// column Colonne (-1: the current one). Nothing while *Chargement holds, which the cursor's return sets meanwhile.
void EnregistrerLigneQuittee(QTableWidget* Grille, bool* Chargement, std::function<bool(int Ligne)> Enregistrer, int Colonne = -1);

}  // namespace kel
