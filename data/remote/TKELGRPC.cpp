// The gRPC call transport on grpc++ (GenericStub, blocking on the call's completion).
#include "data/remote/TKELGRPC.h"

#include <grpc/support/log.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <sstream>

#include "data/remote/web/EchelleDelais.h"
#include "data/remote/web/TWebPostService.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// grpc's threads outlive the calls: a channel given up on after a failed connection goes on resolving and
// connecting in the background, and may be building its TLS context while the process exits. By default
// OpenSSL frees its global state at exit, and such a thread would then read freed memory: a crash at the very
// end of a run that went well, which the exit code would report. OpenSSL is told not to, before anything starts
// it (it starts on first use, after the libraries are loaded); the end of the process frees that memory.
[[maybe_unused]] const bool OpenSSLSansNettoyageALaSortie = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

const char* const TexteErreurEnvoi = "Une erreur s'est produite lors de l'envoi au serveur !";
const char* const MarqueRequeteEnErreur = "Requête en erreur :";


// grpc writes its own errors on stderr: they go to the trace instead.
void TracerJournalGrpc(gpr_log_func_args* args) {
  try {
    KELLog::Ecrire("grpc", args->message ? args->message : "");
  } catch (...) {
  }
}

void InstallerJournalGrpc() {
  static std::once_flag fait;
  std::call_once(fait, [] { gpr_set_log_function(TracerJournalGrpc); });
}

std::string LireFichierTexte(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return std::string();
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool EstBoucleLocale(const std::string& hote) {
  return hote == "localhost" || hote == "[::1]" || hote.rfind("127.", 0) == 0;
}

// The session's key travels in every request, and the payload of the JSON transport is enciphered with it:
// without TLS nothing of a request is hidden. Said once per server in the report.
void SignalerAdresseEnClair(const TAdresseGRPC& a) {
  if (a.Https || EstBoucleLocale(a.Hote)) return;
  static std::mutex verrou;
  static std::set<std::string> signalees;
  {
    std::lock_guard<std::mutex> v(verrou);
    if (!signalees.insert(a.Autorite()).second) return;
  }
  try {
    KELLog::Signaler("Le service de comptabilité " + a.Autorite() +
                     " est joint sans chiffrement (http) : les requêtes et la clé de session circulent en clair.");
  } catch (...) {
  }
}

// The time-outs are waited on the service clients' scale (real by default).
std::chrono::system_clock::time_point Echeance(int ms) {
  return std::chrono::system_clock::now() + std::chrono::milliseconds(ms > 0 ? EchelleDelais::Appliquer(ms) : 0);
}

// The wait for the answer of a write sent in the background: the longest of the service clients' retry
// waits, whatever the receive time-out. That time-out is a reader's wait, and the send loop brings it back to
// the 2 s of the connection after each call; a write that a busy server answers later is being applied all
// the same, and reporting it as a failed communication would stop the work on a write the dossier holds.
constexpr int AttenteReponseAsynchrone = 90000;

}  // namespace

EGRPC::EGRPC(const std::string& Msg) : Exception(Msg) {
  if (!Trim(Msg).empty()) {
    try {
      KELLog::Signaler(Msg);
    } catch (...) {
    }
  }
  auto p = Msg.find(MarqueRequeteEnErreur);
  if (p != std::string::npos) DefinirMessage(Msg.substr(0, p));
}

