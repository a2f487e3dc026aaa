// A step of the invoices and credit notes windows run in the wait window ("Patientez" and its text): the work is
// given the window (null when it runs outside the main thread); a failed work is reported once and ends in the
// silent abort (ui/TAttente.h). Main thread.
#pragma once

#include <functional>
#include <string>

#include "ui/TAttente.h"

namespace kel {

inline void SousAttenteFacture(const std::string& Nom, const std::string& Texte, const std::function<void(TAttente*)>& Travail,
                               int Maximum = 0) {
  TAttente attente(Nom);
  attente.SetTexte(Texte);
  attente.SetPosition(0);
  attente.SetValeurMax(Maximum);
  attente.SurTraitement = [&Travail](TAttente* A) { Travail(A); };
  attente.Executer();
}

}  // namespace kel
