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
// The deletions take the share rows of an asset (the asset card's deletion) or one share row (the deduction
// window) with their yearly rows, in one store level, and answer false instead of raising when a statement
// fails (nothing of the deletion is then kept).
// Values reach SQL as parameters or literals. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// Rebuilds the share rows of the asset, or of every asset when ImNum is empty.
void MAJPartsSocialesDPI(const std::string& ImNum);

// Deletes the share rows of the asset, then every yearly row whose share row no longer exists. An asset
// without share rows answers true and changes nothing.
bool SupprimerPartsSocialesDPI(const std::string& ImNum);
// Deletes the yearly rows of the share DpsCode, then its row.
bool SupprimerPartSocialeDPI(int32_t DpsCode);

}  // namespace kel
