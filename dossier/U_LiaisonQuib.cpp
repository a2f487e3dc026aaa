// The client component's services used at start-up: none unless a maker is installed.
#include "dossier/U_LiaisonQuib.h"

#include <utility>

namespace kel {

namespace {
std::function<std::unique_ptr<TKELERPBase>()>& FabriqueERP() {
  static std::function<std::unique_ptr<TKELERPBase>()> fabrique;
  return fabrique;
}
}  // namespace

void DefinirFabriqueLiaisonERP(std::function<std::unique_ptr<TKELERPBase>()> Fabrique) {
  FabriqueERP() = std::move(Fabrique);
}

std::unique_ptr<TKELERPBase> CreerLiaisonERP() { return FabriqueERP() ? FabriqueERP()() : nullptr; }

std::unique_ptr<TIConnexionDossier> CreerConnexionDossier() {
  std::unique_ptr<TDialogueQuibClient> lien = CreerDialogueQuibClient(TClasseDialogueQuib::TIConnexion);
  if (auto* connexion = dynamic_cast<TIConnexionDossier*>(lien.get())) {
    lien.release();
    return std::unique_ptr<TIConnexionDossier>(connexion);
  }
  return nullptr;
}

std::unique_ptr<TDossierClientBase> CreerDossierClient() {
  std::unique_ptr<TDialogueQuibClient> lien = CreerDialogueQuibClient(TClasseDialogueQuib::TDossierClient);
  if (auto* service = dynamic_cast<TDossierClientBase*>(lien.get())) {
    lien.release();
    return std::unique_ptr<TDossierClientBase>(service);
  }
  return nullptr;
}

}  // namespace kel
