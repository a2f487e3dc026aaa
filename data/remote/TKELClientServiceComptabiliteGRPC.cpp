// The gRPC service client: operations, send loop and retry policy.
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"

#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/TAttenteEnvoiAuServeur.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr int TimeoutCourt = 10000;
constexpr int TimeoutNormal = 30000;
constexpr int TimeoutLong = 60000;
constexpr int TimeoutTresLong = 90000;

bool EgalSansCasse(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

std::string SansRequeteEnErreur(const std::string& Texte) {
  auto p = Texte.find("Requête en erreur :");
  return Trim(p == std::string::npos ? Texte : Texte.substr(0, p));
}

}  // namespace

bool EstErreurCache(const std::string& Erreur) { return UpperCase(Erreur).find("ERREUR CACHE") != std::string::npos; }

TKELClientServiceComptabiliteGRPC::TKELClientServiceComptabiliteGRPC(const std::string& AUrl, int Timeout, bool Async)
    : FGrpcPool(TKELGrpcPool::RecupererInstance(AUrl, NomService, 3, 2000, Timeout, Async)), FUrl(AUrl) {
  if (EstThreadPrincipal()) FFormErreurServeur = CreerDialogueErreurServeur();
}

void TKELClientServiceComptabiliteGRPC::SetTimeout(int32_t Valeur) { FGrpcPool->SetTimeout(Valeur, Valeur); }

void TKELClientServiceComptabiliteGRPC::SetErreurAsynchrone(const std::string& Valeur) {
  std::lock_guard<std::mutex> v(SCErreurAsynchrone);
  FErreurAsynchrone = Valeur;
}

std::string TKELClientServiceComptabiliteGRPC::GetErreurAsynchrone() {
  std::lock_guard<std::mutex> v(SCErreurAsynchrone);
  return FErreurAsynchrone;
}

void TKELClientServiceComptabiliteGRPC::ChangerTimeout(TKELGRPC& Appel, int Valeur) {
  Appel.SetTimeoutConnexion(Valeur);
  Appel.SetTimeoutReception(Valeur);
  FGrpcPool->SetTimeout(Valeur, Valeur);
}

void TKELClientServiceComptabiliteGRPC::EnvoyerDansAttente(TKELGRPC& Appel) {
  TAttenteEnvoiAuServeur attente;
  attente.SetKELGrpc(&Appel);
  attente.Executer();
}

void TKELClientServiceComptabiliteGRPC::TraiterErreur(const std::string& Message, TKELGRPC& Appel,
                                                      bool ConnexionRefusee) {
  if (Appel.StatusCode() == "13" || Appel.StatusCode() == "14" || !EstThreadPrincipal() || !FFormErreurServeur)
    throw TKELDALException(Message);
  ReponseDlg = mrArreter;
  auto& dialogue = *FFormErreurServeur;
  // Without an operator nobody chooses to close: the attempt limit holds whatever the kind of failure.
  const bool limiteAtteinte = (!ConnexionRefusee || !KELModal::OperateurPresent()) &&
                              dialogue.NbEssai() > dialogue.MaxEssais();
  if (limiteAtteinte || FBlocTransactionnelActif) {
    AfficherDialogueFermetureApplication(Message);
    FermerAppli = true;
    return;
  }
  const int actuel = Appel.TimeoutConnexion();
  if (actuel == TimeoutCourt) {
    ChangerTimeout(Appel, TimeoutNormal);
    ReponseDlg = mrReessayer;
    return;
  }
  if (dialogue.NbEssai() == dialogue.MaxEssais())
    ChangerTimeout(Appel, TimeoutTresLong);
  else if (dialogue.NbEssai() == 3)
    ChangerTimeout(Appel, actuel == TimeoutNormal ? TimeoutLong : TimeoutTresLong);
  if (dialogue.Afficher(Message)) {
    FermerAppli = true;
    ReponseDlg = mrArreter;
  } else {
    ReponseDlg = mrReessayer;
  }
}

