// Pools of HTTP clients configured for the accounting service's JSON transport: each lends at most
// InstancesMax clients at a time (3 for a synchronous pool, 1 for an asynchronous one) and makes a borrower
// wait while all are lent. The pools are process-wide and keyed by the address and the mode, so that the
// commons and the dossiers, when they live on two servers, never send to each other's. A loan (TPret) gives
// its client back on every path.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "data/remote/web/TWebPostService.h"

namespace kel {

// A service address split at its first "?": Url ends with "/", Params begins with "?" (both empty for an
// empty address).
struct TUrl {
  std::string Url;
  std::string Params;
  static TUrl Decouper(const std::string& Adresse);
};

class TKELWCFPool {
public:
  // The pool of (AUrl, AAsync), made with these arguments on first use.
  static std::shared_ptr<TKELWCFPool> RecupererInstance(const std::string& AUrl, int ATimeout, int AMaxInstances,
                                                        bool AAsync);
  // Forgets every pool (clients still lent are freed when given back).
  static void LibererInstanceSingleton();
  // Sets a client up for the address: agent "KelDalWS", the JSON headers, scheme, host, port (443 for https
  // without one; a port that is not a number raises EConvertError), the query string and the time-out.
  static void Configurer(TWebPostService& Web, const std::string& Adresse, int Timeout);

  TKELWCFPool(const std::string& AUrl, int ATimeout, int AMaxInstances, bool AAsync);

  // Waits without limit for a free client; its Action and Body are cleared.
  std::unique_ptr<TWebPostService> AcquerirInstance();
  // The client given back takes the pool's time-out.
  void LibererInstance(std::unique_ptr<TWebPostService> WebPost);
  // The time-out of every idle client and of the clients made later; clients lent out keep theirs until
  // they come back.
  void SetTimeout(int ANouveauTimeout);

  int InstancesMax() const { return FInstancesMax; }
  bool Async() const { return FAsync; }
  const std::string& Url() const { return FUrl; }
  int Timeout() const;
  // The idle clients' time-outs (for tests).
  std::deque<int> TimeoutsLibres() const;

  class TPret {
  public:
    explicit TPret(std::shared_ptr<TKELWCFPool> Pool) : FPool(std::move(Pool)), FObjet(FPool->AcquerirInstance()) {}
    ~TPret() { FPool->LibererInstance(std::move(FObjet)); }
    TPret(const TPret&) = delete;
    TPret& operator=(const TPret&) = delete;
    TWebPostService& operator*() const { return *FObjet; }
    TWebPostService* operator->() const { return FObjet.get(); }

  private:
    std::shared_ptr<TKELWCFPool> FPool;
    std::unique_ptr<TWebPostService> FObjet;
  };

private:
  std::unique_ptr<TWebPostService> Creer() const;

  std::string FUrl;
  int FTimeout;
  int FInstancesMax;
  bool FAsync;
  mutable std::mutex FLock;
  std::condition_variable FLibre;
  int FDisponibles;
  std::deque<std::unique_ptr<TWebPostService>> FPool;
};

}  // namespace kel
