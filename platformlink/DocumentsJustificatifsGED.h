// The stored documents a print is followed by ("... et justificatifs"), without windows: the document numbers of
// the store's links ("GED;<n>") and the files of those documents, each file name once. The files come from the
// document store: on the desktop through the client component's link, connected and set on the dossier's code in
// the store (the dossier's ADR_CODE trimmed, else its code), none when either fails; in the company-access mode
// from the web platform, each downloaded into the user's temporary folder under the last part of the name the
// platform gives ("Erreur lors de la récupération du fichier GED !" when no file is there afterwards, the loop
// going on). The previews take them through platformlink/qt/ApercuDocumentsGED.h. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kel {

// The document numbers of the store's links among Liens, in order; other texts (files, other programs'
// references, empty texts) are passed over; a store link without a number is refused (EGestion, "Lien de document
// invalide : <link>"), so that nothing is attached.
std::vector<int32_t> NumerosLiensGED(const std::vector<std::string>& Liens);
// The files of the documents (the file's name, then its path), in order, each name once; a number the store has no
// file for is left out; none when the store cannot be reached.
std::vector<std::pair<std::string, std::string>> FichiersDocumentsGED(const std::vector<int32_t>& Numeros);

}  // namespace kel
