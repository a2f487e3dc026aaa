// The preview's output hand-offs (TServicesSortieEtats) and the editions' document-store services reach the
// program's own routines: this library's signing tool and mail sender, the document management's filing and
// classification plan, and the firm-client base. TServicesSortieEtats starts on them and Reinitialiser puts
// them back, so no program has to install them; tests put their doubles in place of each.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "reports/U_ChoixImpression.h"

namespace kel {

// Files the "file;name;1|0" lines under the classification of the function code: automatically for
// cuiGEDAuto, by hand for cuiGEDManuelle, else as the plan says. The filing's identifier, -1 when nothing
// was filed (document management not configured or not granted on the dossier included).
int ArchiverDocumentSortieGED(const std::string& FctCode, const std::vector<std::string>& Documents, int Option,
                              const TChoixUtilImpression& Choix, TDateTime DateGed, bool AfficherMessage);
// The classification path of the function code in display form; empty when it has no plan entry.
std::string CheminClassementSortieGED(const std::string& FctCode);
// False when the open dossier's record in the firm-client base has no address identifier, read only when
// the link is made, its server answers, it connects and the base runs in mobile mode; true otherwise.
// Raises what the link raises while reading.
bool DossierClasseQuib();

}  // namespace kel
