// Pools of gRPC call objects: each lends at most MaxInstances objects at a time (3 for the synchronous pool,
// 1 for the asynchronous one) and makes a borrower wait while all are lent. The pools are process-wide and
// keyed by the address and the mode, so that the commons and the dossiers, when they live on two servers,
// never send to each other's. A loan (TPret) gives its object back on every path.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "data/remote/TKELGRPC.h"

namespace kel {

class TKELGrpcPool {
public:
  // The pool of (AUrl, AAsync), made with these arguments on first use.
  static std::shared_ptr<TKELGrpcPool> RecupererInstance(const std::string& AUrl, const std::string& AEndpoint,
                                                         int AMaxInstances, int ATimeoutConnexion,
                                                         int ATimeoutReception, bool AAsync);
  // Forgets every pool (objects still lent are freed when given back).
  static void LibererInstanceSingleton();

  TKELGrpcPool(const std::string& AUrl, const std::string& AEndpoint, int AMaxInstances, int ATimeoutConnexion,
               int ATimeoutReception, bool AAsync);

  // Waits without limit for a free object.
  std::unique_ptr<TKELGRPC> AcquerirInstance();
  void LibererInstance(std::unique_ptr<TKELGRPC> Instance);
  // Both time-outs of every idle object and of the objects made later; objects lent out keep theirs.
  void SetTimeout(int NewTimeoutConnexion, int NewTimeoutReception);

  int MaxInstances() const { return FMaxInstances; }
  bool Async() const { return FAsync; }
  const std::string& Url() const { return FUrl; }
  int TimeoutConnexion() const;
  int TimeoutReception() const;
  // The idle objects' time-outs (for tests): connection, reception of each.
  std::deque<std::pair<int, int>> TimeoutsLibres() const;

  // A loan: the object goes back to its pool when the loan ends.
  class TPret {
  public:
    explicit TPret(std::shared_ptr<TKELGrpcPool> Pool) : FPool(std::move(Pool)), FObjet(FPool->AcquerirInstance()) {}
    ~TPret() { FPool->LibererInstance(std::move(FObjet)); }
    TPret(const TPret&) = delete;
    TPret& operator=(const TPret&) = delete;
    TKELGRPC& operator*() const { return *FObjet; }
    TKELGRPC* operator->() const { return FObjet.get(); }

  private:
    std::shared_ptr<TKELGrpcPool> FPool;
    std::unique_ptr<TKELGRPC> FObjet;
  };

private:
  std::unique_ptr<TKELGRPC> Creer() const;

  std::string FUrl, FEndpoint;
  int FMaxInstances;
  int FTimeoutConnexion, FTimeoutReception;
  bool FAsync;
  mutable std::mutex FLock;
  std::condition_variable FLibre;
  int FDisponibles;
  std::deque<std::unique_ptr<TKELGRPC>> FPool;
};

}  // namespace kel
