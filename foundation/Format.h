// printf-style formatting into a std::string, taking std::string arguments for "%s" directly.
// The format texts of the system ("Le fichier map %s n'existe pas ...") are used as they stand; each
// argument must match its conversion (int for %d, long long for %lld, double for %f and %g).
#pragma once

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
