// A table's rows kept in a text file of our own: the payroll rubric caches of the commons folder
// ("CacheRUBRIQUE.KEL", "CacheLIGNE_RUBRIQUE.KEL"), written by the Base folder's generator from the delivered
// payroll reference base and read by the payroll library.
//
// The form: UTF-8 text, the column names (upper case) on the first line, then one row a line; values
// separated by a tab, NULL written "\N", a backslash, tab, line feed or carriage return inside a value as
// "\\", "\t", "\n", "\r"; flags as "1" or "0", numbers and dates (their day number) with a full stop. A table
// without rows gives the header line alone.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kel {

class TField;
class TKELQuery;

// One value of a row read from a base or a cache file.
struct TValeurLue {
  bool Nul = true;
  std::string Texte;
};
using TLigneLue = std::map<std::string, TValeurLue>;

// A field's value as the cache form holds it.
TValeurLue ValeurLue(const TField& F);

// Writes the rows of Requete from its current one to its end into Fichier (replaced); EGestion "Impossible
// d'écrire le fichier "%s" !" when it cannot be written.
void EcrireCacheTable(const std::string& Fichier, TKELQuery& Requete);
// The rows of such a file; EGestion when it cannot be read or a row has not as many values as the header.
std::vector<TLigneLue> LireCacheTable(const std::string& Fichier);

}  // namespace kel
