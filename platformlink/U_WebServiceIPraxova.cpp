// The web platform's REST clients on the system's HTTP client.
#include "platformlink/U_WebServiceIPraxova.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELParametre.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELShell.h"

namespace kel {

namespace {

using json = nlohmann::json;
const char* const MethodeTrace = "WebServiceIPraxova";

// Restores the HTTP client's header text, file, form items and exception switch when the call ends.
class TRestaurationEnvoi {
public:
  explicit TRestaurationEnvoi(TWebPostService& Web) : FWeb(Web), FEntete(Web.Header()) {}
  ~TRestaurationEnvoi() {
    FWeb.SetHeader(FEntete);
    FWeb.SetCheminFichier("");
    FWeb.Items().Clear();
    FWeb.SetGenererExceptionPost(true);
  }
  TRestaurationEnvoi(const TRestaurationEnvoi&) = delete;
  TRestaurationEnvoi& operator=(const TRestaurationEnvoi&) = delete;

private:
  TWebPostService& FWeb;
  std::string FEntete;
};

// Gives the download stream to the HTTP client for one request and takes its bytes back in every case.
class TFluxPrete {
public:
  TFluxPrete(TWebPostService& Web, TMemoryStream& Flux) : FWeb(Web), FFlux(Flux) {
    FWeb.SetMemoryStreamFichier(std::make_unique<TMemoryStream>());
  }
  ~TFluxPrete() {
    if (FWeb.MemoryStreamFichier()) FFlux.Donnees = std::move(FWeb.MemoryStreamFichier()->Donnees);
    FWeb.SetMemoryStreamFichier(nullptr);
  }
  TFluxPrete(const TFluxPrete&) = delete;
  TFluxPrete& operator=(const TFluxPrete&) = delete;

private:
  TWebPostService& FWeb;
  TMemoryStream& FFlux;
};

// The file name of a content-disposition: after the marker, before the first ";", without double quotes.
std::string NomDepuisDisposition(const std::string& Disposition, const std::string& Marqueur) {
  const size_t p = Disposition.find(Marqueur);
  std::string nom = p == std::string::npos ? std::string() : Disposition.substr(p + Marqueur.size());
  const size_t pv = nom.find(';');
  if (pv != std::string::npos) nom.erase(pv);
  std::string r;
  for (char c : nom)
    if (c != '"') r += c;
  return r;
}

// "Id" of a JSON object answer as text, "-1" when it has none.
std::string IdReponse(const std::string& Reponse) {
  const json j = json::parse(Reponse, nullptr, false);
  if (!j.is_object()) return "-1";
  const json* id = MembreJSONSansCasse(j, "Id");
  if (!id || id->is_null()) return "-1";
  return id->is_string() ? id->get<std::string>() : id->dump();
}

bool StatutRefus(const TWebPostService& Web) { return Web.StatusCode() == "400"; }

}  // namespace

// ---- Frame ----------------------------------------------------------------------------------------------------

std::string TWebServiceIPraxova::EncoderPourUrl(const std::string& Texte) {
  static const char* hexa = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : Texte) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += hexa[c >> 4];
      r += hexa[c & 15];
    }
  }
  return r;
}

