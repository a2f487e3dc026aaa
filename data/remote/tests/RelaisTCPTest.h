// A TCP relay on 127.0.0.1 in front of a test server: each connection it accepts is forwarded to the server's
// port. Couper resets every connection at once, as the kernel does for a peer process that dies, and from then
// on the relay's port refuses connections (kept bound, not listening, until the relay goes: no other program's
// server is given it). The first RefusApres connections can be reset as soon as they are accepted, so that a
// client's first connection fails and its next one reaches the server.
//
// One thread serves every connection; a test drives it from its own thread (Couper, the counters).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "data/remote/web/tests/PortRetenu.h"

namespace kel::test {

class TRelaisTCP {
public:
  explicit TRelaisTCP(int PortServeur, int ConnexionsRefusees = 0)
      : FPortServeur(PortServeur), FARefuser(ConnexionsRefusees) {
    FEcoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = AdresseLocale(0);
    if (FEcoute < 0 || ::bind(FEcoute, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(FEcoute, 16) != 0)
      return;
    socklen_t l = sizeof a;
    ::getsockname(FEcoute, reinterpret_cast<sockaddr*>(&a), &l);
    FPort = ntohs(a.sin_port);
    if (::pipe2(FReveil, O_CLOEXEC) != 0) return;
    FFil = std::thread([this] { Servir(); });
  }
  ~TRelaisTCP() {
    Couper();
    if (FFil.joinable()) {
      FFin = true;
      Reveiller();
      FFil.join();
    }
    for (int f : FReveil)
      if (f >= 0) ::close(f);
  }
  TRelaisTCP(const TRelaisTCP&) = delete;
  TRelaisTCP& operator=(const TRelaisTCP&) = delete;

  int Port() const { return FPort; }
  // Connections accepted so far, the reset ones included.
  int Connexions() const { return FConnexions; }
  // Resets every connection and closes the port (then refused, kept); returns once done.
  void Couper() {
    if (!FFil.joinable() || FCoupe.exchange(true)) return;
    Reveiller();
    std::unique_lock<std::mutex> v(FVerrou);
    while (!FCoupeFaite) {
      v.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      v.lock();
    }
  }

private:
  struct TPaire {
    int Client, Serveur;
  };

  static void Reinitialiser(int Socket) {
    linger l{1, 0};  // closed with a reset, not an orderly end
    ::setsockopt(Socket, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(Socket);
  }
  void Reveiller() {
    const char c = 0;
    [[maybe_unused]] ssize_t n = ::write(FReveil[1], &c, 1);
  }
  static bool Transmettre(int De, int Vers) {
    char tampon[65536];
    const ssize_t n = ::recv(De, tampon, sizeof tampon, 0);
    if (n <= 0) return false;
    for (ssize_t fait = 0; fait < n;) {
      const ssize_t e = ::send(Vers, tampon + fait, static_cast<size_t>(n - fait), MSG_NOSIGNAL);
      if (e <= 0) return false;
      fait += e;
    }
    return true;
  }

  void Servir() {
    std::vector<TPaire> paires;
    while (!FFin) {
      if (FCoupe && FEcoute >= 0) {
        for (const TPaire& p : paires) {
          Reinitialiser(p.Client);
          Reinitialiser(p.Serveur);
        }
        paires.clear();
        ::close(FEcoute);
        FEcoute = -1;
        FRetenu.emplace(FPort);
        std::lock_guard<std::mutex> v(FVerrou);
        FCoupeFaite = true;
      }
      std::vector<pollfd> attente{{FReveil[0], POLLIN, 0}};
      if (FEcoute >= 0) attente.push_back({FEcoute, POLLIN, 0});
      for (const TPaire& p : paires) {
        attente.push_back({p.Client, POLLIN, 0});
        attente.push_back({p.Serveur, POLLIN, 0});
      }
      if (::poll(attente.data(), attente.size(), -1) < 0) continue;
      if (attente[0].revents != 0) {
        char c;
        [[maybe_unused]] ssize_t n = ::read(FReveil[0], &c, 1);
        continue;
      }
      size_t i = 1;
      if (FEcoute >= 0) {
        if (attente[1].revents != 0) Accepter(paires);
        i = 2;
      }
      std::vector<TPaire> restantes;
      for (size_t k = 0; k < (attente.size() - i) / 2; ++k) {
        const TPaire p = paires[k];
        const pollfd& c = attente[i + 2 * k];
        const pollfd& s = attente[i + 2 * k + 1];
        bool ouverte = true;
        if (c.revents != 0) ouverte = Transmettre(p.Client, p.Serveur);
        if (ouverte && s.revents != 0) ouverte = Transmettre(p.Serveur, p.Client);
        if (ouverte) {
          restantes.push_back(p);
        } else {
          ::close(p.Client);
          ::close(p.Serveur);
        }
      }
      // Pairs accepted in this round follow the ones polled.
      for (size_t k = (attente.size() - i) / 2; k < paires.size(); ++k) restantes.push_back(paires[k]);
      paires = std::move(restantes);
    }
    for (const TPaire& p : paires) {
      ::close(p.Client);
      ::close(p.Serveur);
    }
    if (FEcoute >= 0) ::close(FEcoute);
  }

  void Accepter(std::vector<TPaire>& Paires) {
    const int client = ::accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    ++FConnexions;
    if (FARefuser > 0) {
      --FARefuser;
      Reinitialiser(client);
      return;
    }
    const int serveur = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = AdresseLocale(FPortServeur);
    if (serveur < 0 || ::connect(serveur, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
      if (serveur >= 0) ::close(serveur);
      Reinitialiser(client);
      return;
    }
    Paires.push_back({client, serveur});
  }

  int FPortServeur;
  int FARefuser;
  int FEcoute = -1;
  int FPort = 0;
  int FReveil[2] = {-1, -1};
  std::atomic<int> FConnexions{0};
  std::atomic<bool> FCoupe{false}, FFin{false};
  std::mutex FVerrou;
  bool FCoupeFaite = false;
  std::optional<TPortRetenu> FRetenu;
  std::thread FFil;
};

}  // namespace kel::test
