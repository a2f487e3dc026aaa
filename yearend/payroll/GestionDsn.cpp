// DSN identity characters.
#include "yearend/payroll/GestionDsn.h"

#include <string_view>

namespace kel {

char32_t TGestionDsn::VerifierCaracterePourIdentite(char32_t Touche) {
  if (Touche == 8) return Touche;
  if ((Touche >= U'a' && Touche <= U'z') || (Touche >= U'A' && Touche <= U'Z')) return Touche;
  constexpr std::u32string_view autres = U" -'àâäçéèêëîïôöùûüÿÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸ";
  return autres.find(Touche) != std::u32string_view::npos ? Touche : 0;
}

}  // namespace kel
