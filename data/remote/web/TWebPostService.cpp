/*
 * Builds, sends and judges one HTTP request at a time on a libcurl handle that the component keeps
 * between calls. Execute drives the exchange: it runs Tentative once, or twice after a connection
 * reset that allows it, then turns a failure into an exception or leaves it in the result fields.
 * Tentative clears those fields, resets the handle, sets every option again from the settings,
 * performs the request and fills the fields through the two receiving callbacks. After a transport
 * failure the handle is thrown away and rebuilt, so whatever must be read from it has to be read
 * before that.
 */
#include "data/remote/web/TWebPostService.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "data/remote/web/EchelleDelais.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Called by each TConnexion before it makes its handle, so the global initialisation comes first;
// call_once lets clients created on several threads share a single one.
void InitialiserCurl() {
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Guards the string of CAParDefaut, which any thread may read while making a request. Take it
// before touching that string.
std::mutex& VerrouCA() {
  static std::mutex verrou;
  return verrou;
}
std::string& CAParDefaut() {
  static std::string chemin;
  return chemin;
}

bool CommencePar(const std::string& texte, const std::string& debut) {
  return texte.size() >= debut.size() && texte.compare(0, debut.size(), debut) == 0;
}
bool FinitPar(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}
// Header names compare without regard to case. The casts matter: tolower on a negative char is
// undefined.
bool MemesLettres(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// application/x-www-form-urlencoded form of a value (its UTF-8 bytes).
std::string EncoderValeurFormulaire(const std::string& valeur) {
  static const char* hexa = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : valeur) {
    if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') r += static_cast<char>(c);
    else if (c == ' ') r += '+';
    else {
      // One escape per byte, high half first: "é" is the bytes C3 A9 in UTF-8 and becomes
      // "%C3%A9".
      r += '%';
      r += hexa[c >> 4];
      r += hexa[c & 15];
    }
  }
  return r;
}

struct TEnteteRequete {
  std::string Nom;
  std::string Valeur;
};

// The lines of Header as (name, value): cut at the first colon, both trimmed. A value may hold colons of its
// own (addresses, times), so only the first one separates. Lines without a colon or name are left out.
std::vector<TEnteteRequete> LireEntetes(const std::string& header) {
  std::vector<TEnteteRequete> r;
  size_t debut = 0;
  // The last line ends at size(), which moves debut to size() + 1 and stops the loop; an empty
  // header makes one pass and yields nothing.
  while (debut <= header.size()) {
    size_t fin = header.find('\n', debut);
    if (fin == std::string::npos) fin = header.size();
    std::string ligne = header.substr(debut, fin - debut);
    // The cut is made at LF, so lines ended by CR LF and by LF alone are both read.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t deuxPoints = ligne.find(':');
    if (deuxPoints != std::string::npos) {
      std::string nom = Trim(ligne.substr(0, deuxPoints));
      if (!nom.empty()) r.push_back({nom, Trim(ligne.substr(deuxPoints + 1))});
    }
    debut = fin + 1;
  }
  return r;
}

bool EnteteDonne(const std::vector<TEnteteRequete>& entetes, const std::string& nom) {
  for (const TEnteteRequete& e : entetes)
    if (MemesLettres(e.Nom, nom)) return true;
  return false;
}

// Windows socket error numbers, which the callers' texts carry ("Erreur de socket n° 10061").
struct TErreurSocket {
  int Errno;
  int Code;
  const char* Texte;
};
// Maps the system's errno to the number and text put into the message. ECONNRESET and EPIPE share
// 10054, since both mean that the other side closed the connection.
constexpr TErreurSocket ErreursSocket[] = {
    {ECONNREFUSED, 10061, "Connexion refusée."},
    {ECONNRESET, 10054, "Connexion réinitialisée par le correspondant."},
    {EPIPE, 10054, "Connexion réinitialisée par le correspondant."},
    {ECONNABORTED, 10053, "Connexion interrompue par le logiciel de l'hôte."},
    {ETIMEDOUT, 10060, "Délai de connexion dépassé."},
    {EHOSTUNREACH, 10065, "Hôte inaccessible."},
    {ENETUNREACH, 10051, "Réseau inaccessible."},
};
// The one failure that Tentative considers sending again.
constexpr int CodeCoupure = 10054;

// A socket failure in the words of a person who must act on it, naming the server.
std::string RaisonEchecSocket(int Code, const std::string& Serveur) {
  switch (Code) {
    case 10061:
      return Format("Le serveur \"%s\" refuse la connexion : aucun service n'y répond (service arrêté, ou adresse ou "
                    "port erronés).",
                    Serveur);
    case 10060: return Format("Le serveur \"%s\" n'a pas répondu dans le délai (serveur arrêté ou injoignable).", Serveur);
    case 10065:
    case 10051:
      return Format("Le serveur \"%s\" est inaccessible depuis ce poste (réseau ou adresse à vérifier).", Serveur);
    // Takes 10054 and 10053, the two cuts of a connection already made.
    default: return Format("La connexion au serveur \"%s\" a été coupée.", Serveur);
  }
}

struct TEchec {
  std::string Message;
  int CodeSocket = 0;
};

// Must run before the connection is rebuilt, because it questions the handle that failed. The
// order of the tests decides the wording: time-outs first, then known socket errors, certificate
// refusals, and last a general text with libcurl's own number.
TEchec DecrireEchec(CURL* easy, CURLcode code, const char* tampon) {
  long osErrno = 0;
  curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
  const std::string detail = tampon[0] ? std::string(tampon) : std::string(curl_easy_strerror(code));
  // libcurl does not always keep the system's number of a reset met inside TLS or a read; its text does.
  if (osErrno == 0 && (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_SSL_CONNECT_ERROR) &&
      (detail.find("reset by peer") != std::string::npos || detail.find("Broken pipe") != std::string::npos))
    osErrno = ECONNRESET;
  // libcurl gives one code for both time-outs, so its text tells them apart; "onnect" matches with
  // either case of the first letter. A connect time-out carries 10060, a read time-out carries 0
  // and so is not reported as a socket error.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    if (detail.find("onnect") != std::string::npos || detail.find("onnection timed out") != std::string::npos)
      return {Format("Erreur de socket n° %d\r\n%s", 10060, "Délai de connexion dépassé."), 10060};
    return {"Délai de lecture dépassé.", 0};
  }
  // A refused certificate is told as such even if a system number is set. An errno absent from the
  // table falls through to the texts below.
  if (osErrno != 0 && code != CURLE_PEER_FAILED_VERIFICATION) {
    for (const TErreurSocket& e : ErreursSocket)
      if (e.Errno == osErrno) return {Format("Erreur de socket n° %d\r\n%s", e.Code, e.Texte), e.Code};
  }
  if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
    return {"Le certificat du serveur est refusé : " + detail, 0};
  return {Format("Erreur de communication (%d) : %s", static_cast<int>(code), detail), 0};
}

