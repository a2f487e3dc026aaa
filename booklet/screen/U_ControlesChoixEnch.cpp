// The booklet controls of the generation screen (see U_ControlesChoixEnch.h).
#include "booklet/screen/U_ControlesChoixEnch.h"

#include "booklet/engine/U_Controles.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/U_VerificationEcritures.h"
#include "foundation/Format.h"

namespace kel {

// Copies the run's inputs into the engine's controls object, executes it, then turns its counters
// into one result for the screen. The inputs must be set before Executer, and the count line is
// built after the last counter changes, so that it agrees with the returned numbers.
TResultatControlesPlaquette ExecuterControlesPlaquette(TTraitementControles& T, const TGenerationES& G, int32_t Millesime,
                                                       bool AfficherTous, const TStringList& ListeInfosRegroup,
                                                       TDateTime FinPeriode1) {
  T.RegroupDejaCalc = &G.FRegroupCalc;
  T.FMillesime = Millesime;
  T.AfficherTousLesCtrls = AfficherTous;
  T.ListeRegroupDesVre = &ListeInfosRegroup;
  T.Executer();
  TResultatControlesPlaquette r;
  r.ListeControles = T.FControlesFaux;
  r.NbControles = T.FNbControles;
  r.NbAnomalies = T.FNbAnomalies;
  r.NbBloquants = T.FNbBloquants;
  // Adds one control and one anomaly, never a blocking one: 12 controls with 2 anomalies become 13
  // and 3.
  if (ExisteEcrituresNonValidees(FinPeriode1)) {
    r.EcrNonVal = true;
    ++r.NbControles;
    ++r.NbAnomalies;
  }
  r.LigneNombre = Format("Nombre de contrôles effectués : %d, anomalies : %d, bloquants : %d", r.NbControles,
                         r.NbAnomalies, r.NbBloquants);
  r.ControleBloquant = r.NbBloquants > 0;
  r.EtatsAvecControle = T.FListeVreAvecControle;
  return r;
}

}  // namespace kel
