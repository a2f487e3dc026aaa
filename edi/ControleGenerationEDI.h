// The texts of the generation control report: how one control message of a generation is shown in the
// window's grids and in its print, the order the print lists them in, and the title and function code of the
// print of a generated file's report. No windows here; any thread.
#pragma once

#include <string>
#include <vector>

#include "edi/SegmentsEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

// One message as a grid row: the form (or establishment), the zone (or contribution form), the labels, the
// value, and the information text a right click shows.
struct TCellulesMessageEDI {
  std::string Etat, Zone, Libelle, Valeur, Information;
};
TCellulesMessageEDI CellulesMessageEDI(const TMessageErreur& Message);

// The messages in the print's order: type (errors first), form, page, zone, line; the generator's order
// among equals.
std::vector<const TMessageErreur*> MessagesTriesEDI(const TListeMessagesEDI& Messages);

// The print's group lines of a message: "Etat ..." (or "Etablissement ..." in the payroll application) with
// its page, and "Zone ..." (or "Bordereau ...") with its line; the zone line is empty when nothing follows
// its prefix.
std::string LigneEtatEditionEDI(const TMessageErreur& Message, bool AppliEnPaie);
std::string LigneZoneEditionEDI(const TMessageErreur& Message, bool AppliEnPaie);

// The title and the function code of the print of a generated file's report, by the file's extension; the
// payment code chooses the function code of a payment file, DateGen (0: none) dates the title of a VAT file.
// FctCode is left as it was for an extension of no known filing.
void TitreCompteRenduEDI(const std::string& NomFichier, const std::string& CodeTypeGen, TDateTime DateGen,
                         std::string& Titre, std::string& FctCode);

}  // namespace kel
