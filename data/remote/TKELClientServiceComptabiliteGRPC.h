// The accounting service's client over gRPC: each operation borrows a call object from the pool of its
// address and mode, sends the request record's message and reads the answer record. Nothing is enciphered.
//
// The statement operations go through the send loop and its retry policy (TPolitiqueEssais): an error the
// service reports (statuses 13 and 14) raises at once, a failed synchronous write raises at once, a failed
// Select grows its time-out 10000 -> 30000 ms silently and then asks the connection-problem dialog, whose
// attempt limit (without an operator also the policy's five minutes) ends the run (EFinProcessus, exit code 1)
// after the closing message. A refused connection fails each attempt at once. Without an operator, the status
// 14 (the service unavailable) also ends the run, at once: a read the service cannot serve is no error of the
// line that asked for it. Off the main thread (the engine's sender)
// every failure raises, for the engine to keep it as the error of the background send.
//
// One synchronous client serves the calling thread, one asynchronous client the engine's sender thread;
// the send loops (the statements' and the opening's) run one at a time per client, also when several threads
// share a client (the tests' JSON peer serves its requests through one).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/IServiceComptabilite.h"
#include "data/remote/TKELClientServiceComptabiliteBase.h"
#include "data/remote/TKELGrpcPool.h"

namespace kel {

// Whether a service's error text is a cache error ("ERREUR CACHE", in any case): the statement operations raise it
// as it came, not as a data-layer error.
bool EstErreurCache(const std::string& Erreur);

class TKELClientServiceComptabiliteGRPC : public TKELClientServiceComptabiliteBase {
public:
  static constexpr const char* NomService = "KELServiceComptabilite.ServiceComptabilite";

  TKELClientServiceComptabiliteGRPC(const std::string& AUrl, int Timeout, bool Async);

#include "data/remote/IServiceComptabiliteOperations.h"

  void SetTimeout(int32_t Valeur) override;

  const std::shared_ptr<TKELGrpcPool>& GrpcPool() const { return FGrpcPool; }
  const std::string& Url() const { return FUrl; }
  // The connection-problem dialog of this client (created on the main thread only; null elsewhere).
  IDialogueErreurServeur* FormErreurServeur() const { return FFormErreurServeur.get(); }

private:
  enum { mrReessayer = 6, mrArreter = 7 };

  // Send loop of the statement operations; the request is already in Appel.
  void GestionExecuter(TKELGRPC& Appel);
  void TraiterErreur(const std::string& Message, TKELGRPC& Appel, bool ConnexionRefusee);
  // Status 14 on the main thread without an operator: the closing, the loop to stop (true).
  bool TerminerSiServiceIndisponible(TKELGRPC& Appel);
  // What the retries of the request in the send loop took so far, on the policy's scale.
  int64_t DureeDesReprises() const;
  void ChangerTimeout(TKELGRPC& Appel, int Valeur);
  void EnvoyerDansAttente(TKELGRPC& Appel);
  // Borrow, fill, send through the loop (or directly), read the answer bytes.
  std::string Appeler(TOperationService Operation, std::string Requete, bool Boucle);

  std::shared_ptr<TKELGrpcPool> FGrpcPool;
  std::string FUrl;
  bool FermerAppli = false, PremiereConnexion = false;
  std::mutex SCPoster;
  std::unique_ptr<IDialogueErreurServeur> FFormErreurServeur;
  int ReponseDlg = mrArreter;
  std::chrono::steady_clock::time_point FDebutReprises{};
};

}  // namespace kel
