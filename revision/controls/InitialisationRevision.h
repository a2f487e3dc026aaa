// The move of the dossier's revision date, without its window: the options the window offers for a date, the
// checks of the new date, the texts of its confirmations and the initialisation itself (notes and visas erased,
// the next exercise's opening entry and reversals simulated again, the year-end assistants' data reset or carried
// into N+1, the VAT reconciliation and the other carry-forward steps, the new date, the client's lock). With R
// the current revision date, D the new one and F the end of the exercise, the work is on N+1 when D > F (note
// exercise value 10, note columns "P1", visa columns "_NP1"), else on N. Main thread, dossier and revision base
// open.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// What the window enables for a typed date D (0: not a valid date).
struct TEtatOptionsInitialisation {
  bool Effacement = false;                // the six erase boxes (R and D in the same exercise)
  bool VisaSupervision = false;           // ... "Visa supervision" also needs the supervisor's right
  bool Simulation = false;                // both simulation boxes, ticked (D > F)
  bool AvertissementSimulation = false;   // the warning on simulated visas
  bool DAZ = false;                       // R < D
};
TEtatOptionsInitialisation EtatOptionsInitialisation(TDateTime R, TDateTime D, bool AccesEntreprise, bool RSUPAutorise,
                                                     bool SimulationsExistent, bool DeuxVisasCoches);

// The single situation journal (nature 5) the window proposes as revision journal; empty unless exactly one.
std::string JournalRevisionPropose();
// Leaving the date field: the current revision date is neither the exercise end nor before the exercise start,
// and no balance is archived for its month.
bool ArchiveManquanteDateRevision();
// A balance is archived for the month of D.
bool ArchiveExisteMois(TDateTime D);

enum class TRefusNouvelleDate : uint8_t { Aucun, Journal, Date };
// The checks of "&Ok" on the typed text, each refusal shown: no revision journal, not a date, a date the entry
// check refuses (a date of N+1 passes; before the definitive editions, before the exercise or after N+1 do not).
// The date read when accepted.
TRefusNouvelleDate ControlerNouvelleDate(const std::string& Texte, TDateTime& Date);

struct TOptionsInitialisation {
  TDateTime NouvelleDate = 0;
  bool NotesCompte = false, NotesCalcul = false, NotesSynthese = false, NotesCycle = false;
  bool VisaRevision = false, VisaSupervision = false;
  bool DAZ = false;
  bool SimulationReport = false, SimulationExtournes = false;
  // The client's entries locked up to the new date (true) or not (false); empty: the lock left as it is.
  std::optional<bool> BloquerClient;
  // The dossier published to the web platform in mode 1 up to the new date, when it changed (empty: not).
  std::function<void(TDateTime)> PublierDossierWeb;
};

// The warning of the DAZ box (with the mixed charges when the new date is after the exercise end).
std::string MessageInitialisationDAZ(bool ApresFinExercice);
// The confirmation: the list of what the ticked boxes trigger, or the plain question when none is ticked.
std::string MessageConfirmationInitialisation(const TOptionsInitialisation& Options);

// The initialisation in its order; the balance rebuilt at the end. Of the carry-forward steps only the VAT
// reconciliation's runs: the other steps belong to the exercise's roll-over, not to a move of the revision date.
void InitialiserRevision(const TOptionsInitialisation& Options);

}  // namespace kel