void TKELClientServiceComptabiliteGRPC::GestionExecuter(TKELGRPC& Appel) {
  std::lock_guard<std::mutex> verrou(SCPoster);
  VerifierFinProcessusService();
  {
    std::string erreur;
    {
      std::lock_guard<std::mutex> v(SCErreurAsynchrone);
      erreur.swap(FErreurAsynchrone);
    }
    if (!erreur.empty()) {
      FMessagePostErreur.clear();
      throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", erreur);
    }
  }
  const int gardeConnexion = Appel.TimeoutConnexion(), gardeReception = Appel.TimeoutReception();
  if (FVolumeImportantActif || FBlocTransactionnelActif) ChangerTimeout(Appel, TimeoutTresLong);
  // The kept time-outs come back, each its own, and the outcome is recorded, whatever happens.
  struct TFin {
    TKELClientServiceComptabiliteGRPC& Client;
    TKELGRPC& Appel;
    int GardeConnexion, GardeReception;
    ~TFin() {
      Appel.SetTimeoutConnexion(GardeConnexion);
      Appel.SetTimeoutReception(GardeReception);
      Client.FGrpcPool->SetTimeout(GardeConnexion, GardeReception);
      Client.FPostErreur = Appel.PostErreur();
      if (Client.FPostErreur) Client.FMessagePostErreur = SansRequeteEnErreur(Appel.ReponseErreur());
    }
  } fin{*this, Appel, gardeConnexion, gardeReception};

  bool premier = true;
  int erreursCache = 0;
  do {
    ReponseDlg = mrArreter;
    try {
      if (premier) {
        premier = false;
        Appel.Envoyer();
      } else if (Appel.Synchrone()) {
        EnvoyerDansAttente(Appel);
        if (Appel.PostErreur()) throw TKELDALException(Appel.ReponseErreur());
      } else {
        Appel.Envoyer();
      }
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      const std::string message = MessageException(e);
      if (EstErreurCache(Appel.ReponseErreur())) {
        // A background write must not be dropped unseen: off the main thread the error goes to the caller.
        if (!EstThreadPrincipal()) throw;
        if (++erreursCache == 1) {
          ReponseDlg = mrReessayer;
        } else {
          AfficherDialogueFermetureApplication(Appel.ReponseErreur());
          FermerAppli = true;
        }
      } else if (PremiereConnexion) {
        PremiereConnexion = false;
        ReponseDlg = mrReessayer;
      } else if (Appel.Synchrone() && !EgalSansCasse(Appel.Action(), "ExecuterRequeteSelect")) {
        // Without an operator, a write the service never answered does not fail alone while the run goes on
        // to the next: sent again when it cannot have been received, else the run ends (sending it again
        // could apply it twice).
        if (KELModal::OperateurPresent() || !Appel.SansReponse()) throw TKELDALException(message);
        if (!EstThreadPrincipal()) {
          // The engine's sender: its writes are lost with the service, the run is told to end.
          NoterServiceInjoignable(Appel.ReponseErreur());
          throw TKELDALException(message);
        }
        if (Appel.PeutEtreRecue()) {
          AfficherDialogueFermetureApplication(Appel.ReponseErreur());
          FermerAppli = true;
        } else {
          TraiterErreur(message, Appel, false);
        }
      } else {
        // The sender's writes are lost with the service: the run is told to end.
        if (!EstThreadPrincipal() && Appel.SansReponse()) NoterServiceInjoignable(Appel.ReponseErreur());
        // An asynchronous send under a raised time-out used to end here without error; it now reports too.
        TraiterErreur(message, Appel, false);
      }
    }
  } while (ReponseDlg != mrArreter);

  if (FermerAppli) {
    std::string texte = Appel.ReponseErreur() + "\r\n\r\nL'application va se fermer !";
    NoterFinProcessusService(texte);
    throw EFinProcessus(texte, 1);
  }
  if (EstThreadPrincipal() && FFormErreurServeur) FFormErreurServeur->Reinitialiser();
  PremiereConnexion = false;
}

std::string TKELClientServiceComptabiliteGRPC::Appeler(TOperationService Operation, std::string Requete, bool Boucle) {
  TKELGrpcPool::TPret appel(FGrpcPool);
  appel->SetDonnees(std::move(Requete));
  appel->SetAction(NomMethodeGRPC(Operation));
  if (Boucle)
    GestionExecuter(*appel);
  else
    appel->Envoyer();
  return appel->DataRetour();
}

void TKELClientServiceComptabiliteGRPC::BlocTransactionnel(const TBlocTransactionnelParam& Param) {
  Appeler(TOperationService::BlocTransactionnel,
          SerialiserMessage<TBlocTransactionnelParam, pb::TBlocTransactionnelParam>(Param), true);
}

int32_t TKELClientServiceComptabiliteGRPC::Executer(const TRequeteBDDParam& Param) {
  TKELGrpcPool::TPret appel(FGrpcPool);
  appel->SetDonnees(SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param));
  appel->SetAction(NomMethodeGRPC(TOperationService::Executer));
  GestionExecuter(*appel);
  auto r = LireReponse<TResultatExecution, pb::TResultatExecution>(appel->DataRetour());
  if (appel->PostErreur()) {
    if (r.Resultat < 0) throw TKELDALException("Erreur lors de l'envoi d'une demande au serveur !");
    throw TKELDALException(appel->ReponseErreur());
  }
  return r.Resultat;
}

void TKELClientServiceComptabiliteGRPC::ExecuterRequete(const TRequeteBDDParam& Param) {
  Appeler(TOperationService::ExecuterRequete, SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param), true);
}

void TKELClientServiceComptabiliteGRPC::ExecuterRequeteDelete(const TRequeteBDDParam& Param) {
  Appeler(TOperationService::ExecuterRequeteDelete, SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param),
          true);
}

int32_t TKELClientServiceComptabiliteGRPC::ExecuterRequeteInsert(const TRequeteBDDParam& Param) {
  auto octets = Appeler(TOperationService::ExecuterRequeteInsert,
                        SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param), true);
  if (FGrpcPool->Async()) return 0;
  return LireReponse<TResultatInsert, pb::TResultatInsert>(octets).Resultat;
}