TWebServiceIPraxova::TWebServiceIPraxova(const std::string& AdresseUrl)
    : WebPost(std::make_unique<TWebPostService>(true)) {
  CNX = KELParametre::Lire("/CNX=");
  UUID = Trim(KELParametre::Lire("/UUID="));
  // Whether a session was given, never the identifier itself.
  KELLog::Ecrire(MethodeTrace, std::string("WebServiceIPraxova UUID=") + (UUID.empty() ? "<aucun>" : "<renseigné>"));
  std::string entete = "Content-Type: application/json; Accept-Charset=ISO8859-1";
  if (!UUID.empty()) entete += "\r\nUUID: " + UUID;
  WebPost->SetHeader(entete);

  std::string adresse = LowerCase(Trim(AdresseUrl));
  const size_t pool = adresse.find("/ipraxova/");
  if (pool != std::string::npos) adresse.erase(pool);
  KELLog::Ecrire(MethodeTrace, "Adresse : " + adresse);
  bool https = false;
  for (size_t p; (p = adresse.find("https://")) != std::string::npos;) {
    adresse.erase(p, 8);
    https = true;
  }
  if (!https)
    for (size_t p; (p = adresse.find("http://")) != std::string::npos;) adresse.erase(p, 7);
  WebPost->SetModeHttps(https);
  int port = 0;
  const size_t deuxPoints = adresse.find(':');
  if (deuxPoints == std::string::npos) {
    port = https ? 443 : 80;
  } else {
    std::string morceau = adresse.substr(deuxPoints + 1);
    adresse.erase(deuxPoints);
    const size_t barre = morceau.find('/');
    if (barre != std::string::npos) morceau.erase(barre);
    // A port in letters leaves 0: the scheme's default port.
    if (!morceau.empty() && !TryStrToInt(morceau, port)) port = 0;
  }
  const size_t barre = adresse.find('/');
  if (barre != std::string::npos) adresse.erase(barre);
  WebPost->SetServer(adresse);
  WebPost->SetPort(port);
  ActiverLog();
  KELLog::Ecrire(MethodeTrace, Format("Serveur : %s, port : %d", adresse, port));
}

TWebServiceIPraxova::~TWebServiceIPraxova() = default;

void TWebServiceIPraxova::ActiverLog() { WebPost->SetUrlParams(KELLog::EstActive() ? "?LOG=1" : "?LOG=0"); }

void TWebServiceIPraxova::Tracer(const std::string& Texte) const { KELLog::Ecrire(MethodeTrace, Texte); }

void TWebServiceIPraxova::Preparer(TMethode Methode, const std::string& Chemin, const char* Version) {
  FRetourValeur.clear();
  FStatus.clear();
  WebPost->SetMethode(Methode);
  WebPost->SetAction(CNX + "/api/" + Version + "/" + Chemin);
  WebPost->SetBody("");
}

void TWebServiceIPraxova::PreparerAncien(TMethode Methode, const std::string& Chemin) {
  FRetourValeur.clear();
  FStatus.clear();
  WebPost->SetMethode(Methode);
  WebPost->SetAction(CNX + "/iPraxova/" + Chemin);
  WebPost->SetBody("");
}

void TWebServiceIPraxova::AjouterUrlParams(const std::string& Cles) {
  InitialiserUrlParams();
  WebPost->SetUrlParams(WebPost->UrlParams() + "&" + Cles);
}

void TWebServiceIPraxova::CopierReponse() {
  FStatus = WebPost->StatusCode();
  FStatusTexte = WebPost->StatusTexte();
  FRetourValeur = WebPost->PostResult();
}

void TWebServiceIPraxova::Executer() {
  try {
    WebPost->Execute();
  } catch (...) {
    FStatus = WebPost->StatusCode();
    FStatusTexte = WebPost->StatusTexte();
    throw;
  }
}

bool TWebServiceIPraxova::ReponseAcceptee() const {
  return FStatus == "200" && !KELChaine::EstJSONVide(FRetourValeur) && KELChaine::EstDebutJSON(FRetourValeur);
}

std::string TWebServiceIPraxova::EnteteMultipart() const { return UUID.empty() ? std::string() : "UUID: " + UUID; }

bool TWebServiceIPraxova::DebuterEnvoiFichier(const std::string& Chemin) {
  std::error_code ec;
  if (Chemin.empty() || !std::filesystem::is_regular_file(Chemin, ec)) return false;
  FRetourValeur.clear();
  FStatus.clear();
  return true;
}

