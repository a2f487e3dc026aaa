// A stand-in for the AI assistant program, for the host window's tests: it connects to the host's socket
// named by "--socket=", says hello with a window id, then writes every text it receives into the file of
// "--journal=" (one a line) and acknowledges it. With "--muet" it never says hello and waits to be killed.
// Its first journal line gives its process id and group.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::string socket, journal;
  bool muet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--socket=", 0) == 0) socket = a.substr(9);
    else if (a.rfind("--journal=", 0) == 0) journal = a.substr(10);
    else if (a == "--muet") muet = true;
  }
  std::ofstream sortie(journal, std::ios::app);
  sortie << "PID " << getpid() << " GROUPE " << getpgrp() << std::endl;
  for (int i = 1; i < argc; ++i) sortie << "ARG " << argv[i] << std::endl;
  if (muet) {
    for (;;) pause();
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  std::strncpy(adresse.sun_path, socket.c_str(), sizeof adresse.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) return 2;
  const std::string bonjour = "BONJOUR 4242\n";
  if (::write(fd, bonjour.data(), bonjour.size()) < 0) return 3;
  std::string tampon;
  char bloc[512];
  for (;;) {
    const ssize_t n = ::read(fd, bloc, sizeof bloc);
    if (n <= 0) return 0;
    tampon.append(bloc, static_cast<size_t>(n));
    for (size_t fin; (fin = tampon.find('\n')) != std::string::npos;) {
      sortie << "MSG " << tampon.substr(0, fin) << std::endl;
      tampon.erase(0, fin + 1);
      if (::write(fd, "OK\n", 3) < 0) return 3;
    }
  }
}