// What the callbacks write into. It owns neither buffer: both belong to Tentative or the component
// and must live until curl_easy_perform returns.
struct TReception {
  std::string* Corps = nullptr;
  std::vector<std::string>* Lignes = nullptr;
  std::string LigneStatut;
};

// Called once per block received, hence the append. Returning anything but the number of bytes
// offered would make libcurl abort the transfer.
size_t RecevoirCorps(char* donnees, size_t taille, size_t nombre, void* contexte) {
  auto* r = static_cast<TReception*>(contexte);
  r->Corps->append(donnees, taille * nombre);
  return taille * nombre;
}

// Receives one header line per call. Clearing at each status line leaves the lines of the last
// answer only, so ValeurEntete cannot pick up a header of a redirection. The blank line that
// closes the headers is not kept.
size_t RecevoirEntete(char* donnees, size_t taille, size_t nombre, void* contexte) {
  auto* r = static_cast<TReception*>(contexte);
  std::string ligne(donnees, taille * nombre);
  while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
  // Each answer (an interim 100, a redirection, the final one) starts with its status line.
  if (CommencePar(ligne, "HTTP/")) {
    r->Lignes->clear();
    r->LigneStatut = ligne;
  }
  if (!ligne.empty()) r->Lignes->push_back(ligne);
  return taille * nombre;
}

