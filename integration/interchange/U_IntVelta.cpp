// Record kinds, field reading and the record class of the interchange file (see U_IntVelta.h). The layouts
// themselves are in U_IntVeltaStructures.cpp.
#include "integration/interchange/U_IntVelta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>

#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELSysteme.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/TKELExport.h"

namespace kel {

namespace {

constexpr const TStructureIN* kStructures[NbLigneINType] = {
    &COMPTA_ENREG_TYPE_2, &COMPTA_ENREG_TYPE_4, &COMPTA_ENREG_TYPE_6, &COMPTA_ENREG_TYPE_7, &COMPTA_ENREG_TYPE_8,
    &COMPTA_ENREG_TYPE_9, &COMPTA_ENREG_TYPE_N, &COMPTA_ENREG_TYPE_D, &COMPTA_ENREG_TYPE_U, &COMPTA_ENREG_TYPE_E,
    &COMPTA_ENREG_TYPE_B, &COMPTA_ENREG_TYPE_L, &COMPTA_ENREG_TYPE_R, &COMPTA_ENREG_TYPE_Q, &COMPTA_ENREG_TYPE_G,
    &COMPTA_ENREG_TYPE_T, &COMPTA_ENREG_TYPE_I, &COMPTA_ENREG_TYPE_A, &COMPTA_ENREG_TYPE_BAP};
constexpr const char* kCodes[NbLigneINType] = {"2", "4", "6", "7", "8", "9", "N", "D", "U", "E",
                                               "B", "L", "R", "Q", "G", "T", "I", "A", "BAP"};

void VerifierType(TLigneINType TypeLigne) {
  if (static_cast<int>(TypeLigne) >= NbLigneINType) throw ELigneIN("Type de ligne inconnu.");
}

bool EstAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The ANSI reading of the bytes: what a line read as a text file holds before any conversion.
std::string LectureANSI(std::string_view octets) {
  return EstAscii(octets) ? std::string(octets) : pagescode::DepuisANSI(octets);
}

bool EstNulOuVide(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// ---- Allowed values ------------------------------------------------------------------------------------------

// The masks of the layouts, compiled once: every distinct Regexp of the 19 layouts.
bool RespecteMasque(std::string_view Regexp, const std::string& Texte) {
  static const auto masques = [] {
    std::unordered_map<std::string_view, TExpressionReguliere> m;
    for (const TStructureIN* s : kStructures)
      for (const TChamp& c : *s)
        if (!c.Regexp.empty() && !m.contains(c.Regexp))
          m.emplace(c.Regexp, TExpressionReguliere("^(?:" + std::string(c.Regexp) + ")$"));
    return m;
  }();
  if (auto it = masques.find(Regexp); it != masques.end()) return it->second.Correspond(Texte);
  return TExpressionReguliere("^(?:" + std::string(Regexp) + ")$").Correspond(Texte);
}

// ---- Formatting a value for its field ------------------------------------------------------------------------

std::string TexteValeur(const Variant& v) {
  return v.Est<std::string>() ? v.Lire<std::string>() : KELVariant::ConvertirEnChaine(v);
}

// Appends s cut or padded with blanks to taille characters.
void AjouterAligneGaucheCoupe(std::string& Ligne, std::string_view s, size_t taille) {
  const size_t n = utf8::Longueur(s);
  if (n >= taille) {
    Ligne += utf8::Debut(s, taille);
    return;
  }
  Ligne += s;
  Ligne.append(taille - n, ' ');
}

// Appends a text value formatted for its field: a number right-aligned on zeros (its blanks zeros too), a
// date or a text left-aligned on blanks, a blank date as zeros.
void AjouterTexteFormate(std::string& Ligne, const TChamp& Champ, std::string_view Texte) {
  const size_t taille = static_cast<size_t>(std::max(Champ.Taille, 0));
  switch (Champ.TypeValeur) {
    case tvcNumerique: {
      const size_t n = utf8::Longueur(Texte);
      if (n < taille) Ligne.append(taille - n, '0');
      const size_t debut = Ligne.size();
      Ligne += Texte;
      std::replace(Ligne.begin() + static_cast<std::ptrdiff_t>(debut), Ligne.end(), ' ', '0');
      return;
    }
    case tvcDate:
      // A text in a date field (its default, or the literal of a condition): blank is no date.
      if (TrimVue(Texte).empty()) {
        Ligne.append(taille, '0');
        return;
      }
      break;
    case tvcAlphaNumerique: {
      // A record is one line: a line end inside a text (a note typed on several lines) would cut it in two,
      // and the second half would read as a record of whatever code it begins with. It is written as a blank.
      const size_t debut = Ligne.size();
      AjouterAligneGaucheCoupe(Ligne, Texte, taille);
      std::replace_if(Ligne.begin() + static_cast<std::ptrdiff_t>(debut), Ligne.end(),
                      [](char c) { return c == '\r' || c == '\n'; }, ' ');
      return;
    }
  }
  AjouterAligneGaucheCoupe(Ligne, Texte, taille);
}

// Appends the value formatted for its field, exactly as FormaterValeur gives it.
void AjouterValeurFormatee(std::string& Ligne, const TChamp& Champ, const Variant& Valeur) {
  const size_t taille = static_cast<size_t>(std::max(Champ.Taille, 0));
  if (Valeur.EstNonAssigne()) {
    Ligne.append(taille, Champ.TypeValeur == tvcAlphaNumerique ? ' ' : '0');
    return;
  }
  if (Champ.TypeValeur == tvcDate && Valeur.Est<VarDate>()) {
    const TDateTime d = Valeur.Lire<VarDate>().Valeur;
    if (std::trunc(d) == 0)
      Ligne.append(taille, '0');
    else
      Ligne += FormatDateTime(std::string(Champ.Fmt), d);
    return;
  }
  if (Valeur.Est<std::string>())
    AjouterTexteFormate(Ligne, Champ, Valeur.Lire<std::string>());
  else
    AjouterTexteFormate(Ligne, Champ, KELVariant::ConvertirEnChaine(Valeur));
}

std::string FormaterValeur(const TChamp& Champ, const Variant& Valeur) {
  std::string texte;
  AjouterValeurFormatee(texte, Champ, Valeur);
  return texte;
}

}  // namespace

// ---- Layouts and record kinds --------------------------------------------------------------------------------

TStructureIN StructureLigneIN(TLigneINType TypeLigne) {
  VerifierType(TypeLigne);
  return *kStructures[TypeLigne];
}

std::string NomStructureLigneIN(TLigneINType TypeLigne) {
  VerifierType(TypeLigne);
  return std::string("COMPTA_ENREG_TYPE_") + kCodes[TypeLigne];
}

int32_t LargeurStructure(TStructureIN Structure) {
  int32_t l = 0;
  for (const TChamp& c : Structure) l += c.Taille;
  return l;
}

TTypeEnregIN TypeEnregistrementIN(std::string_view Ligne) {
  if (Ligne.empty()) return teiInconnu;
  if (Ligne.starts_with("BAP")) return teiBAP;
  switch (Ligne[0]) {
    case '1': return tei1;
    case '2': return tei2;
    case '3': return tei3;
    case '4': return tei4;
    case '5': return tei5;
    case '6': return tei6;
    case '7': return tei7;
    case '8': return tei8;
    case '9': return tei9;
    case 'A': return teiA;
    case 'B': return teiB;
    case 'D': return teiD;
    case 'E': return teiE;
    case 'G': return teiG;
    case 'H': return teiH;
    case 'I': return teiI;
    case 'L': return teiL;
    case 'N': return teiN;
    case 'O': return teiO;
    case 'Q': return teiQ;
    case 'R': return teiR;
    case 'T': return teiT;
    case 'U': return teiU;
    case 'V':
      if (Ligne.size() >= 2 && Ligne[1] == '8') return teiV8;
      if (Ligne.size() >= 2 && Ligne[1] == '9') return teiV9;
      return teiInconnu;
    default: return teiInconnu;
  }
}

bool LigneINTypeDeEnregistrement(TTypeEnregIN Type, TLigneINType& TypeLigne) {
  switch (Type) {
    case tei2:
    case teiH: TypeLigne = lit2; return true;
    case tei4: TypeLigne = lit4; return true;
    case tei6: TypeLigne = lit6; return true;
    case tei7: TypeLigne = lit7; return true;
    case tei8: TypeLigne = lit8; return true;
    case tei9: TypeLigne = lit9; return true;
    case teiN: TypeLigne = litN; return true;
    case teiD: TypeLigne = litD; return true;
    case teiU: TypeLigne = litU; return true;
    case teiE: TypeLigne = litE; return true;
    case teiB: TypeLigne = litB; return true;
    case teiL: TypeLigne = litL; return true;
    case teiR: TypeLigne = litR; return true;
    case teiQ: TypeLigne = litQ; return true;
    case teiG: TypeLigne = litG; return true;
    case teiT: TypeLigne = litT; return true;
    case teiI: TypeLigne = litI; return true;
    case teiA: TypeLigne = litA; return true;
    case teiBAP: TypeLigne = litBAP; return true;
    default: return false;
  }
}

// ---- Reading fields ------------------------------------------------------------------------------------------

TPositionsLigne ConstruirePositions(TStructureIN Structure) {
  TPositionsLigne positions;
  int32_t debut = 1;
  for (const TChamp& c : Structure) {
    positions.emplace(std::string(c.Src), TPositionLigne{debut, c.Taille});
    debut += c.Taille;
  }
  return positions;
}

namespace {

// The bytes of the field at a position (fewer or none when the line is shorter) without trailing blanks and
// control characters. Blanks fill most of the width of the many empty fields: whole words of spaces go first.
inline std::string_view OctetsChamp(std::string_view Ligne, TPositionLigne Position) {
  if (Position.Debut < 1 || Position.Taille <= 0) return {};
  const size_t debut = static_cast<size_t>(Position.Debut - 1);
  if (debut >= Ligne.size()) return {};
  const std::string_view champ = Ligne.substr(debut, static_cast<size_t>(Position.Taille));
  constexpr uint64_t Espaces = 0x2020202020202020ULL;
  size_t n = champ.size();
  while (n >= sizeof(Espaces)) {
    uint64_t mot;
    std::memcpy(&mot, champ.data() + n - sizeof(Espaces), sizeof(Espaces));
    if (mot != Espaces) break;
    n -= sizeof(Espaces);
  }
  while (n > 0 && static_cast<unsigned char>(champ[n - 1]) <= ' ') --n;
  return champ.substr(0, n);
}

}  // namespace

std::string LireChampPosition(std::string_view Ligne, TPositionLigne Position, bool ConversionOEM, bool Conversion) {
  std::string_view champ = OctetsChamp(Ligne, Position);
  if (champ.empty()) return std::string();
  std::string sansNul;
  if (champ.find('\0') != std::string_view::npos) {
    // A NUL inside a text becomes a blank: no code, label or reference of the dossier holds one.
    sansNul.assign(champ);
    std::replace(sansNul.begin(), sansNul.end(), '\0', ' ');
    champ = sansNul;
  }
  if (!Conversion) return LectureANSI(champ);
  if (!ConversionOEM) return TKELExport::TraiterCaracSpeciaux(LectureANSI(champ));
  if (EstAscii(champ)) return std::string(champ);
  std::string texte;
  KELOEM::ConvertirEnChar(pagescode::DepuisANSI(champ), texte);
  return texte;
}

namespace {

// LireChampRogne for a field that holds more than plain ASCII, or read without the OEM reading.
[[gnu::noinline]] std::string LireChampRogneConverti(std::string_view Ligne, TPositionLigne Position,
                                                     bool ConversionOEM) {
  std::string v = LireChampPosition(Ligne, Position, ConversionOEM, true);
  const std::string_view rogne = TrimVue(v);
  if (rogne.size() != v.size()) v = std::string(rogne);
  return v;
}

}  // namespace

std::string LireChampRogne(std::string_view Ligne, TPositionLigne Position, bool ConversionOEM) {
  std::string_view champ = OctetsChamp(Ligne, Position);
  size_t debut = 0;
  while (debut < champ.size() && static_cast<unsigned char>(champ[debut]) <= ' ') ++debut;
  champ.remove_prefix(debut);
  if (champ.empty()) return std::string();
  // Without a NUL or a byte above 0x7F the OEM reading gives the bytes themselves, and the leading blanks it
  // would keep are the ones just passed.
  if (ConversionOEM && std::all_of(champ.begin(), champ.end(), [](char c) {
        return c != '\0' && static_cast<unsigned char>(c) < 0x80;
      }))
    return std::string(champ);
  return LireChampRogneConverti(Ligne, Position, ConversionOEM);
}

void ExtraireChamp(std::string_view Ligne, int Indice, TStructureIN Structure, std::string& Valeur,
                   bool ConversionOEM, bool Conversion) {
  if (Indice < 0 || static_cast<size_t>(Indice) >= Structure.size())
    throw ERangeError(Format("Indice de champ hors limites (%d)", Indice));
  int32_t debut = 1;
  for (int i = 0; i < Indice; ++i) debut += Structure[static_cast<size_t>(i)].Taille;
  Valeur = LireChampPosition(Ligne, TPositionLigne{debut, Structure[static_cast<size_t>(Indice)].Taille},
                             ConversionOEM, Conversion);
}

void ExtraireChampOEM(std::string_view Ligne, int Indice, TStructureIN Structure, std::string& Valeur) {
  ExtraireChamp(Ligne, Indice, Structure, Valeur, true, true);
}

void LireChampParNom(std::string_view Ligne, const std::string& NomChamp, TStructureIN Structure,
                     std::string& Valeur, bool ConversionOEM, bool Conversion) {
  for (size_t i = 0; i < Structure.size(); ++i)
    if (Structure[i].Src == NomChamp) {
      ExtraireChamp(Ligne, static_cast<int>(i), Structure, Valeur, ConversionOEM, Conversion);
      return;
    }
  Valeur.clear();
}

std::string DecoderNombreIN(const std::string& Valeur) {
  // Most amounts are digits alone: a number that reads, below the largest real with at most 308 of them.
  if (!Valeur.empty() && Valeur.size() <= 308 &&
      std::all_of(Valeur.begin(), Valeur.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Valeur;
  if (Trim(Valeur).empty()) return "0";
  double nombre;
  if (TryStrToFloat(Valeur, nombre)) return Valeur;
  std::string r = Valeur;
  const char c = r.back();
  // Only "p" to "y" stand for a digit; any other last character is left so that the text fails to read.
  if (c >= 'p' && c <= 'y') r.back() = static_cast<char>(c - 'p' + '0');
  return "-" + r;
}

Currency LireMontantIN(const std::string& Valeur) { return StrToCurr(DecoderNombreIN(Valeur)).DiviserArrondi(100); }

TDateTime LireDateIN(const std::string& Valeur, std::string_view Fmt) {
  const std::string t = Trim(Valeur);
  if (EstNulOuVide(t)) return 0;
  const bool chiffres = std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!chiffres || t.size() != Fmt.size()) throw EConvertError(Format("'%s' n'est pas une date correcte", Valeur));
  auto nombre = [&t](size_t debut, size_t n) { return StrToInt(t.substr(debut, n)); };
  if (Fmt == "yymmdd") {
    const int aa = nombre(0, 2);
    return EncodeDate(aa <= 80 ? 2000 + aa : 1900 + aa, nombre(2, 2), nombre(4, 2));
  }
  if (Fmt == "yyyymmdd") return EncodeDate(nombre(0, 4), nombre(4, 2), nombre(6, 2));
  if (Fmt == "yyyymm") return EncodeDate(nombre(0, 4), nombre(4, 2), 1);
  if (Fmt == "yyyymmddhhmmss")
    return EncodeDate(nombre(0, 4), nombre(4, 2), nombre(6, 2)) + EncodeTime(nombre(8, 2), nombre(10, 2), nombre(12, 2), 0);
  throw EConvertError(Format("'%s' n'est pas une date correcte", Valeur));
}

// ---- TLigneIN ------------------------------------------------------------------------------------------------

namespace {

// The index of every line type's fields by upper-case name, made once: a file of a million lines makes as many
// records.
const TIndiceChampsIN& IndiceChampsParNom(TLigneINType TypeLigne) {
  static const std::array<TIndiceChampsIN, NbLigneINType> indices = [] {
    std::array<TIndiceChampsIN, NbLigneINType> tous;
    for (int type = 0; type < NbLigneINType; ++type) {
      const TStructureIN structure = StructureLigneIN(static_cast<TLigneINType>(type));
      TIndiceChampsIN& indice = tous[static_cast<size_t>(type)];
      indice.reserve(structure.size());
      for (size_t i = 0; i < structure.size(); ++i) indice.emplace_back(UpperCase(structure[i].Src), static_cast<int32_t>(i));
      std::sort(indice.begin(), indice.end());
    }
    return tous;
  }();
  return indices[static_cast<size_t>(TypeLigne)];
}

}  // namespace

TLigneIN::TLigneIN(TLigneINType TypeLigne)
    : FLigneINType(TypeLigne), FStructure(StructureLigneIN(TypeLigne)), FSLIndiceChampParNom(&IndiceChampsParNom(TypeLigne)) {
  FValeurs.resize(FStructure.size());
  for (size_t i = 0; i < FStructure.size(); ++i) FValeurs[i].FIndice = static_cast<int32_t>(i);
  // Developers see their faulty records raise; users get the defaults. The look-up walks the running
  // processes, and one ending during the walk can make it fail: the record then stays transparent.
  try {
    FTransparent = !KELSysteme::EstEnvironnementDeveloppementActif(true);
  } catch (const std::exception&) {
    FTransparent = true;
  }
}

const TLigneINValeur* TLigneIN::TrouverConst(std::string_view NomChamp) const {
  const std::string cle = UpperCase(NomChamp);
  const TIndiceChampsIN& indice = *FSLIndiceChampParNom;
  auto it = std::lower_bound(indice.begin(), indice.end(), cle,
                             [](const auto& e, const std::string& c) { return e.first < c; });
  if (it == indice.end() || it->first != cle) return nullptr;
  return &FValeurs[static_cast<size_t>(it->second)];
}

TLigneINValeur& TLigneIN::Trouver(const std::string& NomChamp) {
  const TLigneINValeur* v = TrouverConst(NomChamp);
  if (!v) throw ELigneIN(Format("Le champ %s n'est pas présent dans la structure du type", NomChamp));
  return const_cast<TLigneINValeur&>(*v);
}

void TLigneIN::Valoriser(const std::string& NomChamp, TTypeValeurChamp Type, Variant Valeur) {
  TLigneINValeur& valeur = Trouver(NomChamp);
  const TChamp& champ = FStructure[static_cast<size_t>(valeur.FIndice)];
  if (champ.TypeValeur != Type)
    throw ELigneIN(Format(
        "Le type de la valeur affectée au champ %s ne correspond pas au type défini dans la structure.", NomChamp));
  if (!champ.Regexp.empty() && !RespecteMasque(champ.Regexp, TexteValeur(Valeur))) {
    if (FTransparent) {
      valeur.FValeur = std::string(champ.ValDef);
      return;
    }
    throw ELigneIN(Format("La valeur affectée au champ %s ne respecte pas le masque \"%s\"défini dans la structure.",
                          NomChamp, "^(?:" + std::string(champ.Regexp) + ")$"));
  }
  const std::string formatee = FormaterValeur(champ, Valeur);
  const size_t longueur = utf8::Longueur(formatee);
  if (longueur > static_cast<size_t>(champ.Taille)) {
    if (FTransparent) {
      valeur.FValeur = std::string(champ.ValDef);
      return;
    }
    throw ELigneIN(Format(
        "La longueur de la valeur affectée au champ %s dépasse celle définie dans la structure (%d pour %d attendue).",
        NomChamp, static_cast<int>(longueur), static_cast<int>(champ.Taille)));
  }
  valeur.FValeur = std::move(Valeur);
}

void TLigneIN::ValoriserChamp(const std::string& NomChamp, int32_t ValeurChamp) {
  Valoriser(NomChamp, tvcNumerique, Variant(ConvertirEntierNegatif(ValeurChamp)));
}

void TLigneIN::ValoriserChamp(const std::string& NomChamp, int64_t ValeurChamp) {
  Valoriser(NomChamp, tvcNumerique, Variant(ConvertirEntierNegatif(ValeurChamp)));
}

void TLigneIN::ValoriserChamp(const std::string& NomChamp, const std::string& ValeurChamp) {
  Valoriser(NomChamp, tvcAlphaNumerique, Variant(ValeurChamp));
}

void TLigneIN::ValoriserChamp(const std::string& NomChamp, double ValeurChamp) {
  Valoriser(NomChamp, tvcDate, Variant(VarDate{ValeurChamp}));
}

bool TLigneIN::ConditionSaufSiVerifiee(const TChamp& Champ) const {
  if (Champ.ObligatoireSaufSi.empty()) return false;
  static const TExpressionReguliere kCondition(R"(^(\w+)(=|<>|<|>|<=|>=)([^=]+)$)");
  TCorrespondance m;
  if (!kCondition.Correspond(Champ.ObligatoireSaufSi, m)) return false;
  const TLigneINValeur* autre = TrouverConst(m[1]);
  if (!autre) return false;
  const TChamp& champAutre = FStructure[static_cast<size_t>(autre->FIndice)];
  const std::string a = FormaterValeur(champAutre, autre->FValeur);
  const std::string b = FormaterValeur(champAutre, Variant(m[3]));
  const std::string op = m[2];
  const int cmp = a.compare(b);
  if (op == "=") return cmp == 0;
  if (op == "<>") return cmp != 0;
  if (op == "<") return cmp < 0;
  if (op == ">") return cmp > 0;
  if (op == "<=") return cmp <= 0;
  return cmp >= 0;
}

std::string TLigneIN::ValeurLigne() const {
  std::string ligne;
  ligne.reserve(static_cast<size_t>(LargeurStructure(FStructure)));
  for (size_t i = 0; i < FStructure.size(); ++i) {
    const TChamp& champ = FStructure[i];
    const Variant& valeur = FValeurs[i].FValeur;
    if (valeur.EstNonAssigne() && !champ.ValDef.empty()) {
      AjouterTexteFormate(ligne, champ, champ.ValDef);
      continue;
    }
    if (valeur.EstNonAssigne() && champ.Obligatoire && !FTransparent && !ConditionSaufSiVerifiee(champ))
      throw ELigneIN(Format("Le champ obligatoire %s n'a pas été renseigné.", std::string(champ.Src)));
    AjouterValeurFormatee(ligne, champ, valeur);
  }
  return ligne;
}

void TLigneIN::RAZLigne() {
  for (TLigneINValeur& v : FValeurs) v.FValeur = Variant();
}

void TLigneIN::EcrireLigne(TEcrivainIN& Fichier) const { Fichier.EcrireLigne(ValeurLigne()); }

void TLigneIN::EcrireLigne(std::ostream& StreamWriter) const {
  const std::string ligne = ValeurLigne();
  StreamWriter.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  StreamWriter.write("\r\n", 2);
  if (!StreamWriter) throw EInOutError("Ecriture de la ligne dans le flux impossible !");
}

std::string TLigneIN::ConvertirEntierNegatif(int64_t ValeurChamp) {
  // The magnitude in unsigned arithmetic, so that the smallest 64-bit number has one too.
  const uint64_t absolue = ValeurChamp < 0 ? uint64_t{0} - static_cast<uint64_t>(ValeurChamp)
                                           : static_cast<uint64_t>(ValeurChamp);
  std::string r = std::to_string(absolue);
  if (ValeurChamp < 0) r.back() = static_cast<char>('p' + (r.back() - '0'));
  return r;
}

}  // namespace kel
