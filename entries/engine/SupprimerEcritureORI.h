// Deletion of every entry a year-end assistant generated for the period worked on. The assistant's entries
// carry "ORI_" followed by its function code at the head of ECR_REF; they are deleted one by one through the
// checked deletion of SuppressionEcriture.h, under a wait window that shows the progress, after the user
// confirmed. The first refused deletion stops the run: the entries deleted before it stay deleted, the refused
// one stays whole, and the user is told why (an entry with a line on an account no longer in the chart is
// refused before anything is touched).
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TAttente;

class TSupprimerEcritureORI {
public:
  TSupprimerEcritureORI();
  ~TSupprimerEcritureORI();
  TSupprimerEcritureORI(const TSupprimerEcritureORI&) = delete;
  TSupprimerEcritureORI& operator=(const TSupprimerEcritureORI&) = delete;

  // Asks "Confirmez-vous la suppression ..." and, on Yes, deletes the assistant's entries of exercise N (of
  // N+1 when the revision date is after the end of N). True when every entry found was deleted; false when
  // the user declined or a deletion was refused. EGestion "Code fonction DAZ non renseigné !" for a blank
  // function code, before anything is asked.
  bool SupprimerEcriture(const std::string& FctCode);
  // The work of the wait window.
  void AttenteSupprimerSurTraitement(TAttente* Sender);

  TAttente& AttenteSupprimer() const { return *FAttenteSupprimer; }
  const std::string& Reference() const { return FReference; }
  const std::string& FiltreAnnee() const { return FFiltreAnnee; }

private:
  std::unique_ptr<TAttente> FAttenteSupprimer;
  std::string FReference;
  std::string FFiltreAnnee;
  bool SuppressionOK = false;
};

}  // namespace kel