void TWebServiceIPraxova::PreparerFormulaireFichier(const std::string& Chemin, const std::string& Action) {
  WebPost->SetHeader(EnteteMultipart());
  WebPost->SetCheminFichier(Chemin);
  WebPost->SetAction(CNX + Action);
  WebPost->Items().Clear();
}

void TWebServiceIPraxova::AjouterChampFormulaire(const char* Nom, const std::string& Valeur) {
  TWebPostItem& champ = WebPost->Items().Add();
  champ.Name = Nom;
  champ.Value = pagescode::VersANSI(Valeur);
}

std::string TWebServiceIPraxova::Authentification(const std::string& Identifiant, const std::string& MotDePasse,
                                                  const std::string& DossierEnCours) {
  Tracer("API iPraxova : post/authentification");
  if (CNX.empty()) CNX = "cnx";
  Preparer(TMethode::POST, "authentification");
  json corps;
  corps["Identifiant"] = Identifiant;
  corps["MotDePasse"] = MotDePasse;
  WebPost->SetBody(corps.dump());
  Executer();
  CopierReponse();
  std::string dossier;
  if (ReponseAcceptee()) {
    const KELIPraxovaAuthentification a = KELIPraxovaAuthentification::Lire(FRetourValeur);
    UUID = a.UUID;
    dossier = a.DOSSCOMPTA;
  } else {
    UUID.clear();
  }
  if (UUID.empty() || dossier == DossierEnCours) return UUID;

  Tracer("API iPraxova : post/sessions");
  Preparer(TMethode::POST, "sessions/dossier");
  const std::string entete = WebPost->Header();
  WebPost->SetHeader("Content-Type: application/json;\r\nAccept-Encoding: gzip\r\nUUID: " + UUID + "\r\nCNX: " + CNX);
  WebPost->SetBody(json(DossierEnCours).dump());
  try {
    Executer();
  } catch (const EWebPostService&) {
    WebPost->SetHeader(entete);
    // A refused binding keeps the session opened; any other failure loses it.
    if (StatutRefus(*WebPost)) return UUID;
    UUID.clear();
  }
  WebPost->SetHeader(entete);
  if (!UUID.empty()) {
    CopierReponse();
    if (ReponseAcceptee()) UUID = KELIPraxovaAuthentification::Lire(FRetourValeur).UUID;
  }
  return UUID;
}

// ---- Document basket ------------------------------------------------------------------------------------------

std::string TWebServiceIVarko::ValeurFiltre(TFiltreDocumentReserve Filtre) {
  switch (Filtre) {
    case fdrReserve: return "Reserves";
    case fdrNonReserve: return "NonReserves";
    default: return "Tous";
  }
}

std::string TWebServiceIVarko::ObjetTransfert(int32_t ArbogedID, TDateTime DateEcriture, const std::string& Nom) {
  // Milliseconds since 01/01/1970 00:00 (day 25569), the date taken as it is.
  const long long ms = std::llround((DateEcriture - 25569.0) * 86400000.0);
  return Format("{\"IdArboged\":%d,\"DateEcriture\":\"/Date(%lld)/\",\"NomDocument\":%s}", ArbogedID, ms,
                json(Nom).dump());
}

void TWebServiceIVarko::GetTypesDocuments(TListeTypeDocument& ListeTypeDocument) {
  Tracer("GetTypesDocuments");
  ListeTypeDocument.Clear();
  Preparer(TMethode::GET, "panieres/types");
  Executer();
  CopierReponse();
  if (ReponseAcceptee()) ListeTypeDocument.LoadFromJSon(FRetourValeur);
}

void TWebServiceIVarko::GetDocuments(int32_t IdId, TFiltreDocumentReserve FiltreDocumentReserve,
                                     TListeDocument& ListeDocument) {
  Tracer(Format("GetDocuments: %d", IdId));
  ListeDocument.Clear();
  Preparer(TMethode::GET, Format("panieres/types/%d", IdId));
  AjouterUrlParams("reservation=" + ValeurFiltre(FiltreDocumentReserve));
  Executer();
  CopierReponse();
  if (ReponseAcceptee()) ListeDocument.LoadFromJSon(FRetourValeur);
}

