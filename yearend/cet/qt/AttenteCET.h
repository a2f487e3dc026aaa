// The wait window ("Patientez", "Traitement en cours...") around an entry run or a recovery of the CET windows:
// the work runs inside it; a failed work is reported once and ends in the silent abort (ui/TAttente.h). Main
// thread.
#pragma once

#include <functional>
#include <string>

#include "ui/TAttente.h"

namespace kel {

inline void SousAttenteCET(const std::string& Nom, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

}  // namespace kel
