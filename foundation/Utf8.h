// UTF-8 text counted in characters (code points), as the system counts them: cuts at N characters,
// lengths, one-character access, and the ASCII-only case changes the helpers rely on.
// Invalid bytes count as one character each and are kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace kel::utf8 {

// Number of characters of the text.
size_t Longueur(std::string_view s);
// Byte offset of the character at 0-based index n (s.size() when n is at or past the end).
size_t Decalage(std::string_view s, size_t n);
// The first n characters.
std::string Debut(std::string_view s, size_t n);
// n characters from the 0-based character index debut (fewer at the end of the text).
std::string Milieu(std::string_view s, size_t debut, size_t n);
// Decodes the character at byte offset pos and moves pos after it; U+FFFD for an invalid byte.
char32_t Lire(std::string_view s, size_t& pos);
// Appends the UTF-8 form of one character.
void Ajouter(std::string& s, char32_t c);
std::string Encoder(char32_t c);
// Upper / lower case of the letters a-z / A-Z only; every other character unchanged.
std::string MajusculesAscii(std::string_view s);
std::string MinusculesAscii(std::string_view s);

}  // namespace kel::utf8
