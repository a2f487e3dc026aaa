// The grid column that fills what the others leave, on Qt 6 Widgets: its width computed from the grid's, and the
// computation run again on every resize. Main thread.
#pragma once

#include <QTableWidget>

#include <functional>

namespace kel {

// Column Colonne of Grille takes the grid's width less the other visible columns and Marge, Minimum at least.
void AjusterColonne(QTableWidget* Grille, int Colonne, int Marge, int Minimum);

// Runs Ajuster on every resize of Cible, as long as Cible lives.
void SurRedimensionnement(QWidget* Cible, std::function<void()> Ajuster);

}  // namespace kel
