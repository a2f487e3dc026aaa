// The gRPC service client: operations, send loop and retry policy.
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"

#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/TAttenteEnvoiAuServeur.h"
#include "data/remote/web/EchelleDelais.h"
#include "data/remote/web/PolitiqueEssais.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr int TimeoutTresLong = TPolitiqueEssais::TimeoutTresLong;

bool EgalSansCasse(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

// Cuts the text at the marker that introduces the failing statement, so "Table absente Requête en
// erreur : SELECT 1" gives "Table absente". A text without the marker is only trimmed.
std::string SansRequeteEnErreur(const std::string& Texte) {
  auto p = Texte.find("Requête en erreur :");
  return Trim(p == std::string::npos ? Texte : Texte.substr(0, p));
}

}  // namespace

bool EstErreurCache(const std::string& Erreur) { return UpperCase(Erreur).find("ERREUR CACHE") != std::string::npos; }

// The pool is shared through a shared_ptr, so its time-outs are not this object's alone. The
// thread that builds the client decides for good whether it has a dialog: without one,
// TraiterErreur raises instead of asking.
TKELClientServiceComptabiliteGRPC::TKELClientServiceComptabiliteGRPC(const std::string& AUrl, int Timeout, bool Async)
    : FGrpcPool(TKELGrpcPool::RecupererInstance(AUrl, NomService, 3, 2000, Timeout, Async)), FUrl(AUrl) {
  if (EstThreadPrincipal()) FFormErreurServeur = CreerDialogueErreurServeur();
}

void TKELClientServiceComptabiliteGRPC::SetTimeout(int32_t Valeur) { FGrpcPool->SetTimeout(Valeur, Valeur); }

// The call in hand and the pool change together: the next attempt runs on the same call, and the
// pool has to agree with it. GestionExecuter puts the earlier values back when it leaves.
void TKELClientServiceComptabiliteGRPC::ChangerTimeout(TKELGRPC& Appel, int Valeur) {
  Appel.SetTimeoutConnexion(Valeur);
  Appel.SetTimeoutReception(Valeur);
  FGrpcPool->SetTimeout(Valeur, Valeur);
}

// The window traces an exception of the send and goes no further with it, so returning from here
// does not mean success: the caller has to look at Appel.PostErreur().
void TKELClientServiceComptabiliteGRPC::EnvoyerDansAttente(TKELGRPC& Appel) {
  TAttenteEnvoiAuServeur attente;
  attente.SetKELGrpc(&Appel);
  attente.Executer();
}

// True means that the closing message has been shown and the loop must stop. ReponseDlg and
// FermerAppli are both set, so that GestionExecuter leaves its loop and then raises EFinProcessus.
bool TKELClientServiceComptabiliteGRPC::TerminerSiServiceIndisponible(TKELGRPC& Appel) {
  // The service saying it cannot serve is no failure of one statement: without an operator the run cannot go
  // on without it, and ends as it does when the service is gone.
  if (Appel.StatusCode() != "14" || KELModal::OperateurPresent() || !EstThreadPrincipal()) return false;
  AfficherDialogueFermetureApplication(Appel.ReponseErreur());
  FermerAppli = true;
  ReponseDlg = mrArreter;
  return true;
}

int64_t TKELClientServiceComptabiliteGRPC::DureeDesReprises() const {
  // The default time point stands for "no failure yet in this request".
  if (FDebutReprises == std::chrono::steady_clock::time_point{}) return 0;
  // With a scale of 0.01, 3000 ms on the clock count as 300000 ms, the policy's five minutes.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FDebutReprises);
  // On the policy's scale: the waits a test shortens count as the real ones.
  return static_cast<int64_t>(static_cast<double>(ms.count()) / EchelleDelais::Valeur());
}