void TWebServiceIVarko::GetToutLesDocuments(TListeDocument& ListeDocument) {
  Tracer("GetToutLesDocuments");
  ListeDocument.Clear();
  Preparer(TMethode::GET, "panieres/documents");
  InitialiserUrlParams();
  Executer();
  CopierReponse();
  if (ReponseAcceptee()) ListeDocument.LoadFromJSon(FRetourValeur);
}

std::unique_ptr<TDocument> TWebServiceIVarko::GetDocument(int32_t DocId) {
  Tracer(Format("GetDocument: %d", DocId));
  Preparer(TMethode::GET, Format("panieres/documents/%d", DocId));
  Executer();
  CopierReponse();
  if (!ReponseAcceptee()) return nullptr;
  const json j = json::parse(FRetourValeur, nullptr, false);
  return j.is_object() ? std::make_unique<TDocument>(j) : nullptr;
}

std::unique_ptr<TInfosDocPic> TWebServiceIVarko::GetInfosDocumentPIC(int32_t DocId) {
  Tracer(Format("GetInfosDocumentPIC: %d", DocId));
  auto infos = std::make_unique<TInfosDocPic>();
  try {
    Preparer(TMethode::GET, Format("comptabilite/factures-pic/document/%d", DocId));
    Executer();
    CopierReponse();
    const json j = json::parse(FRetourValeur, nullptr, false);
    if (!j.is_object()) throw EConvertError("Réponse illisible");
    infos->LoadFromJSon(j);
  } catch (const std::exception&) {
    *infos = TInfosDocPic();
  }
  return infos;
}

bool TWebServiceIVarko::DeleteInfosDocumentPIC(const std::string& DocId) {
  Tracer("DeleteInfosDocumentPIC: " + DocId);
  Preparer(TMethode::DELETE, "comptabilite/factures-pic/SupprimerDocument/" + EncoderPourUrl(DocId));
  Executer();
  FStatus = WebPost->StatusCode();
  FRetourValeur = WebPost->PostResult();
  return FStatus == "204";
}

void TWebServiceIVarko::OuvrirIVarko() {
  const std::string debut = std::string(WebPost->ModeHttps() ? "https://" : "http://") + WebPost->Server() +
                            (WebPost->Port() != 0 ? ":" + std::to_string(WebPost->Port()) : std::string()) +
                            "/iPraxova?CMD=PANIEREWEB&CNX=" + EncoderPourUrl(CNX) + "&UUID=";
  Tracer("OuvrirIVarko: " + debut + "<UUID>");
  KELShell::Ouvrir(debut + EncoderPourUrl(UUID));
}

bool TWebServiceIVarko::EnvoyerDocument(const std::string& CheminDocument, int32_t TypeIVarko,
                                        const std::string& Commentaire) {
  if (!DebuterEnvoiFichier(CheminDocument)) return false;
  TRestaurationEnvoi restauration(*WebPost);
  PreparerFormulaireFichier(CheminDocument, "/api/v1/panieres/documents");
  AjouterChampFormulaire("type", std::to_string(TypeIVarko));
  AjouterChampFormulaire("commentaire", Commentaire);
  WebPost->SetMethode(TMethode::POST);
  Executer();
  const bool succes = WebPost->StatusCode() == "200" || WebPost->StatusCode() == "201";
  if (succes) FRetourValeur = IdReponse(WebPost->PostResult());
  return succes;
}

bool TWebServiceIVarko::EnvoyerDocumentIVarkoDansGed(const std::string& IdIVarko, int32_t ArboGEDID,
                                                     TDateTime DateEcriture, const std::string& NomDocument) {
  if (IdIVarko.empty()) return false;
  Preparer(TMethode::POST, "panieres/documents/" + EncoderPourUrl(IdIVarko) + "/transferer");
  WebPost->SetBody(ObjetTransfert(ArboGEDID, DateEcriture, NomDocument));
  Executer();
  FRetourValeur = WebPost->PostResult();
  return WebPost->StatusCode() == "200";
}

