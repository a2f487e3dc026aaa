// Code-page tables built from the C library's iconv converters.
#include "foundation/PagesCode.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

#include "foundation/Utf8.h"

namespace kel::pagescode {

namespace {

// Both directions of one code page, filled in a single pass and then only read through const
// references.
struct Table {
  std::array<char32_t, 256> Caracteres{};
  std::unordered_map<char32_t, uint8_t> Octets;

  explicit Table(const char* nomPage) {
    iconv_t cd = iconv_open("UTF-32LE", nomPage);
    for (int b = 0; b < 256; ++b) {
      char32_t c = static_cast<char32_t>(b);  // undefined bytes read as the character of the same number
      // Byte 0 keeps U+0000 without a conversion; without a converter each byte keeps its own
      // number.
      if (cd != reinterpret_cast<iconv_t>(-1) && b != 0) {
        char entree = static_cast<char>(b);
        unsigned char sortie[8] = {};
        char* pe = &entree;
        char* ps = reinterpret_cast<char*>(sortie);
        size_t ne = 1, ns = sizeof sortie;
        // Resets the converter, so that a byte that failed leaves no state behind for the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Accepted only when exactly four bytes, one UTF-32 character, were written.
        if (iconv(cd, &pe, &ne, &ps, &ns) != static_cast<size_t>(-1) && ns == sizeof sortie - 4)
          c = static_cast<char32_t>(sortie[0] | sortie[1] << 8 | sortie[2] << 16 | sortie[3] << 24);
      }
      Caracteres[static_cast<size_t>(b)] = c;
      // emplace keeps the first entry: if two bytes read as the same character, the lower byte is
      // the one written back.
      Octets.emplace(c, static_cast<uint8_t>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

const Table& TableOEM() {
  static const Table table("CP850");
  return table;
}

const Table& TableANSI() {
  static const Table table("CP1252");
  return table;
}

// octet is set in both cases, so a caller may ignore the result, as Vers does.
bool Octet(const Table& t, char32_t c, uint8_t& octet) {
  auto it = t.Octets.find(c);
  if (it == t.Octets.end()) {
    octet = '?';
    return false;
  }
  octet = it->second;
  return true;
}

std::string Vers(const Table& t, std::string_view utf8) {
  std::string r;
  r.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    uint8_t o;
    // Lire must advance pos, as the loop has no step of its own. In CP1252 the two bytes C3 A9
    // become the single byte E9.
    Octet(t, utf8::Lire(utf8, pos), o);
    r += static_cast<char>(o);
  }
  return r;
}

std::string Depuis(const Table& t, std::string_view octets) {
  std::string r;
  r.reserve(octets.size());
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (char o : octets) utf8::Ajouter(r, t.Caracteres[static_cast<unsigned char>(o)]);
  return r;
}

}  // namespace

char32_t CaractereOEM(uint8_t octet) { return TableOEM().Caracteres[octet]; }
char32_t CaractereANSI(uint8_t octet) { return TableANSI().Caracteres[octet]; }
bool OctetOEM(char32_t c, uint8_t& octet) { return Octet(TableOEM(), c, octet); }
bool OctetANSI(char32_t c, uint8_t& octet) { return Octet(TableANSI(), c, octet); }

std::string VersOEM(std::string_view utf8) { return Vers(TableOEM(), utf8); }
std::string DepuisOEM(std::string_view octets) { return Depuis(TableOEM(), octets); }
std::string VersANSI(std::string_view utf8) { return Vers(TableANSI(), utf8); }
std::string DepuisANSI(std::string_view octets) { return Depuis(TableANSI(), octets); }

}  // namespace kel::pagescode
