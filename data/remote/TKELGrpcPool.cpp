// Process-wide pools of gRPC call objects.
#include "data/remote/TKELGrpcPool.h"

#include <map>
#include <utility>

namespace kel {

namespace {

std::mutex gVerrouPools;
// Never destroyed: pools a program did not release must not outlive grpc's own statics in their destruction
// at exit (LibererInstanceSingleton is the orderly end).
std::map<std::pair<std::string, bool>, std::shared_ptr<TKELGrpcPool>>& Pools() {
  static auto* pools = new std::map<std::pair<std::string, bool>, std::shared_ptr<TKELGrpcPool>>();
  return *pools;
}

}  // namespace

// Only the address and the mode choose the pool; the other arguments count on its creation alone.
// A second call for the same pair with AMaxInstances 5 still gets the pool made with 3.
std::shared_ptr<TKELGrpcPool> TKELGrpcPool::RecupererInstance(const std::string& AUrl, const std::string& AEndpoint,
                                                              int AMaxInstances, int ATimeoutConnexion,
                                                              int ATimeoutReception, bool AAsync) {
  std::lock_guard<std::mutex> v(gVerrouPools);
  // operator[] inserts an empty pointer for a new key. If the constructor then throws, that empty
  // entry stays, and the test below makes the next call try again.
  auto& p = Pools()[{AUrl, AAsync}];
  if (!p)
    p = std::make_shared<TKELGrpcPool>(AUrl, AEndpoint, AMaxInstances, ATimeoutConnexion, ATimeoutReception, AAsync);
  return p;
}

void TKELGrpcPool::LibererInstanceSingleton() {
  std::lock_guard<std::mutex> v(gVerrouPools);
  // Drops the map's references only: a TPret holds its own, so a pool with a running loan lives
  // until that loan ends.
  Pools().clear();
}

// An asynchronous pool holds one object whatever AMaxInstances says, and zero or less becomes 1,
// since a pool of none would block its first borrower for good. FDisponibles is set from
// FMaxInstances, which must therefore stay declared before it.
TKELGrpcPool::TKELGrpcPool(const std::string& AUrl, const std::string& AEndpoint, int AMaxInstances,
                           int ATimeoutConnexion, int ATimeoutReception, bool AAsync)
    : FUrl(AUrl),
      FEndpoint(AEndpoint),
      FMaxInstances(AAsync ? 1 : (AMaxInstances > 0 ? AMaxInstances : 1)),
      FTimeoutConnexion(ATimeoutConnexion),
      FTimeoutReception(ATimeoutReception),
      FAsync(AAsync),
      FDisponibles(FMaxInstances) {
  for (int i = 0; i < FMaxInstances; ++i) FPool.push_back(Creer());
}

std::unique_ptr<TKELGRPC> TKELGrpcPool::Creer() const {
  return std::make_unique<TKELGRPC>(FUrl, FEndpoint, !FAsync, FTimeoutConnexion, FTimeoutReception);
}

std::unique_ptr<TKELGRPC> TKELGrpcPool::AcquerirInstance() {
  std::unique_lock<std::mutex> v(FLock);
  FLibre.wait(v, [this] { return FDisponibles > 0; });
  // Counts loans still allowed, not objects held. The two differ once an empty pointer has been
  // given back.
  --FDisponibles;
  if (FPool.empty()) {
    try {
      return Creer();
    } catch (...) {
      // The loan never took place: without this the pool would lose one place for good at each
      // failed creation.
      ++FDisponibles;
      FLibre.notify_one();
      throw;
    }
  }
  auto objet = std::move(FPool.front());
  FPool.pop_front();
  return objet;
}

void TKELGrpcPool::LibererInstance(std::unique_ptr<TKELGRPC> Instance) {
  {
    std::lock_guard<std::mutex> v(FLock);
    // An empty Instance still frees its place below; the next borrower to find FPool empty makes a
    // new object.
    if (Instance && static_cast<int>(FPool.size()) < FMaxInstances) FPool.push_back(std::move(Instance));
    ++FDisponibles;
  }
  // Notified after the lock is released, so the woken borrower does not run straight into a held
  // mutex.
  FLibre.notify_one();
}

// FPool holds the idle objects only, so a lent object is not touched while another thread uses it.
// It comes back with its old values, which stay until the next SetTimeout.
void TKELGrpcPool::SetTimeout(int NewTimeoutConnexion, int NewTimeoutReception) {
  std::lock_guard<std::mutex> v(FLock);
  for (auto& o : FPool) {
    o->SetTimeoutConnexion(NewTimeoutConnexion);
    o->SetTimeoutReception(NewTimeoutReception);
  }
  FTimeoutConnexion = NewTimeoutConnexion;
  FTimeoutReception = NewTimeoutReception;
}

int TKELGrpcPool::TimeoutConnexion() const {
  std::lock_guard<std::mutex> v(FLock);
  return FTimeoutConnexion;
}

int TKELGrpcPool::TimeoutReception() const {
  std::lock_guard<std::mutex> v(FLock);
  return FTimeoutReception;
}

std::deque<std::pair<int, int>> TKELGrpcPool::TimeoutsLibres() const {
  std::lock_guard<std::mutex> v(FLock);
  std::deque<std::pair<int, int>> t;
  for (const auto& o : FPool) t.emplace_back(o->TimeoutConnexion(), o->TimeoutReception());
  return t;
}

}  // namespace kel
