// The upkeep of the grouping (REGROUPEMENT_IMMO, IM_REG) and section (SECTION, IM_SEC) codes of the assets: the
// characters typed into a code, a new code checked, a code deleted with its assets moved to the default "0000",
// and the rows an edition prints over a range of codes. Values reach SQL as parameters. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/maintenance/OutilsMaintenance.h"

namespace kel {

enum TEditionRegSec { ersRegroupement, ersSection };

// A character typed in a code: a blank becomes "_", a to z their capitals.
char CaractereCode(char Touche);

// Before a new row is posted: false after the message for an empty code or one already stored.
bool ControlerNouveauCode(TEditionRegSec Table, const std::string& Code);

// "&Supprimer": "0000" refused; a code no asset carries deleted at once; one that some carry deleted after
// Question said Yes, its assets moved to "0000" first. True when the code was deleted.
bool SupprimerCode(TEditionRegSec Table, const std::string& Code, const TQuestion& Question);

// The rows (code, label) of the table whose code lies between Debut and Fin, bounds included, in code order;
// with none, "Il n'y a aucune donnée à éditer !" (warning).
std::vector<std::pair<std::string, std::string>> CodesAEditer(TEditionRegSec Table, const std::string& Debut,
                                                              const std::string& Fin);

}  // namespace kel
