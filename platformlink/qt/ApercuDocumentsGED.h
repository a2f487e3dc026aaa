// The stored documents added to a print preview after its statements ("... et justificatifs"): the files of the
// documents (platformlink/DocumentsJustificatifsGED.h), each file name once among the preview's labels. Qt 6
// Widgets, main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

class TPrevisualisation;

// Adds the files of the documents Numeros to the preview, under their file names.
void AjouterDocumentsGEDLignes(TPrevisualisation& Previsualisation, const std::vector<int32_t>& Numeros);

}  // namespace kel
