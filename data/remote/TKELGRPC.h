// One unary gRPC call to the accounting service, on grpc++'s GenericStub: the request message goes as it is
// to the address's path, "/", the service name, "/" and the method name, over HTTP/2 (h2c for "http", TLS
// for "https"). grpc++ frames the message, inflates compressed answers, reads the status from the header
// block or the trailers and percent-decodes "grpc-message"; it also decorates two request headers
// ("user-agent" becomes "grpc-c++/… KEL-GRPC/v1 …", "grpc-accept-encoding" "identity, gzip"), which a gRPC
// server needs neither to route nor to decode.
//
// TLS always verifies the certificate chain and the host name, against the bundle named by
// FichierCertificats (Debian's system bundle unless set). Credentials in the address ("user:password@")
// go as Basic authorization on https only: on http they would travel in clear. A plain "http" address
// other than this machine's gets one report line per server. The address itself is never written out (its
// query holds the session's key).
//
// A call object serves one thread at a time (its pool lends it out); its channel connects on demand and is
// replaced after a failure to connect. Both modes read the answer's status, so a write sent in the
// background never fails unseen; only the synchronous mode keeps the answer's body. The asynchronous mode
// waits for that status as long as the longest wait of the service clients' retries (90 s) at least, not
// only the receive time-out.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "foundation/log/U_KELException.h"

namespace kel {

// A failed call. Creating one writes a non-blank message to the report; a message holding
// "Requête en erreur :" keeps only what precedes it (the report line has the whole text).
class EGRPC : public Exception {
public:
  explicit EGRPC(const std::string& Msg);
  std::string ClassName() const override { return "EGRPC"; }
};

// The parts of a service address "scheme://[user:password@]host[:port]/path[?query]".
struct TAdresseGRPC {
  bool Https = false;
  std::string Hote;
  int Port = 0;             // the address's, else 443 for https and 80 otherwise
  std::string Chemin;       // before any "?", without a trailing "/"
  std::string Utilisateur;  // credentials, when the address carries some
  std::string MotDePasse;
  bool AvecIdentifiants = false;

  // Raises EGRPC for an address that is not http(s) or has no host or an invalid port.
  static TAdresseGRPC Analyser(const std::string& Url);
  std::string Autorite() const;  // host ":" port
};

class TKELGRPC {
public:
  TKELGRPC(const std::string& AUrl, const std::string& AEndpoint, bool Synchrone, int ATimeoutConnexion,
           int ATimeoutReception);
  ~TKELGRPC();
  TKELGRPC(const TKELGRPC&) = delete;
  TKELGRPC& operator=(const TKELGRPC&) = delete;

  const std::string& URL() const { return FURL; }
  const std::string& Endpoint() const { return FEndpoint; }
  const std::string& Action() const { return FAction; }
  void SetAction(const std::string& Valeur) { FAction = Valeur; }
  bool Synchrone() const { return FSynchrone; }
  int TimeoutConnexion() const { return FTimeoutConnexion; }
  void SetTimeoutConnexion(int Valeur) { FTimeoutConnexion = Valeur; }
  int TimeoutReception() const { return FTimeoutReception; }
  void SetTimeoutReception(int Valeur) { FTimeoutReception = Valeur; }

  // The request message (its protocol-buffer bytes) of the next call.
  void SetDonnees(std::string Octets) { FDonnees = std::move(Octets); }

  // Performs the call. A failure to connect (nothing sent) is tried once more on a new channel, both tries
  // within the connection time-out; a refused connection fails at once, without waiting that time-out; any
  // other failure is not re-sent. Failures raise EGRPC "Une erreur s'est produite lors de l'envoi au serveur !",
  // CR LF, the status ("500" when the service could not be reached, did not answer in time, or its
  // connection broke off during the call), ": ", CR LF and ReponseErreur.
  void Envoyer();
  // The last call got no answer: the service could not be reached, did not answer in time, or its
  // connection broke off during the call (no status of the service).
  bool SansReponse() const { return FPostErreur && FStatusCode.empty(); }
  // Whether the last call's request may have reached the service: false only when no connection was made.
  bool PeutEtreRecue() const { return FPeutEtreRecue; }
  // The last call found no one to connect to: refused (or another failure to connect that answers at once),
  // not a connection that did not come in time.
  bool ConnexionRefusee() const { return FConnexionRefusee; }
  // The message of that failure for a status and an answer text (what Envoyer raises).
  static std::string MessageEchec(const std::string& StatusCode, const std::string& ReponseErreur);
  // The answer text of a call that reached no service or got no answer in time (status "500").
  static const char* const TexteCommunicationImpossible;

  const std::string& StatusCode() const { return FStatusCode; }
  const std::string& StatusTexte() const { return FStatusTexte; }
  const std::string& ReponseErreur() const { return FReponseErreur; }
  bool PostErreur() const { return FPostErreur; }
  const std::string& DataRetour() const { return FDataRetour; }
  // Channels made so far (the first included): a failed connection replaces the channel.
  int NbCanauxCrees() const { return FNbCanaux; }

  // CA bundle that verifies https peers: the same process-wide value as TWebPostService's default CA file
  // (setting either sets both; empty restores the system bundle).
  static void SetFichierCertificats(const std::string& Chemin);
  static std::string FichierCertificats();

private:
  struct TCanal;
  enum class TIssue { Succes, ConnexionRefusee, EchecConnexion, EchecEnvoi, StatutService };
  TIssue Connecter(std::chrono::system_clock::time_point Echeance);
  bool ConnexionPerdue();
  TIssue Poster(std::chrono::system_clock::time_point EcheanceConnexion);
  void NouveauCanal();

  std::string FURL, FEndpoint, FAction;
  bool FSynchrone;
  int FTimeoutConnexion, FTimeoutReception;
  TAdresseGRPC FAdresse;
  std::string FDonnees;
  std::string FStatusCode, FStatusTexte, FReponseErreur, FDataRetour;
  bool FPostErreur = false;
  bool FPeutEtreRecue = false;
  bool FConnexionRefusee = false;
  int FNbCanaux = 0;
  std::unique_ptr<TCanal> FCanal;
};

}  // namespace kel
