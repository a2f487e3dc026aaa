// The readable French report of an interchange this system has just written (VAT, payments, requests,
// tax package, fees, CEDAGE and the balance groups of a tax package): one rich-text fragment per line, the
// lines the generation control report shows in its "Compte rendu" tab and prints. It knows the layout of
// this system's own writer (the zone identifiers of the IND segments, the zone codes of the forms); it is no
// general EDIFACT reader. Stateless between calls; any thread.
#pragma once

#include <string>
#include <vector>

namespace kel {

// Clears Liste and fills it with the report of the interchange at NomFichier (Latin-1). Repertoire, when
// given, only changes how the file's name is shown (Repertoire + "\" + its bare name). A file that is not an
// interchange gives one line saying so. A file that cannot be read raises EFOpenError; an amount or an
// occurrence that cannot be read as a number raises EConvertError, the lines made so far kept in Liste.
void TraduireFichierEDI(const std::string& NomFichier, std::vector<std::string>& Liste,
                        const std::string& Repertoire = std::string());

// The report lines as one rich-text document: the two fonts (the first at TaillePolice points), an optional
// paragraph end after the header, the lines separated by paragraph ends.
std::string DocumentCompteRenduEDI(const std::vector<std::string>& Lignes, const std::string& Police,
                                   int TaillePolice, bool ParagrapheEnTete);

}  // namespace kel
