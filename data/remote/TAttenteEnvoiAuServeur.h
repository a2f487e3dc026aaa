// The wait window in which a service client re-sends a request after a failure: "Envoi au serveur" /
// "Veuillez patienter..." while the exchange runs. The exchange is the HTTP client's when one is set, else the
// gRPC call object's. Its failure is not raised here: it is traced, and the caller reads the object's
// PostErreur afterwards. Neither object is owned.
#pragma once

#include "ui/TAttente.h"

namespace kel {

class TKELGRPC;
class TWebPostService;

class TAttenteEnvoiAuServeur : public TAttente {
public:
  TAttenteEnvoiAuServeur();
  std::string ClassName() const override { return "TAttenteEnvoiAuServeur"; }
  void SetWebPost(TWebPostService* Valeur) { FWebPost = Valeur; }
  void SetKELGrpc(TKELGRPC* Valeur) { FKELGrpc = Valeur; }

private:
  void Envoyer();
  TWebPostService* FWebPost = nullptr;
  TKELGRPC* FKELGrpc = nullptr;
};

}  // namespace kel
