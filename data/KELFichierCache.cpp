// A table's rows in a text file of our own (see KELFichierCache.h).
#include "data/KELFichierCache.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Saves a query's rows as tab-separated text and reads them back as maps from column name to
// value. On writing, a field becomes a null flag and a text, which is then escaped so that raw
// tabs and line feeds only ever separate values and rows. Reading reverses this: lines are cut at
// the tabs first and each piece is unescaped afterwards. The header line supplies the map keys and
// the number of values expected in a row.
std::string Echapper(const std::string& T) {
  std::string r;
  for (char c : T) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default: r += c;
    }
  }
  return r;
}

std::vector<std::string> Decouper(const std::string& Ligne) {
  // Starting with one empty value means an empty line gives one value, and a line ending in a tab
  // gives a last empty one.
  std::vector<std::string> valeurs(1);
  for (char c : Ligne) {
    if (c == '\t') valeurs.emplace_back();
    else valeurs.back() += c;
  }
  return valeurs;
}

TValeurLue Desechapper(const std::string& T) {
  TValeurLue v;
  // The null mark is tested on the raw piece. A real text "\N" cannot be mistaken for it, as its
  // backslash was doubled on writing.
  if (T == "\\N") return v;
  v.Nul = false;
  for (size_t i = 0; i < T.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept.
    if (T[i] != '\\' || i + 1 == T.size()) {
      v.Texte += T[i];
      continue;
    }
    const char c = T[++i];
    // Any other escaped character stands for itself, which covers the doubled backslash. Working
    // in one pass matters: a doubled backslash followed by n gives a backslash and an n, not a
    // line feed.
    v.Texte += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return v;
}

}  // namespace

TValeurLue ValeurLue(const TField& F) {
  TValeurLue v;
  v.Nul = F.IsNull();
  if (v.Nul) return v;
  switch (F.DataType()) {
    case ftBoolean: v.Texte = F.AsBoolean() ? "1" : "0"; break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    // Dates as their day number.
    case ftDate:
    case ftTime:
    case ftDateTime: v.Texte = KELValSQL::Double(F.AsFloat()); break;
    default: v.Texte = F.AsString(); break;
  }
  return v;
}

void EcrireCacheTable(const std::string& Fichier, TKELQuery& Requete) {
  // All rows are gathered in memory before the file is opened, so an error while reading the query
  // leaves an existing file untouched.
  std::ostringstream texte;
  for (int i = 0; i < Requete.FieldCount(); ++i) texte << (i ? "\t" : "") << UpperCase(Requete.Fields()[i]->FieldName());
  texte << "\n";
  // The query is left at its end; the caller must reposition it to read the rows again.
  for (; !Requete.Eof(); Requete.Next()) {
    for (int i = 0; i < Requete.FieldCount(); ++i) {
      const TValeurLue v = ValeurLue(*Requete.Fields()[i]);
      texte << (i ? "\t" : "") << (v.Nul ? std::string("\\N") : Echapper(v.Texte));
    }
    texte << "\n";
  }
  std::ofstream sortie(Fichier, std::ios::binary | std::ios::trunc);
  sortie << texte.str();
  // Closing flushes the buffer, so the test that follows also catches a write that fails at the
  // last moment.
  sortie.close();
  if (!sortie) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Fichier));
}

std::vector<TLigneLue> LireCacheTable(const std::string& Fichier) {
  std::ifstream entree(Fichier, std::ios::binary);
  if (!entree) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", Fichier));
  std::string ligne;
  std::vector<std::string> colonnes;
  std::vector<TLigneLue> lignes;
  int32_t numero = 0;
  while (std::getline(entree, ligne)) {
    ++numero;
    // Carriage returns inside values are escaped, so a raw one here belongs to the line ending.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (numero == 1) {
      colonnes = Decouper(ligne);
      continue;
    }
    // A blank line is no row, but for a one-column table, where it is the row of an empty value.
    if (ligne.empty() && colonnes.size() != 1) continue;
    const std::vector<std::string> valeurs = Decouper(ligne);
    // This check also keeps the indexing of valeurs below within bounds.
    if (valeurs.size() != colonnes.size())
      throw EGestion(Format("Ligne %d du fichier \"%s\" incorrecte : %d valeurs pour %d colonnes !", numero, Fichier,
                            static_cast<int32_t>(valeurs.size()), static_cast<int32_t>(colonnes.size())));
    TLigneLue l;
    for (size_t i = 0; i < colonnes.size(); ++i) l[colonnes[i]] = Desechapper(valeurs[i]);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace kel