// Decides what follows a failed send. It either raises, or returns with the answer in ReponseDlg:
// mrReessayer for another attempt, mrArreter together with FermerAppli for the end of the run. The
// callers' loops test these members, so each path that returns must leave them consistent.
void TKELClientServiceComptabiliteGRPC::TraiterErreur(const std::string& Message, TKELGRPC& Appel,
                                                      bool ConnexionRefusee) {
  if (TerminerSiServiceIndisponible(Appel)) return;
  // gRPC's 13 (internal) and 14 (unavailable) come from a service that did answer, so the time-out
  // ladder is of no use to them. The ladder also needs the dialog's counters, hence the raise when
  // there is no dialog.
  if (Appel.StatusCode() == "13" || Appel.StatusCode() == "14" || !EstThreadPrincipal() || !FFormErreurServeur)
    throw TKELDALException(Message);
  ReponseDlg = mrArreter;
  auto& dialogue = *FFormErreurServeur;
  // The retries are counted from the end of the first failure.
  if (FDebutReprises == std::chrono::steady_clock::time_point{}) FDebutReprises = std::chrono::steady_clock::now();
  TEssaiEchoue essai;
  // The connection time-out tells the policy which step of the ladder the failed attempt was on.
  essai.Timeout = Appel.TimeoutConnexion();
  essai.NbEssai = dialogue.NbEssai();
  essai.MaxEssais = dialogue.MaxEssais();
  essai.ConnexionRefusee = ConnexionRefusee;
  essai.BlocTransactionnelActif = FBlocTransactionnelActif;
  essai.SansOperateur = !KELModal::OperateurPresent();
  essai.EcouleMs = DureeDesReprises();
  const TDecisionEssai decision = TPolitiqueEssais::Decider(essai);
  if (decision.Action == TDecisionEssai::Fermer) {
    AfficherDialogueFermetureApplication(Message);
    FermerAppli = true;
    return;
  }
  // Applied before the dialog opens, so that a retry chosen by the operator runs under the new
  // time-out just as a silent one does.
  if (decision.Timeout != essai.Timeout) ChangerTimeout(Appel, decision.Timeout);
  if (decision.Action == TDecisionEssai::ReessaiSilencieux) {
    ReponseDlg = mrReessayer;
    return;
  }
  // True from the dialog ends the run; false asks for one more attempt.
  if (dialogue.Afficher(Message)) {
    FermerAppli = true;
    ReponseDlg = mrArreter;
  } else {
    ReponseDlg = mrReessayer;
  }
}

// Sends the prepared request until it succeeds, raises or ends the run. SCPoster is held
// throughout, waits and dialogs included, because ReponseDlg, FDebutReprises and the outcome
// members belong to one request at a time. On a normal return the answer is in Appel.
void TKELClientServiceComptabiliteGRPC::GestionExecuter(TKELGRPC& Appel) {
  std::lock_guard<std::mutex> verrou(SCPoster);
  VerifierFinProcessusService();
  // An error left by a background send is raised in place of this request, which is not sent.
  // Taking it empties it, so it is reported once and the next call goes through.
  if (const std::string erreur = PrendreErreurAsynchrone(); !erreur.empty()) {
    FMessagePostErreur.clear();
    throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", erreur);
  }
  // Read before the raise below, otherwise the guard would restore the long time-out. Kept values
  // of 5000 and 8000 come back as 5000 and 8000, although ChangerTimeout sets both to one value.
  const int gardeConnexion = Appel.TimeoutConnexion(), gardeReception = Appel.TimeoutReception();
  if (FVolumeImportantActif || FBlocTransactionnelActif) ChangerTimeout(Appel, TimeoutTresLong);
  // The kept time-outs come back, each its own, and the outcome is recorded, whatever happens.
  struct TFin {
    // Declared after the lock, so it is destroyed first: the time-outs and the outcome are written
    // while SCPoster is still held.
    TKELClientServiceComptabiliteGRPC& Client;
    TKELGRPC& Appel;
    int GardeConnexion, GardeReception;
    ~TFin() {
      Appel.SetTimeoutConnexion(GardeConnexion);
      Appel.SetTimeoutReception(GardeReception);
      Client.FGrpcPool->SetTimeout(GardeConnexion, GardeReception);
      // Envoyer clears the flag at each attempt, so this is the last attempt's outcome: a request
      // that failed once and then passed leaves false. The message is replaced only on failure and
      // means something only while the flag is true.
      Client.FPostErreur = Appel.PostErreur();
      if (Client.FPostErreur) Client.FMessagePostErreur = SansRequeteEnErreur(Appel.ReponseErreur());
    }
  } fin{*this, Appel, gardeConnexion, gardeReception};

  FDebutReprises = {};
  bool premier = true;
  int erreursCache = 0;
  do {
    // Stopping is the default: a send that succeeds leaves the loop without further ado, and a
    // handler that wants another attempt has to say mrReessayer.
    ReponseDlg = mrArreter;
    try {
      if (premier) {
        premier = false;
        // The first attempt goes out without a window; only the repeats of a synchronous call show
        // the wait.
        Appel.Envoyer();
      } else if (Appel.Synchrone()) {
        EnvoyerDansAttente(Appel);
        // The window kept the exception to itself, so the failure is raised again here to reach
        // the handlers below like that of a direct send.
        if (Appel.PostErreur()) throw TKELDALException(Appel.ReponseErreur());
      } else {
        Appel.Envoyer();
      }
    } catch (const EFinProcessus&) {
      // The end of the run is not a failed send: it must neither be retried nor be turned into a
      // data-layer error.
      throw;
    } catch (const std::exception& e) {
      const std::string message = MessageException(e);
      if (EstErreurCache(Appel.ReponseErreur())) {
        // A background write must not be dropped unseen: off the main thread the error goes to the caller.
        if (!EstThreadPrincipal()) throw;
        // One silent repeat per request. The second cache error leaves ReponseDlg at mrArreter and
        // closes the application, even if other failures came between the two.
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
        if (TerminerSiServiceIndisponible(Appel)) continue;
        // With an operator present, or once the service has answered, the write fails alone and
        // its caller gets the error.
        if (KELModal::OperateurPresent() || !Appel.SansReponse()) throw TKELDALException(message);
        if (!EstThreadPrincipal()) {
          // The engine's sender: its writes are lost with the service, the run is told to end.
          NoterServiceInjoignable(Appel.ReponseErreur());
          throw TKELDALException(message);
        }
        // A connection that timed out or was refused sent nothing, so the write may go again
        // through TraiterErreur. A receive time-out, or a connection lost during the call, leaves
        // its fate unknown, and the run ends.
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
        // Not flagged as refused, even when it was: over gRPC the operator's dialog keeps its attempt limit.
        TraiterErreur(message, Appel, false);
      }
    }
  } while (ReponseDlg != mrArreter);

  // The text is noted before the raise, and FermerAppli stays set: a later request of this client
  // that gets this far ends the same way.
  if (FermerAppli) {
    std::string texte = Appel.ReponseErreur() + "\r\n\r\nL'application va se fermer !";
    NoterFinProcessusService(texte);
    throw EFinProcessus(texte, 1);
  }
  // Reached only after a successful send, since the failures have raised or gone round the loop:
  // the dialog starts afresh for the next request.
  if (EstThreadPrincipal() && FFormErreurServeur) FFormErreurServeur->Reinitialiser();
  PremiereConnexion = false;
}

