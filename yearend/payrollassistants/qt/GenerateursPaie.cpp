// The payroll-based assistants' generators (see GenerateursPaie.h).
#include "yearend/payrollassistants/qt/GenerateursPaie.h"

#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

// Connects each payroll assistant to mass generation: every generator passes its own
// SaisieAnaAuto() to one booking function and hands the caller ownership of the result. Nothing is
// kept between calls, and the booking rules live in those functions.
std::unique_ptr<TORIGenRetour> TOGEPCP::Generer() { return GenererEcritureCPAuto(SaisieAnaAuto()); }
std::unique_ptr<TORIGenRetour> TOGERTTC::Generer() { return GenererEcritureRTTAuto(SaisieAnaAuto()); }
std::unique_ptr<TORIGenRetour> TOGERAP::Generer() { return GenererEcritureRAPAuto(SaisieAnaAuto()); }
std::unique_ptr<TORIGenRetour> TOGEPlusPayes::Generer() { return GenererPlusPayesAuto(SaisieAnaAuto()); }

}  // namespace kel
