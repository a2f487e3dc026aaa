// The special-character cleaning of interchange texts (see TKELExport.h).
#include "integration/interchange/TKELExport.h"

#include <string_view>

#include "foundation/Utf8.h"

namespace kel {

namespace {

bool CaractereAutorise(char32_t c) {
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  static constexpr std::u32string_view kAutorises =
      U" !$%'()+,-./=?_£€ÀÂÄÇÈÉÊËÎÏÔÖÙÛàâäçèéêëîïôöùû\u0080\u008C\u009C";
  return kAutorises.find(c) != std::u32string_view::npos;
}

}  // namespace

std::string TKELExport::TraiterCaracSpeciaux(const std::string& Chaine) {
  std::string r;
  r.reserve(Chaine.size());
  for (size_t pos = 0; pos < Chaine.size();) {
    const size_t debut = pos;
    const char32_t c = utf8::Lire(Chaine, pos);
    // U+FFFD stands for an invalid byte here: it is no allowed character either.
    if (CaractereAutorise(c))
      r.append(Chaine, debut, pos - debut);
    else
      r += ' ';
  }
  return r;
}

}  // namespace kel
