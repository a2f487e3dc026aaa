// The note-copy buffer shared by every notes frame of the process (ListeNoteCopier of the accounting data
// module): a copy or a cut empties it and adds one entry per note, eight fields separated by a tab: the kind
// (0 a text note copied, 1 cut, 2 a computed note copied, 3 cut), the text, the category code (empty for the
// default one), in suspense, permanent, done ("TRUE"/"FALSE"), the formula (empty for a text note) and the
// note's key. Pasting reads the entries and keeps them. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "revision/NotesCompte.h"

namespace kel {

inline constexpr int GenreNoteTexteCopiee = 0;
inline constexpr int GenreNoteTexteCoupee = 1;
inline constexpr int GenreNoteCalculCopiee = 2;
inline constexpr int GenreNoteCalculCoupee = 3;

struct TNoteCopiee {
  int Genre = GenreNoteTexteCopiee;
  TNoteTexteCompte Note;  // text, category, status, done mark, formula and the source key (Code)
  bool Calcul() const { return Genre >= GenreNoteCalculCopiee; }
  bool Coupee() const { return Genre == GenreNoteTexteCoupee || Genre == GenreNoteCalculCoupee; }
};

std::string FormaterNoteCopiee(const TNoteCopiee& Copie);
// None for an entry that is not of the buffer's form. A text holding tabs is read whole: the other fields
// are taken from both ends.
std::optional<TNoteCopiee> LireNoteCopiee(const std::string& Entree);
// The buffer's entries that can be read, in order.
std::vector<TNoteCopiee> NotesCopiees();

// Empties the buffer and adds the notes of the frame of that kind (Calcul: computed notes) as copied, or cut
// when Couper; the default categories ("NC", "NCC") as empty codes. Returns the buffer.
const std::vector<std::string>& CopierNotesCompte(bool Calcul, bool Couper, const std::vector<TNoteTexteCompte>& Notes);

// Pastes the buffer into the frame of that kind on the account and offset: a note of the frame's kind that was
// cut moves to the account (key and offset kept); any other entry becomes a new note of the frame's kind (a
// computed note pasted as text loses its formula), and the source of a cut of the other kind is then deleted.
// Returns the number of entries pasted; the buffer keeps them.
int CollerNotesCompte(bool Calcul, const std::string& Compte, int Exercice);

// "Copier sur N": copies the notes (as CopierNotesCompte) and adds each of them to the account's exercise N.
void CopierNotesCompteSurN(bool Calcul, const std::string& Compte, const std::vector<TNoteTexteCompte>& Notes);

}  // namespace kel
