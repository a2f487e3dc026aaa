// The data of the cycle notes print: the note of each cycle of a range for one exercise (NOTES_CYCLE of the
// dossier, one rich-text column per exercise) copied into the work table TMP_NOTE_CYCLE of the temporary
// database, the exercise list of its chooser and the period line of its header. The bounds are user input and
// reach SQL as Jet literals. Main thread, dossier open.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

// The exercise codes: 0 N, 1 to 9 N-1 to N-9, 10 N+1. The column of a code: NOTE_CYCLE_N, NOTE_CYCLE_N1 …
// NOTE_CYCLE_N9, NOTE_CYCLE_NP1; EGestion for any other code.
std::string ColonneNoteCycle(int Periode);
// TMP_NOTE_CYCLE (CYC_CODE, NOTE_CYCLE) made again and filled with the cycles from Debut to Fin (both included)
// that are in NOTES_CYCLE, with the note of the exercise; their count.
int ChargerNotesCycle(int Periode, const std::string& Debut, const std::string& Fin);
// The rows of TMP_NOTE_CYCLE by cycle: code and rich text.
std::vector<std::pair<std::string, std::string>> LireTMPNoteCycle();
// "Du " + start + " au " + end of the exercise.
std::string PeriodeNoteCycle(int Periode);
// The chooser's entries: "N (start - end)", "N+1 (…)", then "N-i (…)" for each earlier exercise whose start is
// set; and the exercise code of an entry's position (0 → 0, 1 → 10, 2 … → 1 …).
std::vector<std::string> ExercicesNoteCycle();
int CodeExerciceNoteCycle(int Position);
// "Cycle " + code + " - " + the cycle's label in the commons; "Cycle " + code when the cycle is not there.
std::string LigneCycleNoteCycle(const std::string& Cycle);

}  // namespace kel
