// UTF-8 helpers (conversion to UTF-16 for the system interfaces that want it, and the repair of French
// texts whose UTF-8 bytes were read as single-byte characters, as the web services hand them back) and the
// translation of interface texts through the language dictionary of the common database.
//
// The dictionary is read once, on the first translation into another language, from the loader registered
// at start-up in ChargementLangages (the commons register the one that reads the table LANGUES); it then
// owns nothing else and lives until the process ends. It is shared without a lock: translations are made
// on the interface thread.
//
// The conversion of a bitmap into an icon belongs with the window framework and is not part of this library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class UTF8 {
public:
  UTF8() = delete;

  // Source bytes as UTF-8 into UTF-16 units, as the system conversion does (an invalid byte gives U+FFFD).
  // sourceBytes all ones means a NUL-terminated source, whose terminator is converted too. Without dest or
  // with maxDestChars 0: the number of units needed. Otherwise the units written, 0 when they do not fit;
  // when they fill the buffer exactly (more than one), the last is given up for the terminating NUL; the
  // buffer is NUL-terminated after the count whenever there is room, and for a NUL-terminated source the
  // count includes the converted terminator. 0 for a null or empty source.
  static uint32_t ToUnicode(char16_t* dest, uint32_t maxDestChars, const char* source, uint32_t sourceBytes);
  // The text of the first `size` bytes (-1: up to a NUL byte), up to its first NUL character, read through
  // a buffer of 16,385 UTF-16 units: a text of exactly 16,385 units loses its last one, a longer one gives
  // "". A null source or a size below -1 gives "".
  static std::string ConvertirEnChaine(const char* s, int32_t size);
  // The damaged sequences ("Ã©" for "é", ...) replaced, table row after row, each row on the result of the
  // rows before it. The lone "Å" (before "Å’") becomes "œ" and a lone "Ã" becomes "à".
  static std::string Decoder(const std::string& chaine);
};

// The UTF-8 encoding whose preamble is empty: texts written with it carry no byte-order mark. (Every text
// file this program writes in UTF-8 is written without one.)
class TKELUTF8SansBOM {
public:
  static std::vector<uint8_t> GetPreamble() { return {}; }
};

// Loader of the language dictionary.
class TChargementLangages {
public:
  virtual ~TChargementLangages() = default;
  // The dictionary's records, each the texts of its fields in order: context, French text (the key), then
  // language 1, language 2, ... (field 1 + n holds language n).
  virtual std::vector<TStringList> DataSet() = 0;
};

// The loader registered at start-up; the dictionary takes it over (and frees it) once loaded.
extern std::unique_ptr<TChargementLangages> ChargementLangages;

class KELLangue {
public:
  KELLangue() = delete;

  // The translation of chaine in language `langue` for the context, or chaine itself when the dictionary
  // has none (or an empty one). Language 0 and an empty chaine return at once, without the dictionary. Keys
  // are compared on the first 128 characters, letters a-z without case, trimmed, CR LF pairs removed. On
  // the first call without a registered loader raises kel::Exception "Aucun dictionnaire de défini,
  // traduction impossible !". Of records sharing a key, the one already holding it in the normalised form
  // is kept, else the first; the others are left out and reported in the report file.
  static std::string Traduire(const std::string& contexte, const std::string& chaine, uint8_t langue);
};

}  // namespace kel
