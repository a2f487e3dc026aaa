#include "platformlink/SessionDocumentsGED.h"

#include <utility>

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

class TSessionDocumentsGEDPlateforme : public ISessionDocumentsGED {
public:
  explicit TSessionDocumentsGEDPlateforme(std::string Contexte) : FContexte(std::move(Contexte)) {}
  bool Connecter() override {
    FLien = CreerDialogueQuibClient<TRecupKELGed>(true);
    if (FLien && FLien->Connecter()) return true;
    const std::string message = Format("%s : impossible de se connecter à %s !", FContexte, "Praxova");
    if (FLien)
      FLien->AfficherErreurAvance(message);
    else
      KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    return false;
  }
  std::string TrouverDocument(int32_t DaaId) override { return FLien ? FLien->TrouverDocument(DaaId) : std::string(); }

private:
  std::string FContexte;
  std::unique_ptr<TRecupKELGed> FLien;
};

}  // namespace

std::unique_ptr<ISessionDocumentsGED> CreerSessionDocumentsGEDPlateforme(std::string Contexte) {
  return std::make_unique<TSessionDocumentsGEDPlateforme>(std::move(Contexte));
}

}  // namespace kel