TAdresseGRPC TAdresseGRPC::Analyser(const std::string& Url) {
  TAdresseGRPC a;
  std::string reste = Url.substr(0, Url.find('?'));
  std::string bas = reste;
  for (auto& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (bas.rfind("https://", 0) == 0) {
    a.Https = true;
    reste = reste.substr(8);
  } else if (bas.rfind("http://", 0) == 0) {
    reste = reste.substr(7);
  } else {
    // The address may carry credentials and a session key: it is never written out.
    throw EGRPC("Adresse du service invalide : schéma http ou https attendu");
  }
  auto barre = reste.find('/');
  std::string autorite = reste.substr(0, barre);
  a.Chemin = barre == std::string::npos ? std::string() : reste.substr(barre);
  // A trailing "/" would make "//" before the service name.
  while (!a.Chemin.empty() && a.Chemin.back() == '/') a.Chemin.pop_back();
  auto arobase = autorite.rfind('@');
  if (arobase != std::string::npos) {
    std::string ident = autorite.substr(0, arobase);
    autorite = autorite.substr(arobase + 1);
    auto dp = ident.find(':');
    a.Utilisateur = ident.substr(0, dp);
    a.MotDePasse = dp == std::string::npos ? std::string() : ident.substr(dp + 1);
    a.AvecIdentifiants = true;
  }
  std::string port;
  if (!autorite.empty() && autorite.front() == '[') {
    auto fin = autorite.find(']');
    if (fin == std::string::npos) throw EGRPC("Adresse du service invalide : hôte incomplet");
    a.Hote = autorite.substr(0, fin + 1);
    if (fin + 1 < autorite.size() && autorite[fin + 1] == ':') port = autorite.substr(fin + 2);
  } else {
    auto dp = autorite.find(':');
    a.Hote = autorite.substr(0, dp);
    if (dp != std::string::npos) port = autorite.substr(dp + 1);
  }
  if (a.Hote.empty()) throw EGRPC("Adresse du service invalide : hôte absent");
  if (port.empty()) {
    a.Port = a.Https ? 443 : 80;
  } else {
    int n = 0;
    for (char c : port) {
      if (c < '0' || c > '9' || n > 65535) throw EGRPC("Adresse du service invalide : port \"" + port + "\"");
      n = n * 10 + (c - '0');
    }
    if (n <= 0 || n > 65535) throw EGRPC("Adresse du service invalide : port \"" + port + "\"");
    a.Port = n;
  }
  return a;
}

std::string TAdresseGRPC::Autorite() const { return Hote + ":" + std::to_string(Port); }

struct TKELGRPC::TCanal {
  std::shared_ptr<grpc::Channel> Canal;
  std::unique_ptr<grpc::GenericStub> Stub;
};

TKELGRPC::TKELGRPC(const std::string& AUrl, const std::string& AEndpoint, bool Synchrone, int ATimeoutConnexion,
                   int ATimeoutReception)
    : FURL(AUrl),
      FEndpoint(AEndpoint),
      FSynchrone(Synchrone),
      FTimeoutConnexion(ATimeoutConnexion),
      FTimeoutReception(ATimeoutReception),
      FAdresse(TAdresseGRPC::Analyser(AUrl)) {
  InstallerJournalGrpc();
  SignalerAdresseEnClair(FAdresse);
}

TKELGRPC::~TKELGRPC() = default;

// One value for both transports: the HTTP client's default CA bundle.
void TKELGRPC::SetFichierCertificats(const std::string& Chemin) { TWebPostService::DefinirFichierCAParDefaut(Chemin); }

std::string TKELGRPC::FichierCertificats() {
  const std::string fichier = TWebPostService::FichierCAParDefaut();
  return fichier.empty() ? std::string("/etc/ssl/certs/ca-certificates.crt") : fichier;
}

void TKELGRPC::NouveauCanal() {
  std::shared_ptr<grpc::ChannelCredentials> identite;
  if (FAdresse.Https) {
    grpc::SslCredentialsOptions options;
    std::string fichier = FichierCertificats();
    options.pem_root_certs = LireFichierTexte(fichier);
    // An empty bundle would make grpc fall back on roots of its own choosing.
    if (options.pem_root_certs.empty())
      throw EGRPC("Fichier des autorités de certification illisible : " + fichier);
    identite = grpc::SslCredentials(options);
  } else {
    identite = grpc::InsecureChannelCredentials();
  }
  grpc::ChannelArguments args;
  args.SetString(GRPC_ARG_PRIMARY_USER_AGENT_STRING, "KEL-GRPC/v1");
  // gzip and identity only.
  args.SetInt(GRPC_COMPRESSION_CHANNEL_ENABLED_ALGORITHMS_BITSET, 5);
  // grpc's default of 4 MiB refuses real Select answers.
  args.SetMaxReceiveMessageSize(-1);
  args.SetMaxSendMessageSize(-1);
  // A replacement channel must not reuse the connection that just failed.
  args.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  auto canal = std::make_unique<TCanal>();
  canal->Canal = grpc::CreateCustomChannel(FAdresse.Autorite(), identite, args);
  canal->Stub = std::make_unique<grpc::GenericStub>(canal->Canal);
  FCanal = std::move(canal);
  ++FNbCanaux;
}

// The channel connected by Echeance. A connection the peer refuses (or any other failure to connect: no route,
// TLS refused) puts the channel in transient failure at once: that is the answer, nothing is waited for.
TKELGRPC::TIssue TKELGRPC::Connecter(std::chrono::system_clock::time_point Echeance) {
  for (;;) {
    const grpc_connectivity_state etat = FCanal->Canal->GetState(true);
    if (etat == GRPC_CHANNEL_READY) return TIssue::Succes;
    if (etat == GRPC_CHANNEL_TRANSIENT_FAILURE || etat == GRPC_CHANNEL_SHUTDOWN) return TIssue::ConnexionRefusee;
    if (!FCanal->Canal->WaitForStateChange(etat, Echeance)) return TIssue::EchecConnexion;
  }
}

// The channel learns of its lost connection a moment after the call it broke has ended: a channel still
// connected is given that moment (a quarter of a second, only after an "unavailable" status).
bool TKELGRPC::ConnexionPerdue() {
  if (FCanal->Canal->GetState(false) != GRPC_CHANNEL_READY) return true;
  return FCanal->Canal->WaitForStateChange(GRPC_CHANNEL_READY,
                                           std::chrono::system_clock::now() + std::chrono::milliseconds(250));
}

TKELGRPC::TIssue TKELGRPC::Poster(std::chrono::system_clock::time_point EcheanceConnexion) {
  if (!FCanal) NouveauCanal();
  const TIssue connexion = Connecter(EcheanceConnexion);
  if (connexion != TIssue::Succes) return connexion;

  grpc::ClientContext contexte;
  const int attente = FSynchrone || FTimeoutReception <= 0 ? FTimeoutReception
                                                           : std::max(FTimeoutReception, AttenteReponseAsynchrone);
  if (attente > 0) contexte.set_deadline(Echeance(attente));
  if (FAdresse.AvecIdentifiants && FAdresse.Https) {
    std::string paire = FAdresse.Utilisateur + ":" + FAdresse.MotDePasse;
    contexte.AddMetadata("authorization",
                         "Basic " + CryptageAES::Base64_Encode(std::vector<uint8_t>(paire.begin(), paire.end())));
  }
  const std::string methode = FAdresse.Chemin + "/" + FEndpoint + "/" + FAction;
  grpc::Slice tranche(FDonnees);
  grpc::ByteBuffer requete(&tranche, 1);
  grpc::ByteBuffer reponse;
  std::promise<grpc::Status> promesse;
  auto fin = promesse.get_future();
  FCanal->Stub->UnaryCall(&contexte, methode, grpc::StubOptions(), &requete, &reponse,
                          [&promesse](grpc::Status s) { promesse.set_value(std::move(s)); });
  grpc::Status statut = fin.get();
  if (statut.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED) return TIssue::EchecEnvoi;
  // grpc gives a connection that broke off during the call (the service died, or its network went) the
  // status "unavailable" as if the service had sent it, with the socket's error as its text ("Socket closed",
  // "recvmsg:Connection reset by peer"): the channel then has lost its connection, where the service's own
  // status leaves it connected. No answer, and the request may have reached the service.
  if (statut.error_code() == grpc::StatusCode::UNAVAILABLE && ConnexionPerdue()) {
    KELLog::Ecrire("TKELGRPC.Poster", "Connexion perdue pendant l'appel : " + statut.error_message());
    return TIssue::EchecEnvoi;
  }
  if (!statut.ok()) {
    FStatusCode = std::to_string(static_cast<int>(statut.error_code()));
    FReponseErreur = statut.error_message();
    return TIssue::StatutService;
  }
  if (FSynchrone) {
    std::vector<grpc::Slice> tranches;
    if (reponse.Valid() && reponse.Dump(&tranches).ok())
      for (const auto& t : tranches) FDataRetour.append(reinterpret_cast<const char*>(t.begin()), t.size());
  }
  return TIssue::Succes;
}

void TKELGRPC::Envoyer() {
  FPostErreur = false;
  FDataRetour.clear();
  FReponseErreur.clear();
  FStatusCode.clear();
  // One wait for the connection, the second channel's try included: a call waits at most its connection
  // time-out, then its receive time-out.
  const auto echeanceConnexion = Echeance(FTimeoutConnexion);
  TIssue issue = TIssue::EchecConnexion;
  try {
    issue = Poster(echeanceConnexion);
    if (issue == TIssue::EchecConnexion || issue == TIssue::ConnexionRefusee) {
      // Nothing was sent: one more try on a new channel is safe, even for a write.
      NouveauCanal();
      issue = Poster(echeanceConnexion);
      if (issue == TIssue::EchecConnexion || issue == TIssue::ConnexionRefusee) NouveauCanal();
    }
  } catch (const std::exception& e) {
    // No channel could be made (a CA bundle that cannot be read): nothing left, and the call failed all the
    // same, for the callers that read PostErreur rather than the exception (the sending wait window).
    FPostErreur = true;
    FConnexionRefusee = false;
    FPeutEtreRecue = false;
    FReponseErreur = e.what();
    throw;
  }
  FConnexionRefusee = issue == TIssue::ConnexionRefusee;
  FPeutEtreRecue = issue != TIssue::EchecConnexion && issue != TIssue::ConnexionRefusee;
  if (issue != TIssue::Succes && issue != TIssue::StatutService) {
    FPostErreur = true;
    FReponseErreur = TexteCommunicationImpossible;
    throw EGRPC(MessageEchec("500", FReponseErreur));
  }
  if (issue == TIssue::StatutService) {
    FPostErreur = true;
    throw EGRPC(MessageEchec(FStatusCode, FReponseErreur));
  }
}

const char* const TKELGRPC::TexteCommunicationImpossible = "Impossible d'établir la communication avec le serveur !";

std::string TKELGRPC::MessageEchec(const std::string& StatusCode, const std::string& ReponseErreur) {
  return std::string(TexteErreurEnvoi) + "\r\n" + StatusCode + ": \r\n" + ReponseErreur;
}

}  // namespace kel
