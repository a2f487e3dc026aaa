#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"

#include <chrono>
#include <set>

#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/TAttenteEnvoiAuServeur.h"
#include "data/remote/json/KELServiceComptabiliteJSON.h"
#include "data/remote/web/EchelleDelais.h"
#include "data/remote/web/PolitiqueEssais.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

constexpr int DlgReessayer = 6;
constexpr int DlgArreter = 7;
constexpr const char* MessageFermeture = "L'application va se fermer !";

bool CommenceParSansCasse(const std::string& texte, const std::string& debut) {
  return texte.size() >= debut.size() && UpperCase(texte.substr(0, debut.size())) == UpperCase(debut);
}

struct TAdresse {
  bool Https = false;
  std::string Hote;
  int Port = 0;
  std::string Requete;  // after "?"
};

TAdresse LireAdresse(const std::string& url) {
  TAdresse a;
  std::string s = url;
  const size_t q = s.find('?');
  if (q != std::string::npos) {
    a.Requete = s.substr(q + 1);
    s.erase(q);
  }
  if (CommenceParSansCasse(s, "https://")) {
    a.Https = true;
    s.erase(0, 8);
  } else if (CommenceParSansCasse(s, "http://")) {
    s.erase(0, 7);
  }
  std::string hote = s.substr(0, s.find('/'));
  const size_t dp = hote.rfind(':');
  if (dp != std::string::npos && hote.find(']', dp) == std::string::npos) {
    a.Port = std::atoi(hote.c_str() + dp + 1);
    hote.erase(dp);
  }
  a.Hote = hote;
  return a;
}

bool HoteLocal(const std::string& hote) {
  const std::string h = UpperCase(hote);
  return h == "LOCALHOST" || h.rfind("127.", 0) == 0 || h == "[::1]";
}

// One report warning per server of a plain "http" address that is not on this machine (the wording of the
// gRPC client's): the UUID travels in the query and keys the payload encryption, so nothing is hidden.
void SignalerAdresseEnClair(const TAdresse& a) {
  if (a.Https || HoteLocal(a.Hote)) return;
  const std::string autorite = a.Hote + (a.Port ? ":" + std::to_string(a.Port) : std::string());
  static std::mutex verrou;
  static std::set<std::string> signales;
  {
    std::lock_guard<std::mutex> v(verrou);
    if (!signales.insert(UpperCase(autorite)).second) return;
  }
  try {
    KELLog::Signaler("Le service de comptabilité " + autorite +
                     " est joint sans chiffrement (http) : les requêtes et la clé de session circulent en clair.");
  } catch (...) {
    // A report that cannot be written does not stop the connection.
  }
}

// The answer text of a connection no service accepted.
bool RefusDeConnexion(const std::string& Reponse) {
  return UpperCase(Reponse).find(UpperCase("Erreur de socket n° 10061")) != std::string::npos;
}

// Puts a value back when the scope ends, however it ends.
template <typename F> struct TALaFin {
  F f;
  ~TALaFin() { f(); }
};
template <typename F> TALaFin(F) -> TALaFin<F>;

}  // namespace

// ---- Utilities ----