// The reason phrase of "HTTP/1.1 404 Not Found".
std::string TexteStatut(const std::string& ligneStatut) {
  const size_t premier = ligneStatut.find(' ');
  if (premier == std::string::npos) return std::string();
  // In "HTTP/1.1 404 Not Found" the spaces found are at 8 and 12, and the phrase starts at 13. A
  // status line without a phrase gives an empty text.
  const size_t second = ligneStatut.find(' ', premier + 1);
  if (second == std::string::npos) return std::string();
  return Trim(ligneStatut.substr(second + 1));
}

// Takes the first line of that name; an absent header and an empty one both give an empty string.
std::string ValeurEntete(const std::vector<std::string>& lignes, const std::string& nom) {
  for (const std::string& l : lignes) {
    const size_t p = l.find(':');
    if (p != std::string::npos && MemesLettres(Trim(l.substr(0, p)), nom)) return Trim(l.substr(p + 1));
  }
  return std::string();
}

// Owns the list for libcurl, which keeps only the pointer given to CURLOPT_HTTPHEADER: the object
// must outlive the transfer.
struct TListeEntetesCurl {
  curl_slist* Liste = nullptr;
  ~TListeEntetesCurl() { curl_slist_free_all(Liste); }
  void Ajouter(const std::string& ligne) { Liste = curl_slist_append(Liste, ligne.c_str()); }
};

// Owns the multipart form, which must also last until the transfer ends. It stays null when there
// is no file, and freeing null does nothing.
struct TMimeCurl {
  curl_mime* Mime = nullptr;
  ~TMimeCurl() { curl_mime_free(Mime); }
};

}  // namespace

// ---- TWebPostItems ----

void TWebPostItems::VerifierIndex(int Index, int Limite) const {
  // Limite is included. Insert passes Count(), so that inserting at the end is allowed; the others
  // pass Count() - 1, which is -1 for an empty list and refuses every index.
  if (Index < 0 || Index > Limite) throw ERangeError(Format("Index de liste hors limites (%d)", Index));
}

// The reference is good until the next change of the list, which may move the fields: fill the
// field before adding another.
TWebPostItem& TWebPostItems::Add() {
  FItems.emplace_back();
  return FItems.back();
}

TWebPostItem& TWebPostItems::Insert(int Index) {
  VerifierIndex(Index, Count());
  return *FItems.insert(FItems.begin() + Index, TWebPostItem{});
}

const TWebPostItem& TWebPostItems::GetItem(int Index) const {
  VerifierIndex(Index, Count() - 1);
  return FItems[static_cast<size_t>(Index)];
}

void TWebPostItems::SetItem(int Index, const TWebPostItem& Valeur) {
  VerifierIndex(Index, Count() - 1);
  FItems[static_cast<size_t>(Index)] = Valeur;
}

void TWebPostItems::Delete(int Index) {
  VerifierIndex(Index, Count() - 1);
  FItems.erase(FItems.begin() + Index);
}

// ---- TWebPostService ----

struct TWebPostService::TConnexion {
  // The handle carries the live connection, so destroying this object closes it. The redirection
  // switch lives beside it and therefore starts again at false with each new object.
  CURL* Easy = nullptr;
  bool Redirection = false;
  TConnexion() {
    InitialiserCurl();
    Easy = curl_easy_init();
    if (!Easy) throw EWebPostService("Impossible de créer la connexion HTTP !");
  }
  ~TConnexion() { curl_easy_cleanup(Easy); }
};

TWebPostService::TWebPostService(bool ConnexionPersistante)
    : FConnexionPersistante(ConnexionPersistante), FConnexion(std::make_unique<TConnexion>()) {}

// Defined here, where TConnexion is complete, as the unique_ptr needs to delete it.
TWebPostService::~TWebPostService() = default;

void TWebPostService::DefinirFichierCAParDefaut(const std::string& Chemin) {
  std::lock_guard<std::mutex> verrou(VerrouCA());
  CAParDefaut() = Chemin;
}

// Returns a copy, since a reference would be read after the lock is released.
std::string TWebPostService::FichierCAParDefaut() {
  std::lock_guard<std::mutex> verrou(VerrouCA());
  return CAParDefaut();
}

