// printf-style formatting into a std::string, taking std::string arguments for "%s" directly.
// The format texts of the system ("Le fichier map %s n'existe pas ...") are used as they stand; each
// argument must match its conversion (int for %d, long long for %lld, double for %f and %g).
// A std::string argument is written whole, NUL bytes included: the C formatter would stop at the first NUL
// and drop the rest of the text, closing quote of an SQL literal included.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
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

// One argument handed to the slow way below: its value in the C type the variadic call gives the C formatter
// (integers promoted, a float as a double), a C text and any other pointer apart, a std::string by address
// (valid for the call only).
struct TArgumentFormat {
  enum TGenre : unsigned char {
    agInt, agUnsigned, agLong, agUnsignedLong, agLongLong, agUnsignedLongLong, agDouble, agLongDouble,
    agChaineC, agPointeur, agTexte
  };
  TGenre Genre;
  union {
    int Int;
    unsigned Unsigned;
    long Long;
    unsigned long UnsignedLong;
    long long LongLong;
    unsigned long long UnsignedLongLong;
    double Double;
    long double LongDouble;
    const char* ChaineC;
    const void* Pointeur;
    const std::string* Texte;
  } Valeur;
};

// Filled in place: a union holding a long double returned by value draws a note on its calling convention
// from GCC at every use.
inline void RemplirArgument(TArgumentFormat& a, const std::string& v) {
  a.Genre = TArgumentFormat::agTexte;
  a.Valeur.Texte = &v;
}
// Taken by value, as the variadic call takes it: an array as a pointer.
template <typename T> void RemplirArgument(TArgumentFormat& a, T v) {
  using A = TArgumentFormat;
  if constexpr (std::is_pointer_v<T>) {
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
      a.Genre = A::agChaineC;
      a.Valeur.ChaineC = v;
    } else {
      a.Genre = A::agPointeur;
      a.Valeur.Pointeur = reinterpret_cast<const void*>(v);
    }
  } else if constexpr (std::is_same_v<T, long double>) {
    a.Genre = A::agLongDouble;
    a.Valeur.LongDouble = v;
  } else if constexpr (std::is_floating_point_v<T>) {
    a.Genre = A::agDouble;
    a.Valeur.Double = v;
  } else {
    using P = decltype(+v);  // the integer promotions
    if constexpr (std::is_same_v<P, int>) {
      a.Genre = A::agInt;
      a.Valeur.Int = v;
    } else if constexpr (std::is_same_v<P, unsigned>) {
      a.Genre = A::agUnsigned;
      a.Valeur.Unsigned = v;
    } else if constexpr (std::is_same_v<P, long>) {
      a.Genre = A::agLong;
      a.Valeur.Long = v;
    } else if constexpr (std::is_same_v<P, unsigned long>) {
      a.Genre = A::agUnsignedLong;
      a.Valeur.UnsignedLong = v;
    } else if constexpr (std::is_same_v<P, long long>) {
      a.Genre = A::agLongLong;
      a.Valeur.LongLong = v;
    } else {
      static_assert(std::is_same_v<P, unsigned long long>, "argument de format non géré");
      a.Genre = A::agUnsignedLongLong;
      a.Valeur.UnsignedLongLong = v;
    }
  }
}

// The slow way, taken only when a text argument holds a NUL: the format read conversion by conversion, each
// applied to the next of the Nombre arguments (a conversion past the last one writes nothing).
std::string FormatParConversions(const char* format, const TArgumentFormat* Arguments, size_t Nombre);
}  // namespace detail

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
template <typename... A> std::string Format(const char* format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return std::string(format);
  } else {
    if ((detail::TexteAvecNul(args) || ...)) {
      detail::TArgumentFormat arguments[sizeof...(A)] = {};
      size_t i = 0;
      (detail::RemplirArgument(arguments[i++], args), ...);
      return detail::FormatParConversions(format, arguments, sizeof...(A));
    }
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

// The argument lists most sources format with, instantiated once in Format.cpp instead of in every source
// that formats with them.
extern template std::string Format<int>(const char*, const int&);
extern template std::string Format<int, int>(const char*, const int&, const int&);
extern template std::string Format<int, int, int>(const char*, const int&, const int&, const int&);
extern template std::string Format<int, int, int, int>(const char*, const int&, const int&, const int&, const int&);
extern template std::string Format<std::string>(const char*, const std::string&);
extern template std::string Format<std::string, std::string>(const char*, const std::string&, const std::string&);
extern template std::string Format<std::string, std::string, std::string>(const char*, const std::string&,
                                                                          const std::string&, const std::string&);
extern template std::string Format<std::string, int>(const char*, const std::string&, const int&);
extern template std::string Format<int, std::string>(const char*, const int&, const std::string&);
extern template std::string Format<const char*>(const char*, const char* const&);
extern template std::string Format<const char*, const char*>(const char*, const char* const&, const char* const&);

}  // namespace kel
