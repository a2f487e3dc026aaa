// The accounts with notes from which the revision window paints its note markers and filters on suspense
// points, without the window: the lists of N and N+1 (text notes, unsettled suspense points, computed notes),
// the client notes, the third-party follow-up notes, the accounts with a note of N-1; the note exercise of the
// window's choice and its label. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "revision/workspace/DessinBalance.h"

namespace kel {

struct TListesNotesBalance {
  std::set<std::string> CptNotaN, CptNotaNP1, CptSuspensN, CptSuspensNP1, CptCalculN, CptCalculNP1,
      NoteCompteClientFinal, CptNoteTiers;
  std::set<std::string> CptNoteNM1;
};

// The eight lists from the notes of N (offset 0) and N+1 (10): a text note whose text is not blank goes to the
// suspense list when it is an unsettled suspense point, else to the notes list; a client note (kind 2) and a
// follow-up note (kind 3) with text to their lists; a computed note to the suspense or computed list likewise.
void ChargerListesNotes(TListesNotesBalance& Listes);
// The accounts with a text or computed note of N-1 (offset 1).
void ChargerNotesNM1(TListesNotesBalance& Listes);
// The account added to the list, or taken out of it.
void MajListeCompte(std::set<std::string>& Liste, const std::string& Compte, bool Present);
// The painting's markers for the working exercise (N, or N+1 with NP1; "Nt-" reads N's under N+1).
void RemplirMarqueursNotes(const TListesNotesBalance& Listes, bool NP1, TMarqueursComptes& Marqueurs);
// The accounts a suspense filter keeps: a suspense point on N or on N+1.
std::set<std::string> ComptesEnSuspens(const TListesNotesBalance& Listes);

// The accounts with documents (DOCUMENT_COMPTE) the "G." column marks: dated on or after the exercise start
// Debut, or older (a document without date is an older one).
void ChargerDocumentsComptes(TMarqueursComptes& Marqueurs, TDateTime Debut);

// The note exercise of the choice "Exercice note": item 0 N (0), 1 N+1 (10), k from 2 on N-(k-1) (k-1).
int32_t ExerciceNoteChoix(int32_t Index);
// "N", "N+1" or "N-%d".
std::string LibelleExerciceNote(int32_t Index);

}  // namespace kel
