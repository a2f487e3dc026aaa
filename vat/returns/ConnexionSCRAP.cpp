// The VAT-figures service client (see ConnexionSCRAP.h).
#include "vat/returns/ConnexionSCRAP.h"

#include <nlohmann/json.hpp>

#include <string>

#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

std::string SansBarres(const std::string& Date) { return StringReplace(Date, "/", "", rfReplaceAll); }

// A header value never carries a line break: the token comes from the service's answer.
std::string ValeurEntete(const std::string& Valeur) {
  std::string v;
  for (const char c : Valeur)
    if (c != '\r' && c != '\n') v += c;
  return v;
}

void AfficherErreur(const std::string& Reponse) {
  const TReglagesScrapingTVA r = LireReglagesScrapingTVA();
  KelMessageDlg::Afficher(Reponse + "\r\n\r\n" + r.LibelleSupport + "\r\n" + r.SiteSupport + "\r\n" + r.TelephoneSupport,
                          mtError, mbOKSeul);
}

}  // namespace

TReglagesScrapingTVA LireReglagesScrapingTVA() {
  TReglagesScrapingTVA r;
  const auto lire = [](const char* Valeur) { return Trim(KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, Valeur)); };
  std::string serveur = lire("Serveur");
  if (serveur.rfind("https://", 0) == 0) serveur = serveur.substr(8);
  while (!serveur.empty() && serveur.back() == '/') serveur.pop_back();
  const size_t deuxPoints = serveur.rfind(':');
  int32_t port = 0;
  if (deuxPoints != std::string::npos && TryStrToInt(serveur.substr(deuxPoints + 1), port)) {
    r.Port = port;
    serveur = serveur.substr(0, deuxPoints);
  }
  r.Serveur = serveur;
  r.LibelleSupport = lire("LibelleSupport");
  r.SiteSupport = lire("SiteSupport");
  r.TelephoneSupport = lire("TelephoneSupport");
  return r;
}

TConnexionSCRAP::TConnexionSCRAP(const std::string& Login, const std::string& MdpText, const std::string& DateDebut,
                                 const std::string& DateFin)
    : FAttenteEnvoiAuServeur(std::make_unique<TAttente>("AttenteEnvoiAuServeur")),
      FIdentifiantDGFIP(Login),
      FMotDePasseDGFIP(MdpText),
      FDateDebutT(SansBarres(DateDebut)),
      FDateFinT(SansBarres(DateFin)) {
  FAttenteEnvoiAuServeur->SetTitre("Envoi au serveur");
  FAttenteEnvoiAuServeur->SetTexte("Veuillez patienter...");
  FAttenteEnvoiAuServeur->SurTraitement = [this](TAttente*) { Etapes(); };
  FAttenteEnvoiAuServeur->Executer();
  FAttenteEnvoiAuServeur->SurTraitement = nullptr;
}

TConnexionSCRAP::~TConnexionSCRAP() {
  FermerConnexion();
  FMotDePasseDGFIP.assign(FMotDePasseDGFIP.size(), '\0');
}

void TConnexionSCRAP::Etapes() {
  if (!FConnecte) OuvrirConnexion();
  if (FToken.empty()) return;
  FSiren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  RecupererTVA(FIdentifiantDGFIP, FMotDePasseDGFIP, FDateDebutT, FDateFinT, FSiren);
}

