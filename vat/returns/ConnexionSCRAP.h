// The client side of the retrieval of the VAT returns a company filed on the tax portal: a web service reads the
// portal on the firm's behalf. One connection object per fetch logs in with the firm's service account
// (CAB_LOG_SCRAP and CAB_MDP_SCRAP of the firm's parameters, the password kept scrambled there and unscrambled
// only for the login request), asks for the returns of a period with the company's own portal login and
// password (typed for each fetch, never stored), and keeps the JSON answer unchanged for the caller.
//
// Wire: POST "/Authentifier?Test/Authentifier" {"Login", "PassWord", "Service": "1"}, whose answer text is the
// token; POST "/Scraping/TVA" with "Authorization:" and the token, {"LoginDGFIP", "PassWordDGFIP", "SIREN",
// "DateDeb", "DateFin"} (dates "yyyyMMdd"). Bodies are JSON documents, so any character of a password stays
// inside its string. A refusal or a failure shows the error box (the service's answer, then the support's
// label, web address and telephone) and leaves the answer empty. Neither password nor the token reaches a
// trace, a report line or a file.
//
// The service's host and the support lines are installation settings: values "Serveur" (host, or host:port),
// "LibelleSupport", "SiteSupport" and "TelephoneSupport" of the machine key
// "Software\VELTA-ROMIS\ScrapingTVA". The exchanges run over HTTPS inside the wait window "Envoi au serveur".
// Main thread.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TAttente;
class TWebPostService;

// The installation settings of the VAT-figures service.
struct TReglagesScrapingTVA {
  std::string Serveur;
  int Port = 0;
  std::string LibelleSupport, SiteSupport, TelephoneSupport;
};
TReglagesScrapingTVA LireReglagesScrapingTVA();
inline constexpr const char* CleReglagesScrapingTVA = "Software\\VELTA-ROMIS\\ScrapingTVA";

class TConnexionSCRAP {
public:
  // Keeps the company's portal login and password and the period ("yyyyMMdd", or "dd/mm/yyyy" whose "/" are
  // dropped), then runs the connection steps in the wait window: login when not logged in, then the fetch
  // for the open dossier's SIREN.
  TConnexionSCRAP(const std::string& Login, const std::string& MdpText, const std::string& DateDebut,
                  const std::string& DateFin);
  ~TConnexionSCRAP();
  TConnexionSCRAP(const TConnexionSCRAP&) = delete;
  TConnexionSCRAP& operator=(const TConnexionSCRAP&) = delete;

  // Logs in with the firm's account when not logged in yet.
  void OuvrirConnexion();
  // The fetch of the period's returns; its answer in JsonTVA, empty after a refusal.
  void RecupererTVA(const std::string& IdentifiantDGFIP, const std::string& MotDePasse, const std::string& DateDebut,
                    const std::string& DateFin, const std::string& Siren);
  void FermerConnexion();

  const std::string& JsonTVA() const { return FJsonTVA; }
  bool Connecte() const { return FConnecte; }
  const std::string& Siren() const { return FSiren; }

private:
  void Etapes();
  // One POST; true with the answer text, false after the error box.
  bool Envoyer(const std::string& Action, const std::string& Entetes, const std::string& Corps, std::string& Reponse);

  std::unique_ptr<TAttente> FAttenteEnvoiAuServeur;
  std::unique_ptr<TWebPostService> FWebPostSynchrone;
  std::string FIdentifiant;
  std::string FToken;
  std::string FIdentifiantDGFIP, FMotDePasseDGFIP;
  std::string FDateDebutT, FDateFinT;
  std::string FSiren;
  std::string FJsonTVA;
  bool FConnecte = false;
};

// What the fetch window runs on OK: the period typed "dd/mm/yyyy" checked (EGestion "La date de début de
// période n'est pas valide !", "La date de fin de période n'est pas valide !", "La date de fin de période est
// antérieure à la date de début !"), then one fetch; its answer, empty after a refusal.
std::string RecupererDeclarationsTVA(const std::string& IdentifiantDGFIP, const std::string& MotDePasseDGFIP,
                                     const std::string& DateDebut, const std::string& DateFin);

}  // namespace kel
