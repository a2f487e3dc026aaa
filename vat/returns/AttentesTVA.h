// The wait windows of the VAT return and instalment runs: a step of the run shown under its title and text while
// it works (TAttente: the program's wait window, or inline without one). A failure of the step reaches the run
// as it came, once the window has closed, so that the run's own rules (the row removed, the lock released, the
// message told by the window that started it) stay what they are without a window. Main thread.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "ui/TAttente.h"

namespace kel {

template <typename F>
void ExecuterAttenteTVA(const std::string& Titre, const std::string& Texte, F&& Travail) {
  TAttente attente;
  attente.SetTitre(Titre);
  attente.SetTexte(Texte);
  std::exception_ptr echec;
  attente.SurTraitement = [&Travail, &echec](TAttente*) {
    try {
      Travail();
    } catch (...) {
      echec = std::current_exception();
    }
  };
  attente.Executer();
  if (echec) std::rethrow_exception(echec);
}

}  // namespace kel
