// The slow way of kel::Format (foundation/Format.h), taken when a text argument holds a NUL: compiled once
// here, on the tagged arguments the template hands over, instead of once for every argument list.
#include "foundation/Format.h"

#include <string_view>

namespace kel::detail {

namespace {

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
// One conversion (Motif: "%" up to its conversion letter, no "*") applied by the C formatter to one value.
template <typename T> void AjouterParFormateurC(std::string& r, const std::string& Motif, T v) {
  // The first call has no buffer and just measures: snprintf returns the length without the
  // terminator, so "%05d" on 42 gives 5. A negative result is an error.
  const int n = std::snprintf(nullptr, 0, Motif.c_str(), v);
  // Nothing is appended on an error, nor for an empty result such as "%s" on an empty C text.
  if (n <= 0) return;
  std::string tampon(static_cast<size_t>(n), '\0');
  // The size given counts the terminator, which falls on the string's own closing NUL. With
  // tampon.size() alone the last character would be cut.
  std::snprintf(tampon.data(), tampon.size() + 1, Motif.c_str(), v);
  r += tampon;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// "%s" on a std::string: flags, width and precision as the C formatter reads them, on the bytes of the
// whole text.
void AjouterTexteEntier(std::string& r, const std::string& Motif, const std::string& v) {
  // Starts past the "%", then reads flags, width and precision in the order they stand in the
  // conversion.
  size_t i = 1;
  bool gauche = false;
  // The "-" flag is the one that changes the result. The others are passed over so that the width
  // is found behind them: "%05s" has width 5, filled with blanks.
  while (i < Motif.size() && std::string_view("-+ #0").find(Motif[i]) != std::string_view::npos)
    gauche |= Motif[i++] == '-';
  size_t largeur = 0;
  while (i < Motif.size() && Motif[i] >= '0' && Motif[i] <= '9') largeur = largeur * 10 + static_cast<size_t>(Motif[i++] - '0');
  size_t taille = v.size();
  // A "." without digits leaves the precision at 0, and nothing of the text is written.
  if (i < Motif.size() && Motif[i] == '.') {
    size_t precision = 0;
    for (++i; i < Motif.size() && Motif[i] >= '0' && Motif[i] <= '9'; ++i)
      precision = precision * 10 + static_cast<size_t>(Motif[i] - '0');
    if (precision < taille) taille = precision;
  }
  // The comparison comes first because the sizes are unsigned and a text longer than the width
  // would wrap. "%-10.3s" on "abcdef" gives taille 3 and blancs 7: "abc", then seven blanks.
  const size_t blancs = largeur > taille ? largeur - taille : 0;
  if (!gauche) r.append(blancs, ' ');
  // Copied by count, so a NUL inside the text is a byte like the others.
  r.append(v, 0, taille);
  if (gauche) r.append(blancs, ' ');
}

// The tag tells which union member RemplirArgument filled, and that member alone is read. Its
// static type becomes T in AjouterParFormateurC, so the variadic call passes exactly that C type;
// Motif must name the same one.
void AjouterConversion(std::string& r, const std::string& Motif, const TArgumentFormat& a) {
  const auto& v = a.Valeur;
  switch (a.Genre) {
    case TArgumentFormat::agInt: return AjouterParFormateurC(r, Motif, v.Int);
    case TArgumentFormat::agUnsigned: return AjouterParFormateurC(r, Motif, v.Unsigned);
    case TArgumentFormat::agLong: return AjouterParFormateurC(r, Motif, v.Long);
    case TArgumentFormat::agUnsignedLong: return AjouterParFormateurC(r, Motif, v.UnsignedLong);
    case TArgumentFormat::agLongLong: return AjouterParFormateurC(r, Motif, v.LongLong);
    case TArgumentFormat::agUnsignedLongLong: return AjouterParFormateurC(r, Motif, v.UnsignedLongLong);
    case TArgumentFormat::agDouble: return AjouterParFormateurC(r, Motif, v.Double);
    case TArgumentFormat::agLongDouble: return AjouterParFormateurC(r, Motif, v.LongDouble);
    case TArgumentFormat::agChaineC: return AjouterParFormateurC(r, Motif, v.ChaineC);
    case TArgumentFormat::agPointeur: return AjouterParFormateurC(r, Motif, v.Pointeur);
    case TArgumentFormat::agTexte:
      // "%s" takes the whole text through AjouterTexteEntier; another letter gets the C pointer,
      // as the variadic call would have passed it. Motif starts with "%", so back() has a
      // character to read.
      if (Motif.back() == 's') return AjouterTexteEntier(r, Motif, *v.Texte);
      return AjouterParFormateurC(r, Motif, v.Texte->c_str());
  }
}

// The value of a "*" width or precision: an integer or a floating value converted, anything else 0.
long long EntierArgument(const TArgumentFormat& a) {
  const auto& v = a.Valeur;
  switch (a.Genre) {
    case TArgumentFormat::agInt: return v.Int;
    case TArgumentFormat::agUnsigned: return v.Unsigned;
    case TArgumentFormat::agLong: return v.Long;
    case TArgumentFormat::agUnsignedLong: return static_cast<long long>(v.UnsignedLong);
    case TArgumentFormat::agLongLong: return v.LongLong;
    case TArgumentFormat::agUnsignedLongLong: return static_cast<long long>(v.UnsignedLongLong);
    // The cast drops the fraction: 7.9 counts as 7.
    case TArgumentFormat::agDouble: return static_cast<long long>(v.Double);
    case TArgumentFormat::agLongDouble: return static_cast<long long>(v.LongDouble);
    case TArgumentFormat::agChaineC:
    case TArgumentFormat::agPointeur:
    case TArgumentFormat::agTexte: return 0;
  }
  return 0;
}

}  // namespace

// One pass over the format. suivant counts the arguments used, by "*" as well as by conversions:
// "%-*s|" with 6 and a three-byte text becomes "%-6s" on the second argument, then writes the
// text, three blanks and "|".
std::string FormatParConversions(const char* format, const TArgumentFormat* Arguments, size_t Nombre) {
  std::string r;
  size_t suivant = 0;
  const std::string_view f(format);
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      r += f[i++];
      continue;
    }
    // "%%" is settled before a conversion is begun and uses no argument.
    if (i + 1 < f.size() && f[i + 1] == '%') {
      r += '%';
      i += 2;
      continue;
    }
    std::string conversion = "%";
    // Copies the conversion up to its letter, replacing each "*" by its number. Length marks such
    // as "ll" are not in the list of letters, so they are copied like flags and digits.
    size_t j = i + 1;
    for (; j < f.size(); ++j) {
      const char c = f[j];
      if (c == '*') {
        const long long valeur = suivant < Nombre ? EntierArgument(Arguments[suivant]) : 0;
        ++suivant;
        // A "." just before the "*" tells a precision from a width. With -1, "%.*s" loses its "."
        // and becomes "%s".
        if (valeur < 0 && conversion.back() == '.') {
          conversion.pop_back();  // a negative precision counts as none
        } else {
          // A negative width means left alignment in C: "%*d" with -6 becomes "%-6d".
          if (valeur < 0) conversion += '-';
          conversion += std::to_string(valeur < 0 ? -valeur : valeur);
        }
        continue;
      }
      conversion += c;
      if (std::string_view("diouxXeEfFgGaAcspn").find(c) != std::string_view::npos) break;
    }
    i = j + 1;
    if (conversion.back() == 'n') continue;
    if (suivant < Nombre) AjouterConversion(r, conversion, Arguments[suivant]);
    ++suivant;
  }
  return r;
}

}  // namespace kel::detail

namespace kel {

// Each line here answers an extern template line in Format.h, which stops other sources from
// instantiating that list themselves. The two lists must stay in step: an extern line without its
// definition here can fail at link time.
template std::string Format<int>(const char*, const int&);
template std::string Format<int, int>(const char*, const int&, const int&);
template std::string Format<int, int, int>(const char*, const int&, const int&, const int&);
template std::string Format<int, int, int, int>(const char*, const int&, const int&, const int&, const int&);
template std::string Format<std::string>(const char*, const std::string&);
template std::string Format<std::string, std::string>(const char*, const std::string&, const std::string&);
template std::string Format<std::string, std::string, std::string>(const char*, const std::string&, const std::string&,
                                                                   const std::string&);
template std::string Format<std::string, int>(const char*, const std::string&, const int&);
template std::string Format<int, std::string>(const char*, const int&, const std::string&);
// For arguments that are already pointers. A literal passed directly deduces an array type such as
// char[4] and does not use this instantiation.
template std::string Format<const char*>(const char*, const char* const&);
template std::string Format<const char*, const char*>(const char*, const char* const&, const char* const&);

}  // namespace kel
