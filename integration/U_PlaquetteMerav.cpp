// What the batch run installs of the booklet (see U_PlaquetteMerav.h).
#include "integration/U_PlaquetteMerav.h"

#include "assets/editions/DetailCessions.h"
#include "booklet/engine/U_RecupDetails.h"
#include "platformlink/avancement/U_AvancementCompta.h"

namespace kel {

void InstallerPlaquette() {
  EnregistrerCommandesPlaquette();
  EnregistrerEtapesDetailImmo();
  // The key figures of the feed come from the booklet's grouping engine, as in the windows program.
  DefinirFabriqueGenerationES(CreerGenerationESPlaquette);
}

}  // namespace kel
