#include "foundation/Utf8.h"

namespace kel::utf8 {

namespace {
// Length in bytes of a well-formed sequence starting at pos, 1 for an invalid byte.
size_t LongueurSequence(std::string_view s, size_t pos) {
  unsigned char c = static_cast<unsigned char>(s[pos]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n <= 1) return 1;
  if (pos + n > s.size()) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
  return n;
}
}  // namespace

size_t Longueur(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); pos += LongueurSequence(s, pos)) ++n;
  return n;
}

size_t Decalage(std::string_view s, size_t n) {
  size_t pos = 0;
  while (n > 0 && pos < s.size()) {
    pos += LongueurSequence(s, pos);
    --n;
  }
  return pos;
}

std::string Debut(std::string_view s, size_t n) { return std::string(s.substr(0, Decalage(s, n))); }

std::string Milieu(std::string_view s, size_t debut, size_t n) {
  size_t a = Decalage(s, debut);
  size_t b = a + Decalage(s.substr(a), n);
  return std::string(s.substr(a, b - a));
}

char32_t Lire(std::string_view s, size_t& pos) {
  size_t n = LongueurSequence(s, pos);
  unsigned char c = static_cast<unsigned char>(s[pos]);
  char32_t r;
  if (n == 1) {
    r = c < 0x80 ? c : 0xFFFD;
  } else {
    r = c & (0xFF >> (n + 1));
    for (size_t i = 1; i < n; ++i) r = (r << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
  }
  pos += n;
  return r;
}

void Ajouter(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Encoder(char32_t c) {
  std::string s;
  Ajouter(s, c);
  return s;
}

std::string MajusculesAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string MinusculesAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace kel::utf8
