// A port of 127.0.0.1 kept by a socket bound to it that does not listen: a connection to it is refused at once,
// and no other program's server is given it for as long as it is kept. A test that stops its server and then
// expects the client to find nobody keeps the port this way: freed, the port could go to the server of a test
// program running beside it, which would answer in its place.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace kel::test {

// 127.0.0.1:Port.
inline sockaddr_in AdresseLocale(int Port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(Port));
  return a;
}

class TPortRetenu {
public:
  TPortRetenu() = default;
  // Port 0 keeps a free port of its choosing. A port a stopped server has just left may still be held by its
  // listening socket for a moment (the servers close it behind their stop): tried again for five seconds. The
  // port is kept when Retenu() says so.
  explicit TPortRetenu(int Port) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (FSocket < 0) return;
      // The stopped server's connections, still closing or in TIME_WAIT, stay on the port: shared with them
      // (the servers set either option). No server is given a port that has a socket on it when it asks for
      // any free port, as every test's server does.
      const int oui = 1;
      ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
      ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEPORT, &oui, sizeof oui);
      sockaddr_in a = AdresseLocale(Port);
      if (::bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        socklen_t l = sizeof a;
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &l);
        FPort = ntohs(a.sin_port);
        return;
      }
      const bool occupe = errno == EADDRINUSE;
      ::close(FSocket);
      FSocket = -1;
      if (!occupe || Port == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < limite);
  }
  ~TPortRetenu() {
    if (FSocket >= 0) ::close(FSocket);
  }
  TPortRetenu(TPortRetenu&& Autre) noexcept : FSocket(Autre.FSocket), FPort(Autre.FPort) {
    Autre.FSocket = -1;
    Autre.FPort = 0;
  }
  TPortRetenu& operator=(TPortRetenu&& Autre) noexcept {
    if (this != &Autre) {
      if (FSocket >= 0) ::close(FSocket);
      FSocket = Autre.FSocket;
      FPort = Autre.FPort;
      Autre.FSocket = -1;
      Autre.FPort = 0;
    }
    return *this;
  }
  TPortRetenu(const TPortRetenu&) = delete;
  TPortRetenu& operator=(const TPortRetenu&) = delete;

  bool Retenu() const { return FSocket >= 0; }
  // A stopped server's port, kept; when it cannot be, the test's output says so (the stop itself goes on).
  static TPortRetenu ApresArret(int Port) {
    TPortRetenu p(Port);
    if (!p.Retenu())
      std::fprintf(stderr, "serveur de test arrêté : son port %d n'a pas pu être retenu\n", Port);
    return p;
  }
  int Port() const { return FPort; }

private:
  int FSocket = -1;
  int FPort = 0;
};

// What a client finds at 127.0.0.1:Port: 0 when it connects, else the error (ECONNREFUSED where nothing listens).
inline int ErreurConnexion(int Port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in a = AdresseLocale(Port);
  const int erreur = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : errno;
  ::close(s);
  return erreur;
}

// Whether a socket without options can take the port (one that never had a connection: none lingers there).
inline bool PortLibre(int Port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in a = AdresseLocale(Port);
  const bool libre = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return libre;
}

}  // namespace kel::test
