// The check of a section choice typed where wildcard patterns are allowed (the section selection of the
// editions): a text holding "[" is a range, from the text after it up to "]" (or the end), split at its first
// "-"; it is refused when its low bound sorts after its high one (byte order; no "-" leaves the high bound
// empty, so "[A]" is refused) or its high bound is "*" or "?". Any other text passes.
#pragma once

#include <string>

namespace kel {

bool ChoixSectionAnaValide(const std::string& Texte);

}  // namespace kel
