/*
 * Runs a small SMTP server on the loopback address, in its own thread, for tests that send mail.
 * The constructor prepares the TLS context and the listening socket, then starts Boucle, which
 * accepts one client at a time and gives it to Session. Session talks through TConnexionSMTP,
 * which moves from clear text to TLS when the client asks for it; login is accepted only under
 * TLS, and MAIL only after login. Stored messages, commands seen in clear and refused recipients
 * are shared with the test's thread, so they are touched under FVerrou.
 */
#include "reports/tests/ServeurSMTPTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "foundation/KELCryptage.h"

namespace kel::test {

namespace {

std::string DecoderB64(const std::string& Texte) {
  const std::vector<uint8_t> o = kel::CryptageAES::Base64_Decode(Texte);
  return std::string(o.begin(), o.end());
}

std::string EncoderB64(const std::string& Texte) {
  return kel::CryptageAES::Base64_Encode(std::vector<uint8_t>(Texte.begin(), Texte.end()));
}

// One connection, in clear or over TLS once STARTTLS has run.
class TConnexionSMTP {
public:
  // The socket is borrowed: Boucle closes it after Session has returned, so the destructor can
  // still send the TLS closing notice.
  explicit TConnexionSMTP(int Socket) : FSocket(Socket) {}
  ~TConnexionSMTP() {
    if (FSsl) {
      SSL_shutdown(FSsl);
      SSL_free(FSsl);
    }
  }
  bool DemarrerTLS(SSL_CTX* Contexte) {
    FSsl = SSL_new(Contexte);
    SSL_set_fd(FSsl, FSocket);
    // Bytes that came in clear behind STARTTLS are dropped, or they would be run as commands
    // received under TLS.
    FTampon.clear();
    return SSL_accept(FSsl) == 1;
  }
  bool EnTLS() const { return FSsl != nullptr; }
  void Ecrire(const std::string& Ligne) {
    const std::string t = Ligne + "\r\n";
    if (FSsl) SSL_write(FSsl, t.data(), static_cast<int>(t.size()));
    else (void)::send(FSocket, t.data(), t.size(), MSG_NOSIGNAL);
  }
  // One line without its CRLF; false at the end of the connection.
  bool Lire(std::string& Ligne) {
    // One read may bring half a line or several. From "EHLO a\r\nNO" the call returns "EHLO a" and
    // leaves "NO" in FTampon for the next one.
    for (;;) {
      const size_t fin = FTampon.find("\r\n");
      if (fin != std::string::npos) {
        Ligne = FTampon.substr(0, fin);
        FTampon.erase(0, fin + 2);
        return true;
      }
      char t[4096];
      const int n = FSsl ? SSL_read(FSsl, t, sizeof t) : static_cast<int>(::recv(FSocket, t, sizeof t, 0));
      // Also reached when the receive timeout set in Boucle expires, so a silent client ends its
      // session.
      if (n <= 0) return false;
      FTampon.append(t, static_cast<size_t>(n));
    }
  }

private:
  int FSocket;
  SSL* FSsl = nullptr;
  std::string FTampon;
};

std::string Apres(const std::string& Ligne, size_t Position) {
  return Ligne.size() > Position ? Ligne.substr(Position) : std::string();
}

// "MAIL FROM:<x> SIZE=10" gives "x"; without a proper pair of brackets the whole argument comes
// back.
std::string Adresse(const std::string& Argument) {
  const size_t a = Argument.find('<'), b = Argument.find('>');
  if (a == std::string::npos || b == std::string::npos || b < a) return Argument;
  return Argument.substr(a + 1, b - a - 1);
}

}  // namespace

TServeurSMTPTest::TServeurSMTPTest(std::string Utilisateur, std::string MotDePasse, TCertificat Certificat,
                                   bool OffrirStartTLS)
    : FUtilisateur(std::move(Utilisateur)), FMotDePasse(std::move(MotDePasse)), FStartTLS(OffrirStartTLS) {
  // A client that hangs up mid-session must not end the test program on the server's next write.
  ::signal(SIGPIPE, SIG_IGN);
  const TCertificatsTest& c = CertificatsTest();
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  // Certificate and key switch together, since OpenSSL rejects a key that does not match the
  // certificate already loaded.
  const bool autre = Certificat == TCertificat::AutreNom;
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, (autre ? c.CertificatAutreNom : c.Certificat).c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, (autre ? c.CleAutreNom : c.Cle).c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("contexte TLS du serveur SMTP de test");
  FContexte = ctx;
  FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one at bind and getsockname reads it back into
  // the same structure.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t l = sizeof a;
  if (::bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(FSocket, 4) != 0 ||
      ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &l) != 0)
    throw std::runtime_error("écoute du serveur SMTP de test");
  FPort = ntohs(a.sin_port);
  // Started last, because Boucle uses the socket at once. Clients connecting earlier wait in the
  // listen queue.
  FFil = std::thread([this] { Boucle(); });
}

