// The stored documents a print is followed by: the files of document links ("GED;" and the number) added to a
// preview after its statements, each file once by its name. The files come from the document store: on the
// desktop through the component's link, connected and set on the dossier's code in the store (the dossier's
// ADR_CODE, else its code), nothing attached when either fails; in the company-access mode from the web
// platform, each file downloaded into the user's temporary folder ("Erreur lors de la récupération du fichier
// GED !" when it is not there afterwards). Qt 6 Widgets, main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

class TPrevisualisation;

// The document numbers of the links: the text after the first ";" of each (empty links skipped); a text that is
// not a number raises the conversion error, and nothing is attached.
std::vector<int32_t> NumerosDocumentsLiens(const std::vector<std::string>& Liens);
// Adds the files of the links to the preview (see the file comment).
void AjouterDocumentsGEDLiens(TPrevisualisation& Previsualisation, const std::vector<std::string>& Liens);

}  // namespace kel
