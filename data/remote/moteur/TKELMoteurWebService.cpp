// TKELMoteurWebService: settings, opening and closing, time-out classes and the dossier files.
#include "data/remote/moteur/TKELMoteurWebService.h"

#include <algorithm>
#include <chrono>

#include "data/KELBdd.h"
#include "data/PanneauStatutServeur.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

extern "C" {
// Constant-initialised to 0 before any dynamic initialiser runs, so the 1 stored by EnregistreWS
// cannot be overwritten afterwards. With C linkage, a reference from another unit makes the linker
// take this object from a static library, and the registration with it.
int kel_moteur_webservice_enregistre = 0;
}

namespace kel {

namespace {

// Locations beginning with "HTTP" get this engine from TTypeMoteurKEL::WebService().
const bool EnregistreWS = [] {
  // Runs during static initialisation. What is registered is a factory, so each call of it builds
  // a separate engine owned by the caller.
  TTypeMoteurKEL::Enregistrer(gmWebService, [] { return std::make_unique<TKELMoteurWebService>(); });
  kel_moteur_webservice_enregistre = 1;
  return true;
}();

constexpr int32_t TimeoutClientDefaut = 10000;
constexpr int32_t TimeoutOuverture = 30000;

bool ContientSansCasseWS(const std::string& Texte, const std::string& Motif) {
  return AnsiUpperCase(Texte).find(AnsiUpperCase(Motif)) != std::string::npos;
}

// The Base64 of the bytes, a CR LF after every 76 characters.
std::string Base64EnLignes(const std::string& Texte) {
  // Works on raw bytes, so binary content passes unchanged. 100 bytes give 136 characters: one
  // line of 76, a CR LF, then 60, with no line end after the last line.
  const std::string b64 = CryptageAES::Base64_Encode(std::vector<uint8_t>(Texte.begin(), Texte.end()));
  std::string r;
  for (size_t i = 0; i < b64.size(); i += 76) {
    if (i > 0) r += "\r\n";
    r.append(b64, i, 76);
  }
  return r;
}

std::string NomSansRepertoireWS(const std::string& Chemin) {
  // Accepts both separators, whatever the platform. A path ending in a separator gives an empty
  // name.
  const size_t p = Chemin.find_last_of("\\/");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

}  // namespace

int32_t TKELMoteurWebService::Millisecondes(TTimeOut Valeur) {
  switch (Valeur) {
    case tmCourt: return 10000;
    case tmNormal: return 30000;
    case tmLong: return 60000;
    case tmTresLong: return 90000;
  }
  // Reached only by a value outside the enumeration, which then gets the shortest wait.
  return 10000;
}

TKELMoteurWebService::TKELMoteurWebService() {
  SetNbEnregLecture(50);
  ChampAutoAIgnorer = false;
}

TKELMoteurWebService::~TKELMoteurWebService() {
  // FermerConnexion raises on purpose for unsent block orders and for failed queued writes, so its
  // exceptions have to stop here.
  try {
    FermerConnexion();
  } catch (const std::exception& e) {
    // A destructor cannot raise: what the closing found goes to the report.
    KELLog::Signaler(MessageException(e));
  }
  // Needed even after FermerConnexion, which returns early on a closed engine and may raise before
  // it stops the sender. Destroying a std::thread that is still joinable would terminate the
  // process.
  ArreterEnvoi();
}

// Only the settings present in the configuration are applied; an absent one keeps its current
// value.
void TKELMoteurWebService::Configurer(const TConfigurationMoteur& Configuration) {
  if (Configuration.Url) SetUrl(*Configuration.Url);
  if (Configuration.NomBase) FNomBaseDeDonnees = *Configuration.NomBase;
  if (Configuration.BaseReference) FBaseDeReference = *Configuration.BaseReference;
  if (Configuration.TypeService) {
    // Any ordinal other than that of GRPC falls back to WCF: 1 gives GRPC, while 0 or 7 gives WCF.
    FTypeService = *Configuration.TypeService == static_cast<int32_t>(TTypeService::GRPC) ? TTypeService::GRPC
                                                                                          : TTypeService::WCF;
  }
  if (Configuration.AffichageErreurConnexion) FAffichageErreurConnexion = *Configuration.AffichageErreurConnexion;
  if (Configuration.NomBaseRenomme) FNomBaseRenomme = *Configuration.NomBaseRenomme;
}

void TKELMoteurWebService::SetTimeOut(TTimeOut Valeur) {
  // An unset FTimeOut equals no class, so the first call goes through whatever its value. A class
  // chosen before the clients exist is kept in FTimeOut and reaches them at the end of
  // OuvrirConnexion.
  if (FTimeOut == Valeur) return;
  FTimeOut = Valeur;
  DefinirTimeoutClients(Millisecondes(Valeur));
}

void TKELMoteurWebService::DefinirTimeoutClients(int32_t Ms) {
  if (FClientSync) FClientSync->SetTimeout(Ms);
  if (FClientAsync) FClientAsync->SetTimeout(Ms);
}

bool TKELMoteurWebService::GetConnecte() const {
  std::lock_guard<std::mutex> v(SCConnecte);
  return FConnecte;
}

bool TKELMoteurWebService::GetBaseMySQL() const {
  // FBaseMySQL is only known once the server has answered an opening. Raising keeps a caller from
  // choosing between queued and direct writes on the initial value.
  if (!GetConnecte()) throw TKELDALException("La base de données n'est pas connectée !");
  return FBaseMySQL;
}

bool TKELMoteurWebService::TransactionsBloquees() const {
  std::lock_guard<std::mutex> v(SCTransactionsBloquees);
  return FTransactionsBloquees;
}

void TKELMoteurWebService::SetTransactionsBloquees(bool Valeur) {
  {
    // The flag's lock is released before SCTransaction is taken, so the two mutexes are never held
    // together here and no lock order has to be respected.
    std::lock_guard<std::mutex> v(SCTransactionsBloquees);
    FTransactionsBloquees = Valeur;
  }
  if (!Valeur) return;
  size_t retires = 0;
  {
    std::lock_guard<std::mutex> v(SCTransaction);
    // Counted and cleared under one lock, so the number reported is exactly what was dropped. An
    // order already in flight is no longer in FFile: it is neither cancelled nor counted.
    retires = FFile.size();
    FFile.clear();
  }
  // Wakes the threads waiting for the queue to empty, since clearing it here may be what they wait
  // for.
  FFileVidee.notify_all();
  // Dropped writes are never silent.
  if (retires > 0) {
    KELLog::Signaler(Format("%s - %d requête(s) en attente non envoyée(s) au serveur (transactions bloquées).",
                            FNomBaseDeDonnees, static_cast<int>(retires)));
  }
}

// ---- Opening and closing ----------------------------------------------------------------------------------

void TKELMoteurWebService::FermerApplication(const std::string& Message) {
  // Read before the message box opens, so that the text shown, the text noted and the text of the
  // exception all give the same count.
  size_t enAttente = NbOrdresEnAttente();
  std::string texte = Message;
  if (enAttente > 0) {
    texte += Format("\r\n%d requête(s) en attente n'ont pas été envoyée(s) au serveur !", static_cast<int>(enAttente));
  }
  texte += "\r\n\r\nL'application va se fermer !";
  AfficherMessage(texte, mtError, mbOKSeul);
  // The end of the run is noted before the exception leaves, so that FermerConnexionService,
  // called while the program winds down, finds it and does not call the service again.
  NoterFinProcessusService(texte);
  throw EFinProcessus(texte, 1);
}

void TKELMoteurWebService::OuvrirConnexion() {
  if (GetConnecte()) return;
  // A reconnection keeps the checked settings, the clients and the parameters of the first
  // opening, and only repeats the call to the server.
  if (!FReinitialisationConnexion) {
    if (Trim(FNomBaseDeDonnees).empty()) {
      throw TKELDALException("Nom de la base de données n'a pas été indiqué pour l'KELMoteurWebService !");
    }
    if (Trim(FUrlComplete).empty()) throw TKELDALException("L'url du service n'a pas été renseigné !");
    // Without a "?", find gives npos and substr keeps the whole text; "A?B" gives "A".
    // FUrlComplete stays whole, so a later opening still has the full address.
    FUrl = FUrlComplete.substr(0, FUrlComplete.find('?'));
    // Clients outlive FermerConnexion and are reused by the next opening. The address and the
    // transport are read only when a client is built.
    if (!FClientSync || !FClientAsync) {
      if (FTypeService == TTypeService::WCF) {
        // Closes and reopens with the flag raised, which makes FermerConnexion drop only the
        // connected state and OuvrirConnexion leave the queue alone. Pending writes therefore
        // survive the reconnection.
        auto reconnexion = [this] {
          FReinitialisationConnexion = true;
          try {
            FermerConnexion();
            OuvrirConnexion();
          } catch (...) {
            // The flag must come down on failure too. Left raised, later closings would skip the
            // flush of the queue and the report on the block, and later openings would skip the
            // checks on the settings.
            FReinitialisationConnexion = false;
            throw;
          }
          FReinitialisationConnexion = false;
        };
        if (!FClientSync) {
          FClientSync = std::make_unique<TKELClientServiceComptabiliteWCF>(FUrlComplete, TimeoutClientDefaut,
                                                                           reconnexion, false);
        }
        if (!FClientAsync) {
          FClientAsync = std::make_unique<TKELClientServiceComptabiliteWCF>(FUrlComplete, TimeoutClientDefaut,
                                                                            reconnexion, true);
        }
      } else {
        if (!FClientSync) {
          FClientSync = std::make_unique<TKELClientServiceComptabiliteGRPC>(FUrlComplete, TimeoutClientDefaut, false);
        }
        if (!FClientAsync) {
          FClientAsync = std::make_unique<TKELClientServiceComptabiliteGRPC>(FUrlComplete, TimeoutClientDefaut, true);
        }
      }
    }
    FClientSync->SetAfficherErreurOuverture(FAffichageErreurConnexion);
    FParametresConnexion.Cnx = KELParametre::Lire("/CNX=");
    FParametresConnexion.Uuid = KELParametre::Lire("/UUID=");
    FParametresConnexion.Log.Actif = KELLog::EstActive();
    // Starts from a fresh TBase so that nothing from an earlier opening remains. The dossier file
    // calls send this same structure again.
    FParamBdd = TBase();
    FParamBdd.NomBDD = FNomBaseDeDonnees;
    FParamBdd.EstRenommee = FNomBaseRenomme;
    FParamBdd.Fiddler = FFiddler;
  }

  // Opening gets at least 30 s, and more if the class asks for it: no class gives max(30000, 0) =
  // 30000, tmCourt also gives 30000, tmTresLong gives 90000.
  DefinirTimeoutClients(std::max(TimeoutOuverture, TimeoutRetour(0)));
  struct TRetour {
    TKELMoteurWebService& M;
    // The destructor restores the time-out on every way out, early return and exceptions included.
    // With no class set, the clients go back to 10000 ms.
    ~TRetour() { M.DefinirTimeoutClients(M.TimeoutRetour(TimeoutClientDefaut)); }
  } retour{*this};

  KELLog::Ecrire("OuvrirConnexion de la base", FNomBaseDeDonnees);
  TMoteur moteur;
  try {
    TOuvertureConnexionParam param;
    param.OuvertureConnexion.Bdd = FParamBdd;
    param.OuvertureConnexion.NomBDDReference = FBaseDeReference;
    param.OuvertureConnexion.EnregistrerRequetesCache = FEnregistrerRequetesEnCache;
    param.ParamConnexion = FParametresConnexion;
    TActiviteServeur activite;
    moteur = FClientSync->OuvrirConnexion(param);
  } catch (const EOuvertureServiceComptabilite& e) {
    // The method returns normally with FConnecte still false, so a return without exception does
    // not prove that the connection is open; GetConnecte tells.
    if (e.Code() == EOuvertureServiceComptabilite::CodeConnexionImpossible) return;
    throw;
  } catch (const EFinProcessus&) {
    // Passed on as it is, so that the general handler below does not announce the end of the run a
    // second time.
    throw;
  } catch (const std::exception& e) {
    // The client's own message is preferred when it recorded a failed post; otherwise the text of
    // the exception is used.
    const std::string message =
        FClientSync->GetPostErreur() ? FClientSync->GetMessagePostErreur() : MessageException(e);
    FermerApplication("Impossible d'effectuer la connexion au serveur !\r\n" + message);
  }
  FBaseMySQL = moteur.TypeMoteur == TTypeMoteur::MySQL;
  // Only for a real opening: the queue starts empty, and the stop request left by the previous
  // ArreterEnvoi is withdrawn.
  if (!FReinitialisationConnexion) {
    if (ContientSansCasseWS(moteur.Message, "mise à jour")) {
      AfficherMessage(moteur.Message, mtWarning, mbOKSeul);
    }
    std::lock_guard<std::mutex> v(SCTransaction);
    FFile.clear();
    FEnVol = 0;
    FArretDemande = false;
  }
  // Set last, under its lock: a thread that sees the engine connected through GetConnecte also
  // sees the FBaseMySQL stored above.
  std::lock_guard<std::mutex> v(SCConnecte);
  FConnecte = true;
}

void TKELMoteurWebService::OuvrirSiNecessaire() {
  if (!GetConnecte()) OuvrirConnexion();
}

void TKELMoteurWebService::ArreterEnvoi() {
  // With no sender running there is nothing to stop, which makes a second call harmless.
  if (!FThreadTransaction.joinable()) return;
  {
    // The request is written under the queue's lock, so it cannot slip in between a sender's check
    // of its condition and its going to sleep, which would lose the wake-up.
    std::lock_guard<std::mutex> v(SCTransaction);
    FArretDemande = true;
  }
  FEvenement.notify_all();
  // Joined once the lock is released: a sender needing SCTransaction to finish would otherwise
  // wait for this thread forever.
  FThreadTransaction.join();
}

void TKELMoteurWebService::FermerConnexion() {
  if (!GetConnecte()) return;
  // For a reconnection only the state changes. The sender, the open block, the stored results and
  // the known codes must still be there when the service answers again.
  if (FReinitialisationConnexion) {
    std::lock_guard<std::mutex> v(SCConnecte);
    FConnecte = false;
    return;
  }
  if (FThreadTransaction.joinable()) {
    // The wait comes before the stop request, so the writes already queued go out first.
    AttendreFileVide();
    ArreterEnvoi();
  }
  {
    std::lock_guard<std::mutex> v(SCConnecte);
    FConnecte = false;
  }
  std::vector<TOrdre> restes;
  size_t abandonnes = 0;
  {
    std::lock_guard<std::mutex> v(SCBloc);
    // The orders are taken out under the lock and reported after its release, so no logging
    // happens while SCBloc is held.
    restes.swap(FBloc);
    // A block whose call failed and that ends here: the orders it dropped since are told too, and the next
    // session's block starts sound.
    if (FBlocEnEchec) abandonnes = FNbAbandonnes;
    FBlocEnEchec = false;
    FNbAbandonnes = 0;
  }
  {
    std::lock_guard<std::mutex> v(SCResultat);
    FResultats.clear();
  }
  // A new session learns the codes again from the server.
  FProchainsCodes.clear();
  const std::string nom = KELDataBaseReliee() != nullptr ? KELDataBaseReliee()->DatabaseName() : FNomBaseDeDonnees;
  // Orders of a block never ended are not sent: each goes to the report, and the closing fails.
  for (const TOrdre& o : restes) {
    KELLog::Signaler(Format("%s - Requête bloc non envoyée %s", nom, o.Requete.Requete.Requete));
  }
  if (abandonnes > 0) {
    KELLog::Signaler(Format("%s - %d requête(s) bloc non envoyée(s) après l'échec d'un envoi du bloc", nom,
                            static_cast<int>(abandonnes)));
  }
  if (BlocTransactionnelActif()) DesactiverBlocTransactionnel();
  // Both clients leave block mode before anything below can raise, so a failed closing does not
  // carry that mode into the next session.
  if (FClientSync) FClientSync->SetBlocTransactionnelActif(false);
  if (FClientAsync) FClientAsync->SetBlocTransactionnelActif(false);
  // The last queued writes were sent above: their failure must not be lost with the connection.
  LeverErreurAsynchrone();
  // Raised last, when the state is already reset. With 3 orders held and 2 dropped after a
  // failure, the message says 5. If a queued write's error was raised just before, this one is
  // not, but the report already has its details.
  if (!restes.empty() || abandonnes > 0) {
    throw TKELDALException::CreateFmt("%s - %d requête(s) du bloc transactionnel non envoyée(s) au serveur !", nom,
                                      static_cast<int>(restes.size() + abandonnes));
  }
}

void TKELMoteurWebService::LeverErreurAsynchrone() {
  if (!FClientSync) return;
  const std::string erreur = FClientSync->GetErreurAsynchrone();
  if (erreur.empty()) return;
  // Erased before raising, so one failure is raised once and does not hit the following calls.
  FClientSync->SetErreurAsynchrone("");
  // A sender that found the service gone ends the run rather than one statement.
  VerifierFinProcessusService();
  throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", erreur);
}

void TKELMoteurWebService::FermerConnexionService() {
  // The retry policy ended the run: the service is gone, and the process is ending.
  if (FinProcessusServiceNotee()) return;
  // Queued writes still need the service session, so they must be gone before it is closed.
  if (FThreadTransaction.joinable()) AttendreFileVide();
  if (!FClientSync) return;
  try {
    TActiviteServeur activite;
    FClientSync->FermerConnexion(FParametresConnexion);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception&) {
    // A failure here ends the application, like a failed opening: FermerApplication does not
    // return.
    FermerApplication("Impossible d'effectuer la connexion au serveur !");
  }
}

bool TKELMoteurWebService::BaseDeDonneesExiste(const std::string& NomBase) {
  OuvrirSiNecessaire();
  // Builds its own parameters for the name asked about, leaving FParamBdd, which describes the
  // engine's own database, untouched.
  TBaseParam param;
  param.Base.NomBDD = NomBase;
  param.Base.EstRenommee = FNomBaseRenomme;
  param.Base.Fiddler = FFiddler;
  param.ParamConnexion = FParametresConnexion;
  TActiviteServeur activite;
  return FClientSync->Exist(param);
}

TTempsTransmissionMoteur TKELMoteurWebService::RecupererTempsTransmission(const std::string& Requete) {
  OuvrirSiNecessaire();
  // Started after the opening, so the time needed to connect is not counted in the measure.
  const auto debut = std::chrono::steady_clock::now();
  TTempsTransmissionMoteur r;
  try {
    TActiviteServeur activite;
    const uint64_t service = FClientSync->RecupererTempsTransmission(OrdreSelect(Requete, "", false));
    // The service's figure is 64 bits wide and the result 32 bits signed: anything above the
    // largest int32_t is refused rather than cut.
    if (service > 2147483647u) throw ERangeError("Erreur de vérification d'étendue");
    r.TpsServeurVersService = static_cast<int32_t>(service);
  } catch (const std::exception& e) {
    // A client message naming the operation itself is taken as a sign that the service does not
    // offer it, and the user gets an explanation instead of the raw error.
    if (FClientSync->GetMessagePostErreur().find("RecupererTempsTransmission") != std::string::npos) {
      throw TKELDALException(
          "Fonctionnalité non disponible ! La version 1.0.0.11 du service Windows pour Vantelo est necessaire.\r\n"
          "Si le problème persiste, contactez votre cabinet comptable.");
    }
    throw TKELDALException::CreateFmt(
        "Une erreur est survenue lors de la récupération du temps de traitement du serveur : %s", MessageException(e));
  }
  // The whole call includes the service's share: 120 here with 80 from the service leaves 40 spent
  // outside it.
  r.TpsClientVersServeur = static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count());
  return r;
}

// ---- Dossier files ------------------------------------------------------------------------------------------

std::string TKELMoteurWebService::RepertoireDossier(const std::string& Rep) {
  // Trailing separators go first, otherwise the last name would be empty: "C:\Dossiers\ABC\"
  // becomes "C:\Dossiers\ABC", then "ABC\". An empty path gives a lone "\".
  std::string r = Rep;
  while (!r.empty() && (r.back() == '\\' || r.back() == '/')) r.pop_back();
  const size_t p = r.find_last_of("\\/");
  return (p == std::string::npos ? r : r.substr(p + 1)) + "\\";
}

std::string TKELMoteurWebService::ObtenirFichiersModifies(const std::string& Rep, const TStringList& SLHash,
                                                          const TStringList& SLTaille,
                                                          const std::vector<std::string>& ExtensionsARecuperer,
                                                          std::string& FichNonTrouves) {
  OuvrirSiNecessaire();
  // Finds the value by exact, case-sensitive comparison of everything before the first "=". The
  // first matching line wins, and an unknown name gives an empty text.
  auto valeurDe = [](const TStringList& Liste, const std::string& Nom) {
    for (const std::string& l : Liste) {
      const size_t egal = l.find('=');
      if (egal != std::string::npos && l.compare(0, egal, Nom) == 0) return l.substr(egal + 1);
    }
    return std::string();
  };
  TOuvertureDossierParam param;
  for (const std::string& ligne : SLHash) {
    const size_t egal = ligne.find('=');
    // Without "=", substr receives npos and the whole line is the path; the digest is then left
    // empty.
    const std::string chemin = ligne.substr(0, egal);
    TInfosFichiers infos;
    infos.NomFichier = NomSansRepertoireWS(chemin);
    infos.Hash = egal == std::string::npos ? std::string() : ligne.substr(egal + 1);
    // Looked up by full path, though only the bare name is sent. "C:\D\a.pdf=9F" and
    // "C:\D\a.pdf=120" give the name a.pdf, digest 9F and size 120.
    infos.Taille = valeurDe(SLTaille, chemin);
    param.OuvertureDossier.InfosFichiers.push_back(std::move(infos));
  }
  // Each extension is followed by ";", the last one too: "pdf" and "doc" give "pdf;doc;".
  for (const std::string& e : ExtensionsARecuperer) param.OuvertureDossier.ExtensionASynchroniser += e + ";";
  param.OuvertureDossier.NomDossier = RepertoireDossier(Rep);
  param.OuvertureDossier.Bdd = FParamBdd;
  param.ParametresConnexion = FParametresConnexion;
  TResultatsSynchroOuvertureDossier r;
  try {
    TActiviteServeur activite;
    r = FClientSync->SynchroOuvertureDossier(param);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception&) {
    throw TKELDALException("Impossible d'établir la synchronisation des fichiers avec le serveur !");
  }
  // Touched only once the server has answered: when the call raises, the caller's text is left as
  // it was.
  FichNonTrouves.clear();
  for (const std::string& n : r.FichiersNonTrouves) FichNonTrouves += n + ";";
  std::string resultat;
  for (const std::string& n : r.FichiersARecuperer) resultat += n + ";";
  return resultat;
}

std::optional<std::string> TKELMoteurWebService::RecevoirFichier(const std::string& Fichier) {
  OuvrirSiNecessaire();
  TContenueFichierParam param;
  param.ParamConnexion = FParametresConnexion;
  param.ContenuFichier.Bdd = FParamBdd;
  // The name goes to the service as received; only the warning below shortens it to its last part.
  param.ContenuFichier.NomFichier = Fichier;
  try {
    TActiviteServeur activite;
    return FClientSync->SynchroRecuperationFichier(param).ContenuFichier;
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception&) {
    AfficherMessage(Format("Fichier \"%s\" n'a pas pu être synchronisé !", NomSansRepertoireWS(Fichier)), mtWarning,
                    mbOKSeul);
    // An ordinary failure costs this one file: the caller gets no value and can go on with the
    // next. The end of the run is still raised.
    return std::nullopt;
  }
}

void TKELMoteurWebService::EnvoyerFichiers(const std::string& Rep, const std::string& FichiersASupprimer,
                                           const std::string& NomFichier, const std::string& ContenuFichier) {
  OuvrirSiNecessaire();
  TFermetureDossierParam param;
  param.ParamConnexion = FParametresConnexion;
  param.FermetureDossier.Bdd = FParamBdd;
  param.FermetureDossier.NomDossier = RepertoireDossier(Rep);
  // An empty name means no file to send, whatever ContenuFichier holds. A named file with empty
  // content is still sent.
  if (!NomFichier.empty()) {
    param.FermetureDossier.ContenuFichier.Bdd = FParamBdd;
    param.FermetureDossier.ContenuFichier.NomFichier = NomFichier;
    param.FermetureDossier.ContenuFichier.ContenuFichier = Base64EnLignes(ContenuFichier);
  }
  if (!FichiersASupprimer.empty()) {
    size_t debut = 0;
    while (debut < FichiersASupprimer.size()) {
      size_t fin = FichiersASupprimer.find(';', debut);
      if (fin == std::string::npos) fin = FichiersASupprimer.size();
      // Empty parts are skipped, so a final or doubled ";" adds no name. For "a;;b", positions 0
      // to 1 give "a", 2 to 2 gives nothing, and 3 to the end gives "b".
      if (fin > debut) param.FermetureDossier.FichiersSupprimes.push_back(FichiersASupprimer.substr(debut, fin - debut));
      debut = fin + 1;
    }
  }
  TActiviteServeur activite;
  // Called even with no file and no deletion, since it also tells the service that the dossier
  // closes. Its failures reach the caller, unlike those of RecevoirFichier.
  FClientSync->SynchroFermetureDossier(param);
}

}  // namespace kel
