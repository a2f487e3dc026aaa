// The macro of a spreadsheet document as a layout names it: "Name;argument;..." with up to 15 arguments, an
// argument of two double quotes for an empty text. The office suite runs it by name in the document.
#pragma once

#include <string>
#include <vector>

namespace kel {

struct TAppelMacro {
  std::string Nom;
  // In order; the slots past them are absent (the macro's own defaults).
  std::vector<std::string> Arguments;
  bool operator==(const TAppelMacro&) const = default;
};

// Up to 16 elements separated by ";": the name, then the arguments; "\"\"" is an empty text; elements past
// the sixteenth are ignored. The name is trimmed; an empty text gives an empty name.
TAppelMacro DecouperMacro(const std::string& Texte);

}  // namespace kel