std::string KELClientServiceComptabiliteWCFUtils::ExtraireParametre(const std::string& AUrl, const std::string& AParametre) {
  const std::string motif = AParametre + "=";
  const size_t p = AUrl.find(motif);
  if (p == std::string::npos) return std::string();
  const size_t debut = p + motif.size();
  const size_t fin = AUrl.find('&', debut);
  return AUrl.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

std::string KELClientServiceComptabiliteWCFUtils::ObtenirAction(const std::string& AUrl, const std::string& Service) {
  std::string s = AUrl.substr(0, AUrl.find('?'));
  if (CommenceParSansCasse(s, "https://")) s.erase(0, 8);
  else if (CommenceParSansCasse(s, "http://")) s.erase(0, 7);
  const size_t p = s.find('/');
  const std::string reste = p == std::string::npos ? std::string() : s.substr(p + 1);
  return reste + "/" + Service + "/";
}

bool KELClientServiceComptabiliteUtils::ErreurCache(const std::string& Erreur) {
  return UpperCase(Erreur).find("ERREUR CACHE") != std::string::npos;
}

void KELClientServiceComptabiliteUtils::AfficherDialogueFermetureApplication(const std::string& Msg, bool& FermerAppli,
                                                                             int& ReponseDlg) {
  kel::AfficherDialogueFermetureApplication(Msg);
  FermerAppli = true;
  ReponseDlg = DlgArreter;
}

// ---- Client ----

TKELClientServiceComptabiliteWCF::TKELClientServiceComptabiliteWCF(const std::string& AUrl, int Timeout,
                                                                   TEvRafrachirCache EvRafraichirCache, bool Async)
    : Url(AUrl), TimeoutGlobal(Timeout), CEvRafrachirCache(std::move(EvRafraichirCache)) {
  const TAdresse a = LireAdresse(AUrl);
  SignalerAdresseEnClair(a);
  FPrefixeAction = KELClientServiceComptabiliteWCFUtils::ObtenirAction(AUrl, Service);
  // The HTTP client puts its own "/" between the server and the action: an address without a path would
  // post to "//ServiceKelProd.svc/...".
  if (!FPrefixeAction.empty() && FPrefixeAction.front() == '/') FPrefixeAction.erase(0, 1);
  FPool = TKELWCFPool::RecupererInstance(AUrl, Timeout, 3, Async);

  // The service deciphers nothing without the phrase it shares: no connection is tried without it.
  const std::string phrase = PhraseCryptageServicesWeb();
  if (phrase.empty())
    throw TKELDALException("Connexion impossible au service de comptabilité. " + MessagePhraseServicesWebAbsente());
  Cryptage.AffecterCleCryptageAES(phrase, false);
  const std::string uuid = utf8::Debut(KELClientServiceComptabiliteWCFUtils::ExtraireParametre(AUrl, "UUID"), 16);
  if (uuid != Cryptage.CleEncryptage()) Cryptage.SetCleEncryptage(uuid);
  if (EstThreadPrincipal()) FFormErreurServeur = std::make_unique<TFormErreurServeur>();
}

TKELClientServiceComptabiliteWCF::~TKELClientServiceComptabiliteWCF() = default;

// The loan of an HTTP client for one operation, under SCPoster; nested operations share the outer loan.
class TKELClientServiceComptabiliteWCF::TEmprunt {
public:
  explicit TEmprunt(TKELClientServiceComptabiliteWCF& Client) : FClient(Client), FVerrou(Client.SCPoster) {
    if (FClient.FNbEmprunts == 0) {
      FClient.FWebPrete = FClient.FPool->AcquerirInstance();
      FClient.FWebPrete->SetMethode(TMethode::POST);
    }
    ++FClient.FNbEmprunts;
  }
  ~TEmprunt() {
    if (--FClient.FNbEmprunts == 0) FClient.FPool->LibererInstance(std::move(FClient.FWebPrete));
  }
  TEmprunt(const TEmprunt&) = delete;
  TEmprunt& operator=(const TEmprunt&) = delete;

private:
  TKELClientServiceComptabiliteWCF& FClient;
  std::lock_guard<std::recursive_mutex> FVerrou;
};

void TKELClientServiceComptabiliteWCF::SetTimeout(int32_t Valeur) {
  // The pool takes the value at once, for its free clients and for the one on loan when it comes back; a
  // loan of the calling thread's own takes it now. An operation in flight on another thread (the engine's
  // sender) keeps the time-out it started with: waiting for it here held the caller, the reopening of a
  // connection included, for as long as that operation's own time-out.
  std::unique_lock<std::recursive_mutex> v(SCPoster, std::try_to_lock);
  TimeoutGlobal = Valeur;
  FPool->SetTimeout(Valeur);
  if (v.owns_lock() && FWebPrete) FWebPrete->SetTimeOut(Valeur);
}

void TKELClientServiceComptabiliteWCF::Preparer(const std::string& ActionJSON, const std::string& Corps) {
  Web().SetAction(FPrefixeAction + ActionJSON);
  Web().SetBody(Corps);
}

std::string TKELClientServiceComptabiliteWCF::EnvoyerDirect(const std::string& ActionJSON, const std::string& Corps) {
  TEmprunt emprunt(*this);
  Preparer(ActionJSON, Corps);
  Web().Execute();
  return Web().PostResult();
}

void TKELClientServiceComptabiliteWCF::Terminer() {
  // The message and "L'application va se fermer !" are in the report already.
  const std::string texte = FMessageFermeture + "\r\n\r\n" + MessageFermeture;
  NoterFinProcessusService(texte);
  throw EFinProcessus(texte, 1);
}

void TKELClientServiceComptabiliteWCF::RafraichirCache() {
  SetErreurAsynchrone("");
  const std::string corps = Web().Body(), action = Web().Action();
  const TMethode methode = Web().Methode();
  const int delai = Web().TimeOut();
  TALaFin remettre{[&] {
    Web().SetBody(corps);
    Web().SetAction(action);
    Web().SetMethode(methode);
    Web().SetTimeOut(delai);
  }};
  if (CEvRafrachirCache) CEvRafrachirCache();
}

void TKELClientServiceComptabiliteWCF::TraiterErreur(const std::string& Texte, bool ConnexionRefusee) {
  // The socket error's text stays as the callers test it; the cause follows in words a person acts on, only
  // when the answer is that refusal (the opening passes every failure as refused, for the policy only).
  const std::string Message =
      ConnexionRefusee && RefusDeConnexion(Web().PostResult())
          ? Texte + "\r\nLe service de comptabilité refuse la connexion : aucun service n'écoute à son adresse."
          : Texte;
  if (Web().StatusCode() == "400" || !EstThreadPrincipal() || !FFormErreurServeur) throw TKELDALException(Message);
  ReponseDlg = DlgArreter;
  TFormErreurServeur& dialogue = *FFormErreurServeur;
  // The retries are counted from the end of the first failure.
  const auto maintenant = std::chrono::steady_clock::now();
  if (FDebutReprises == std::chrono::steady_clock::time_point{}) FDebutReprises = maintenant;
  TEssaiEchoue essai;
  essai.Timeout = Web().TimeOut();
  essai.NbEssai = dialogue.NbEssai();
  essai.MaxEssais = dialogue.MaxEssais();
  essai.ConnexionRefusee = ConnexionRefusee;
  essai.BlocTransactionnelActif = FBlocTransactionnelActif;
  // Without an operator the attempts are counted even for a refused connection: nobody can stop the run.
  essai.SansOperateur = !KELModal::OperateurPresent();
  // On the policy's scale: the waits a test shortens count as the real ones.
  essai.EcouleMs = static_cast<int64_t>(
      static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(maintenant - FDebutReprises).count()) /
      EchelleDelais::Valeur());
  const TDecisionEssai decision = TPolitiqueEssais::Decider(essai);
  if (decision.Action == TDecisionEssai::Fermer) {
    FMessageFermeture = Message;
    KELClientServiceComptabiliteUtils::AfficherDialogueFermetureApplication(Message, FermerAppli, ReponseDlg);
    return;
  }
  if (decision.Timeout != essai.Timeout) Web().SetTimeOut(decision.Timeout);
  if (decision.Action == TDecisionEssai::ReessaiSilencieux) {
    ReponseDlg = DlgReessayer;
    return;
  }
  if (dialogue.Afficher() == TFormErreurServeur::ResultatAbandon) {
    FMessageFermeture = Message;
    FermerAppli = true;
    ReponseDlg = DlgArreter;
  } else {
    ReponseDlg = DlgReessayer;
  }
}

