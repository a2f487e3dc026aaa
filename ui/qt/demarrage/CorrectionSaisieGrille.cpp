// The grid entry form behind the stored-entry viewer's correction (see DemarrageFenetresCompta.h).
#include "entries/forms/VisuEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/demarrage/DemarrageFenetresCompta.h"

namespace kel {

void InstallerCorrectionSaisieGrille() {
  // The grid entry form has no lettering of its own to restrict: the viewer's permission has nothing to reach.
  DefinirCorrectionSaisieGrille([](int32_t EcrCode, int32_t LeCode, bool) {
    TFormSaisieEcrGrille f;
    if (!f.AfficherFeuille(EcrCode, LeCode)) return false;
    // The viewer waits for the correction to end before it reloads: the form is shown again modally (shown
    // modeless, it would be destroyed on return before the user saw it).
    f.hide();
    ExecuterModal(f);
    return true;
  });
}

}  // namespace kel
