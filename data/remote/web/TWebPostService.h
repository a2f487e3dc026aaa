// The general HTTP(S) client of the system: the JSON accounting-service client, the web platform login, the
// web management client and the REST clients of every subsystem send their requests through it.
//
// One component sends one request at a time (GET, POST, PUT, DELETE or PATCH) built from its settings, blocks
// until the answer or the failure, and keeps the status, the answer text and a few answer headers until the
// next call. It runs on libcurl, one connection per component (kept alive or closed after each call, as chosen
// at creation). What it guarantees:
// - TLS 1.2 or later, the server's certificate chain and host name always verified (the system CA store, or
//   the CA file of the FichierCA setting); there is no switch that turns the checks off;
// - redirections, when asked for, are followed at most 5 times, never from https down to http, and headers
//   that carry credentials are not sent on to another host;
// - error statuses (4xx, 5xx) do not raise inside the exchange: their body is the answer text, and the end of
//   Execute turns a failed exchange into EWebPostService (unless GenererExceptionPost is false);
// - a transport failure becomes StatusCode "-1" with the failure's text (socket errors in the form
//   "Erreur de socket n° 10061" the callers test for), one report line, and a new connection; a connection reset
//   is tried once more only when the server cannot have received the whole request, or the request is a GET,
//   so that a write is never applied twice; the exception of such a failure gives its reason in words a user
//   acts on, naming the server (scheme, host and port);
// - neither the address's path nor its query string is written to the report or the trace.
// A component is used by one thread at a time; different components may be used by different threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"

namespace kel {

// The exception of a failed exchange; its message gives the status, its text and the server's answer.
KEL_CLASSE_EXCEPTION(EWebPostService, Exception);

enum class TMethode : uint8_t { GET, POST, PUT, DELETE, PATCH };

class TWebPostService;

// One form field: name and value.
struct TWebPostItem {
  std::string Name;
  std::string Value;
};

// The form fields of a component, in order.
class TWebPostItems {
public:
  explicit TWebPostItems(TWebPostService* Owner = nullptr) : FOwner(Owner) {}
  // Copies the fields only: the owner stays the one of this collection.
  TWebPostItems& operator=(const TWebPostItems& Autre) {
    if (this != &Autre) FItems = Autre.FItems;
    return *this;
  }
  TWebPostItems(const TWebPostItems& Autre) : FOwner(nullptr), FItems(Autre.FItems) {}

  // The new field, at the end / at Index (0 .. Count).
  TWebPostItem& Add();
  TWebPostItem& Insert(int Index);
  const TWebPostItem& GetItem(int Index) const;
  void SetItem(int Index, const TWebPostItem& Valeur);
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Delete(int Index);
  TWebPostService* GetOwner() const { return FOwner; }

private:
  void VerifierIndex(int Index, int Limite) const;
  TWebPostService* FOwner;
  std::vector<TWebPostItem> FItems;
};

// The answer of a download (GET with MemoryStreamFichier set): the bytes as received.
struct TMemoryStream {
  std::string Donnees;
};

class TWebPostService {
public:
  // The XML envelope of EncapsulerXML.
  static constexpr const char* PrefixeXML = "<?xml version='1.0' encoding='utf-8'?><iwservice><![CDATA[";
  static constexpr const char* SuffixeXML = "]]></iwservice>";

  // ConnexionPersistante: the connection is kept alive between calls ("keep-alive"), else closed after each
  // ("close").
  explicit TWebPostService(bool ConnexionPersistante = true);
  ~TWebPostService();
  TWebPostService(const TWebPostService&) = delete;
  TWebPostService& operator=(const TWebPostService&) = delete;