std::string TKELClientServiceComptabiliteWCF::GestionExecuter(const std::string& ActionJSON, const std::string& Corps) {
  VerifierFinProcessusService();
  TEmprunt emprunt(*this);
  if (const std::string erreur = PrendreErreurAsynchrone(); !erreur.empty())
    throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", erreur);
  KELLog::Ecrire("TKELClientServiceComptabiliteWCF.GestionExecuter", "Body: " + Corps);
  Preparer(ActionJSON, Corps);
  const int delaiGarde = Web().TimeOut();
  if (FVolumeImportantActif || FBlocTransactionnelActif) Web().SetTimeOut(90000);
  const int delaiAppel = Web().TimeOut();
  TALaFin remettre{[&] { Web().SetTimeOut(delaiGarde); }};
  const bool principal = EstThreadPrincipal();
  FDebutReprises = {};

  int erreursCache = 0;
  bool premier = true;
  do {
    ReponseDlg = DlgArreter;
    try {
      if (!premier && Web().WaitResponse()) {
        // A synchronous client sends again in the sending wait window, which raises nothing itself.
        TAttenteEnvoiAuServeur attente;
        attente.SetWebPost(&Web());
        attente.Executer();
        if (Web().PostErreur()) throw TKELDALException(Web().PostResult());
      } else {
        premier = false;
        Web().Execute();
      }
    } catch (const std::exception& e) {
      const std::string reponse = Web().PostResult();
      if (KELClientServiceComptabiliteUtils::ErreurCache(reponse)) {
        // Off the main thread (the background sender) the failure is raised, never dropped: the write it
        // carried would otherwise be lost without a word.
        if (!principal) throw TKELDALException(e.what());
        if (erreursCache++ == 0) {
          RafraichirCache();
          Preparer(ActionJSON, Corps);
          ReponseDlg = DlgReessayer;
        } else {
          FMessageFermeture = reponse;
          KELClientServiceComptabiliteUtils::AfficherDialogueFermetureApplication(reponse, FermerAppli, ReponseDlg);
        }
      } else if (PremiereConnexion) {
        PremiereConnexion = false;
        ReponseDlg = DlgReessayer;
      } else if (Web().WaitResponse() && UpperCase(ActionJSON) != "SELECT") {
        // Without an operator, a write the service never answered does not fail alone while the run goes on
        // to the next: sent again when it cannot have been received, else the run ends (sending it again
        // could apply it twice).
        if (KELModal::OperateurPresent() || Web().StatusCode() != "-1") throw TKELDALException(e.what());
        if (!principal) {
          // The engine's sender: its writes are lost with the service, the run is told to end.
          NoterServiceInjoignable(reponse);
          throw TKELDALException(e.what());
        }
        if (Web().RequetePeutEtreRecue()) {
          FMessageFermeture = reponse;
          KELClientServiceComptabiliteUtils::AfficherDialogueFermetureApplication(reponse, FermerAppli, ReponseDlg);
        } else {
          TraiterErreur(e.what(), RefusDeConnexion(reponse));
        }
      } else {
        // The sender's writes are lost with the service: the run is told to end.
        if (!principal && Web().StatusCode() == "-1") NoterServiceInjoignable(reponse);
        if (Web().WaitResponse() || Web().TimeOut() == delaiAppel)
          TraiterErreur(e.what(), RefusDeConnexion(reponse));
        else
          throw TKELDALException(e.what());
      }
    }
  } while (ReponseDlg != DlgArreter);

  if (FermerAppli) Terminer();
  if (principal && FFormErreurServeur) FFormErreurServeur->Reinitialiser();
  PremiereConnexion = false;
  return Web().PostResult();
}

