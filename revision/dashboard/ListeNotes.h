// The data of the notes lists print ("Edition des notes de révision"): the selection a reviewer makes (by
// account ranges or lists, or by cycles; an exercise or a revision date; all accounts, those with notes or those
// without; categories and statuses), its check, the period balance TMP_NOTE_BALANCE of the temporary database
// enriched with the accounts' note flags, review marks and one row per cycle note, the print's main query over it
// and the list of accounts the print may keep. Every code and bound the user gives reaches SQL as a Jet literal.
// Main thread, dossier and commons open.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeCompteNotes { tcoTous = 0, tcoAvecNotes = 1, tcoSansNotes = 2 };

// One kind of accounts: customers, suppliers, general accounts.
struct TGenreListeNotes {
  bool Coche = true;
  bool Liste = false;  // "Liste": the accounts picked (Comptes); "Borne": Debut to Fin
  std::string Debut, Fin;
  std::vector<std::string> Comptes;  // none picked matches no account
};

struct TSelectionListeNotes {
  // By cycle or by account; the registered by-cycle edition may leave both off (default ranges, by cycle).
  bool ParCycle = true, ParCompte = false;
  std::array<TGenreListeNotes, 3> Genres;
  std::string CycleDebut = "1", CycleFin = "Z";
  TDateTime Date = 0;  // the date field (D)
  int PeriodeExercice = 0;  // set by the check: 0 on or after the start of N, i within N-i
  bool AfficherNoteCycle = true;
  TTypeCompteNotes TypeCompte = tcoAvecNotes;
  bool NotesClient = false, UniquementSuspens = false, InclureNonMouvementes = false;
  std::string Categories, Statuts;  // "A;B;"
};

// The default ranges in the three kinds, every kind ticked in "Borne", cycles "1" to "Z", the revision date.
TSelectionListeNotes SelectionListeNotesParDefaut();

// The check before a preview or a print: the first refusal's message and the control it concerns (0 the cycle
// start, 1 to 3 the start of a kind, 4 the date), else empty; sets PeriodeExercice.
std::string ControlerSelectionListeNotes(TSelectionListeNotes& Selection, int& Controle);

// The two periods of the balance (period 1 absent, both dates 0, for N-9).
void PeriodesListeNotes(const TSelectionListeNotes& Selection, TDateTime& Debut0, TDateTime& Fin0, TDateTime& Debut1,
                        TDateTime& Fin1);

// TMP_NOTE_BALANCE built again from the selection.
void CreerTMPBalanceNote(const TSelectionListeNotes& Selection);
// The twelve columns added and filled: note flags of the exercise (in the chosen categories), the accounts'
// ledger settings, review marks; then, by cycle with AfficherNoteCycle, one row per cycle note ("A", "999990" +
// cycle). EGestion "Aucun compte "%s" ne correspond à ce code !" for a code that is no account.
void CompleterTMPBalanceNote(const TSelectionListeNotes& Selection);
// The print's main query over TMP_NOTE_BALANCE.
std::string RequeteListeNotes(const TSelectionListeNotes& Selection);
// The accounts the print may keep (empty with "Tous"): those with notes in the selection, and those with
// inventory lines up to the date.
std::set<std::string> ComptesListeNotes(const TSelectionListeNotes& Selection);

}  // namespace kel
