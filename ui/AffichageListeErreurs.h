// Where a finished check shows its error list: the program with windows installs the error-list window
// (ui/qt/TFormErreurs.h); without it, as in the batch run, the caption and each line go through the message
// box, whose sink turns them into report lines.
#pragma once

#include <functional>
#include <string>

#include "ui/TListeErreurs.h"

namespace kel {

using TAffichageListeErreurs = std::function<void(const std::string& Titre, const TListeErreurs& Liste)>;
// The window that shows a list (empty function: back to the message box).
void DefinirAffichageListeErreurs(TAffichageListeErreurs Affichage);
bool AffichageListeErreursInstalle();
void AfficherListeErreurs(const std::string& Titre, const TListeErreurs& Liste);

}  // namespace kel