void TWebPostService::AppliquerReglageFichierCA() {
  DefinirFichierCAParDefaut(
      Trim(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "FichierCA")));
}

void TWebPostService::SetUrlParams(const std::string& Valeur) {
  std::string v = Trim(Valeur);
  // "a=1" becomes "?a=1"; an empty value stays empty, so that the address gets no lone "?".
  FUrlParams = (v.empty() || v[0] == '?') ? v : "?" + v;
}

// Replaces the whole Header in both cases, so other header lines must be set after this call.
void TWebPostService::SetEncapsulerXML(bool Valeur) {
  FEncapsulerXML = Valeur;
  FHeader = Valeur ? "Content-Type: text/xml, application/xml" : "Content-Type: application/x-www-form-urlencoded";
}

bool TWebPostService::GererRedirection() const { return FConnexion && FConnexion->Redirection; }

void TWebPostService::SetGererRedirection(bool Valeur) {
  if (FConnexion) FConnexion->Redirection = Valeur;
}

std::string TWebPostService::MethodeToString(TMethode Methode) {
  switch (Methode) {
    case TMethode::GET: return "GET";
    case TMethode::POST: return "POST";
    case TMethode::PUT: return "PUT";
    case TMethode::DELETE: return "DELETE";
    case TMethode::PATCH: return "PATCH";
  }
  return "POST";
}

bool TWebPostService::StrDansArrayErreur(const std::string& Statut) {
  return Statut == "400" || Statut == "405" || Statut == "502" || Statut == "503" || Statut == "504";
}

// Prefix and suffix are removed independently. When the suffix is found the result comes from the
// trimmed text, so a line end after the envelope goes too; otherwise the blanks of the text are
// kept.
std::string TWebPostService::RetirerEnveloppe(const std::string& Texte) {
  std::string r = Texte;
  if (CommencePar(r, PrefixeXML)) r.erase(0, std::strlen(PrefixeXML));
  std::string rogne = Trim(r);
  if (FinitPar(rogne, SuffixeXML)) r = rogne.substr(0, rogne.size() - std::strlen(SuffixeXML));
  return r;
}

std::string TWebPostService::PostResult() const {
  return FEncapsulerXML ? RetirerEnveloppe(FPostResult) : FPostResult;
}

namespace {

// Scheme, server and port: the port goes after the host, before a path the server may carry (a platform
// address given whole, "web01/comptabilite"), and not at all when the host already names one.
std::string AdresseServeur(bool ModeHttps, const std::string& Serveur, int Port) {
  std::string a = Serveur;
  // find gives npos when there is no path, and min turns it into the end of the text. With port
  // 8080, "web01/comptabilite" becomes "web01:8080/comptabilite" (insertion at 5), while
  // "web01:81/x" is left alone.
  const size_t finHote = std::min(a.find('/'), a.size());
  if (Port != 0 && a.substr(0, finHote).find(':') == std::string::npos) a.insert(finHote, ":" + std::to_string(Port));
  return (ModeHttps ? "https://" : "http://") + a;
}

}  // namespace

std::string TWebPostService::Adresse() const {
  return AdresseServeur(FModeHttps, FServer, FPort) + "/" + FAction + FUrlParams;
}

std::string TWebPostService::TexteFormulaire() const {
  std::string texte;
  for (int i = 0; i < FItems.Count(); ++i) {
    if (i > 0) texte += '&';
    // Only the value is encoded; the name goes out as it stands. The fields (a, "1 2") and (b,
    // "x&y") give "a=1+2&b=x%26y".
    texte += FItems.GetItem(i).Name + "=" + EncoderValeurFormulaire(FItems.GetItem(i).Value);
  }
  if (FEncapsulerXML) {
    // Each end of the envelope is added only where it is missing, so a text already wrapped is not
    // wrapped twice.
    if (!CommencePar(texte, PrefixeXML)) texte = PrefixeXML + texte;
    if (!FinitPar(Trim(texte), SuffixeXML)) texte += SuffixeXML;
  }
  return texte;
}

