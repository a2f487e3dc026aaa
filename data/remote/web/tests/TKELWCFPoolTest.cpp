// The JSON transport's pools of HTTP clients: the configuration from the service address, the pools per
// address and mode, the borrower that waits, and the time-out of lent clients.
#include "data/remote/web/TKELWCFPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

TEST(TKELWCFPool, ConfigurationDepuisLAdresse) {
  struct {
    const char* Adresse;
    bool Https;
    const char* Serveur;
    int Port;
    const char* Params;
  } const cas[] = {
      {"https://Srv.Example.COM:8443/Compta/Svc?UUID=AbCdEf&cnx=C1", true, "srv.example.com", 8443, "?UUID=AbCdEf&cnx=C1"},
      {"HTTPS://srv.example.com/Compta?UUID=x", true, "srv.example.com", 443, "?UUID=x"},
      {"http://127.0.0.1:8080/compta", false, "127.0.0.1", 8080, ""},
      // No port over http: the client's own default stays.
      {"http://hote/compta/?a=1", false, "hote", 0, "?a=1"},
  };
  for (const auto& c : cas) {
    TWebPostService web;
    TKELWCFPool::Configurer(web, c.Adresse, 10000);
    EXPECT_EQ(web.ModeHttps(), c.Https) << c.Adresse;
    EXPECT_EQ(web.Server(), c.Serveur) << c.Adresse;
    EXPECT_EQ(web.Port(), c.Port) << c.Adresse;
    EXPECT_EQ(web.UrlParams(), c.Params) << c.Adresse;
    EXPECT_EQ(web.Agent(), "KelDalWS");
    EXPECT_EQ(web.Header(), "Content-Type: application/json\r\nAccept: application/json\r\nAccept-Encoding: gzip");
    EXPECT_EQ(web.TimeOut(), 10000);
  }
  TWebPostService web;
  EXPECT_THROW(TKELWCFPool::Configurer(web, "https://hote:8x/compta", 10000), EConvertError);

  EXPECT_EQ(TUrl::Decouper("").Url, "");
  EXPECT_EQ(TUrl::Decouper("").Params, "");
  EXPECT_EQ(TUrl::Decouper("https://h/a?b=1").Url, "https://h/a/");
  EXPECT_EQ(TUrl::Decouper("https://h/a/?b=1").Url, "https://h/a/");
  EXPECT_EQ(TUrl::Decouper("https://h/a??b=1").Params, "?b=1");
}

// Pools are shared per address and mode: the commons' server and the dossiers' are never mixed up.
TEST(TKELWCFPool, UnPoolParAdresseEtParMode) {
  auto a = TKELWCFPool::RecupererInstance("https://un/compta?UUID=1", 10000, 3, false);
  auto b = TKELWCFPool::RecupererInstance("https://un/compta?UUID=1", 30000, 5, false);
  auto c = TKELWCFPool::RecupererInstance("https://deux/compta?UUID=1", 10000, 3, false);
  auto d = TKELWCFPool::RecupererInstance("https://un/compta?UUID=1", 10000, 3, true);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->Timeout(), 10000);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);
  EXPECT_EQ(a->InstancesMax(), 3);
  EXPECT_EQ(d->InstancesMax(), 1);
  TKELWCFPool::LibererInstanceSingleton();
  EXPECT_NE(TKELWCFPool::RecupererInstance("https://un/compta?UUID=1", 10000, 3, false), a);
  TKELWCFPool::LibererInstanceSingleton();
}

TEST(TKELWCFPool, QuatriemeEmprunteurAttend) {
  TKELWCFPool pool("https://hote/compta", 10000, 3, false);
  std::vector<std::unique_ptr<TWebPostService>> pretes;
  for (int i = 0; i < 3; ++i) pretes.push_back(pool.AcquerirInstance());
  std::atomic<bool> servi{false};
  std::thread quatrieme([&] {
    TKELWCFPool::TPret pret(std::shared_ptr<TKELWCFPool>(&pool, [](TKELWCFPool*) {}));
    servi = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(servi);
  pretes.back()->SetAction("ExecuterRequeteSelect");
  pretes.back()->SetBody("{}");
  pool.LibererInstance(std::move(pretes.back()));
  pretes.pop_back();
  quatrieme.join();
  EXPECT_TRUE(servi);
  // A client comes back cleared.
  auto web = pool.AcquerirInstance();
  EXPECT_EQ(web->Action(), "");
  EXPECT_EQ(web->Body(), "");
  EXPECT_TRUE(web->WaitResponse());
  pool.LibererInstance(std::move(web));
  for (auto& w : pretes) pool.LibererInstance(std::move(w));
}

TEST(TKELWCFPool, TimeoutDesClientsPretesInchange) {
  TKELWCFPool pool("https://hote/compta", 10000, 3, false);
  auto pretee = pool.AcquerirInstance();
  pool.SetTimeout(30000);
  EXPECT_EQ(pretee->TimeOut(), 10000);
  EXPECT_EQ(pool.TimeoutsLibres(), (std::deque<int>{30000, 30000}));
  EXPECT_EQ(pool.Timeout(), 30000);
  // Given back, it takes the pool's.
  pretee->SetTimeOut(10000);
  pool.LibererInstance(std::move(pretee));
  EXPECT_EQ(pool.TimeoutsLibres(), (std::deque<int>{30000, 30000, 30000}));
  TKELWCFPool async("https://hote/compta", 10000, 3, true);
  EXPECT_FALSE(async.AcquerirInstance()->WaitResponse());
}

}  // namespace
}  // namespace kel