int32_t TWebServiceIVarko::TransfertDocumentEnGed(int32_t DocID, int32_t ArbogedID, TDateTime DateDoc,
                                                  const std::string& Nom) {
  if (DocID < 0 || ArbogedID < 0 || DateDoc <= 0) return -1;
  Preparer(TMethode::POST, Format("panieres/documents/%d/transferer", DocID));
  WebPost->SetBody(ObjetTransfert(ArbogedID, DateDoc, Nom));
  {
    // A refusal is an answer whose text (possibly empty) is the platform's message: read as it came.
    TRestaurationEnvoi restauration(*WebPost);
    WebPost->SetGenererExceptionPost(false);
    Executer();
  }
  CopierReponse();
  if (WebPost->PostErreur() && !StatutRefus(*WebPost))
    throw EWebPostService(Format("Une erreur s'est produite lors de l'envoi au serveur !\r\n%s: %s !\r\n%s",
                                 FStatus, FStatusTexte, FRetourValeur));
  // The id the store gave: the leading digits of the answer, 0 without.
  int64_t id = 0;
  size_t i = 0;
  for (; i < FRetourValeur.size() && std::isdigit(static_cast<unsigned char>(FRetourValeur[i])) && id <= INT32_MAX; ++i)
    id = id * 10 + (FRetourValeur[i] - '0');
  return id > INT32_MAX ? 0 : static_cast<int32_t>(id);
}

bool TWebServiceIVarko::SupprimerDocumentIVarko(int32_t DocId) {
  Tracer(Format("SupprimerDocumentIVarko: %d", DocId));
  Preparer(TMethode::DELETE, "panieres/documents");
  AjouterUrlParams(Format("documentsIds=%d", DocId));
  Executer();
  CopierReponse();
  return FStatus == "204";
}

std::string TWebServiceIVarko::DownloadDocument(int64_t DocID, TMemoryStream& Flux) {
  Tracer(Format("DownloadDocument: %lld", static_cast<long long>(DocID)));
  Preparer(TMethode::GET, Format("panieres/documents/%lld/fichier", static_cast<long long>(DocID)));
  {
    TFluxPrete pret(*WebPost, Flux);
    try {
      Executer();
    } catch (const EWebPostService&) {
      if (!StatutRefus(*WebPost)) throw;
    }
  }
  FStatus = WebPost->StatusCode();
  FStatusTexte = WebPost->StatusTexte();
  return NomDepuisDisposition(WebPost->ContentDisposition(), "=");
}

bool TWebServiceIVarko::ReserverDocument(int64_t DocID) {
  Tracer(Format("reserveDocument: %lld", static_cast<long long>(DocID)));
  Preparer(TMethode::PATCH, Format("panieres/documents/%lld/reserver", static_cast<long long>(DocID)));
  try {
    Executer();
    CopierReponse();
  } catch (const EWebPostService&) {
    if (!StatutRefus(*WebPost)) throw;
    // The platform answers 400 for a document this user already holds.
    FStatus = "200";
    FRetourValeur = "true";
  }
  return FStatus == "200" && FRetourValeur == "true";
}

bool TWebServiceIVarko::LibererDocument(int64_t DocID) {
  Tracer(Format("libereDocument: %lld", static_cast<long long>(DocID)));
  Preparer(TMethode::PATCH, Format("panieres/documents/%lld/liberer", static_cast<long long>(DocID)));
  try {
    Executer();
    CopierReponse();
  } catch (const EWebPostService&) {
    if (StatutRefus(*WebPost)) throw;
    FStatus.clear();
  }
  return FStatus == "200" && FRetourValeur == "true";
}

