// The investment-deduction shares (DPI_PARTS_SOC, DPI_PARTS_SOC_DETAIL of the dossier's revision base,
// DB_D_REVISION): each share row of an asset is added back over ten years from the end of the exercise of its
// acquisition, a tenth of its base a year, and what the asset's disposals of the current period take out is
// added back at once. The fixed-asset windows call the upkeep after every disposal they record or delete.
//
// Guarantees:
//   - the ten rows of a share are rebuilt from fresh tenths at each call, so only the disposals dated in the
//     current period (start of the exercise to the revision date, or to the end of the exercise without one)
//     change them;
//   - each share is rewritten in one store level: a failure leaves its rows as they were;
//   - an asset that is no longer stored raises EGestion "Immobilisation non trouvée." (the shares rewritten
//     before it stay rewritten).
// Values reach SQL as parameters or literals. Main thread only.
#pragma once

#include <string>

namespace kel {

// Rebuilds the share rows of the asset, or of every asset when ImNum is empty.
void MAJPartsSocialesDPI(const std::string& ImNum);

}  // namespace kel