// The old connection is closed before the new one is made. The handle's transfer figures are lost
// with it.
void TWebPostService::ReconstruireConnexion() {
  FConnexion.reset();
  FConnexion = std::make_unique<TConnexion>();
}

// The results are cleared first, so that an exception from here leaves nothing of the previous
// exchange. An HTTP error status returns false like a success: the server did answer, and the
// request is not repeated.
bool TWebPostService::Tentative(bool DejaRejoue) {
  FPostErreur = false;
  FRequetePeutEtreRecue = false;
  FCodeSocket = 0;
  FStatusCode.clear();
  FStatusTexte.clear();
  FPostResult.clear();
  FContentType.clear();
  FContentDisposition.clear();
  FContentEncoding.clear();
  FLignesEntete.clear();

  CURL* easy = FConnexion->Easy;
  // A reset handle keeps its live connection: only the options of the previous call go.
  curl_easy_reset(easy);
  // Handed to libcurl after the reset, which would otherwise forget it. It starts empty so that
  // DecrireEchec can tell whether libcurl wrote a text.
  char tampon[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, tampon);
  // Keeps libcurl from using signals for its time-outs, which would be unsound with clients on
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);

  TMimeCurl mime;
  std::string texteFormulaire;
  const bool multipart = !FCheminFichier.empty();
  TListeEntetesCurl entetes;
  std::vector<TEnteteRequete> lues = LireEntetes(FHeader);
  std::string corpsEnvoye;
  bool avecCorps = false;

  {
    if (multipart) {
      std::ifstream fichier(FCheminFichier, std::ios::binary);
      // Caught by Execute, which records it as a failed exchange with status "-1".
      if (!fichier) throw EFOpenError(Format("Impossible d'ouvrir le fichier \"%s\"", FCheminFichier));
      std::string contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
      mime.Mime = curl_mime_init(easy);
      for (int i = 0; i < FItems.Count(); ++i) {
        curl_mimepart* partie = curl_mime_addpart(mime.Mime);
        curl_mime_name(partie, FItems.GetItem(i).Name.c_str());
        curl_mime_data(partie, FItems.GetItem(i).Value.data(), FItems.GetItem(i).Value.size());
      }
      curl_mimepart* partie = curl_mime_addpart(mime.Mime);
      curl_mime_name(partie, "file");
      // libcurl copies the bytes, so contenu may end with this block; the size is passed because a
      // file may hold zero bytes.
      curl_mime_data(partie, contenu.data(), contenu.size());
      // Only the file's name is sent, without its folders. With no separator, npos + 1 is 0 and
      // the whole path is taken.
      const std::string nom = FCheminFichier.substr(FCheminFichier.find_last_of("/\\") + 1);
      curl_mime_filename(partie, nom.c_str());
    } else if (FItems.Count() > 0) {
      texteFormulaire = TexteFormulaire();
    }
  }

  // Headers: those of Header, then what the connection adds. The multipart body brings its own type.
  for (const TEnteteRequete& e : lues) {
    // The multipart type must name the boundary that libcurl generates, which a type written in
    // Header could not know.
    if (multipart && MemesLettres(e.Nom, "Content-Type")) continue;
    // For libcurl "Name;" sends a header with an empty value, whereas "Name:" would remove the
    // header.
    entetes.Ajouter(e.Valeur.empty() ? e.Nom + ";" : e.Nom + ": " + e.Valeur);
  }
  // With nothing after the colon, this suppresses the Accept header libcurl adds by default.
  // "Content-Type:" below does the same for the form type it gives to a POST.
  if (!EnteteDonne(lues, "Accept")) entetes.Ajouter("Accept:");
  if (!multipart && !EnteteDonne(lues, "Content-Type"))
    entetes.Ajouter(FItems.Count() > 0 ? "Content-Type: application/x-www-form-urlencoded" : "Content-Type:");
  if (!EnteteDonne(lues, "Connection")) entetes.Ajouter(FConnexionPersistante ? "Connection: keep-alive" : "Connection: close");
  // Lets the server answer before the body leaves. A reset during that wait leaves the body
  // unsent, so the request counts as incomplete further down.
  if (!EnteteDonne(lues, "Expect")) entetes.Ajouter("Expect: 100-continue");

  const std::string adresse = Adresse();
  curl_easy_setopt(easy, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, entetes.Liste);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, FAgent.c_str());
  // libcurl also unpacks the answer: the text kept is the decoded one, while ContentEncoding still
  // shows what the server declared.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
  if (!FConnexionPersistante) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  // TLS: 1.2 or later, chain and host name checked.
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = FFichierCA.empty() ? FichierCAParDefaut() : FFichierCA;
  if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
  // Redirections: at most 5, never from https down to http; libcurl keeps credentials to the first host.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, FConnexion->Redirection ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, FModeHttps ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
  if (FTimeOut > 0) {
    // Waited on the service clients' scale (real by default).
    const int delai = EchelleDelais::Appliquer(FTimeOut);
    if (FTimeOutConnect) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(delai));
    // A read time-out: no byte for TimeOut (whole seconds, at least one).
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up, because 0 would switch the check off: 1 ms gives 1 s, 1500 gives 2, 5000 gives
    // 5.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>((delai + 999) / 1000));
  }

  switch (FMethode) {
    case TMethode::GET:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case TMethode::POST:
      if (!Trim(FCheminFichier).empty() && mime.Mime) {
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime.Mime);
      } else {
        // A POST without a file sends Body, or the form fields when Body is blank. The trim serves
        // the test alone; Body goes out unchanged.
        corpsEnvoye = !Trim(FBody).empty() ? FBody : texteFormulaire;
        avecCorps = true;
      }
      break;
    case TMethode::PUT:
    case TMethode::PATCH:
      corpsEnvoye = FBody;
      avecCorps = true;
      // Changes the verb only; the body still travels by the POST options set below.
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, FMethode == TMethode::PUT ? "PUT" : "PATCH");
      break;
    case TMethode::DELETE:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  if (avecCorps) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpsEnvoye.size()));
    // libcurl does not copy this body, so corpsEnvoye must stay untouched until the transfer ends.
    // The explicit size allows zero bytes inside and a body of length 0.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, corpsEnvoye.data());
  }

  std::string corps;
  TReception reception;
  // The stream receives the body whatever the status, so an error answer lands there too and
  // PostResult stays empty; Execute looks for the error's message in it.
  const bool versFlux = FMethode == TMethode::GET && FMemoryStreamFichier;
  reception.Corps = versFlux ? &FMemoryStreamFichier->Donnees : &corps;
  reception.Lignes = &FLignesEntete;
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, RecevoirCorps);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, RecevoirEntete);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reception);

  const CURLcode code = curl_easy_perform(easy);
  // Reached for any HTTP status, 404 and 500 included, since libcurl is not asked to fail on them.
  if (code == CURLE_OK) {
    long statut = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &statut);
    FStatusCode = std::to_string(statut);
    FRequetePeutEtreRecue = true;
    FStatusTexte = TexteStatut(reception.LigneStatut);
    // Other 2xx statuses, such as 202, count as failures, and so does a redirection that is not
    // followed.
    FPostErreur = !(FStatusCode == "200" || FStatusCode == "201" || FStatusCode == "204");
    FContentType = ValeurEntete(FLignesEntete, "Content-Type");
    FContentDisposition = ValeurEntete(FLignesEntete, "Content-Disposition");
    FContentEncoding = ValeurEntete(FLignesEntete, "Content-Encoding");
    FPostResult = std::move(corps);
    return false;
  }

  const TEchec echec = DecrireEchec(easy, code, tampon);
  // Whether the server can have received the whole request: the headers went out and, when a body was
  // announced, all of it. Only then may a write have been applied.
  long tailleEntetes = 0;
  curl_off_t envoye = 0, annonce = -1;
  curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &tailleEntetes);
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &envoye);
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &annonce);
  // With 1000 bytes announced and 400 sent the request is incomplete; a refused connection has
  // sent no headers and is incomplete as well. Without a body the headers alone decide.
  const bool requeteComplete = tailleEntetes > 0 && (annonce <= 0 || envoye >= annonce);
  FRequetePeutEtreRecue = requeteComplete;

  FStatusCode = "-1";
  FStatusTexte = echec.Message;
  FPostResult = echec.Message;
  FPostErreur = true;
  FCodeSocket = echec.CodeSocket;
  FLignesEntete.clear();
  KELLog::Signaler(Format("Une erreur est survenue dans le WebPost : %s", echec.Message));
  // Done before the return, so that a second attempt starts on a fresh connection.
  ReconstruireConnexion();
  if (echec.CodeSocket != CodeCoupure || DejaRejoue) return false;
  if (requeteComplete && FMethode != TMethode::GET) {
    KELLog::Signaler("Requête non renvoyée : le serveur a pu la recevoir en entier avant la coupure.");
    return false;
  }
  return true;
}

