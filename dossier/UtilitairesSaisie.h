// Small text utilities shared by the forms and the schema-update steps.
#pragma once

#include <string>

namespace kel {

// Splits a text at its first blank: Premier the text before it, Reste the text after it; without a blank,
// Premier is the first character and Reste the rest. Both are emptied first; false (and both empty) when
// the text is empty once trimmed. A dossier folder "1 D1" gives the firm "1" and the dossier "D1"; "1D1"
// gives "1" and "D1" too.
bool SeparerPremierElement(const std::string& Texte, std::string& Premier, std::string& Reste);

}  // namespace kel
