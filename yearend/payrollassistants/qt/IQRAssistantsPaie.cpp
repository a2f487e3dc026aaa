// The payroll-based assistants' registered prints (see IQRAssistantsPaie.h).
#include "yearend/payrollassistants/qt/IQRAssistantsPaie.h"

#include "reports/U_ImpressionVRE.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

// Binds three print class names to factories, each making a new TIQRORI_Paie from its name and its
// own edition function. The name appears twice per line, as registry key and constructor argument;
// change both together. Nothing is printed here.
void EnregistrerEditionsAssistantsPaie() {
  EnregistrerClasseIntegrationQR("TIQRORI_CP", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_CP", EditionProvisionsCP); });
  EnregistrerClasseIntegrationQR("TIQRORI_RTT", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_RTT", EditionProvisionsRTT); });
  EnregistrerClasseIntegrationQR("TIQRORI_RAP", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_RAP", EditionRemunerationsAPayer); });
}

}  // namespace kel
