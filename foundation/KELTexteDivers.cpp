// The smaller text helpers beside KELChaine: Booleans, tolerance comparisons of reals, texts of loosely
// typed values, the OEM reading with its euro sign, memo and RTF clean-up, COBOL zoned decimals, short
// strings and the list of integers. The two regular expressions of the RTF decoder are compiled once and
// shared; each call has its own match data, so the decoder is re-entrant.
#include <cmath>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"

namespace kel {

// ---- TShortString ----------------------------------------------------------------------------------

std::string TShortString::Texte() const {
  return pagescode::DepuisANSI(
      std::string_view(reinterpret_cast<const char*>(Octets.data()) + 1, Longueur()));
}

// ---- KELBooleen ------------------------------------------------------------------------------------

std::string KELBooleen::ConvertirEnChaine(bool valeur) { return valeur ? "True" : "False"; }

bool KELBooleen::ObtenirDepuisChaine(const std::string& chaineBool) {
  const std::string t = UpperCase(Trim(chaineBool));
  if (t == "TRUE" || t == "VRAI" || t == "1") return true;
  if (t == "FALSE" || t == "FAUX" || t == "0") return false;
  throw EKELException("KELBooleen.ObtenirDepuisChaine()",
                      Format("La valeur %s ne peut être interprétée en valeur booléenne", chaineBool));
}

// ---- KELDecimal ------------------------------------------------------------------------------------

namespace {
// 1 when |v1| exceeds |v2| by more than the tolerance, -1 when it falls short by more, 0 otherwise.
int Comparer(long double v1, long double v2, long double ecart) {
  const long double e = ecart >= 0 ? ecart : 1e-8L;
  if (v1 == v2) return 0;
  const long double d = std::fabs(v1) - std::fabs(v2);
  if (std::fabs(d) <= e) return 0;
  return d > 0 ? 1 : -1;
}
}  // namespace

bool KELDecimal::EstSuperieur(long double v1, long double v2, long double ecart) { return Comparer(v1, v2, ecart) == 1; }
bool KELDecimal::EstSuperieurOuEgal(long double v1, long double v2, long double ecart) {
  return Comparer(v1, v2, ecart) >= 0;
}
bool KELDecimal::EstInferieur(long double v1, long double v2, long double ecart) { return Comparer(v1, v2, ecart) == -1; }
bool KELDecimal::EstInferieurOuEgal(long double v1, long double v2, long double ecart) {
  return Comparer(v1, v2, ecart) <= 0;
}
bool KELDecimal::EstEgal(long double v1, long double v2, long double ecart) { return Comparer(v1, v2, ecart) == 0; }
bool KELDecimal::EstDifferent(long double v1, long double v2, long double ecart) { return Comparer(v1, v2, ecart) != 0; }

// ---- KELVarRec, KELVariant -------------------------------------------------------------------------

namespace {
template <typename... F> struct Cas : F... { using F::operator()...; };
template <typename... F> Cas(F...) -> Cas<F...>;
}  // namespace

std::string KELVarRec::ConvertirEnChaine(const TVarRec& valeur) {
  return std::visit(
      Cas{[](int32_t v) { return std::to_string(v); },
          [](int64_t v) { return std::to_string(v); },
          [](bool v) { return std::string(v ? "VRAI" : "FAUX"); },
          [](char32_t v) { return utf8::Encoder(v); },
          [](long double v) { return FloatToStr(v); },
          [](Currency v) { return CurrToStr(v); },
          [](const std::string& v) { return v; },
          [](const Variant& v) { return KELVariant::ConvertirEnChaine(v); },
          [](TVarRecAdresse) -> std::string {
            throw EKELException("KELVarRec.ConvertirEnChaine()",
                                "Type de paramêtre pour l'array de constantes non géré !");
          }},
      valeur);
}

std::string KELVariant::ConvertirEnChaine(const Variant& v) {
  return std::visit(Cas{[](std::monostate) { return std::string(); },
                        [](VarNull) { return std::string(); },
                        [](bool b) { return KELBooleen::ConvertirEnChaine(b); },
                        [](int64_t i) { return std::to_string(i); },
                        [](double d) { return FloatToStr(d); },
                        [](Currency c) { return CurrToStr(c); },
                        [](VarDate d) { return DateTimeToStr(d.Valeur); },
                        [](const std::string& s) { return s; }},
                    v.Valeur());
}

// ---- KELOEM ----------------------------------------------------------------------------------------

bool KELOEM::ConvertirEnChar(const std::string& src, std::string& dst) {
  std::string r;
  r.reserve(src.size());
  for (size_t pos = 0; pos < src.size();) {
    uint8_t octet;
    pagescode::OctetANSI(utf8::Lire(src, pos), octet);
    utf8::Ajouter(r, octet == 0x80 ? U'€' : pagescode::CaractereOEM(octet));
  }
  dst = std::move(r);
  return true;
}

// ---- KELMemo, KELRichText --------------------------------------------------------------------------

std::string KELMemo::Formater(const std::string& memo) {
  if (!memo.empty() && memo.back() == '\0') return memo.substr(0, memo.size() - 1);
  return memo;
}

std::string KELRichText::Formater(const std::string& richText) { return KELMemo::Formater(richText) + "\r\n"; }

bool KELRichText::VerifierTailleRichText(const std::string& richTextAVerifier) {
  return utf8::Longueur(richTextAVerifier) <= 1000000;
}

// ---- KELCobol --------------------------------------------------------------------------------------

std::string KELCobol::Convertir(Currency c, int32_t lg) {
  const int64_t brut = c.Brut();
  const bool negatif = brut < 0;
  // The amount in hundredths in the currency-to-text layout, computed from the raw magnitude so that no
  // amount overflows: 12.34 gives "1234", 12.345 gives "1234,5".
  const uint64_t grandeur = negatif ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  std::string texte = std::to_string(grandeur / 100);
  if (const uint64_t reste = grandeur % 100; reste != 0) {
    texte += FormatSettings().DecimalSeparator;
    texte += static_cast<char>('0' + reste / 10);
    if (reste % 10 != 0) texte += static_cast<char>('0' + reste % 10);
  }
  std::string r = Format(("%" + std::to_string(lg) + "s").c_str(), texte);
  for (char& ch : r)
    if (ch == ' ') ch = '0';
  if (negatif && !r.empty() && r.back() >= '0' && r.back() <= '9') r.back() = static_cast<char>(112 + (r.back() - '0'));
  return r;
}

// ---- KELRTF ----------------------------------------------------------------------------------------

namespace {

class Expression {
public:
  Expression(const char* motif, uint32_t options) {
    int erreur = 0;
    PCRE2_SIZE position = 0;
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(motif), PCRE2_ZERO_TERMINATED, options, &erreur, &position,
                          nullptr);
  }
  ~Expression() { pcre2_code_free(FCode); }
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  // Calls surCorrespondance(debut, fin, debutGroupe1, finGroupe1) for each match, left to right.
  template <typename F> void Parcourir(const std::string& texte, F surCorrespondance) const {
    if (!FCode) return;
    pcre2_match_data* donnees = pcre2_match_data_create_from_pattern(FCode, nullptr);
    PCRE2_SIZE depart = 0;
    while (depart <= texte.size() &&
           pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(texte.data()), texte.size(), depart, 0, donnees,
                       nullptr) >= 2) {
      const PCRE2_SIZE* v = pcre2_get_ovector_pointer(donnees);
      surCorrespondance(v[0], v[1], v[2], v[3]);
      depart = v[1] > v[0] ? v[1] : v[1] + 1;
    }
    pcre2_match_data_free(donnees);
  }

private:
  pcre2_code* FCode = nullptr;
};

}  // namespace

