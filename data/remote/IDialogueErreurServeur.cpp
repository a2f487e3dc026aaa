// The connection-problem dialog's stand-in without operator and the factory hook.
#include "data/remote/IDialogueErreurServeur.h"

#include <mutex>

#include "data/TKELDALException.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"

namespace kel {

namespace {
// Supplies the dialog the retry policy talks to and keeps the process-wide record of a service
// given up in a run without operator. The factory and the end state each have their own mutex.
// NoterServiceInjoignable only records the loss; VerifierFinProcessusService, called on the main
// thread, turns it into a noted end, reports it and raises. Later checks then raise that end
// without the closing box, until the state is reset.
std::mutex gVerrouFabriqueDialogue;
TFabriqueDialogueErreurServeur gFabriqueDialogue;
std::mutex gVerrouFin;
bool gFinNotee = false;
std::string gMessageFin;
bool gServiceInjoignable = false;
std::string gMessageInjoignable;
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
  // The factory runs with the mutex held, so it must not call either of these two functions
  // itself: std::mutex is not recursive.
  if (gFabriqueDialogue) return gFabriqueDialogue();
  return std::make_unique<TDialogueErreurServeurForm>();
}

void AfficherDialogueFermetureApplication(const std::string& Msg) {
  KelMessageDlg::AfficherAvecLegendes(Msg + "\r\n\r\nL'application va se fermer !", mtError, mbOKSeul,
                                      {{mbOK, "Fermer l'application", 120}});
}

void NoterFinProcessusService(const std::string& Message) {
  if (KELModal::OperateurPresent()) return;
  std::lock_guard<std::mutex> v(gVerrouFin);
  // The first end wins: a later message does not replace the one already noted.
  if (gFinNotee) return;
  gFinNotee = true;
  gMessageFin = Message;
}

void NoterServiceInjoignable(const std::string& Message) {
  if (KELModal::OperateurPresent()) return;
  std::lock_guard<std::mutex> v(gVerrouFin);
  if (gFinNotee || gServiceInjoignable) return;
  gServiceInjoignable = true;
  gMessageInjoignable = Message;
}

void VerifierFinProcessusService() {
  std::string message;
  bool injoignable = false;
  {
    std::lock_guard<std::mutex> v(gVerrouFin);
    if (!gFinNotee && !gServiceInjoignable) return;
    // A noted end takes precedence over an unreachable service, so the closing box is not shown
    // again once both flags are set.
    injoignable = !gFinNotee;
    // Copied under the lock and used after its release: NoterFinProcessusService below takes the
    // same mutex and would block if it were still held.
    message = injoignable ? gMessageInjoignable : gMessageFin;
  }
  if (injoignable) {
    // Off the main thread the writes still queued fail at once, without waiting for the service.
    if (!EstThreadPrincipal()) throw TKELDALException(message);
    // The run says why it ends, once, as the retry policy's closing does.
    AfficherDialogueFermetureApplication(message);
    message += "\r\n\r\nL'application va se fermer !";
    // Noted before the throw, so that the next check finds gFinNotee set and raises this full text
    // directly.
    NoterFinProcessusService(message);
    throw EFinProcessus(message, 1);
  }
  KELLog::Ecrire("FinProcessusService", "Requête refusée : fin du traitement en cours.");
  if (!EstThreadPrincipal()) throw TKELDALException(message);
  throw EFinProcessus(message, 1);
}

bool FinProcessusServiceNotee() {
  std::lock_guard<std::mutex> v(gVerrouFin);
  return gFinNotee;
}

void ReinitialiserFinProcessusService() {
  std::lock_guard<std::mutex> v(gVerrouFin);
  gFinNotee = false;
  gMessageFin.clear();
  gServiceInjoignable = false;
  gMessageInjoignable.clear();
}

}  // namespace kel
