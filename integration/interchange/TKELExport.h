// Class functions shared by the exports and the imports of interchange files. Here: the cleaning of the
// special characters of a text read from or written to an interchange file, which keeps only the
// characters such files may carry. Stateless, safe from any thread.
#pragma once

#include <string>

namespace kel {

class TKELExport {
public:
  TKELExport() = delete;

  // Every character that is not allowed becomes a space, so the text keeps its length in characters.
  // Allowed: space ! $ % ' ( ) + , - . / 0-9 = ? A-Z _ a-z £ €, the accented letters À Â Ä Ç È É Ê Ë Î Ï Ô
  // Ö Ù Û à â ä ç è é ê ë î ï ô ö ù û, and the characters of codes 0x80, 0x8C and 0x9C. A byte that is not
  // valid UTF-8 counts as one character and becomes a space.
  static std::string TraiterCaracSpeciaux(const std::string& Chaine);
};

}  // namespace kel
