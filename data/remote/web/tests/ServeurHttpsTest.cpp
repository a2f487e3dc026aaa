#include "data/remote/web/tests/ServeurHttpsTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kel::test {

namespace {

namespace fs = std::filesystem;

void Commande(const std::string& c) {
  if (std::system((c + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("échec de : " + c);
}

void FaireCA(const std::string& d, const std::string& nom, const std::string& cn) {
  Commande("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=" + cn +
           " -keyout " + d + "/" + nom + ".key -out " + d + "/" + nom + ".pem");
}

void FaireFeuille(const std::string& d, const std::string& nom, const std::string& san) {
  const std::string ext = d + "/" + nom + ".ext";
  std::ofstream(ext) << "subjectAltName=" << san << "\nextendedKeyUsage=serverAuth\n";
  Commande("openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=kel-test -keyout " + d + "/" +
           nom + ".key -out " + d + "/" + nom + ".csr");
  Commande("openssl x509 -req -in " + d + "/" + nom + ".csr -CA " + d + "/ca.pem -CAkey " + d +
           "/ca.key -CAcreateserial -days 2 -extfile " + ext + " -out " + d + "/" + nom + ".pem");
}

struct TDossierCertificats {
  TCertificatsTest c;
  TDossierCertificats() {
    c.Dossier = (fs::temp_directory_path() / ("kel_certs_" + std::to_string(getpid()))).string();
    fs::create_directories(c.Dossier);
    FaireCA(c.Dossier, "ca", "kel-test-ca");
    FaireCA(c.Dossier, "etrangere", "kel-autre-ca");
    FaireFeuille(c.Dossier, "serveur", "DNS:localhost,IP:127.0.0.1");
    FaireFeuille(c.Dossier, "autre", "DNS:autre.invalid");
    c.CA = c.Dossier + "/ca.pem";
    c.CAEtrangere = c.Dossier + "/etrangere.pem";
    c.Certificat = c.Dossier + "/serveur.pem";
    c.Cle = c.Dossier + "/serveur.key";
    c.CertificatAutreNom = c.Dossier + "/autre.pem";
    c.CleAutreNom = c.Dossier + "/autre.key";
  }
  ~TDossierCertificats() {
    std::error_code ec;
    fs::remove_all(c.Dossier, ec);
  }
};

}  // namespace

const TCertificatsTest& CertificatsTest() {
  static TDossierCertificats dossier;
  return dossier.c;
}

namespace {
// Made as the program starts, in the temporary folder the program was given: a case that moves TMPDIR
// into a folder of its own, removed at its end, would otherwise take the certificates with it.
const TCertificatsTest& gCertificatsAuDemarrage = CertificatsTest();
}  // namespace

TServeurHttpTest::TServeurHttpTest(TMode Mode) {
  if (Mode == TMode::Http) {
    FServeur = std::make_unique<httplib::Server>();
  } else {
    const TCertificatsTest& c = CertificatsTest();
    const bool bon = Mode == TMode::Https;
    FServeur = std::make_unique<httplib::SSLServer>((bon ? c.Certificat : c.CertificatAutreNom).c_str(),
                                                    (bon ? c.Cle : c.CleAutreNom).c_str());
  }
  // Without it every keep-alive exchange waits for the delayed acknowledgement (tens of ms).
  FServeur->set_tcp_nodelay(true);
  // A connection a client keeps open is closed after a second of silence rather than five: the stop waits for
  // the open ones, and a case on the JSON service spent five of its nine seconds there.
  FServeur->set_keep_alive_timeout(1);
  // cpp-httplib closes a connection after its fifth request; a web server keeps it as long as the client uses
  // it. Closed every fifth request, a dossier's import over the JSON service made a TLS connection (a handshake
  // on both sides, the client's TLS context and CA file loaded again) for every five statements.
  FServeur->set_keep_alive_max_count(1000000);
}

void TServeurHttpTest::Demarrer() {
  FPort = FServeur->bind_to_any_port("127.0.0.1");
  if (FPort <= 0) throw std::runtime_error("serveur de test : pas de port");
  FFil = std::thread([this] { FServeur->listen_after_bind(); });
  // The socket listens from bind_to_any_port on: a client may connect before the loop runs. A stop asked
  // before the loop runs would be lost and the join would wait for ever: wait for the loop first.
  for (int i = 0; i < 10000 && !FServeur->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace {
// The connections a server accepted on its port are sockets of this process, beside its clients': their reading
// side shut, a connection kept open for the next request ends at once instead of after its second of silence,
// which the stop would wait for. A request being answered is still answered.
void FinirConnexionsAcceptees(int Port) {
  std::error_code erreur;
  for (const fs::directory_entry& f : fs::directory_iterator("/proc/self/fd", erreur)) {
    const int fd = std::atoi(f.path().filename().c_str());
    sockaddr_in local{}, pair{};
    socklen_t l = sizeof local, lp = sizeof pair;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &l) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != Port || ::getpeername(fd, reinterpret_cast<sockaddr*>(&pair), &lp) != 0)
      continue;
    ::shutdown(fd, SHUT_RD);
  }
}
}  // namespace

bool TServeurHttpTest::Stopper() {
  if (!FFil.joinable()) return false;
  FServeur->stop();
  FinirConnexionsAcceptees(FPort);
  FFil.join();
  return true;
}

void TServeurHttpTest::Arreter() {
  if (!Stopper()) return;
  FPortRetenu = TPortRetenu::ApresArret(FPort);
}

TServeurHttpTest::~TServeurHttpTest() { Stopper(); }

namespace {
int SocketEcoute(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = AdresseLocale(0);
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
  socklen_t l = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  port = ntohs(a.sin_port);
  return s;
}
}  // namespace

TServeurCoupure::TServeurCoupure() {
  FSocket = SocketEcoute(FPort);
  ::listen(FSocket, 16);
  FFil = std::thread([this] {
    while (!FFin.load()) {
      pollfd p{FSocket, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(FSocket, nullptr, nullptr);
      if (c < 0) continue;
      // Counted before the reset: the client may read the count as soon as it has seen the reset.
      ++FAcceptees;
      // Lets the request arrive, then closes with a reset (linger 0) instead of an orderly end.
      pollfd q{c, POLLIN, 0};
      ::poll(&q, 1, 200);
      linger l{1, 0};
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      ::close(c);
    }
  });
}

TServeurCoupure::~TServeurCoupure() {
  FFin = true;
  FFil.join();
  ::close(FSocket);
}

int PortFerme() {
  static std::mutex verrou;
  static std::vector<TPortRetenu> retenus;
  TPortRetenu p(0);
  if (!p.Retenu()) throw std::runtime_error("PortFerme : pas de port");
  const int port = p.Port();
  std::lock_guard<std::mutex> v(verrou);
  retenus.push_back(std::move(p));
  return port;
}

}  // namespace kel::test
