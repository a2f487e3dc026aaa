// The label change of posted entry lines ("Modification du libellé") without its widgets: the new label goes to
// each selected line, or to every line of each selected line's entry, skipping the lines of a journal blocked at
// the entry's date, of an entry blocked by a collaborator or of a validated entry (each check shows its message);
// the web copy's rows, found by the local codes they keep, follow when the copy is connected. The label goes as a
// literal. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// A "|" typed into the label becomes "-".
char32_t ToucheLibelle(char32_t Touche);
inline constexpr int LongueurLibelleLigne = 50;

// The label written; EcritureEntiere reaches every line of the entry unless MultiSelect (the caller selected
// several lines). The number of lines' rows changed (one per selected line taken).
int32_t ModifierLibelleLignes(const std::vector<int32_t>& ListeLeCodeSelect, const std::string& Libelle,
                              bool EcritureEntiere, bool MultiSelect);

}  // namespace kel
