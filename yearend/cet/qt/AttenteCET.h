// The wait window ("Patientez", "Traitement en cours..." or the text given) around an entry run or a recovery of the CET windows:
// the work runs inside it; a failed work is reported once and ends in the silent abort (ui/TAttente.h). Main
// thread.
#pragma once

#include <functional>
#include <string>

#include "ui/TAttente.h"

namespace kel {

inline void SousAttenteCET(const std::string& Nom, const std::function<void()>& Travail, const std::string& Texte = {}) {
  TAttente attente(Nom);
  if (!Texte.empty()) attente.SetTexte(Texte);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

}  // namespace kel
