// The program's own pictures where the product's artwork is absent, and the sort arrows of grid titles.
//
// The product's icon sets and logos are not part of this repository: IconesProgramme draws, by simple means,
// the logos ("LogoApp\COMPTA", "LogoApp\PAIE", "LogoApp\PRAXOVA", "LogoApp\VOLTAWEB",
// "LogoApp\ComptabiliteMenu": a rounded square in the product's colour with its initials) and the two sort
// icons ("Commun\Tri_par_ordre_alphabetique" and its "_inverse"), the entry grids' marks ("Saisie\Coche",
// "Saisie\Document"), in a light and a dark variant.
// InstallerIconesTheme makes them the theme's designed sets. Main thread only.
#pragma once

#include <QImage>

#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

// The program's own icons in the colours of the light or the dark variant.
TSVGIconImageCollection IconesProgramme(bool Sombre);
// Makes them the theme module's designed sets (the working set takes the light one).
void InstallerIconesTheme();

// The sort-arrow list of grid titles: image 0 ascending, 1 descending. A null image (before any theme, or a
// working set without the sort icons) leaves the title to draw the style's own arrow.
const QImage& ImageTri(int Index);
// The theme step that refills the list: the two sort icons of the working set rendered at 16 x 16.
void RemplirImagesTriDepuisTheme();

}  // namespace kel
