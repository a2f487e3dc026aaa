// The note of an account's third parties and the history of the reminders sent to a customer account, without
// the frame that shows them (entries/windows/qt/F_NoteTiers.h): the note of the exercise offset (NOTES_COMPTE of
// type 3), the reminder rows (NOTES_TIERS of the account), the checks of a reminder row, and their writing.
// Every text reaches SQL as a literal. Main thread, dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr int32_t TypeNoteTiers = 3;
inline constexpr const char* SansDelai = "Sans délai";
// The reminder kinds in their order: e-mail (icon 0, "E"), telephone (1, "T"), letter (2, "C").
extern const std::array<const char*, 3> TypesRelance;
// The kind's index, letter case ignored; -1 for another text.
int IndexTypeRelance(const std::string& Type);
// "E", "T" or "C"; empty for another text.
std::string LettreTypeRelance(const std::string& Type);

struct TNoteLue {
  bool Trouvee = false;
  int32_t NcCode = 0;
  std::string Texte;  // cleaned (one trailing NUL dropped) and trimmed
};
TNoteLue LireNoteTiers(const std::string& Compte, int32_t Exercice);
// Writes the memo when it differs both from the note read and from the text the frame was connected with:
// updated, inserted (with the exercise offset, so that it is read again) or, emptied, deleted. True when
// written.
bool EcrireNoteTiers(const std::string& Compte, int32_t Exercice, const TNoteLue& Lue, const std::string& TexteEntree,
                     const std::string& Memo);

struct TRelanceTiers {
  TDateTime Date = 0;
  std::string Type;
  int32_t Niveau = 0;
  TDateTime Jusquau = 0;
  std::string Delai;
  Currency Montant;
  bool MontantVide = false;
  int32_t DaaId = 0;
};
std::vector<TRelanceTiers> LireRelancesTiers(const std::string& Compte);
// The checks before a reminder row is posted (an empty delay having become SansDelai): the message and the
// column to select, empty when the row may be posted.
std::string RefusRelance(TRelanceTiers& Relance, int& Colonne);
// Replaces the account's reminder rows by these, in one write block of the dossier.
void EcrireRelancesTiers(const std::string& Compte, const std::vector<TRelanceTiers>& Relances);

}  // namespace kel