TResultatSelect TKELClientServiceComptabiliteGRPC::ExecuterRequeteSelect(const TRequeteSelectBDDParam& Param) {
  auto octets = Appeler(TOperationService::ExecuterRequeteSelect,
                        SerialiserMessage<TRequeteSelectBDDParam, pb::TRequeteSelectBDDParam>(Param), true);
  return LireReponse<TResultatSelect, pb::TResultatSelect>(octets);
}

void TKELClientServiceComptabiliteGRPC::ExecuterRequeteUpdate(const TRequeteBDDParam& Param) {
  Appeler(TOperationService::ExecuterRequeteUpdate, SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param),
          true);
}

bool TKELClientServiceComptabiliteGRPC::Exist(const TBaseParam& Param) {
  auto octets = Appeler(TOperationService::Exist, SerialiserMessage<TBaseParam, pb::TBaseParam>(Param), true);
  return LireReponse<TResultatExiste, pb::TResultatExiste>(octets).Resultat;
}

TMoteur TKELClientServiceComptabiliteGRPC::OuvrirConnexion(const TOuvertureConnexionParam& Param) {
  TKELGrpcPool::TPret appel(FGrpcPool);
  appel->SetDonnees(SerialiserMessage<TOuvertureConnexionParam, pb::TOuvertureConnexionParam>(Param));
  appel->SetAction(NomMethodeGRPC(TOperationService::OuvrirConnexion));
  // Its loop shares the answer and outcome members with the statements' send loop: one at a time.
  std::lock_guard<std::mutex> verrou(SCPoster);
  VerifierFinProcessusService();
  bool premier = true;
  for (;;) {
    ReponseDlg = mrArreter;
    try {
      appel->Envoyer();
      if (ReponseDlg == mrArreter) break;
    } catch (const std::exception& e) {
      const std::string message = MessageException(e);
      if (premier) {
        premier = false;
        ReponseDlg = mrReessayer;
        continue;
      }
      if (!FAfficherErreurOuverture) {
        FMessagePostErreur = appel->ReponseErreur();
        throw EOuvertureServiceComptabilite(message, EOuvertureServiceComptabilite::CodeConnexionImpossible);
      }
      TraiterErreur(message, *appel, true);
      FMessagePostErreur = appel->ReponseErreur();
      if (FermerAppli)
        throw EOuvertureServiceComptabilite(message, EOuvertureServiceComptabilite::CodeFermetureDemandee);
    }
  }
  auto moteur = LireReponse<TMoteur, pb::TMoteur>(appel->DataRetour());
  if (moteur.TypeMoteur == TTypeMoteur::Aucun) throw TKELDALException("La base de données n'est pas connectée !");
  return moteur;
}

void TKELClientServiceComptabiliteGRPC::FermerConnexion(const TParametresConnexion& Param) {
  Appeler(TOperationService::FermerConnexion, SerialiserMessage<TParametresConnexion, pb::TParametresConnexion>(Param),
          false);
}

void TKELClientServiceComptabiliteGRPC::SynchroFermetureDossier(const TFermetureDossierParam& Param) {
  Appeler(TOperationService::SynchroFermetureDossier,
          SerialiserMessage<TFermetureDossierParam, pb::TFermetureDossierParam>(Param), false);
}

TResultatsSynchroOuvertureDossier TKELClientServiceComptabiliteGRPC::SynchroOuvertureDossier(
    const TOuvertureDossierParam& Param) {
  auto octets = Appeler(TOperationService::SynchroOuvertureDossier,
                        SerialiserMessage<TOuvertureDossierParam, pb::TOuvertureDossierParam>(Param), false);
  return LireReponse<TResultatsSynchroOuvertureDossier, pb::TResultatsSynchroOuvertureDossier>(octets);
}

TContenuFichier TKELClientServiceComptabiliteGRPC::SynchroRecuperationFichier(const TContenueFichierParam& Param) {
  auto octets = Appeler(TOperationService::SynchroRecuperationFichier,
                        SerialiserMessage<TContenueFichierParam, pb::TContenueFichierParam>(Param), false);
  return LireReponse<TContenuFichier, pb::TContenuFichier>(octets);
}

uint64_t TKELClientServiceComptabiliteGRPC::RecupererTempsTransmission(const TRequeteSelectBDDParam& Param) {
  TKELGrpcPool::TPret appel(FGrpcPool);
  appel->SetDonnees(SerialiserMessage<TRequeteSelectBDDParam, pb::TRequeteSelectBDDParam>(Param));
  appel->SetAction(NomMethodeGRPC(TOperationService::RecupererTempsTransmission));
  try {
    appel->Envoyer();
    return LireReponse<TTempsTransmission, pb::TTempsTransmission>(appel->DataRetour()).TpsTransmission;
  } catch (...) {
    FMessagePostErreur = appel->ReponseErreur();
    throw;
  }
}

}  // namespace kel