// The loan lasts until the return, and the answer is copied out before the call object goes back.
// With Boucle false there is a single attempt, without SCPoster, and its exception reaches the
// caller without touching FPostErreur.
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

// Borrows the call itself instead of using Appeler, because it needs the call's outcome as well as
// its bytes.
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
  // An asynchronous call keeps no answer bytes, so there is nothing to decode: 0 here is a
  // placeholder and not the service's result.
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
  // A failed exchange raises; it is not turned into false.
  auto octets = Appeler(TOperationService::Exist, SerialiserMessage<TBaseParam, pb::TBaseParam>(Param), true);
  return LireReponse<TResultatExiste, pb::TResultatExiste>(octets).Resultat;
}

// Has its own loop because an opening fails differently: one silent repeat, then either
// EOuvertureServiceComptabilite for the engine or, when opening errors are shown, the policy and
// its dialog. The time-out is not raised for blocks or large volumes here.
TMoteur TKELClientServiceComptabiliteGRPC::OuvrirConnexion(const TOuvertureConnexionParam& Param) {
  TKELGrpcPool::TPret appel(FGrpcPool);
  appel->SetDonnees(SerialiserMessage<TOuvertureConnexionParam, pb::TOuvertureConnexionParam>(Param));
  appel->SetAction(NomMethodeGRPC(TOperationService::OuvrirConnexion));
  // Its loop shares the answer and outcome members with the statements' send loop: one at a time.
  std::lock_guard<std::mutex> verrou(SCPoster);
  VerifierFinProcessusService();
  // The outcome of an earlier statement is not this opening's: its engine would tell that one as the cause.
  FPostErreur = false;
  FDebutReprises = {};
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
        // The first failure, whatever its cause, is repeated at once and unseen.
        continue;
      }
      if (!FAfficherErreurOuverture) {
        FMessagePostErreur = appel->ReponseErreur();
        throw EOuvertureServiceComptabilite(message, EOuvertureServiceComptabilite::CodeConnexionImpossible);
      }
      // May raise by itself, for a status 13 or 14 for instance, and that exception leaves the
      // opening directly. When it returns, either the run is to end or the loop goes round again.
      TraiterErreur(message, *appel, true);
      FMessagePostErreur = appel->ReponseErreur();
      if (FermerAppli)
        throw EOuvertureServiceComptabilite(message, EOuvertureServiceComptabilite::CodeFermetureDemandee);
    }
  }
  auto moteur = LireReponse<TMoteur, pb::TMoteur>(appel->DataRetour());
  // Checked after the loop: a service that answers without a database is not asked again.
  if (moteur.TypeMoteur == TTypeMoteur::Aucun) throw TKELDALException("La base de données n'est pas connectée !");
  return moteur;
}

void TKELClientServiceComptabiliteGRPC::FermerConnexion(const TParametresConnexion& Param) {
  Appeler(TOperationService::FermerConnexion, SerialiserMessage<TParametresConnexion, pb::TParametresConnexion>(Param),
          false);
}

// Like the other calls that pass false to Appeler, it is sent once: a failure goes straight to the
// caller, with no retry and no dialog.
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
    // The call object is still on loan here, so its error text can be kept before the exception
    // goes on. If the answer came but could not be decoded, that text is empty.
    FMessagePostErreur = appel->ReponseErreur();
    throw;
  }
}

}  // namespace kel
