// The booklet controls as the generation screen runs them after each generation and before each print: the
// engine's controls over the groupings just computed, the dossier's entries not yet validated up to the end of
// period 1 counted as one more control and anomaly, the count line of the controls window, and whether a
// blocking control failed (the documents' blocking marks follow it).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationES;
class TTraitementControles;

struct TResultatControlesPlaquette {
  // "<control code>;<result>" per listed control, as the controls window reads them.
  TStringList ListeControles;
  int32_t NbControles = 0, NbAnomalies = 0, NbBloquants = 0;
  // Entries not validated on or before the end of period 1 (the window adds its own line for them).
  bool EcrNonVal = false;
  // "Nombre de contrôles effectués : %d, anomalies : %d, bloquants : %d"
  std::string LigneNombre;
  bool ControleBloquant = false;
  TStringList EtatsAvecControle;
};

// ListeInfosRegroup: the groupings of the loaded layouts (grouping;state;label).
TResultatControlesPlaquette ExecuterControlesPlaquette(TTraitementControles& Controles, const TGenerationES& Generation,
                                                       int32_t Millesime, bool AfficherTous,
                                                       const TStringList& ListeInfosRegroup, TDateTime FinPeriode1);

}  // namespace kel
