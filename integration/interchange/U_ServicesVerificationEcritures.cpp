// The verification's services, taken from the analytic, entry and interchange libraries (see the header).
#include "integration/interchange/U_ServicesVerificationEcritures.h"

#include <utility>

#include "accounting/Analytique.h"
#include "data/U_KELTable.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/BAPBAE.h"
#include "integration/interchange/TKELExport.h"

namespace kel {

void InstallerServicesVerificationEcritures() {
  TServicesVerificationEcritures s;
  s.GestionAnalytiqueActive = GestionAnalytiqueActive;
  // The analytic library reads PAR_NIV_ANA only to answer GestionAnalytiqueActive; the level count is read
  // from the same lent parameters.
  s.NombreNiveauxAna = [] { return TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_NIV_ANA").AsInteger(); };
  s.AnalytiqueHierarchique = AnalytiqueHierarchique;
  s.CompteAnalytique = CompteAnalytique;
  s.CleRepartitionAutoCompte = CleRepartitionAutoCompte;
  s.RepartirAnalytiqueParCle = RepartirAnalytiqueParCle;
  s.AjouterAnalytiqueLigne = AjouterAnalytiqueLigne;
  s.GestionBAPBAEActive = GestionBAPBAEActive;
  s.RequetesSuppressionBAPParLots = RequetesSuppressionBAPParLots;
  s.TraiterCaracSpeciaux = TKELExport::TraiterCaracSpeciaux;
  DefinirServicesVerificationEcritures(std::move(s));
}

}  // namespace kel