  // ---- Settings ----
  const std::string& Server() const { return FServer; }
  void SetServer(const std::string& Valeur) { FServer = Valeur; }
  int Port() const { return FPort; }
  // 0 puts no port into the address.
  void SetPort(int Valeur) { FPort = Valeur; }
  bool ModeHttps() const { return FModeHttps; }
  void SetModeHttps(bool Valeur) { FModeHttps = Valeur; }
  const std::string& Action() const { return FAction; }
  void SetAction(const std::string& Valeur) { FAction = Valeur; }
  const std::string& UrlParams() const { return FUrlParams; }
  // Trimmed and prefixed with "?" unless it already begins with one.
  void SetUrlParams(const std::string& Valeur);
  TMethode Methode() const { return FMethode; }
  void SetMethode(TMethode Valeur) { FMethode = Valeur; }
  // Extra request headers, "Name: value" lines separated by CR LF. A line without a colon is ignored.
  const std::string& Header() const { return FHeader; }
  void SetHeader(const std::string& Valeur) { FHeader = Valeur; }
  // Request body text (UTF-8).
  const std::string& Body() const { return FBody; }
  void SetBody(const std::string& Valeur) { FBody = Valeur; }
  TWebPostItems& Items() { return FItems; }
  const TWebPostItems& Items() const { return FItems; }
  void SetItems(const TWebPostItems& Valeur) { FItems = Valeur; }
  // File sent as multipart form data (under the field name "file", after one field per item).
  const std::string& CheminFichier() const { return FCheminFichier; }
  void SetCheminFichier(const std::string& Valeur) { FCheminFichier = Valeur; }
  // When set, a GET writes its answer there. The component owns it.
  TMemoryStream* MemoryStreamFichier() const { return FMemoryStreamFichier.get(); }
  void SetMemoryStreamFichier(std::unique_ptr<TMemoryStream> Valeur) { FMemoryStreamFichier = std::move(Valeur); }
  bool EncapsulerXML() const { return FEncapsulerXML; }
  // Also sets Header: "Content-Type: text/xml, application/xml" when true, the form type when false.
  void SetEncapsulerXML(bool Valeur);
  // Read time-out in ms (0: no limit), and connect time-out when TimeOutConnect.
  int TimeOut() const { return FTimeOut; }
  void SetTimeOut(int Valeur) { FTimeOut = Valeur; }
  bool TimeOutConnect() const { return FTimeOutConnect; }
  void SetTimeOutConnect(bool Valeur) { FTimeOutConnect = Valeur; }
  const std::string& Agent() const { return FAgent; }
  void SetAgent(const std::string& Valeur) { FAgent = Valeur; }
  // The redirection switch of the connection: false again once a failed exchange rebuilt it.
  bool GererRedirection() const;
  void SetGererRedirection(bool Valeur);
  bool GenererExceptionPost() const { return FGenererExceptionPost; }
  void SetGenererExceptionPost(bool Valeur) { FGenererExceptionPost = Valeur; }
  // Kept for the callers; the exchange does not read them.
  bool WaitResponse() const { return FWaitResponse; }
  void SetWaitResponse(bool Valeur) { FWaitResponse = Valeur; }
  bool RecuperationFichier() const { return FRecuperationFichier; }
  void SetRecuperationFichier(bool Valeur) { FRecuperationFichier = Valeur; }
  // CA bundle (PEM) the server's certificate must chain to; empty: the process default (below), and when
  // that is empty too, the system store.
  const std::string& FichierCA() const { return FFichierCA; }
  void SetFichierCA(const std::string& Valeur) { FFichierCA = Valeur; }
  static void DefinirFichierCAParDefaut(const std::string& Chemin);
  static std::string FichierCAParDefaut();
  // Makes the per-user setting "FichierCA" of "Software\VELTA-ROMIS\Global\ServicesWeb" the process
  // default, for the HTTP client and the gRPC transport alike; a program calls it once at start-up. No value
  // is built in: unset or empty, the system store is used.
  static void AppliquerReglageFichierCA();

  // ---- Results of the last Execute ----
  const std::string& StatusCode() const { return FStatusCode; }
  const std::string& StatusTexte() const { return FStatusTexte; }
  // The answer text, the XML envelope removed when EncapsulerXML.
  std::string PostResult() const;
  bool PostErreur() const { return FPostErreur; }
  // Whether the server may have received the whole request: false only for a transport failure before all
  // of it went out (a refused connection among them), so that sending it again cannot apply it twice.
  bool RequetePeutEtreRecue() const { return FRequetePeutEtreRecue; }
  const std::string& ContentType() const { return FContentType; }
  const std::string& ContentDisposition() const { return FContentDisposition; }
  const std::string& ContentEncoding() const { return FContentEncoding; }
  const std::string& KELError() const { return FKELError; }

  // Sends the request and fills the results; raises EWebPostService for a failed exchange when
  // GenererExceptionPost, and the "Message" of a failed download's JSON answer in every case.
  void Execute();
  // Writes the answer text as received (envelope kept) into the file, in the ANSI code page.
  void SaveToFile(const std::string& NomFichier) const;
  std::string MethodeToString() const { return MethodeToString(FMethode); }
  static std::string MethodeToString(TMethode Methode);
  // True for "400", "405", "502", "503" and "504".
  static bool StrDansArrayErreur(const std::string& Statut);
  // The address Execute sends to: scheme, server, ":" port unless 0, "/", Action and the prepared UrlParams.
  std::string Adresse() const;
  // The envelope removed from Texte (prefix when it begins with it, suffix when the trimmed text ends with it).
  static std::string RetirerEnveloppe(const std::string& Texte);

private:
  struct TConnexion;
  // One attempt; true when it ended on a connection reset that may be tried again.
  bool Tentative(bool DejaRejoue);
  void ReconstruireConnexion();
  std::string TexteFormulaire() const;

  bool FConnexionPersistante;
  std::unique_ptr<TConnexion> FConnexion;

  std::string FServer;
  int FPort = 0;
  bool FModeHttps = false;
  std::string FAction;
  std::string FUrlParams;
  TMethode FMethode = TMethode::POST;
  std::string FHeader = "Content-Type: application/x-www-form-urlencoded";
  std::string FBody;
  TWebPostItems FItems{this};
  std::string FCheminFichier;
  std::unique_ptr<TMemoryStream> FMemoryStreamFichier;
  bool FEncapsulerXML = false;
  int FTimeOut = 0;
  bool FTimeOutConnect = true;
  std::string FAgent = "WebPostService";
  bool FGenererExceptionPost = true;
  bool FWaitResponse = true;
  bool FRecuperationFichier = false;
  std::string FFichierCA;

  std::string FStatusCode;
  std::string FStatusTexte;
  std::string FPostResult;
  bool FPostErreur = false;
  bool FRequetePeutEtreRecue = false;
  int FCodeSocket = 0;  // the socket error number of the last transport failure, 0 for another failure
  std::string FContentType;
  std::string FContentDisposition;
  std::string FContentEncoding;
  std::string FKELError;
  std::vector<std::string> FLignesEntete;  // raw header lines of the last answer
};

}  // namespace kel
