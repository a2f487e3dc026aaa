// The client-platform link: the process-wide maker of link objects, absent by default.
#include "platformlink/U_DialogueQuibClient.h"

#include <mutex>

namespace kel {

namespace {

struct TFabrique {
  std::mutex Verrou;
  TFabriqueDialogueQuibClient Fabrique;
};

TFabrique& Fabrique() {
  static TFabrique f;
  return f;
}

}  // namespace

std::unique_ptr<TDialogueQuibClient> CreerDialogueQuibClient(TClasseDialogueQuib Classe) {
  TFabriqueDialogueQuibClient fabrique;
  {
    std::lock_guard verrou(Fabrique().Verrou);
    fabrique = Fabrique().Fabrique;
  }
  // No component on this machine: no link object.
  if (!fabrique) return nullptr;
  return fabrique(Classe);
}

void DefinirFabriqueDialogueQuibClient(TFabriqueDialogueQuibClient Fabrique_) {
  std::lock_guard verrou(Fabrique().Verrou);
  Fabrique().Fabrique = std::move(Fabrique_);
}

}  // namespace kel
