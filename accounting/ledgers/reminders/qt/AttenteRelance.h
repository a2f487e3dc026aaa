// The wait window of the reminder windows' long steps.
#pragma once

#include <functional>
#include <string>

#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

// Runs Travail behind the wait window (Titre / Texte, which the work may change); false when the work failed,
// its failure told already.
inline bool AttendreRelance(const std::string& Titre, const std::string& Texte, const std::function<void(TAttente&)>& Travail) {
  TAttente attente("AttenteRelance");
  attente.SetTitre(Titre);
  attente.SetTexte(Texte);
  attente.SurTraitement = [&](TAttente*) { Travail(attente); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

}  // namespace kel
