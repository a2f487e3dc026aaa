// What the social declarations (DSN) accept: the characters of an identity field (names and first names),
// which the firm record's Net-Entreprises account filters its typing by.
#pragma once

namespace kel {

class TGestionDsn {
public:
  // The key when it is Backspace (8) or a character allowed in a DSN identity (letters, accented French
  // letters, blank, hyphen, apostrophe), else 0.
  static char32_t VerifierCaracterePourIdentite(char32_t Touche);
};

}  // namespace kel