bool TWebServiceIVarko::OCRDocumentDisponible(int32_t DocId) {
  Tracer(Format("OCRDocumentDisponible: %d", DocId));
  try {
    Preparer(TMethode::GET, Format("panieres/documents/%d/ocr", DocId));
    Executer();
    CopierReponse();
    return !FRetourValeur.empty() && LowerCase(FRetourValeur) != "false";
  } catch (const std::exception&) {
    Tracer("Erreur lors de l'appel à la fonction \"/Paniere/OCR/\" du WS IPraxova");
    return false;
  }
}

std::string TWebServiceIVarko::RecupererInfosLAD(int32_t DocId, int32_t Famille) {
  Tracer(Format("RecupererInfosLAD: %d", DocId));
  try {
    Preparer(TMethode::GET, Format("panieres/documents/%d/ocr/facture", DocId));
    AjouterUrlParams(std::string("typeFacture=") + (Famille == 1 ? "Vente" : "Achat"));
    Executer();
    CopierReponse();
    return ReponseAcceptee() ? FRetourValeur : std::string();
  } catch (const std::exception&) {
    Tracer("Erreur lors de l'appel à la fonction \"/Paniere/OCR/Facture/infos\" du WS IPraxova");
    return std::string();
  }
}

std::unique_ptr<TKELIPraxovaRoxaFacture> TWebServiceIVarko::RecupererInfosFacture(int32_t DocId, int32_t Famille) {
  Tracer(Format("RecupererInfosFacture: %d", DocId));
  try {
    Preparer(TMethode::GET, Format("panieres/documents/%d/lad/facture", DocId), "v2");
    AjouterUrlParams(std::string("typeFacture=") + (Famille == 1 ? "Vente" : "Achat"));
    Executer();
    CopierReponse();
    return ReponseAcceptee() ? TKELIPraxovaRoxaFacture::Lire(FRetourValeur) : nullptr;
  } catch (const std::exception&) {
    Tracer("Erreur lors de l'appel à la fonction \"/panieres/documents/v2/lad/facture\" du WS IPraxova");
    return nullptr;
  }
}

int32_t TWebServiceIVarko::NombreDocumentParFamille(TTypeFamilleIVarko Famille) {
  TListeTypeDocument types;
  GetTypesDocuments(types);
  int32_t n = 0;
  for (int i = 0; i < types.Count(); ++i) {
    if (types.Items(i)->Famille() != Famille) continue;
    TListeDocument documents;
    GetDocuments(types.Items(i)->IdId(), fdrNonReserve, documents);
    n += documents.Count();
  }
  return n;
}

void TWebServiceIVarko::MiseAJourCodeErreurKEL(const std::string& IdDoc, int32_t CodeErreur) {
  Tracer("MiseAJourCodeErreurKEL");
  Preparer(TMethode::PUT, "comptabilite/factures-pic/ErreurKEL");
  WebPost->SetBody(Format("{ \"UuidFacturePic\":%s,\"CodeErreur\": %d }", json(IdDoc).dump(), CodeErreur));
  Executer();
  CopierReponse();
}

// ---- Document store -------------------------------------------------------------------------------------------

void TWebServiceGED::GetDocumentsGED(const std::vector<int32_t>& ListeDaaId, TListeDocument& ListeDocument) {
  ListeDocument.Clear();
  std::string ids;
  for (int32_t id : ListeDaaId) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  Preparer(TMethode::POST, "ged/documents/filtrer");
  WebPost->SetBody("{\"Ids\":[" + ids + "]}");
  Executer();
  CopierReponse();
  if (ReponseAcceptee()) ListeDocument.LoadFromJSon(FRetourValeur);
}