std::string TKELClientServiceComptabiliteWCF::DbConnexion(const TBase& Base) const {
  return Base.Fiddler ? Base.NomBDD : NomBaseDeDonneesEncrypte;
}

void TKELClientServiceComptabiliteWCF::BlocTransactionnel(const TBlocTransactionnelParam& Param) {
  TEmprunt emprunt(*this);
  const std::string reponse = GestionExecuter(
      NomActionJSON(TOperationService::BlocTransactionnel),
      json_service::CorpsBloc(Param.ListeBlocDeTransaction, [this](const std::string& t) { return Crypter(t); }));
  if (!Trim(reponse).empty()) throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", reponse);
}

int32_t TKELClientServiceComptabiliteWCF::Executer(const TRequeteBDDParam& Param) {
  TEmprunt emprunt(*this);
  TRequeteBdd r = Param.Requete;
  r.Bdd.NomBDD.clear();
  r.Table.clear();
  r.ChampAutoInc.clear();
  std::string reponse;
  {
    TALaFin noter{[&] { FPostErreur = Web().PostErreur(); }};
    reponse = GestionExecuter(NomActionJSON(TOperationService::Executer),
                              json_service::ObjetRequete(r, false, [this](const std::string& t) { return Crypter(t); }));
  }
  if (FPostErreur) {
    const std::string t = Trim(Web().PostResult());
    throw TKELDALException(t.empty() ? "Erreur lors de l'envoi d'une demande au serveur !" : t);
  }
  return json_service::LireEntier(reponse);
}

