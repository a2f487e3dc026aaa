// The ";"-separated data files of detail statements (the detail files, booklet/FichierDetail.h): a first line
// that describes the columns, then one line of values per row, imported into a temporary table and exported
// back from it.
#pragma once

#include <string>
#include <vector>

#include "booklet/FichierDetail.h"

namespace kel {

class TKELDataBase;

// The column definitions of a structure line, each checked as a column name and a known type with its
// size ("LIBELLE TEXT(50)", "MONTANT DOUBLE"); EMoteurImpression (ceMauvaisFormat) for any other text, and
// for a line without definition.
std::vector<std::string> DefinitionsColonnesEtat(const std::string& Structure);

// Drops and creates the temporary table from the file's first line (returned in Structure), then fills it:
// VRE_NUM 1000, 2000 ..., VRE_TYPE "B", then the line's values: the text of a text column, the number of a
// numeric one (local decimal comma or a point; empty: no value; a text that reads as no number kept as it
// is). The file's encoding goes to Encodage when given. A missing or unreadable file: ceOuvertureImpossible.
void ImporterDonneesEtat(TKELDataBase& Base, const std::string& Fichier, const std::string& Table,
                         std::string& Structure, TEncodageDetail* Encodage = nullptr);
// Writes Structure, then one line per row of the table in VRE_NUM order: the third and later columns, each
// without ";", joined by ";"; amounts in the local format with two decimals (four for a column whose name
// holds "_ARRQUATRE"). Written beside the file and renamed once whole (an unwritable file,
// ceEcritureImpossible, leaves the old one as it was).
void ExporterDonneesEtat(const std::string& Fichier, TKELDataBase& Base, const std::string& Table,
                         const std::string& Structure, TEncodageDetail Encodage = TEncodageDetail::Ansi);

}  // namespace kel
