// The ";"-separated data files of detail statements (ANSI code page): a first line that describes the
// columns, then one line of values per row, imported into a temporary table and exported back from it.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

// The column definitions of a structure line, each checked as a column name and a known type with its
// size ("LIBELLE TEXT(50)", "MONTANT DOUBLE"); EMoteurImpression (ceMauvaisFormat) for any other text, and
// for a line without definition.
std::vector<std::string> DefinitionsColonnesEtat(const std::string& Structure);

// Drops and creates the temporary table from the file's first line (returned in Structure), then fills it:
// VRE_NUM 1000, 2000 ..., VRE_TYPE "B", then the line's values as text. A missing file:
// ceOuvertureImpossible.
void ImporterDonneesEtat(TKELDataBase& Base, const std::string& Fichier, const std::string& Table,
                         std::string& Structure);
// Writes Structure, then one line per row of the table in VRE_NUM order: the third and later columns as
// text, each without ";", joined by ";".
void ExporterDonneesEtat(const std::string& Fichier, TKELDataBase& Base, const std::string& Table,
                         const std::string& Structure);

}  // namespace kel
