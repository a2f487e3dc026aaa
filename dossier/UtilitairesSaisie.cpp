// Small text utilities (see UtilitairesSaisie.h).
#include "dossier/UtilitairesSaisie.h"

#include "foundation/Conversions.h"

namespace kel {

bool SeparerPremierElement(const std::string& Texte, std::string& Premier, std::string& Reste) {
  Premier.clear();
  Reste.clear();
  if (Trim(Texte).empty()) return false;
  const size_t blanc = Texte.find(' ');
  if (blanc != std::string::npos) {
    Premier = Texte.substr(0, blanc);
    Reste = Texte.substr(blanc + 1);
  } else {
    // A first character that is a multi-byte UTF-8 sequence stays whole.
    size_t longueur = 1;
    while (longueur < Texte.size() && (static_cast<unsigned char>(Texte[longueur]) & 0xC0) == 0x80) ++longueur;
    Premier = Texte.substr(0, longueur);
    Reste = Texte.substr(longueur);
  }
  return true;
}

}  // namespace kel
