// The connection-problem dialog's stand-in without operator and the factory hook.
#include "data/remote/IDialogueErreurServeur.h"

#include <mutex>

#include "foundation/Format.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KelMessageDlg.h"

namespace kel {

namespace {
std::mutex gVerrouFabriqueDialogue;
TFabriqueDialogueErreurServeur gFabriqueDialogue;
}  // namespace

bool TDialogueErreurServeurSansOperateur::Afficher(const std::string& Message) {
  KELLog::Ecrire("TFormErreurServeur", Message);
  ++FNbEssai;
  KELLog::Ecrire("TFormErreurServeur", Format("Tentative de connexion %d", FNbEssai));
  return false;
}

bool TDialogueErreurServeurForm::Afficher(const std::string& Message) {
  KELLog::Ecrire("TFormErreurServeur", Message);
  return FForm.Afficher() == TFormErreurServeur::ResultatAbandon;
}

void DefinirFabriqueDialogueErreurServeur(TFabriqueDialogueErreurServeur Fabrique) {
  std::lock_guard<std::mutex> v(gVerrouFabriqueDialogue);
  gFabriqueDialogue = std::move(Fabrique);
}

std::unique_ptr<IDialogueErreurServeur> CreerDialogueErreurServeur() {
  std::lock_guard<std::mutex> v(gVerrouFabriqueDialogue);
  if (gFabriqueDialogue) return gFabriqueDialogue();
  return std::make_unique<TDialogueErreurServeurForm>();
}

void AfficherDialogueFermetureApplication(const std::string& Msg) {
  AfficherMessage(Msg + "\r\n\r\nL'application va se fermer !", mtError, mbOKSeul);
}

}  // namespace kel
