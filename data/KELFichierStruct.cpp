// The structure-file reader and the type names. The reader is deliberately forgiving in the way the files
// have always been read: section markers are found anywhere in a line, missing trailing values are empty,
// and a file without any marker is read as column lines. Only a key line without a column is refused,
// since such a key could not be declared to a dataset.
#include "data/KELFichierStruct.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "data/TKELDALException.h"
#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"

namespace kel {

namespace {

// The state Lire carries from line to line: it decides which kind of row an ordinary line becomes.
// Only a marker line changes it, so a section may come back later and its rows are appended.
enum class TSection { Champs, Index, Tables };

// Checks only the form of the sequences: the lead byte gives the number n of bytes that follow,
// each of which must be 10xxxxxx. UTF-8 "é" is C3 A9, so n = 1 and A9 fits; an ANSI "é" is the
// single byte E9, which asks for two such bytes and fails when plain letters follow.
bool EstUtf8Valide(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) n = 1;
      else if ((c & 0xF0) == 0xE0) n = 2;
      else if ((c & 0xF8) == 0xF0) n = 3;
      else return false;
    }
    // i + n is the index of the sequence's last byte, so one cut short by the end of the text is
    // refused before the loop could read past it.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}

// The next element of a line separated by ";", cut off its rest as KELChaine::ExtraireEltSyntaxical cuts it:
// "a;;b" gives "a", "", "b", then "" on the empty rest.
std::string_view Element(std::string_view& Reste) {
  const size_t p = Reste.find(';');
  const std::string_view element = Reste.substr(0, p);
  Reste = p == std::string_view::npos ? std::string_view() : Reste.substr(p + 1);
  return element;
}

void LireLigneChamp(std::string_view ligne, int32_t ordre, TContenuStruct& contenu) {
  TLigneStructChamp& r = contenu.Champs.emplace_back();
  // Each call to Element consumes one value, so these statements must stay in the order of the
  // file's columns. "client;code;varchar;20" gives CLIENT, CODE, VARCHAR, 20 and three empty
  // values. Type has to be in upper case because ObtenirTypeChamp compares it exactly.
  r.Table = UpperCase(Element(ligne));
  r.Champ = UpperCase(Element(ligne));
  r.Type = UpperCase(Element(ligne));
  r.Taille = UpperCase(Element(ligne));
  r.VideAutorise = UpperCase(Element(ligne));
  r.NullInterdit = UpperCase(Element(ligne));
  r.Defaut = Element(ligne);
  r.Ordre = ordre;
}

void LireLigneIndex(std::string_view texte, size_t numLigne, TContenuStruct& contenu) {
  std::string_view ligne = texte;
  // The row is built apart and appended only once it is accepted, so a refused line adds nothing
  // to Index.
  TLigneStructIndex r;
  r.Table = Element(ligne);
  r.Index = Element(ligne);
  r.Prop = Element(ligne);
  // Columns and directions alternate, and a direction missing at the end is kept as an empty one
  // so that both lists have the same number of entries: "T;IX;P;A;;B;D" gives Champs "A;B;" and
  // Tri ";D;", the final ";" of Champs being removed below.
  while (!ligne.empty()) {
    r.Champs.append(Element(ligne)) += ';';
    r.Tri.append(Element(ligne)) += ';';
  }
  // Empty column names ("T;IX;P;;") name no column either.
  if (r.Champs.find_first_not_of(';') == std::string::npos) {
    throw TKELDALException::CreateFmt("Fichier de structure, ligne %d : l'index \"%s\" ne déclare aucun champ !",
                                      static_cast<int>(numLigne), std::string(texte));
  }
  r.Champs.pop_back();
  contenu.Index.push_back(std::move(r));
}

// The file's bytes, read at once; false when it cannot be opened or read.
bool LireOctets(const std::string& Chemin, std::string& Octets) {
  Octets.clear();
  std::FILE* f = std::fopen(Chemin.c_str(), "rb");
  if (f == nullptr) return false;
  char tampon[65536];
  size_t n = 0;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) Octets.append(tampon, n);
  const bool lu = std::ferror(f) == 0;
  std::fclose(f);
  if (!lu) Octets.clear();
  return lu;
}

