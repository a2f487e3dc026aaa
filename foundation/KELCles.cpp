// RIB, IBAN and social-security keys, all computed by the digit-by-digit remainder of TNumeroSecu::_Mod.
#include "foundation/KELCles.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

uint8_t TNumeroSecu::_Mod(const std::string& n, uint8_t diviseur) {
  if (utf8::Longueur(n) > 255) throw ERangeError("Nombre de plus de 255 caractères (TNumeroSecu._Mod) !");
  if (diviseur == 0) throw ERangeError("Division par zéro (TNumeroSecu._Mod) !");
  // The running remainder stays below 10 x 256, so it always fits in an int.
  std::string r;
  for (char c : n) {
    r += c;
    const int32_t v = StrToInt(r);  // EConvertError for anything but digits
    if (v == 0) r = "0";
    if (v >= diviseur) r = std::to_string(v % diviseur);
  }
  return r.empty() ? 0 : static_cast<uint8_t>(StrToInt(r));
}

int32_t TNumeroSecu::CalculCleSecu(const std::string& numSecu) {
  if (Trim(numSecu).empty()) return 0;
  std::string n = numSecu;
  if (n.size() < 13) n.append(13 - n.size(), '0');
  // Corsica: 2A counts as 19 and 2B as 18. The rule is also published as "20, then 1,000,000 / 2,000,000
  // taken off the number": the same substitution, to be applied once.
  if (n.compare(5, 2, "2A") == 0) n.replace(5, 2, "19");
  else if (n.compare(5, 2, "2B") == 0) n.replace(5, 2, "18");
  const int32_t reste = _Mod(n, 97);
  return 97 - reste;
}

std::string TNumeroSecu::FormaterNumeroSecu(const std::string& numSecu, int32_t cle) {
  std::string s = numSecu;
  // Blank inserted before the character at 1-based position p, or appended past the end.
  auto inserer = [&s](size_t p) { s.insert(utf8::Decalage(s, p - 1), " "); };
  for (size_t p : {2, 5, 8, 11, 15}) inserer(p);
  if (cle == -1) inserer(19);
  else s += " " + Format("%.2d", static_cast<int>(cle));
  return s;
}

std::string CleISO7064(const std::string& texte) {
  if (texte.empty()) return std::string();
  std::string chiffres;
  for (char c : texte) {
    if (c >= 'A' && c <= 'Z') chiffres += std::to_string(c - 'A' + 10);
    else chiffres += c;
  }
  try {
    return Format("%.2d", 98 - TNumeroSecu::_Mod(chiffres, 97));
  } catch (const Exception&) {
    throw Exception(Format("Calcul de clé ISO 7064 impossible (%s) !", chiffres));
  }
}

std::string CalculerIBAN(const std::string& banque, const std::string& guichet, const std::string& compte,
                         const std::string& cleRIB) {
  if (banque.empty() || guichet.empty() || compte.empty() || cleRIB.empty()) return std::string();
  const std::string bban = banque + guichet + compte + cleRIB;
  return "FR" + CleISO7064(bban + "FR00") + bban;
}

std::string CalculerCleRIB(const std::string& banque, const std::string& guichet, const std::string& compte) {
  if (banque.empty() || guichet.empty() || compte.empty()) return std::string();
  std::string chiffres = banque + guichet + compte;
  for (char& c : chiffres) {
    if (c >= 'A' && c <= 'I') c = static_cast<char>('1' + (c - 'A'));
    else if (c >= 'J' && c <= 'R') c = static_cast<char>('1' + (c - 'J'));
    else if (c >= 'S' && c <= 'Z') c = static_cast<char>('2' + (c - 'S'));
  }
  try {
    return Format("%.2d", 97 - TNumeroSecu::_Mod(chiffres + "00", 97));
  } catch (const Exception&) {
    throw Exception("Clé RIB : caractère non autorisé dans le numéro de compte (" + banque + " " + guichet + " " +
                    compte + ")!");
  }
}

}  // namespace kel
