// The month of a VAT instalment of the annual forms (3514 of the CA12, 3525-bis of the CA12A): the month
// proposed after the last instalment stored, and the check of a typed month. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "vat/common/TypesTVA.h"

namespace kel {

// "mm/yyyy": without instalment yet June (CA12) or March (CA12A) of AnneeExercice; else six months after the
// last one for the CA12 (December becoming November), three for the CA12A, into the next year past December.
std::string ProposerPeriodeAcompteTVA(TTypeTVA Type, bool AucunAcompte, int32_t AnneeDernier, int32_t MoisDernier,
                                      int32_t AnneeExercice);
// The last instalment stored (year, month); false when there is none.
bool DernierAcompteTVA(int32_t& Annee, int32_t& Mois);
// The refusal of a typed "mm/yyyy" (the date, then for the CA12 the months of the instalments); empty when
// accepted. Another user's lock on the instalment is not looked at here.
std::string ControlerPeriodeAcompteTVA(TTypeTVA Type, const std::string& Date);

}  // namespace kel
