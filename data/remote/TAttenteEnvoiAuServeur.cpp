// The sending wait window.
#include "data/remote/TAttenteEnvoiAuServeur.h"

#include "data/remote/TKELGRPC.h"
#include "data/remote/web/TWebPostService.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

TAttenteEnvoiAuServeur::TAttenteEnvoiAuServeur() : TAttente("AttenteEnvoiAuServeur") {
  SetTexte("Veuillez patienter...");
  SetTitre("Envoi au serveur");
  SurTraitement = [this](TAttente*) { Envoyer(); };
}

void TAttenteEnvoiAuServeur::Envoyer() {
  try {
    if (FWebPost != nullptr)
      FWebPost->Execute();
    else if (FKELGrpc != nullptr)
      FKELGrpc->Envoyer();
  } catch (...) {
    // The caller reads the outcome from PostErreur; the window itself shows no error.
    KELLog::Ecrire("TAttenteEnvoiAuServeur", "Erreur de communication dans la fenêtre d'attente du service.");
  }
}

}  // namespace kel
