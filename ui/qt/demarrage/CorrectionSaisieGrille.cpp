// The grid entry form behind the stored-entry viewer's correction (see DemarrageFenetresCompta.h).
#include "entries/forms/VisuEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/demarrage/DemarrageFenetresCompta.h"

namespace kel {

void InstallerCorrectionSaisieGrille() {
  // The grid entry form has no lettering of its own to restrict: the viewer's permission has nothing to reach.
  DefinirCorrectionSaisieGrille([](int32_t EcrCode, int32_t LeCode, bool) {
    // Not docked, the form returns once the user has closed it: the viewer reloads after the correction.
    TFormSaisieEcrGrille f;
    return f.AfficherFeuille(EcrCode, LeCode);
  });
}

}  // namespace kel
