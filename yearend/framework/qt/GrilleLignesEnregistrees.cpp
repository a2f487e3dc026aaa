// The grids saving the row left (see GrilleLignesEnregistrees.h).
#include "yearend/framework/qt/GrilleLignesEnregistrees.h"

#include <utility>

namespace kel {

// The pointer Chargement is kept by the connection, so the flag must live as long as the grid.
void EnregistrerLigneQuittee(QTableWidget* Grille, bool* Chargement, std::function<bool(int Ligne)> Enregistrer, int Colonne) {
  QObject::connect(Grille, &QTableWidget::currentCellChanged, Grille,
                   [Grille, Chargement, Enregistrer = std::move(Enregistrer), Colonne](int Ligne, int, int Avant, int) {
                     // Skips a first entry into the grid (Avant is -1), a move within the row, and
                     // a row since removed.
                     if (*Chargement || Avant < 0 || Avant == Ligne || Avant >= Grille->rowCount()) return;
                     if (!Enregistrer(Avant)) {
                       *Chargement = true;
                       // This call emits currentCellChanged again; the flag keeps that from saving
                       // the row just entered.
                       Grille->setCurrentCell(Avant, Colonne >= 0 ? Colonne : Grille->currentColumn());
                       *Chargement = false;
                     }
                   });
}

}  // namespace kel
