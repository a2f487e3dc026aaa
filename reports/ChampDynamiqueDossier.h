// A layout's dynamic field filled with the open dossier's facts (dossier, firm, the periods edited: see
// dossier/ChampsDynamiques.h), for the previews that print statements of the dossier.
#pragma once

#include "dossier/context/ContexteDossier.h"

namespace kel {

class TCChampDynamique;

// An unknown code gives "#REF"; database errors of the reads pass on.
void RemplirChampDynamiqueDossier(TCChampDynamique& Champ, const TPeriodes& Periodes, char Monnaie);

}  // namespace kel
