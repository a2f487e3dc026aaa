// The registered editions of the review notes (see EditionsNotesRevision.h).
#include "revision/dashboard/qt/EditionsNotesRevision.h"

#include "reports/U_ImpressionVRE.h"
#include "revision/dashboard/qt/F_EditionControleBalance.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "revision/dashboard/qt/F_EditionPtSuspens.h"
#include "revision/dashboard/qt/F_ListeNotes.h"

namespace kel {

// Ties six class names to factory lambdas, so the edition itself is built when its name is asked
// for and this call builds none. A name that is not listed here cannot be made by name through
// this function.
void EnregistrerEditionsNotesRevision() {
  EnregistrerClasseIntegrationQR("TIQRAsEditionPtSuspens", [] { return std::make_unique<TIQRAsEditionPtSuspens>(); });
  EnregistrerClasseIntegrationQR("TIQRNoteCycle", [] { return std::make_unique<TIQRNoteCycle>(); });
  // One class serves both lists of notes: it is given the very name it is registered under, and
  // the flag is true for the list by cycle, false for the one by account.
  EnregistrerClasseIntegrationQR("TIQRListeNoteCycle", [] { return std::make_unique<TIQRListeNotes>("TIQRListeNoteCycle", true); });
  // The flag must agree with the name, since ClassName() derives its answer from it: false gives
  // the Norm name, true the Det one.
  EnregistrerClasseIntegrationQR("TIQRAsEditionControlCoherenceNorm",
                                 [] { return std::make_unique<TIQRAsEditionControlCoherence>(false); });
  EnregistrerClasseIntegrationQR("TIQRAsEditionControlCoherenceDet",
                                 [] { return std::make_unique<TIQRAsEditionControlCoherence>(true); });
  EnregistrerClasseIntegrationQR("TIQRListeNoteCompte", [] { return std::make_unique<TIQRListeNotes>("TIQRListeNoteCompte", false); });
}

}  // namespace kel
