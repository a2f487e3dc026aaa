// The two single-byte code pages of the system's files and fixed-width texts: the OEM code page (CP850)
// and the ANSI code page (CP1252), both read through the C library's converters once and kept as tables.
// A byte that CP1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) reads as the control character of the
// same number, as the Windows converters do, so every byte has a character and reading back gives the byte.
// A character that a code page cannot write becomes "?". Tables are built on first use, thread-safe; should
// the C library lack a converter, its bytes read as Latin-1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kel::pagescode {

// Character of one byte.
char32_t CaractereOEM(uint8_t octet);
char32_t CaractereANSI(uint8_t octet);
// Byte of one character; false (and "?") when the code page has no such character.
bool OctetOEM(char32_t c, uint8_t& octet);
bool OctetANSI(char32_t c, uint8_t& octet);

// Whole texts between UTF-8 and the bytes of a code page.
std::string VersOEM(std::string_view utf8);
std::string DepuisOEM(std::string_view octets);
std::string VersANSI(std::string_view utf8);
std::string DepuisANSI(std::string_view octets);

}  // namespace kel::pagescode