namespace {
// The statement operations: the send loop, then (even after an exception) the failure bookkeeping.
template <typename F> std::string AvecSuivi(TWebPostService& web, bool& postErreur, std::string& message, F envoyer) {
  TALaFin noter{[&] {
    postErreur = web.PostErreur();
    if (postErreur) message = web.PostResult();
  }};
  return envoyer();
}
}  // namespace

void TKELClientServiceComptabiliteWCF::ExecuterRequete(const TRequeteBDDParam& Param) {
  TEmprunt emprunt(*this);
  TRequeteBdd r = Param.Requete;
  r.Table.clear();
  r.ChampAutoInc.clear();
  AvecSuivi(Web(), FPostErreur, FMessagePostErreur, [&] {
    return GestionExecuter(NomActionJSON(TOperationService::ExecuterRequete),
                           json_service::ObjetRequete(r, false, [this](const std::string& t) { return Crypter(t); }));
  });
}

void TKELClientServiceComptabiliteWCF::ExecuterRequeteDelete(const TRequeteBDDParam& Param) {
  TEmprunt emprunt(*this);
  AvecSuivi(Web(), FPostErreur, FMessagePostErreur, [&] {
    return GestionExecuter(NomActionJSON(TOperationService::ExecuterRequeteDelete),
                           json_service::ObjetRequete(Param.Requete, false, [this](const std::string& t) { return Crypter(t); }));
  });
}

void TKELClientServiceComptabiliteWCF::ExecuterRequeteUpdate(const TRequeteBDDParam& Param) {
  TEmprunt emprunt(*this);
  AvecSuivi(Web(), FPostErreur, FMessagePostErreur, [&] {
    return GestionExecuter(NomActionJSON(TOperationService::ExecuterRequeteUpdate),
                           json_service::ObjetRequete(Param.Requete, false, [this](const std::string& t) { return Crypter(t); }));
  });
}

int32_t TKELClientServiceComptabiliteWCF::ExecuterRequeteInsert(const TRequeteBDDParam& Param) {
  TEmprunt emprunt(*this);
  return json_service::LireEntier(AvecSuivi(Web(), FPostErreur, FMessagePostErreur, [&] {
    return GestionExecuter(NomActionJSON(TOperationService::ExecuterRequeteInsert),
                           json_service::ObjetRequete(Param.Requete, false, [this](const std::string& t) { return Crypter(t); }));
  }));
}

TResultatSelect TKELClientServiceComptabiliteWCF::ExecuterRequeteSelect(const TRequeteSelectBDDParam& Param) {
  TEmprunt emprunt(*this);
  TRequeteBdd r = Param.RequeteSelectBDD.Requete;
  r.ChampAutoInc.clear();
  return json_service::LireSelect(AvecSuivi(Web(), FPostErreur, FMessagePostErreur, [&] {
    return GestionExecuter(NomActionJSON(TOperationService::ExecuterRequeteSelect),
                           json_service::ObjetRequete(r, Param.RequeteSelectBDD.RenvoyerInfosChamps,
                                                      [this](const std::string& t) { return Crypter(t); }));
  }));
}

bool TKELClientServiceComptabiliteWCF::Exist(const TBaseParam& Param) {
  TEmprunt emprunt(*this);
  return json_service::LireExiste(GestionExecuter(
      NomActionJSON(TOperationService::Exist),
      json_service::CorpsExist(Param.Base, [this](const std::string& t) { return Crypter(t); })));
}

