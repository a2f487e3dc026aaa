// The rules of a partner's usufructuaries (table USUFRUITIER of the dossier): the ceiling of the shares in usufruct
// and the deletion of a usufructuary with what refers to it. Run on the open dossier (DB_D_COMPTA).
#pragma once

#include <cstdint>

namespace kel {

extern const char* const MsgPlafondUsufruit;

// The bare owner's usufructs once the shown usufructuary holds NbPartSaisi shares instead of NbPartInitiales (0 for a
// new one) stay within its NbPartAss shares.
bool PlafondUsufruitRespecte(int32_t Associe, double NbPartAss, double NbPartSaisi, double NbPartInitiales);

// Deletes the usufructuary, its building links and, in the same write, the rows of other bare owners that share it
// (USU_CODE_ORIG) with their building links.
void SupprimerUsufruitier(int32_t UsuCode);

}  // namespace kel