TStringList DecouperLignes(std::string texte) {
  TStringList lignes;
  if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) texte.erase(0, 3);
  if (!EstUtf8Valide(texte)) texte = pagescode::DepuisANSI(texte);
  // Blank lines are kept as empty strings so that an index here still matches the line number in
  // the file, which the error message uses; a line end closing the text adds no extra line.
  // "a\r\n\r\nb\r\n" gives "a", "" and "b".
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    size_t longueur = fin - debut;
    // The length test keeps an empty line from looking at the byte before it, which belongs to the
    // previous line or, at the start of the text, does not exist.
    if (longueur > 0 && texte[fin - 1] == '\r') --longueur;
    lignes.emplace_back(texte, debut, longueur);
    debut = fin + 1;
  }
  return lignes;
}

// The rows of the files read, kept by their bytes: a dossier's databases each have their own copy of the
// same few structure files. The store is emptied when it grows past a few dozen different files.
struct TFichierLu {
  std::shared_ptr<const TContenuStruct> Contenu;
  int32_t Version = -1;
};

constexpr size_t NbFichiersLusMax = 64;

std::mutex& VerrouFichiersLus() {
  static std::mutex verrou;
  return verrou;
}

// Keyed by the whole content rather than by path, so a file that has changed on disk is seen as a
// different one. Use it only with VerrouFichiersLus held.
std::unordered_map<std::string, std::shared_ptr<const TFichierLu>>& FichiersLus() {
  static std::unordered_map<std::string, std::shared_ptr<const TFichierLu>> fichiers;
  return fichiers;
}

}  // namespace

int32_t KELFichierStruct::Lire(const TStringList& Lignes, TContenuStruct& Contenu) {
  TSection section = TSection::Champs;
  int32_t version = -1;
  // Numbering goes on from the rows already in Contenu: with three present, the next column line
  // gets 4.
  int32_t ordre = static_cast<int32_t>(Contenu.Champs.size());
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const std::string_view ligne = TrimVue(Lignes[i]);
    if (ligne.empty()) continue;
    if (ligne.find("#STRUCTURE") != std::string_view::npos) {
      section = TSection::Champs;
      version = -1;
      const size_t p = ligne.find("VERSION:");
      int32_t v = 0;
      if (p != std::string_view::npos && TryStrToInt(Trim(ligne.substr(p + 8)), v)) version = v;
    } else if (ligne.find("#INDEX") != std::string_view::npos) {
      section = TSection::Index;
    } else if (ligne.find("#TABLES") != std::string_view::npos) {
      section = TSection::Tables;
    } else if (section == TSection::Champs) {
      LireLigneChamp(ligne, ++ordre, Contenu);
    } else if (section == TSection::Index) {
      LireLigneIndex(ligne, i + 1, Contenu);
    } else {
      Contenu.Tables.emplace_back(ligne);
    }
  }
  return version;
}

TStringList KELFichierStruct::LireLignesFichier(const std::string& Chemin) {
  std::string octets;
  if (!LireOctets(Chemin, octets)) return {};
  return DecouperLignes(std::move(octets));
}

int32_t KELFichierStruct::LireFichier(const std::string& Chemin, TContenuStruct& Contenu) {
  std::shared_ptr<const TContenuStruct> partage;
  try {
    const int32_t version = LireFichier(Chemin, partage);
    Contenu = *partage;
    return version;
  } catch (...) {
    Contenu = partage ? *partage : TContenuStruct();
    throw;
  }
}