void TWebPostService::Execute() {
  FKELError.clear();
  // A download tried again starts from what the stream held before the call.
  const size_t tailleFlux = FMemoryStreamFichier ? FMemoryStreamFichier->Donnees.size() : 0;
  bool rejoue = false;
  // Runs at most twice: the second pass gives Tentative true, which makes it refuse another try.
  // After an exception encore is still false and the loop ends.
  for (;;) {
    bool encore = false;
    try {
      encore = Tentative(rejoue);
    } catch (const std::exception& e) {
      // A failure before the request left (a file to upload that cannot be read): the exchange failed.
      FStatusCode = "-1";
      FStatusTexte = e.what();
      FPostResult = e.what();
      FPostErreur = true;
      FCodeSocket = 0;
      FLignesEntete.clear();
      KELLog::Signaler(Format("Une erreur est survenue dans le WebPost : %s", std::string(e.what())));
      ReconstruireConnexion();
    }
    if (!encore) break;
    rejoue = true;
    // Drops the part received before the cut: a stream that held 100 bytes and gained 40 goes back
    // to 100.
    if (FMemoryStreamFichier) FMemoryStreamFichier->Donnees.resize(tailleFlux);
  }
  if (!FPostErreur) return;

  if (FMemoryStreamFichier) {
    // With these arguments a text that is not JSON gives a discarded value instead of an
    // exception; it is not an object, and the ordinary handling below follows.
    nlohmann::json j = nlohmann::json::parse(FMemoryStreamFichier->Donnees, nullptr, false);
    if (j.is_object() && j.contains("Message")) {
      const nlohmann::json& m = j["Message"];
      throw EWebPostService(m.is_string() ? m.get<std::string>() : m.dump());
    }
  }
  // Done before any throw below, so that a caller who catches the exception can still read
  // KELError. The whole raw line is kept, name included.
  for (const std::string& l : FLignesEntete)
    if (l.find("KELError") != std::string::npos) {
      FKELError = l;
      break;
    }
  if (FGenererExceptionPost) {
    // Copied before PostResult takes the status text in place of an empty answer, which would
    // otherwise appear twice in the message.
    const std::string reponse = FPostResult;
    if (FPostResult.empty()) FPostResult = FStatusTexte;
    // A socket failure: its reason and the server, rather than the socket's number (which PostResult keeps for
    // the callers that test it).
    if (FStatusCode == "-1" && FCodeSocket != 0) {
      const std::string serveur = AdresseServeur(FModeHttps, FServer, FPort);
      throw EWebPostService("Une erreur s'est produite lors de l'envoi au serveur !\r\n" +
                            RaisonEchecSocket(FCodeSocket, serveur));
    }
    throw EWebPostService(Format("Une erreur s'est produite lors de l'envoi au serveur !\r\n%s: %s !\r\n%s", FStatusCode,
                                 FStatusTexte, RetirerEnveloppe(reponse)));
  }
}

void TWebPostService::SaveToFile(const std::string& NomFichier) const {
  // An existing file is replaced, and binary mode writes the line ends as they are.
  std::ofstream f(NomFichier, std::ios::binary | std::ios::trunc);
  if (!f) throw EFOpenError(Format("Cannot create file \"%s\"", NomFichier));
  const std::string ansi = pagescode::VersANSI(FPostResult);
  f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
  if (!f) throw EFOpenError(Format("Cannot create file \"%s\"", NomFichier));
}

}  // namespace kel