bool TConnexionSCRAP::Envoyer(const std::string& Action, const std::string& Entetes, const std::string& Corps,
                              std::string& Reponse) {
  const TReglagesScrapingTVA reglages = LireReglagesScrapingTVA();
  if (reglages.Serveur.empty()) {
    AfficherErreur("L'adresse du service de récupération des déclarations de TVA n'est pas renseignée !");
    return false;
  }
  if (!FWebPostSynchrone) {
    FWebPostSynchrone = std::make_unique<TWebPostService>(true);
    FWebPostSynchrone->SetModeHttps(true);
    FWebPostSynchrone->SetWaitResponse(true);
  }
  TWebPostService& w = *FWebPostSynchrone;
  w.SetServer(reglages.Serveur);
  w.SetPort(reglages.Port);
  w.SetMethode(TMethode::POST);
  w.SetAction(Action);
  w.SetHeader(Entetes);
  w.SetBody(Corps);
  // The body holds passwords and the headers the token: nothing of the exchange is traced.
  KELLog::TTraceSuspendue sansTrace;
  bool reussi = true;
  try {
    w.Execute();
  } catch (const std::exception& e) {
    reussi = false;
    Reponse = w.PostResult().empty() ? std::string(e.what()) : w.PostResult();
  }
  w.SetBody(std::string());
  w.SetHeader(std::string());
  if (!reussi) {
    AfficherErreur(Reponse);
    Reponse.clear();
    return false;
  }
  Reponse = w.PostResult();
  return true;
}

void TConnexionSCRAP::OuvrirConnexion() {
  if (FConnecte) return;
  TMemTable& cabinet = TableContexte(TablesDossier().CABINET_PARAMETRE);
  FIdentifiant = cabinet.FieldByName("CAB_LOG_SCRAP").AsString();
  std::string motDePasse = DebrouillerMotDePasseAuto(cabinet.FieldByName("CAB_MDP_SCRAP").AsString(), CleMotDePasseCollaborateur);
  nlohmann::ordered_json corps;
  corps["Login"] = FIdentifiant;
  corps["PassWord"] = motDePasse;
  corps["Service"] = "1";
  std::string texte = corps.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  motDePasse.assign(motDePasse.size(), '\0');
  std::string reponse;
  const bool reussi = Envoyer("Authentifier?Test/Authentifier", "Content-Type: application/json", texte, reponse);
  texte.assign(texte.size(), '\0');
  if (!reussi) return;
  FToken = reponse;
  FConnecte = true;
}

void TConnexionSCRAP::RecupererTVA(const std::string& IdentifiantDGFIP, const std::string& MotDePasse,
                                   const std::string& DateDebut, const std::string& DateFin, const std::string& Siren) {
  FJsonTVA.clear();
  nlohmann::ordered_json corps;
  corps["LoginDGFIP"] = IdentifiantDGFIP;
  corps["PassWordDGFIP"] = MotDePasse;
  corps["SIREN"] = Siren;
  corps["DateDeb"] = SansBarres(DateDebut);
  corps["DateFin"] = SansBarres(DateFin);
  std::string texte = corps.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string reponse;
  const bool reussi = Envoyer("Scraping/TVA", "Content-Type:application/json\r\nAuthorization:" + ValeurEntete(FToken), texte,
                              reponse);
  texte.assign(texte.size(), '\0');
  if (reussi) FJsonTVA = reponse;
}

void TConnexionSCRAP::FermerConnexion() {
  FConnecte = false;
  FToken.assign(FToken.size(), '\0');
  FToken.clear();
}

std::string RecupererDeclarationsTVA(const std::string& IdentifiantDGFIP, const std::string& MotDePasseDGFIP,
                                     const std::string& DateDebut, const std::string& DateFin) {
  TDateTime debut = 0, fin = 0;
  if (!TryStrToDate(Trim(DateDebut), debut) || Trim(DateDebut).size() != 10)
    throw EGestion("La date de début de période n'est pas valide !");
  if (!TryStrToDate(Trim(DateFin), fin) || Trim(DateFin).size() != 10)
    throw EGestion("La date de fin de période n'est pas valide !");
  if (fin < debut) throw EGestion("La date de fin de période est antérieure à la date de début !");
  TConnexionSCRAP connexion(IdentifiantDGFIP, MotDePasseDGFIP, KELDateHeure::ConvertirChaineDateEnChaineBase(Trim(DateDebut)),
                            KELDateHeure::ConvertirChaineDateEnChaineBase(Trim(DateFin)));
  return connexion.JsonTVA();
}

}  // namespace kel