int32_t KELFichierStruct::LireFichier(const std::string& Chemin, std::shared_ptr<const TContenuStruct>& Contenu) {
  Contenu = std::make_shared<const TContenuStruct>();
  std::string octets;
  if (!LireOctets(Chemin, octets)) return -1;
  std::shared_ptr<const TFichierLu> deja;
  {
    std::lock_guard<std::mutex> verrou(VerrouFichiersLus());
    const auto it = FichiersLus().find(octets);
    // The pointer is copied under the lock, so the entry stays alive even if another thread
    // empties the store right after.
    if (it != FichiersLus().end()) deja = it->second;
  }
  if (deja) {
    Contenu = deja->Contenu;
    return deja->Version;
  }
  // Parsing runs without the lock, so a long file holds up no other thread. Two threads may parse
  // the same bytes at once; emplace then keeps the entry that arrived first.
  auto contenu = std::make_shared<TContenuStruct>();
  auto lu = std::make_shared<TFichierLu>();
  try {
    lu->Version = Lire(DecouperLignes(octets), *contenu);
  } catch (...) {
    Contenu = std::move(contenu);
    throw;
  }
  // Copied before the move on the next line, which leaves contenu null.
  lu->Contenu = contenu;
  Contenu = std::move(contenu);
  std::lock_guard<std::mutex> verrou(VerrouFichiersLus());
  if (FichiersLus().size() >= NbFichiersLusMax) FichiersLus().clear();
  FichiersLus().emplace(std::move(octets), lu);
  return lu->Version;
}

// Several names share a type, so the way back through NomTypeChamp is not exact: "DECIMAL" is read
// as ftFloat, which is written "FLOAT", and "DATE" comes back as "TIMESTAMP".
TFieldType KELFichierStruct::ObtenirTypeChamp(const std::string& TypeChampStr) {
  static const struct { const char* Nom; TFieldType Type; } Types[] = {
      {"VARCHAR", ftString},    {"MEMO", ftWideMemo},    {"SMALLINT", ftSmallint}, {"INTEGER", ftInteger},
      {"BIGINT", ftLargeint},   {"AUTOINC", ftAutoInc},  {"BOOLEAN", ftBoolean},   {"FLOAT", ftFloat},
      {"DOUBLE", ftFloat},      {"DECIMAL", ftFloat},    {"TIMESTAMP", ftDateTime}, {"DATETIME", ftDateTime},
      {"DATE", ftDateTime},     {"BLOB", ftBlob}};
  for (const auto& t : Types) {
    if (TypeChampStr == t.Nom) return t.Type;
  }
  throw TKELDALException::CreateFmt("%s: %s", TypeChampStr, std::string("Type de donnée non géré !"));
}

std::string KELFichierStruct::NomTypeChamp(TFieldType DataType) {
  switch (DataType) {
    case ftString: case ftWideString: return "VARCHAR";
    case ftSmallint: case ftWord: return "SMALLINT";
    case ftInteger: return "INTEGER";
    case ftBoolean: return "BOOLEAN";
    case ftFloat: return "FLOAT";
    case ftBCD: return "DECIMAL";
    case ftDateTime: return "TIMESTAMP";
    case ftAutoInc: return "AUTOINC";
    case ftMemo: case ftWideMemo: return "MEMO";
    case ftLargeint: return "BIGINT";
    default:
      throw TKELDALException::CreateFmt("%s n'est pas un DataType connue !", NomFieldType(DataType));
  }
}

std::string KELFichierStruct::NomFieldType(TFieldType DataType) {
  // Indexed by the numeric value of TFieldType, so the names must stay in the order of its
  // enumerators.
  static const char* const Noms[] = {"Unknown", "String",   "SmallInt", "Integer",  "Word",     "Boolean",
                                     "Float",   "Currency", "BCD",      "Date",     "Time",     "DateTime",
                                     "Bytes",   "VarBytes", "AutoInc",  "Blob",     "Memo",     "Graphic",
                                     "FmtMemo", "FixedChar", "WideString", "LargeInt", "WideMemo"};
  const auto i = static_cast<size_t>(DataType);
  return i < std::size(Noms) ? Noms[i] : "Unknown";
}

}  // namespace kel
