// printf-style formatting into a std::string, taking std::string arguments for "%s" directly.
// The format texts of the system ("Le fichier map %s n'existe pas ...") are used as they stand; each
// argument must match its conversion (int for %d, long long for %lld, double for %f and %g).
// A std::string argument is written whole, NUL bytes included: the C formatter would stop at the first NUL
// and drop the rest of the text, closing quote of an SQL literal included.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace kel {

namespace detail {
inline const char* ArgFormat(const std::string& s) { return s.c_str(); }
template <typename T> T ArgFormat(T v) {
  static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>, "argument de format non géré");
  return v;
}

template <typename T> bool TexteAvecNul(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) return v.find('\0') != std::string::npos;
  else return false;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif

// One conversion (Motif: "%" up to its conversion letter, no "*") applied to one argument.
template <typename T> void AjouterConversion(std::string& r, const std::string& Motif, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (Motif.back() == 's') {
      // Flags, width and precision as the C formatter reads them, on the bytes of the whole text.
      size_t i = 1;
      bool gauche = false;
      while (i < Motif.size() && std::string_view("-+ #0").find(Motif[i]) != std::string_view::npos)
        gauche |= Motif[i++] == '-';
      size_t largeur = 0;
      while (i < Motif.size() && Motif[i] >= '0' && Motif[i] <= '9') largeur = largeur * 10 + static_cast<size_t>(Motif[i++] - '0');
      size_t taille = v.size();
      if (i < Motif.size() && Motif[i] == '.') {
        size_t precision = 0;
        for (++i; i < Motif.size() && Motif[i] >= '0' && Motif[i] <= '9'; ++i)
          precision = precision * 10 + static_cast<size_t>(Motif[i] - '0');
        if (precision < taille) taille = precision;
      }
      const size_t blancs = largeur > taille ? largeur - taille : 0;
      if (!gauche) r.append(blancs, ' ');
      r.append(v, 0, taille);
      if (gauche) r.append(blancs, ' ');
      return;
    }
  }
  const auto a = ArgFormat(v);
  const int n = std::snprintf(nullptr, 0, Motif.c_str(), a);
  if (n <= 0) return;
  std::string tampon(static_cast<size_t>(n), '\0');
  std::snprintf(tampon.data(), tampon.size() + 1, Motif.c_str(), a);
  r += tampon;
}

template <typename T> long long EntierArgument(const T& v) {
  if constexpr (std::is_arithmetic_v<T>) return static_cast<long long>(v);
  else return 0;
}

// Calls f with the argument of rank i.
template <typename F, typename... A> void SurArgument(size_t i, F&& f, const A&... args) {
  size_t k = 0;
  ((k++ == i ? f(args) : void()), ...);
}

// The slow way, taken only when a text argument holds a NUL: the format read conversion by conversion.
template <typename... A> std::string FormatParConversions(const char* format, const A&... args) {
  std::string r;
  size_t suivant = 0;
  const std::string_view f(format);
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      r += f[i++];
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      r += '%';
      i += 2;
      continue;
    }
    std::string conversion = "%";
    size_t j = i + 1;
    for (; j < f.size(); ++j) {
      const char c = f[j];
      if (c == '*') {
        long long valeur = 0;
        SurArgument(suivant++, [&](const auto& v) { valeur = EntierArgument(v); }, args...);
        if (valeur < 0 && conversion.back() == '.') {
          conversion.pop_back();  // a negative precision counts as none
        } else {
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
    SurArgument(suivant++, [&](const auto& v) { AjouterConversion(r, conversion, v); }, args...);
  }
  return r;
}
}  // namespace detail

template <typename... A> std::string Format(const char* format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return std::string(format);
  } else {
    if ((detail::TexteAvecNul(args) || ...)) return detail::FormatParConversions(format, args...);
    int n = std::snprintf(nullptr, 0, format, detail::ArgFormat(args)...);
    if (n <= 0) return std::string();
    std::string r(static_cast<size_t>(n), '\0');
    std::snprintf(r.data(), r.size() + 1, format, detail::ArgFormat(args)...);
    return r;
  }
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace kel
