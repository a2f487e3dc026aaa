// The small reference tables a dossier's web copy mirrors (units, grouping codes, the commons' payment-term
// plans): rewritten whole, each table's rows deleted then inserted again, inside one write block of the web
// database. Every value goes as a parameter, written by the data layer as a literal with its quotes doubled,
// which the web session (NO_BACKSLASH_ESCAPES) reads as it stands: a backslash or a double quote arrives as
// typed. All the statements are made before the block opens, so a value that cannot be written leaves the
// copy as it was. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TMemTable;

// One table of the copy and the rows it is to hold.
struct TTableWeb {
  std::string Table;
  std::vector<std::string> Colonnes;
  // One value per column; a Boolean goes as 1 or 0, a null as NULL.
  std::vector<std::vector<Variant>> Lignes;
};

// The columns of every row of Source, from its first row (the source's position is given back).
TTableWeb LireTableWeb(const std::string& Table, TMemTable& Source, const std::vector<std::string>& Colonnes);

// The statements of the rewrite, in order: for each table its DELETE, then its INSERTs.
std::vector<std::string> RequetesRecopieWeb(const std::vector<TTableWeb>& Tables);
// Runs Requetes inside one write block of Base (inside the caller's when one is open); a failure closes the
// block and passes on; nothing for none.
void ExecuterEnBloc(TKELDataBase& Base, const std::vector<std::string>& Requetes);
// RequetesRecopieWeb then ExecuterEnBloc.
void RecopierTablesWeb(TKELDataBase& Web, const std::vector<TTableWeb>& Tables);

}  // namespace kel
