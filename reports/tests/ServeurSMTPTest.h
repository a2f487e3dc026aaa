// A mail submission server for the mail sender's tests, on 127.0.0.1 and stopped with its object: it greets,
// offers STARTTLS (OpenSSL, with a leaf of the tests' throwaway CA), then AUTH PLAIN and LOGIN over TLS only,
// checks the one account it knows, and keeps every message it accepts with its envelope. The recipients it is
// told to refuse get a 550.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kel::test {

struct TMessageSMTP {
  std::string Utilisateur;
  std::string De;
  std::vector<std::string> Pour;
  std::string Donnees;  // as sent, dots unstuffed, without the final "."
};

class TServeurSMTPTest {
public:
  enum class TCertificat { Localhost, AutreNom };
  TServeurSMTPTest(std::string Utilisateur, std::string MotDePasse, TCertificat Certificat = TCertificat::Localhost,
                   bool OffrirStartTLS = true);
  ~TServeurSMTPTest();
  TServeurSMTPTest(const TServeurSMTPTest&) = delete;
  TServeurSMTPTest& operator=(const TServeurSMTPTest&) = delete;

  int Port() const { return FPort; }
  std::vector<TMessageSMTP> Messages();
  // The commands received before TLS started (what a listener on the wire could read).
  std::vector<std::string> CommandesEnClair();
  void RefuserDestinataire(const std::string& Adresse);

private:
  void Boucle();
  void Session(int Socket);

  std::string FUtilisateur, FMotDePasse;
  bool FStartTLS;
  void* FContexte = nullptr;  // SSL_CTX
  int FSocket = -1;
  int FPort = 0;
  std::atomic<bool> FFin{false};
  std::mutex FVerrou;
  std::vector<TMessageSMTP> FMessages;
  std::vector<std::string> FEnClair;
  std::vector<std::string> FRefuses;
  std::thread FFil;
};

}  // namespace kel::test