TServeurSMTPTest::~TServeurSMTPTest() {
  FFin = true;
  // Joined before the socket and the context are released, as the thread uses both. FFin is read
  // only between sessions, so this waits for a running one to end.
  if (FFil.joinable()) FFil.join();
  ::close(FSocket);
  SSL_CTX_free(static_cast<SSL_CTX*>(FContexte));
}

std::vector<TMessageSMTP> TServeurSMTPTest::Messages() {
  std::lock_guard<std::mutex> v(FVerrou);
  return FMessages;
}

std::vector<std::string> TServeurSMTPTest::CommandesEnClair() {
  std::lock_guard<std::mutex> v(FVerrou);
  return FEnClair;
}

// Compared exactly, case included, with what Adresse extracts from the RCPT line.
void TServeurSMTPTest::RefuserDestinataire(const std::string& Adresse) {
  std::lock_guard<std::mutex> v(FVerrou);
  FRefuses.push_back(Adresse);
}

void TServeurSMTPTest::Boucle() {
  while (!FFin) {
    pollfd p{FSocket, POLLIN, 0};
    // Waiting 50 ms at a time lets the loop notice FFin even when no client comes; a blocking
    // accept would hold up the destructor.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int s = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (s < 0) continue;
    timeval delai{10, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    Session(s);
    ::close(s);
  }
}

void TServeurSMTPTest::Session(int Socket) {
  TConnexionSMTP c(Socket);
  c.Ecrire("220 localhost ESMTP test");
  std::string utilisateur;
  TMessageSMTP message;
  std::string ligne;
  auto verifier = [&](const std::string& u, const std::string& m) {
    if (u == FUtilisateur && m == FMotDePasse) {
      utilisateur = u;
      c.Ecrire("235 2.7.0 Authentication successful");
    } else {
      c.Ecrire("535 5.7.8 Authentication credentials invalid");
    }
  };
  while (c.Lire(ligne)) {
    // The STARTTLS line itself is still recorded here; later lines are not once TLS is up.
    if (!c.EnTLS()) {
      std::lock_guard<std::mutex> v(FVerrou);
      FEnClair.push_back(ligne);
    }
    std::string verbe = ligne.substr(0, ligne.find(' '));
    for (char& ch : verbe) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (verbe == "EHLO" || verbe == "HELO") {
      // AUTH is offered only under TLS, so the client has to send EHLO again after STARTTLS. A
      // hyphen after 250 announces a further line, a space marks the last.
      if (!c.EnTLS() && FStartTLS) {
        c.Ecrire("250-localhost");
        c.Ecrire("250 STARTTLS");
      } else if (c.EnTLS()) {
        c.Ecrire("250-localhost");
        c.Ecrire("250 AUTH PLAIN LOGIN");
      } else {
        c.Ecrire("250 localhost");
      }
    } else if (verbe == "STARTTLS" && FStartTLS && !c.EnTLS()) {
      // This reply must leave in clear, before the handshake: the client waits for it to begin
      // TLS.
      c.Ecrire("220 2.0.0 Ready to start TLS");
      if (!c.DemarrerTLS(static_cast<SSL_CTX*>(FContexte))) return;
    } else if (verbe == "AUTH" && c.EnTLS()) {
      const std::string arg = Apres(ligne, 5);
      if (arg.rfind("PLAIN", 0) == 0) {
        std::string b64 = Apres(arg, 6);
        if (b64.empty()) {
          c.Ecrire("334 ");
          if (!c.Lire(b64)) return;
        }
        const std::string d = DecoderB64(b64);
        // The decoded text is identity, NUL, user, NUL, password. For "\0bob\0pw", z1 = 0 and z2 =
        // 4, which gives "bob" and "pw"; with fewer than two NULs the answer is 501.
        const size_t z1 = d.find('\0'), z2 = z1 == std::string::npos ? z1 : d.find('\0', z1 + 1);
        if (z2 == std::string::npos) c.Ecrire("501 5.5.2 Syntax error");
        else verifier(d.substr(z1 + 1, z2 - z1 - 1), d.substr(z2 + 1));
      } else if (arg.rfind("LOGIN", 0) == 0) {
        // The user name may come on the AUTH line or be asked for; the password is asked for in
        // both cases.
        std::string u = Apres(arg, 6), m;
        if (u.empty()) {
          c.Ecrire("334 " + EncoderB64("Username:"));
          if (!c.Lire(u)) return;
        }
        c.Ecrire("334 " + EncoderB64("Password:"));
        if (!c.Lire(m)) return;
        verifier(DecoderB64(u), DecoderB64(m));
      } else {
        c.Ecrire("504 5.5.4 Unrecognized authentication type");
      }
    } else if (verbe == "MAIL") {
      if (utilisateur.empty()) {
        c.Ecrire("530 5.7.0 Authentication required");
        continue;
      }
      // Starts afresh, so recipients of an earlier message in the session do not carry over.
      message = TMessageSMTP{};
      message.Utilisateur = utilisateur;
      message.De = Adresse(ligne);
      c.Ecrire("250 2.1.0 Ok");
    } else if (verbe == "RCPT") {
      const std::string pour = Adresse(ligne);
      bool refuse = false;
      {
        std::lock_guard<std::mutex> v(FVerrou);
        refuse = std::find(FRefuses.begin(), FRefuses.end(), pour) != FRefuses.end();
      }
      if (refuse) {
        c.Ecrire("550 5.1.1 <" + pour + ">: Recipient address rejected: User unknown");
        // Only this recipient is left out; the session goes on and the others can still be
        // accepted.
        continue;
      }
      message.Pour.push_back(pour);
      c.Ecrire("250 2.1.5 Ok");
    } else if (verbe == "DATA") {
      c.Ecrire("354 End data with <CR><LF>.<CR><LF>");
      // A lone "." ends the text, and a doubled leading dot loses one: "..x" is stored as ".x".
      // Lines get back the CRLF that Lire removed.
      std::string d;
      while (c.Lire(ligne) && ligne != ".") d += (ligne.rfind("..", 0) == 0 ? ligne.substr(1) : ligne) + "\r\n";
      {
        // Stored before the 250 goes out, so a test whose client has seen the acceptance finds the
        // message in Messages().
        std::lock_guard<std::mutex> v(FVerrou);
        message.Donnees = d;
        FMessages.push_back(message);
      }
      c.Ecrire("250 2.0.0 Ok: queued");
    } else if (verbe == "RSET" || verbe == "NOOP") {
      c.Ecrire("250 2.0.0 Ok");
    } else if (verbe == "QUIT") {
      c.Ecrire("221 2.0.0 Bye");
      return;
    } else {
      // AUTH in clear and a second STARTTLS also end up here, as their branches test the TLS
      // state.
      c.Ecrire("502 5.5.2 Error: command not recognized");
    }
  }
}

}  // namespace kel::test
