// Process-wide pools of HTTP clients for the JSON transport.
#include "data/remote/web/TKELWCFPool.h"

#include <map>
#include <utility>

#include "foundation/Conversions.h"

namespace kel {

namespace {

// Guards the map below: take it before calling PoolsWCF() and hold it while using the reference.
std::mutex gVerrouPoolsWCF;
std::map<std::pair<std::string, bool>, std::shared_ptr<TKELWCFPool>>& PoolsWCF() {
  // Allocated once and never deleted, so code running during static destruction can still reach
  // it.
  static auto* pools = new std::map<std::pair<std::string, bool>, std::shared_ptr<TKELWCFPool>>();
  return *pools;
}

}  // namespace

// "srv/a?x=1" gives Url "srv/a/" and Params "?x=1"; an empty address returns before the slash is
// added.
TUrl TUrl::Decouper(const std::string& Adresse) {
  TUrl r;
  if (Adresse.empty()) return r;
  const size_t q = Adresse.find('?');
  r.Url = Adresse.substr(0, q);
  if (q != std::string::npos) {
    r.Params = Adresse.substr(q + 1);
    if (r.Params.empty() || r.Params[0] != '?') r.Params = "?" + r.Params;
  }
  if (r.Url.empty() || r.Url.back() != '/') r.Url += "/";
  return r;
}

void TKELWCFPool::Configurer(TWebPostService& Web, const std::string& Adresse, int Timeout) {
  const TUrl u = TUrl::Decouper(Adresse);
  Web.SetAgent("KelDalWS");
  Web.SetHeader("Content-Type: application/json\r\nAccept: application/json\r\nAccept-Encoding: gzip");
  // Only the host and port come from this lower-cased copy, the parameters keep their case:
  // "Srv:8443/a/" gives host "srv" and port 8443.
  std::string url = LowerCase(Trim(u.Url));
  if (url.find("https://") != std::string::npos) {
    Web.SetModeHttps(true);
    url = StringReplace(url, "https://", "", false);
  } else {
    url = StringReplace(url, "http://", "", false);
  }
  Web.SetUrlParams(u.Params);
  const std::string hote = url.substr(0, url.find('/'));
  const size_t deuxPoints = hote.find(':');
  Web.SetServer(hote.substr(0, deuxPoints));
  if (deuxPoints != std::string::npos) {
    Web.SetPort(StrToInt(hote.substr(deuxPoints + 1)));
  } else if (Web.ModeHttps()) {
    Web.SetPort(443);
  }
  Web.SetTimeOut(Timeout);
}

// An existing pool is returned as it is: ATimeout and AMaxInstances count only when the pool for
// that address and mode is built. If construction throws, the entry stays null and the next call
// tries again.
std::shared_ptr<TKELWCFPool> TKELWCFPool::RecupererInstance(const std::string& AUrl, int ATimeout, int AMaxInstances,
                                                            bool AAsync) {
  std::lock_guard<std::mutex> v(gVerrouPoolsWCF);
  auto& p = PoolsWCF()[{AUrl, AAsync}];
  if (!p) p = std::make_shared<TKELWCFPool>(AUrl, ATimeout, AMaxInstances, AAsync);
  return p;
}

// Callers still holding a pool keep it alive through their shared_ptr; the next RecupererInstance
// builds a new one.
void TKELWCFPool::LibererInstanceSingleton() {
  std::lock_guard<std::mutex> v(gVerrouPoolsWCF);
  PoolsWCF().clear();
}

// FDisponibles is initialised from FInstancesMax, so the class must declare FInstancesMax first.
// An asynchronous pool has one client whatever AMaxInstances says.
TKELWCFPool::TKELWCFPool(const std::string& AUrl, int ATimeout, int AMaxInstances, bool AAsync)
    : FUrl(AUrl),
      FTimeout(ATimeout),
      FInstancesMax(AAsync ? 1 : (AMaxInstances > 0 ? AMaxInstances : 1)),
      FAsync(AAsync),
      FDisponibles(FInstancesMax) {
  for (int i = 0; i < FInstancesMax; ++i) FPool.push_back(Creer());
}

// Reads FTimeout without locking: AcquerirInstance calls it with FLock held, the constructor
// before the pool is shared.
std::unique_ptr<TWebPostService> TKELWCFPool::Creer() const {
  auto web = std::make_unique<TWebPostService>();
  Configurer(*web, FUrl, FTimeout);
  web->SetWaitResponse(!FAsync);
  return web;
}

std::unique_ptr<TWebPostService> TKELWCFPool::AcquerirInstance() {
  std::unique_lock<std::mutex> v(FLock);
  FLibre.wait(v, [this] { return FDisponibles > 0; });
  --FDisponibles;
  std::unique_ptr<TWebPostService> web;
  // A slot can be free with no idle client behind it, after LibererInstance received null.
  if (FPool.empty()) {
    try {
      web = Creer();
    } catch (...) {
      // Gives the slot back, or each failed creation would shrink the pool for good.
      ++FDisponibles;
      FLibre.notify_one();
      throw;
    }
  } else {
    web = std::move(FPool.front());
    FPool.pop_front();
  }
  web->SetAction("");
  web->SetBody("");
  web->SetWaitResponse(!FAsync);
  return web;
}

void TKELWCFPool::LibererInstance(std::unique_ptr<TWebPostService> WebPost) {
  {
    std::lock_guard<std::mutex> v(FLock);
    if (WebPost && static_cast<int>(FPool.size()) < FInstancesMax) {
      // The time-out may have changed while it was out.
      WebPost->SetTimeOut(FTimeout);
      FPool.push_back(std::move(WebPost));
    }
    ++FDisponibles;
  }
  FLibre.notify_one();
}

// Idle clients change at once, those in use when LibererInstance takes them back.
void TKELWCFPool::SetTimeout(int ANouveauTimeout) {
  std::lock_guard<std::mutex> v(FLock);
  FTimeout = ANouveauTimeout;
  for (auto& w : FPool) w->SetTimeOut(ANouveauTimeout);
}

int TKELWCFPool::Timeout() const {
  std::lock_guard<std::mutex> v(FLock);
  return FTimeout;
}

std::deque<int> TKELWCFPool::TimeoutsLibres() const {
  std::lock_guard<std::mutex> v(FLock);
  std::deque<int> t;
  // Idle clients only, in the order they will be handed out.
  for (const auto& w : FPool) t.push_back(w->TimeOut());
  return t;
}

}  // namespace kel
