/*
 * Turns the print choices into filing options, a function code into a displayable path, and the
 * open dossier's firm-client record into a yes or no. The three functions share no state and need
 * no order of calls.
 */
#include "reports/U_ServicesSortie.h"

#include <memory>

#include "dossier/context/ContexteDossier.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

int ArchiverDocumentSortieGED(const std::string& FctCode, const std::vector<std::string>& Documents, int,
                              const TChoixUtilImpression& Choix, TDateTime DateGed, bool AfficherMessage) {
  TOptionsArchivageGED options;
  options.ForcerAuto = Choix.Contient(cuiGEDAuto);
  options.ForcerManuel = Choix.Contient(cuiGEDManuelle);
  return ArchiverDocumentGED(FctCode, Documents, options, DateGed, AfficherMessage);
}

std::string CheminClassementSortieGED(const std::string& FctCode) {
  std::string chemin;
  int32_t id = -1;
  bool automatique = false;
  LirePlanClassement(FctCode, chemin, id, automatique);
  // LirePlanClassement must change id for the path to count: -1 is the value set before the call.
  if (id == -1) return std::string();
  return FormaterCheminClassement(chemin);
}

bool DossierClasseQuib() {
  const std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(false);
  // Tested left to right, so Connecter runs only once the server has answered.
  if (!connexion || !connexion->MySqlAccessible() || !connexion->Connecter() || !connexion->BaseQuibClientNomade())
    return true;
  return !connexion->GetDossier(IdentifiantDossierGED()).AdrId.empty();
}

}  // namespace kel
