// The verification's services, taken from the analytic, entry and interchange libraries (see the header).
#include "integration/interchange/U_ServicesVerificationEcritures.h"

#include <utility>

#include "accounting/Analytique.h"
#include "dossier/U_VerificationEcritures.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/BAPBAE.h"
#include "integration/interchange/TKELExport.h"

namespace kel {

// Fills a local structure first and hands it over in one call at the end, so no partly filled set
// is passed on. A service added to the structure needs its own assignment here.
void InstallerServicesVerificationEcritures() {
  TServicesVerificationEcritures s;
  s.GestionAnalytiqueActive = GestionAnalytiqueActive;
  // Called through a lambda without arguments, as is the next one, whereas the other functions are
  // assigned directly.
  s.NombreNiveauxAna = [] { return NombreNiveauxAna(); };
  s.AnalytiqueHierarchique = [] { return AnalytiqueHierarchique(); };
  s.CompteAnalytique = CompteAnalytique;
  s.CleRepartitionAutoCompte = CleRepartitionAutoCompte;
  s.RepartirAnalytiqueParCle = RepartirAnalytiqueParCle;
  s.AjouterAnalytiqueLigne = AjouterAnalytiqueLigne;
  s.GestionBAPBAEActive = GestionBAPBAEActive;
  s.RequetesSuppressionBAPParLots = RequetesSuppressionBAPParLots;
  s.TraiterCaracSpeciaux = TKELExport::TraiterCaracSpeciaux;
  // The local structure is moved from here, so no assignment may follow.
  DefinirServicesVerificationEcritures(std::move(s));
}

}  // namespace kel
