// What bank reconciliation's windows give the program at start-up: the statement print made by its class name,
// and the grid entry form that "&Saisie..." opens in a dossier keyed in grids. The windows' start-up calls it.
#pragma once

#include <string>

namespace kel {

void InstallerRapprochementQt();
// The grid entry form opened on the journal, the month loaded as the user's Enter in the journal box does;
// returns once the form has closed (the reconciliation then takes back its work).
void SaisirEnGrilleRapp(const std::string& Journal);

}  // namespace kel
