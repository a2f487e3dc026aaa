// The status rows of the approved e-invoicing platform in the open dossier (STATUT_PA, and HISTO_STATUT_PA for
// the entries of the history): one row per platform document, written by the platform's status follow-up and
// by the entry generator's synchronised mode when it stores the statuses an entry carried. Main thread only
// (the dossier's own connection).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Inserts or updates one status row: a status only rises, and an older date never replaces a newer one.
// No platform id: nothing is written.
void ModifierCreerLigneStatutPA(int64_t DaaIdGed, int32_t EcrCode, const std::string& PicId, TDateTime PicDate,
                                int32_t PicStatut, bool EstHisto);

}  // namespace kel
