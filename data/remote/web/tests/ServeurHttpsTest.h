// Servers the web clients' tests talk to, all on 127.0.0.1 and stopped with their object: an HTTP or HTTPS
// server (cpp-httplib) whose routes a test sets, a server that resets every connection it accepts, and a port
// where nothing listens.
//
// The HTTPS servers present certificates of a throwaway CA made at the start of every program that links
// these servers, with the openssl command
// (a leaf for "localhost" and 127.0.0.1, another for a foreign name, and a second CA that signed neither), so
// the clients verify the real chain through their CA-file setting.
#pragma once

#include <httplib.h>
// The resolver's compatibility header defines DELETE, a method name of the clients' own.
#ifdef DELETE
#undef DELETE
#endif

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "data/remote/web/tests/PortRetenu.h"

namespace kel::test {

struct TCertificatsTest {
  std::string Dossier;
  std::string CA;                // the CA the servers' leaves chain to
  std::string CAEtrangere;       // a CA that signed none of them
  std::string Certificat, Cle;   // leaf for localhost and 127.0.0.1
  std::string CertificatAutreNom, CleAutreNom;  // leaf for "autre.invalid" only
};
// Made as the program starts, in the temporary folder of that moment; the folder goes at the end of the
// process.
const TCertificatsTest& CertificatsTest();

class TServeurHttpTest {
public:
  enum class TMode { Http, Https, HttpsAutreNom };
  explicit TServeurHttpTest(TMode Mode = TMode::Https);
  ~TServeurHttpTest();
  TServeurHttpTest(const TServeurHttpTest&) = delete;
  TServeurHttpTest& operator=(const TServeurHttpTest&) = delete;

  // Set the routes, then start.
  httplib::Server& Serveur() { return *FServeur; }
  void Demarrer();
  // Its port stays taken, by nobody listening, until the object goes: a client finds the server gone.
  void Arreter();
  int Port() const { return FPort; }

private:
  bool Stopper();

  std::unique_ptr<httplib::Server> FServeur;
  std::thread FFil;
  int FPort = 0;
  TPortRetenu FPortRetenu;
};

// Accepts connections and resets each at once (the peer's "connection reset", socket error 10054).
class TServeurCoupure {
public:
  TServeurCoupure();
  ~TServeurCoupure();
  int Port() const { return FPort; }
  int Acceptees() const { return FAcceptees.load(); }

private:
  int FSocket = -1;
  int FPort = 0;
  std::atomic<int> FAcceptees{0};
  std::atomic<bool> FFin{false};
  std::thread FFil;
};

// A port of 127.0.0.1 where nothing listens (connection refused, socket error 10061), kept so until the
// program ends.
int PortFerme();

}  // namespace kel::test