std::string TWebServiceGED::GetNomDocumentGED(int32_t DocId) {
  Tracer(Format("GetDocument: %d", DocId));
  Preparer(TMethode::GET, Format("ged/documents/%d", DocId));
  Executer();
  CopierReponse();
  if (FStatus != "200" || KELChaine::EstJSONVide(FRetourValeur) || !KELChaine::EstDebutJSON(FRetourValeur))
    return std::string();
  const json j = json::parse(FRetourValeur, nullptr, false);
  const json* d = MembreJSONSansCasse(j, "Document");
  if (!d || !d->is_object()) return std::string();
  return TDocument(*d).Nom();
}

std::string TWebServiceGED::DownloadDocumentGED(int64_t DocID, TMemoryStream& Flux) {
  Tracer(Format("DownloadDocument: %lld", static_cast<long long>(DocID)));
  Preparer(TMethode::GET, Format("ged/documents/%lld/fichier", static_cast<long long>(DocID)));
  {
    TFluxPrete pret(*WebPost, Flux);
    Executer();
  }
  FStatus = WebPost->StatusCode();
  FStatusTexte = WebPost->StatusTexte();
  return NomDepuisDisposition(WebPost->ContentDisposition(), "filename=");
}

bool TWebServiceGED::EnvoyerDocumentGED(const std::string& CheminDocument, int32_t ArboGEDID) {
  if (!DebuterEnvoiFichier(CheminDocument)) return false;
  {
    TRestaurationEnvoi restauration(*WebPost);
    WebPost->SetGenererExceptionPost(false);
    PreparerFormulaireFichier(CheminDocument, "/api/v1/ged/documents");
    AjouterChampFormulaire("idArboged", std::to_string(ArboGEDID));
    WebPost->SetMethode(TMethode::POST);
    Executer();
  }
  FStatus = WebPost->StatusCode();
  const std::string reponse = WebPost->PostResult();
  const bool succes = FStatus == "200" || FStatus == "201";
  if (succes) {
    FRetourValeur = IdReponse(reponse);
  } else {
    const json j = json::parse(reponse, nullptr, false);
    const json* m = MembreJSONSansCasse(j, "Message");
    FRetourValeur = m && !m->is_null() ? (m->is_string() ? m->get<std::string>() : m->dump()) : reponse;
  }
  return succes;
}

// ---- Bank-account relay ---------------------------------------------------------------------------------------

std::string TWebServiceQonto::RecupererMouvBancaire(const std::string& DateDebut, const std::string& DateFin) {
  PreparerAncien(TMethode::GET, "Qonto/RecupererMouvementsBancaire");
  WebPost->SetUrlParams("&dateDebut=" + EncoderPourUrl(DateDebut) + "&dateFin=" + EncoderPourUrl(DateFin));
  WebPost->SetGererRedirection(true);
  Executer();
  CopierReponse();
  return FStatus == "200" ? FRetourValeur : std::string();
}

bool TWebServiceQonto::LireBooleen(const char* NomOperation) {
  WebPost->SetGererRedirection(true);
  Executer();
  CopierReponse();
  if (FStatus != "200" || FRetourValeur.empty()) return false;
  const std::string texte = LowerCase(Trim(FRetourValeur));
  if (texte == "true") return true;
  if (texte == "false") return false;
  double nombre = 0;
  int64_t entier = 0;
  if (TryStrToInt64(texte, entier)) return entier != 0;
  if (TryStrToFloat(texte, nombre)) return nombre != 0;
  Tracer(Format("Erreur recupération Qonto %s : %s !", NomOperation,
                Format("\"%s\" n'est pas une valeur booléenne valide", FRetourValeur)));
  return false;
}

bool TWebServiceQonto::MouvementsBancaireExistant(const std::string& DateDebut, const std::string& DateFin) {
  PreparerAncien(TMethode::GET, "Qonto/MouvementsBancaire");
  WebPost->SetUrlParams("&dateDebut=" + EncoderPourUrl(DateDebut) + "&dateFin=" + EncoderPourUrl(DateFin));
  return LireBooleen("MouvementsBancaireExistant");
}

