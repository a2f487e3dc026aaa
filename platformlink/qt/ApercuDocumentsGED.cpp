// The stored documents added to a print preview (see ApercuDocumentsGED.h).
#include "platformlink/qt/ApercuDocumentsGED.h"

#include <algorithm>
#include <string>

#include "platformlink/DocumentsJustificatifsGED.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

void AjouterDocumentsGEDLignes(TPrevisualisation& Previsualisation, const std::vector<int32_t>& Numeros) {
  for (const auto& [nom, fichier] : FichiersDocumentsGED(Numeros)) {
    const std::vector<std::string>& noms = Previsualisation.NomEtats();
    if (std::find(noms.begin(), noms.end(), nom) == noms.end()) Previsualisation.AjouterEtat(nom, fichier);
  }
}

}  // namespace kel
