// The CVAE provision entry "ORI_CVAE" of the CVAE frame: the accrued or prepaid charge of civil periods N and N-1
// (columns 1 and 2 of the computation) booked on the revision date through the year-end assistants' generator,
// reversed at the start of the next exercise, replacing the entry already posted under that reference; entries
// of the former reference "ORI_CFE_CVAE" are viewed first, deleted with it and deleted after a transfer. Main
// thread; the preview and the reconciliation open their own windows through the generator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/cet/CalculCVAE.h"

namespace kel {

inline constexpr const char* ReferenceCVAE = "ORI_CVAE";
inline constexpr const char* ReferenceCFECVAE = "ORI_CFE_CVAE";

// Columns 1 and 2 of the computation: their years and provisions.
struct TProvisionCVAE {
  std::array<int32_t, 2> Annees{};
  std::array<Currency, 2> ChargePayer{}, ChargeConstAva{};
};
TProvisionCVAE ProvisionCVAE(const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul);

// The checks, in order: "Il n'y a pas d'écriture à générer !", the revision date, the revision journal; empty
// when the entry can be built.
std::string VerifierGenerationCVAE(const TProvisionCVAE& Provision);

struct TOptionsGenerationCVAE {
  bool Ecriture = true;   // preview; false: reconciliation with the posted entries
  bool GenAuto = false;   // the host's mass generation: no window
  bool SaisieAnaAuto = false;
};
// Builds the entry and previews, reconciles or generates it. A failed check is the Message (shown as a warning
// unless GenAuto) and nothing is built. Column 1 is booked only when the revision date is not in a civil year
// before the one of the end of exercise N, or when column 2 is the revision date's year. After a transfer the
// annexes and entries of "ORI_CFE_CVAE" go. The result of an automatic generation, null otherwise.
std::unique_ptr<TORIGenRetour> GenererEcritureCVAE(const TProvisionCVAE& Provision, const TOptionsGenerationCVAE& Options,
                                                   std::string& Message);

// The entry "Visu. Ecr." shows: the one of "ORI_CFE_CVAE" when there is one, else of "ORI_CVAE"; 0 when none.
int32_t EcritureAVisualiserCVAE();
// Whether an entry of either reference exists ("Visu. Ecr." and "Suppr. Ecr." enabled).
bool EcrituresCVAEExistent();
// The deletion after "Confirmez-vous la suppression de l'écriture comptable de la CVAE ?": annexes and entries
// of "ORI_CFE_CVAE", then of "ORI_CVAE".
void SupprimerEcrituresCVAE();

}  // namespace kel
