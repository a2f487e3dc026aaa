// UTF-8 conversion and repair, and the language dictionary behind KELLangue::Traduire.
#include "foundation/U_KELLangue.h"

#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/MessageCleEnDouble.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// ---- UTF8 ----------------------------------------------------------------------------------------------

uint32_t UTF8::ToUnicode(char16_t* dest, uint32_t maxDestChars, const char* source, uint32_t sourceBytes) {
  if (source == nullptr || sourceBytes == 0) return 0;
  const bool termineParNul = sourceBytes == UINT32_MAX;
  const std::string_view octets(source, termineParNul ? std::strlen(source) + 1 : sourceBytes);
  const std::string u16 = utf16::VersUTF16LE(octets);
  const uint32_t n = static_cast<uint32_t>(u16.size() / 2);
  if (dest == nullptr || maxDestChars == 0) return n;
  if (n > maxDestChars) return 0;
  for (uint32_t i = 0; i < n; ++i)
    dest[i] = static_cast<char16_t>(static_cast<uint8_t>(u16[2 * i]) | static_cast<uint8_t>(u16[2 * i + 1]) << 8);
  if (termineParNul && dest[n - 1] == 0) return n;
  if (n == maxDestChars) {
    if (n == 1) return 1;  // no room for a terminator
    dest[n - 1] = 0;
    return n - 1;
  }
  dest[n] = 0;
  return n;
}

std::string UTF8::ConvertirEnChaine(const char* s, int32_t size) {
  if (s == nullptr || size < -1) return std::string();
  constexpr uint32_t Taille = 16385;
  std::vector<char16_t> tampon(Taille, 0);
  ToUnicode(tampon.data(), Taille, s, static_cast<uint32_t>(size));
  std::string octets;
  for (char16_t u : tampon) {
    if (u == 0) break;
    octets += static_cast<char>(u & 0xFF);
    octets += static_cast<char>(u >> 8);
  }
  return utf16::DepuisUTF16(octets);
}

std::string UTF8::Decoder(const std::string& chaine) {
  // The UTF-8 bytes of each character read in the ANSI code page, and the character they stand for.
  static const std::pair<const char*, const char*> Table[] = {
      {"\u00C3\u00A2", "\u00E2"}, {"\u00C3\u00A9", "\u00E9"}, {"\u00C3\u00A8", "\u00E8"},
      {"\u00C3\u00AA", "\u00EA"}, {"\u00C3\u00AB", "\u00EB"}, {"\u00C3\u00AE", "\u00EE"},
      {"\u00C3\u00AF", "\u00EF"}, {"\u00C3\u00B4", "\u00F4"}, {"\u00C3\u00B6", "\u00F6"},
      {"\u00C3\u00B9", "\u00F9"}, {"\u00C3\u00BB", "\u00FB"}, {"\u00C3\u00BC", "\u00FC"},
      {"\u00C3\u00A7", "\u00E7"}, {"\u00C5", "\u0153"},         {"\u00E2\u00AC", "\u20AC"},
      {"\u00C2\u00B0", "\u00B0"}, {"\u00C3,", "\u00C2"},         {"\u00C3\u2030", "\u00C9"},
      {"\u00C3\u02C6", "\u00C8"}, {"\u00C3\u0160", "\u00CA"}, {"\u00C3\u2039", "\u00CB"},
      {"\u00C3\u017D", "\u00CE"}, {"\u00C3\u201D", "\u00D4"}, {"\u00C3\u2013", "\u00D6"},
      {"\u00C3\u2122", "\u00D9"}, {"\u00C3\u203A", "\u00DB"}, {"\u00C3\u0153", "\u00DC"},
      {"\u00C3\u2021", "\u00C7"}, {"\u00C5\u2019", "\u0152"}, {"\u00C3\u20AC", "\u00C0"},
      {"\u00C3", "\u00E0"}};
  std::string r = chaine;
  for (const auto& [sequence, remplacement] : Table)
    if (r.find(sequence) != std::string::npos) r = StringReplace(r, sequence, remplacement, rfReplaceAll);
  return r;
}

// ---- Dictionary ----------------------------------------------------------------------------------------

std::unique_ptr<TChargementLangages> ChargementLangages;

namespace {

// (context, normalised French text) -> the record's fields.
using TDictionnaire = std::map<std::pair<std::string, std::string>, TStringList>;
std::optional<TDictionnaire> Dictionnaire;

std::string NormaliserTexteTraduit(const std::string& texte) {
  return StringReplace(Trim(LowerCase(texte)), "\r\n", "", rfReplaceAll);
}

void ChargerDictionnaire() {
  if (!ChargementLangages) throw Exception("Aucun dictionnaire de défini, traduction impossible !");
  std::vector<TStringList> enregs = ChargementLangages->DataSet();
  // The records are indexed as they come, then their keys normalised one after the other: a record whose
  // key is already in the normalised form holds it from the start, so a record before it that normalises
  // to the same key is the one refused; otherwise the first one normalised keeps the key. A refused record
  // is reported in the words of the unique index's refusal.
  using TCle = std::pair<std::string, std::string>;
  std::map<TCle, size_t> titulaires;
  for (size_t i = 0; i < enregs.size(); ++i) {
    if (enregs[i].size() < 2) enregs[i].resize(2);
    if (NormaliserTexteTraduit(enregs[i][1]) == enregs[i][1]) titulaires.try_emplace({enregs[i][0], enregs[i][1]}, i);
  }
  for (size_t i = 0; i < enregs.size(); ++i) {
    const TCle cle{enregs[i][0], NormaliserTexteTraduit(enregs[i][1])};
    const auto [titulaire, nouveau] = titulaires.try_emplace(cle, i);
    if (!nouveau && titulaire->second != i)
      KELLog::Signaler(Format("Erreur chargement dictionnaire (%s) : ", cle.first) + "\"" +
                       MessageCleEnDouble("PrimaryKey", {cle.first, cle.second}) + "\"");
  }
  TDictionnaire d;
  for (const auto& [cle, i] : titulaires) {
    TStringList& enreg = enregs[i];
    enreg[1] = cle.second;
    d.emplace(cle, std::move(enreg));
  }
  ChargementLangages.reset();
  Dictionnaire = std::move(d);
}

}  // namespace

std::string KELLangue::Traduire(const std::string& contexte, const std::string& chaine, uint8_t langue) {
  if (langue == 0) return chaine;
  if (chaine.empty()) return std::string();
  if (!Dictionnaire) ChargerDictionnaire();
  const auto it = Dictionnaire->find({contexte, NormaliserTexteTraduit(utf8::Debut(chaine, 128))});
  if (it == Dictionnaire->end()) return chaine;
  const size_t champ = size_t{langue} + 1;
  if (champ >= it->second.size() || it->second[champ].empty()) return chaine;
  return it->second[champ];
}

}  // namespace kel
