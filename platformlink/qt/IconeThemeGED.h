// The pictures of the document windows' marks ("Rond vert" and "Ellipse 2" of a permanent document or not,
// "Inclure_au_dossier_annuel" of a document in the annual file and "Retirer_du_dossier_annuel" of taking it out, the basket's document states "IMG_Factur-X" ...
// "Utilisateur_temps", the filing button's "Importer" and "GED"): the theme's image of that name, else a drawing
// of the program's own, so that a mark that carries information never draws as nothing where the theme lacks it.
#pragma once

#include <QIcon>
#include <string>

namespace kel {

QIcon IconeThemeGED(const std::string& Nom);

}  // namespace kel
