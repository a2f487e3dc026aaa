// The catch-up of a dossier's web copy (schema "d_" + dossier code, DB_D_IVOLTA.STRUCT) from an older
// structure up to version 323: each version's changes queued behind checks of the live schema, the values
// only the dossier's own accounting database ("DB_D_COMPTA") holds copied across, new function codes
// declared, and each version reached recorded in the copy's VERSION. At every call, a bank street or town
// narrower than the dossier's 32 characters is widened first.
//
// Texts sent to the copy take the literal form of its connection (its session runs with
// NO_BACKSLASH_ESCAPES): double quotes around, inner ones doubled, backslashes as they stand.
#pragma once

#include <map>
#include <set>
#include <string>

namespace kel {

class TKELDataBase;

// Answers from cached reads of the schema of FDatabase (one read of a table's columns, one of its indexes,
// one of the schema's tables). Names are compared without regard to letter case.
class TInfoSchemaMySQL {
public:
  explicit TInfoSchemaMySQL(TKELDataBase& Database);
  // True when the table has that column; creates nothing (its callers add the column on false). The table's
  // columns are read once: a column added later in the same call is not seen.
  bool AjouterChampMySQLNonExiste(const std::string& NomTable, const std::string& NomChamp);
  // True when the table has an index of that name; creates nothing.
  bool AjouterIndexMySQLNonExiste(const std::string& NomTable, const std::string& NomIndex);
  // The declared length of a known column (characters of a text), 0 when the column is not in the cache.
  int32_t LongueurChampMySQL(const std::string& NomTable, const std::string& NomChamp) const;
  // The schema holds the table (read once; a table created later in the same call counts once noted).
  bool TableExiste(const std::string& NomTable);
  void NoterTable(const std::string& NomTable);

private:
  TKELDataBase& FDatabase;
  std::map<std::pair<std::string, std::string>, int32_t> FChamps;
  std::set<std::pair<std::string, std::string>> FIndex;
  std::set<std::string> FTablesChamps, FTablesIndex, FTables;
  bool FTablesLues = false;
};

// The catch-up of the web copy MySQLDataBase; raises the first error of the server.
void MettreAJourStructureMySQL(TKELDataBase& MySQLDataBase);

}  // namespace kel