std::string KELRTF::DecoderRTF(const std::string& texteRTF) {
  // Both patterns match ASCII delimiters only, so they run on the bytes and never fail on invalid UTF-8.
  static const Expression kParagraphe(R"(\\fs22(.*?)\\par)", PCRE2_CASELESS | PCRE2_MULTILINE);
  static const Expression kEchappement(R"(\\'([0-9A-Fa-f]{2}))", 0);

  std::string lignes;
  kParagraphe.Parcourir(texteRTF, [&](size_t, size_t, size_t d1, size_t f1) {
    lignes.append(texteRTF, d1, f1 - d1);
    lignes += "\r\n";
  });

  std::string decode;
  size_t precedent = 0;
  kEchappement.Parcourir(lignes, [&](size_t d, size_t f, size_t d1, size_t) {
    decode.append(lignes, precedent, d - precedent);
    utf8::Ajouter(decode, static_cast<char32_t>(std::stoi(lignes.substr(d1, 2), nullptr, 16)));
    precedent = f;
  });
  decode.append(lignes, precedent, std::string::npos);

  return Trim(StringReplace(decode, "\\line", "\r\n", rfReplaceAll));
}

// ---- TKELWPChaine ----------------------------------------------------------------------------------

void TKELWPChaine::ConvertirEnShortString(const std::string& chaine, TShortString& resultat) {
  if (utf8::Longueur(chaine) > 255)
    throw EKELWPTailleChaineException("La chaine ne peut pas être convertie car elle dépasse les 255 caractères.");
  const std::string octets = pagescode::VersANSI(chaine);
  resultat.Octets = {};
  resultat.Octets[0] = static_cast<uint8_t>(octets.size());
  for (size_t i = 0; i < octets.size(); ++i) resultat.Octets[i + 1] = static_cast<uint8_t>(octets[i]);
}

// ---- KELListeEntier --------------------------------------------------------------------------------

void KELListeEntier::Ajouter(int32_t valeur) { FElements.push_back(valeur); }

int32_t KELListeEntier::Trouver(int32_t valeur) const {
  for (size_t i = 0; i < FElements.size(); ++i)
    if (FElements[i] == valeur) return static_cast<int32_t>(i);
  return -1;
}

void KELListeEntier::ToutSupprimer() { FElements.clear(); }

void KELListeEntier::Copier(KELListeEntier& dest) const {
  if (&dest == this) return;
  dest.FElements = FElements;
}

std::string KELListeEntier::EnChaine(char separateur) const {
  std::string r;
  for (size_t i = 0; i < FElements.size(); ++i) {
    if (i > 0) r += separateur;
    r += std::to_string(FElements[i]);
  }
  return r;
}

void KELListeEntier::VerifierIndex(int32_t index) const {
  if (index < 0 || index >= Count()) throw ERangeError(Format("Index de liste hors limites (%d)", index));
}

int32_t KELListeEntier::LElements(int32_t index) const {
  VerifierIndex(index);
  return FElements[static_cast<size_t>(index)];
}

void KELListeEntier::EElements(int32_t index, int32_t valeur) {
  VerifierIndex(index);
  FElements[static_cast<size_t>(index)] = valeur;
}

}  // namespace kel
