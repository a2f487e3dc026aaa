// The wait window of the levy windows: a work run inside "Patientez" / "Traitement en cours..." (ui/TAttente.h);
// a failed work is reported by the wait window, which then raises the silent abort.
#pragma once

#include <functional>
#include <string>

#include "ui/TAttente.h"

namespace kel {

inline void SousAttenteTaxes(const std::string& Nom, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

}  // namespace kel