bool TWebServiceQonto::DossierQontoActif() {
  PreparerAncien(TMethode::GET, "Qonto/DossierActif");
  return LireBooleen("DossierQontoActif");
}

// ---- Company search -------------------------------------------------------------------------------------------

TArrayOfInfosEntreprise TWebServiceIDossier::RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville,
                                                                      const std::string& Departement,
                                                                      const std::string& CodePostal) {
  RMessageErreur.clear();
  PreparerAncien(TMethode::GET, "iDossier/RecupererDossiersViaApiExterne");
  WebPost->SetUrlParams("&siren=" + EncoderPourUrl(Siren) + "&ville=" + EncoderPourUrl(Ville) +
                        "&departement=" + EncoderPourUrl(Departement) + "&codePostal=" + EncoderPourUrl(CodePostal));
  WebPost->SetGererRedirection(true);
  {
    // A refusal is an answer here: its text becomes the error message.
    TRestaurationEnvoi restauration(*WebPost);
    WebPost->SetGenererExceptionPost(false);
    Executer();
  }
  CopierReponse();
  TArrayOfInfosEntreprise r;
  if (FStatus != "200") {
    RMessageErreur = FRetourValeur;
    return r;
  }
  if (KELChaine::EstJSONVide(FRetourValeur)) return r;
  try {
    const json j = json::parse(Trim(FRetourValeur));
    if (!j.is_array()) throw EConvertError("La réponse n'est pas un tableau JSON");
    auto texte = [](const json& o, const char* nom) {
      const json* v = MembreJSONSansCasse(o, nom);
      return !v || v->is_null() ? std::string() : v->is_string() ? v->get<std::string>() : v->dump();
    };
    for (const json& e : j) {
      if (!e.is_object()) throw EConvertError("Un élément de la réponse n'est pas un objet");
      TInfosEntreprise i;
      i.RaisonSociale = texte(e, "RaisonSociale");
      i.Ville = texte(e, "Ville");
      i.Adr_Numero = texte(e, "Adr_Numero");
      i.Adr_Type = texte(e, "Adr_Type");
      i.Adr_Libelle = texte(e, "Adr_Libelle");
      i.APE = texte(e, "APE");
      i.Num_Intracom = texte(e, "Num_Intracom");
      r.push_back(i);
    }
  } catch (const std::exception& e) {
    Tracer(Format("Erreur recupération des dossiers via API externe : %s !", std::string(e.what())));
    r.clear();
  }
  return r;
}

// ---- Invoice statuses -----------------------------------------------------------------------------------------

std::unique_ptr<KELIPraxovaResultatEnvoiStatutFacture> TWebServicePic::EnvoyerStatutFacture(
    const std::string& UuidFacturePic, int32_t /*CodeEcriture*/, int32_t Statut, const std::string& Commentaire) {
  Tracer("API iPraxova : post/EnvoyerStatutPic");
  if (CNX.empty()) CNX = "cnx";
  Preparer(TMethode::POST, "comptabilite/factures-pic/statuts");
  nlohmann::ordered_json corps;
  corps["UuidFacturePic"] = UuidFacturePic;
  corps["Statut"] = Statut;
  corps["Commentaire"] = Commentaire;
  WebPost->SetBody(corps.dump());
  try {
    try {
      Executer();
    } catch (const EWebPostService&) {
      if (WebPost->StatusCode() == "-1") throw;
      // The platform's refusal, with its message.
      return KELIPraxovaResultatEnvoiStatutFacture::Lire(WebPost->PostResult());
    }
    CopierReponse();
    if (!ReponseAcceptee()) return nullptr;
    try {
      return KELIPraxovaResultatEnvoiStatutFacture::Lire(FRetourValeur);
    } catch (const std::exception&) {
      KELLog::Signaler("Impossible d'envoyer le statut PIC");
      return nullptr;
    }
  } catch (const std::exception& e) {
    KELLog::Signaler(e.what());
    throw;
  }
}

}  // namespace kel
