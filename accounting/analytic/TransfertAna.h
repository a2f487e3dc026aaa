// The transfer of analytic postings from one section to another: every live posting of the origin section,
// or only those of one entry line, get the destination's codes; the postings of closed exercises stay where
// they are, and both sections lose their revision mark. No window.
#pragma once

#include <array>
#include <string>

namespace kel {

enum TModeTransfert { mtSection, mtMouvement };

using TCodesSectionAna = std::array<std::string, 3>;

// The destination's completeness for a dossier of NbNiveaux levels whose level names are Libelles: empty when
// complete, else the message, Niveau then the index (0 to 2) of the code to fill.
std::string ControlerDestinationTransfertAna(int NbNiveaux, const TCodesSectionAna& Destination,
                                             const TCodesSectionAna& Libelles, int& Niveau);

// Whether SECTION_ANA has the section of exactly these three codes.
bool SectionAnaExiste(const TCodesSectionAna& Codes);

// The revision marks of both sections removed and the postings moved, in one write transaction: a failure
// leaves the marks and the postings as they were (and is thrown). In mtMouvement only the postings of the
// entry line CodeEcriture move. The rows moved.
int TransfererAnalytique(TModeTransfert Mode, int CodeEcriture, const TCodesSectionAna& Origine,
                         const TCodesSectionAna& Destination);

}  // namespace kel
