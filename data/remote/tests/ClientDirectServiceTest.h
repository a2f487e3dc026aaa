// The tests' own service called in-process, where the tests' JSON peer would otherwise reach it through a
// gRPC client of its own: each operation's message goes to the service as its gRPC server hands a call over
// (the method's settings, delays and log included; the log's path "/pont" or the one given, no headers),
// and every failure raises what the service's gRPC client raises on the peer's threads, off the main thread,
// where it never asks the operator: the same messages (a status: "Une erreur s'est produite lors de l'envoi
// au serveur !", the code and the service's text, cut before "Requête en erreur :"; a service stopped, or a
// status 4: "500" and "Impossible d'établir la communication avec le serveur !"), the opening sent a second
// time after a first failure, the statement operations and the opening one at a time and refused once the
// end of the run was noted. The peer then answers as it would over the gRPC hop, without the hop.
#pragma once

#include <mutex>
#include <string>

#include "data/remote/IServiceComptabilite.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"

namespace kel {

class TClientDirectServiceTest : public IServiceComptabilite {
public:
  explicit TClientDirectServiceTest(TServiceComptabiliteTest& Service, std::string Chemin = "/pont");

#include "data/remote/IServiceComptabiliteOperations.h"

private:
  // One call: the answer's bytes; a failure raises EGRPC, ReponseErreur given the service's text.
  std::string Appeler(TOperationService Operation, const std::string& Requete, std::string& ReponseErreur);
  // A statement operation: a cache error raises as the call did, any other failure as TKELDALException.
  std::string AppelerInstruction(TOperationService Operation, const std::string& Requete);

  TServiceComptabiliteTest& FService;
  std::string FChemin;
  std::mutex FVerrou;
};

}  // namespace kel