TMoteur TKELClientServiceComptabiliteWCF::OuvrirConnexion(const TOuvertureConnexionParam& Param) {
  VerifierFinProcessusService();
  TEmprunt emprunt(*this);
  PremiereConnexion = true;
  const TOuvertureConnexion& o = Param.OuvertureConnexion;
  if (!o.Bdd.Fiddler) NomBaseDeDonneesEncrypte = Crypter(o.Bdd.NomBDD);
  const std::string corps = json_service::CorpsOuvrirConnexion(o, [this](const std::string& t) { return Crypter(t); });
  bool premierEchec = true;
  std::string reponse;
  FDebutReprises = {};
  for (;;) {
    ReponseDlg = DlgArreter;
    try {
      reponse = EnvoyerDirect(NomActionJSON(TOperationService::OuvrirConnexion), corps);
    } catch (const std::exception& e) {
      FMessagePostErreur = e.what();
      if (premierEchec) {
        premierEchec = false;
        continue;
      }
      if (!FAfficherErreurOuverture)
        throw EOuvertureServiceComptabilite(e.what(), EOuvertureServiceComptabilite::CodeConnexionImpossible);
      TraiterErreur(e.what(), true);
      if (FermerAppli) throw EOuvertureServiceComptabilite(e.what(), EOuvertureServiceComptabilite::CodeFermetureDemandee);
      continue;
    }
    if (ReponseDlg == DlgArreter) break;
  }
  if (Trim(reponse).empty()) {
    FMessagePostErreur = "Impossible d'effectuer la connexion au serveur !";
    throw TKELDALException(FMessagePostErreur);
  }
  try {
    return json_service::LireMoteur(reponse);
  } catch (const std::exception& e) {
    FMessagePostErreur = e.what();
    throw;
  }
}

void TKELClientServiceComptabiliteWCF::FermerConnexion(const TParametresConnexion&) {
  TEmprunt emprunt(*this);
  EnvoyerDirect(NomActionJSON(TOperationService::FermerConnexion), "");
}

uint64_t TKELClientServiceComptabiliteWCF::RecupererTempsTransmission(const TRequeteSelectBDDParam& Param) {
  TEmprunt emprunt(*this);
  TRequeteBdd r = Param.RequeteSelectBDD.Requete;
  r.Bdd.NomBDD = DbConnexion(r.Bdd);
  r.ChampAutoInc.clear();
  try {
    return json_service::LireEntierNonSigne(EnvoyerDirect(
        NomActionJSON(TOperationService::RecupererTempsTransmission),
        json_service::ObjetRequete(r, Param.RequeteSelectBDD.RenvoyerInfosChamps,
                                   [this](const std::string& t) { return Crypter(t); }, !r.Bdd.Fiddler)));
  } catch (...) {
    FMessagePostErreur = Web().PostResult();
    throw;
  }
}

void TKELClientServiceComptabiliteWCF::SynchroFermetureDossier(const TFermetureDossierParam& Param) {
  TEmprunt emprunt(*this);
  const TFermetureDossier& f = Param.FermetureDossier;
  EnvoyerDirect(NomActionJSON(TOperationService::SynchroFermetureDossier),
                json_service::CorpsSynchroFermeture(f, DbConnexion(f.Bdd), [this](const std::string& t) { return Crypter(t); }));
}

TResultatsSynchroOuvertureDossier TKELClientServiceComptabiliteWCF::SynchroOuvertureDossier(
    const TOuvertureDossierParam& Param) {
  TEmprunt emprunt(*this);
  const TOuvertureDossier& o = Param.OuvertureDossier;
  return json_service::LireSynchroOuverture(EnvoyerDirect(
      NomActionJSON(TOperationService::SynchroOuvertureDossier),
      json_service::CorpsSynchroOuverture(o, DbConnexion(o.Bdd), [this](const std::string& t) { return Crypter(t); })));
}

TContenuFichier TKELClientServiceComptabiliteWCF::SynchroRecuperationFichier(const TContenueFichierParam& Param) {
  TEmprunt emprunt(*this);
  const TContenuFichier& f = Param.ContenuFichier;
  return json_service::LireContenuFichier(EnvoyerDirect(
      NomActionJSON(TOperationService::SynchroRecuperationFichier),
      json_service::CorpsSynchroRecuperation(f, DbConnexion(f.Bdd), [this](const std::string& t) { return Crypter(t); })));
}

}  // namespace kel
