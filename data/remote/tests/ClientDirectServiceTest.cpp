/*
 * Carries out each service operation by turning its parameter into protobuf bytes, handing them to
 * the in-process service under a method path and, where a result is due, reading the returned
 * bytes back into a record. Statement operations pass through AppelerInstruction, which holds one
 * mutex for the whole call, checks whether the end of the run was noted and turns failures other
 * than cache errors into TKELDALException. Opening takes the same mutex and makes the same check
 * itself, because it has a second attempt of its own. Closing, the Synchro operations and the
 * transmission timing go straight to Appeler, without mutex or check, and let its EGRPC out.
 */
#include "data/remote/tests/ClientDirectServiceTest.h"

#include "KELServiceComptabilite.pb.h"
#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/TKELGRPC.h"

namespace kel {

namespace {

constexpr int StatutDelaiDepasse = 4;  // DEADLINE_EXCEEDED: no answer in time

}  // namespace

TClientDirectServiceTest::TClientDirectServiceTest(TServiceComptabiliteTest& Service, std::string Chemin)
    : FService(Service), FChemin(std::move(Chemin)) {}

// ReponseErreur is written only on failure, before the throw: AppelerInstruction needs the bare
// text to classify the error, while the exception carries the longer message built around it.
std::string TClientDirectServiceTest::Appeler(TOperationService Operation, const std::string& Requete,
                                              std::string& ReponseErreur) {
  const TServiceComptabiliteTest::TReponseDirecte r = FService.AppelerDirectement(
      FChemin + "/" + TKELClientServiceComptabiliteGRPC::NomService + "/" + NomMethodeGRPC(Operation), Requete);
  if (r.Code == 0) return r.Octets;
  // Only a positive code other than 4 counts as an answer. Status 14 with "occupé" keeps its code
  // and text; status 4 with "trop long" loses both and becomes "500" with the communication text,
  // as does a negative code.
  const bool repondu = r.Code > 0 && r.Code != StatutDelaiDepasse;
  ReponseErreur = repondu ? r.Message : TKELGRPC::TexteCommunicationImpossible;
  throw EGRPC(TKELGRPC::MessageEchec(repondu ? std::to_string(r.Code) : "500", ReponseErreur));
}

std::string TClientDirectServiceTest::AppelerInstruction(TOperationService Operation, const std::string& Requete) {
  // Taken before the check, so a thread that waited sees the state of the run when its turn comes,
  // not when it arrived. The check stays outside the try, so what it raises is not converted.
  std::lock_guard<std::mutex> verrou(FVerrou);
  VerifierFinProcessusService();
  std::string reponseErreur;
  try {
    return Appeler(Operation, Requete, reponseErreur);
  } catch (const EGRPC& e) {
    // The bare throw keeps the EGRPC type for a text that EstErreurCache accepts; any other
    // failure changes class but keeps the same message.
    if (EstErreurCache(reponseErreur)) throw;
    throw TKELDALException(e.Message());
  }
}

// The answer's bytes are dropped unparsed, as in the other void operations: a failed call raises,
// an unreadable answer does not.
void TClientDirectServiceTest::BlocTransactionnel(const TBlocTransactionnelParam& Param) {
  AppelerInstruction(TOperationService::BlocTransactionnel,
                     SerialiserMessage<TBlocTransactionnelParam, pb::TBlocTransactionnelParam>(Param));
}

// Parsing starts once AppelerInstruction has returned, so the mutex is already free and an
// unreadable answer raises LireReponse's EGRPC, not a TKELDALException.
int32_t TClientDirectServiceTest::Executer(const TRequeteBDDParam& Param) {
  return LireReponse<TResultatExecution, pb::TResultatExecution>(
             AppelerInstruction(TOperationService::Executer,
                                SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param)))
      .Resultat;
}

void TClientDirectServiceTest::ExecuterRequete(const TRequeteBDDParam& Param) {
  AppelerInstruction(TOperationService::ExecuterRequete, SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param));
}

void TClientDirectServiceTest::ExecuterRequeteDelete(const TRequeteBDDParam& Param) {
  AppelerInstruction(TOperationService::ExecuterRequeteDelete,
                     SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param));
}

int32_t TClientDirectServiceTest::ExecuterRequeteInsert(const TRequeteBDDParam& Param) {
  return LireReponse<TResultatInsert, pb::TResultatInsert>(
             AppelerInstruction(TOperationService::ExecuterRequeteInsert,
                                SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param)))
      .Resultat;
}

TResultatSelect TClientDirectServiceTest::ExecuterRequeteSelect(const TRequeteSelectBDDParam& Param) {
  return LireReponse<TResultatSelect, pb::TResultatSelect>(
      AppelerInstruction(TOperationService::ExecuterRequeteSelect,
                         SerialiserMessage<TRequeteSelectBDDParam, pb::TRequeteSelectBDDParam>(Param)));
}

void TClientDirectServiceTest::ExecuterRequeteUpdate(const TRequeteBDDParam& Param) {
  AppelerInstruction(TOperationService::ExecuterRequeteUpdate,
                     SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(Param));
}

bool TClientDirectServiceTest::Exist(const TBaseParam& Param) {
  return LireReponse<TResultatExiste, pb::TResultatExiste>(
             AppelerInstruction(TOperationService::Exist, SerialiserMessage<TBaseParam, pb::TBaseParam>(Param)))
      .Resultat;
}

TMoteur TClientDirectServiceTest::OuvrirConnexion(const TOuvertureConnexionParam& Param) {
  const std::string requete = SerialiserMessage<TOuvertureConnexionParam, pb::TOuvertureConnexionParam>(Param);
  // Declared outside the block so that the answer is parsed after the mutex is released.
  std::string octets;
  {
    // One lock covers both attempts, so no statement of this object can slip in between them.
    std::lock_guard<std::mutex> verrou(FVerrou);
    VerifierFinProcessusService();
    std::string reponseErreur;
    try {
      octets = Appeler(TOperationService::OuvrirConnexion, requete, reponseErreur);
    } catch (const EGRPC&) {
      // The second attempt follows at once, with the same bytes and no new end-of-run check. One
      // refusal followed by a success is invisible to the caller; after two, the message raised is
      // that of the second.
      try {
        octets = Appeler(TOperationService::OuvrirConnexion, requete, reponseErreur);
      } catch (const EGRPC& e) {
        throw EOuvertureServiceComptabilite(e.Message(), EOuvertureServiceComptabilite::CodeConnexionImpossible);
      }
    }
  }
  auto moteur = LireReponse<TMoteur, pb::TMoteur>(octets);
  // An answer that reads well but names no engine is still a failure. It is detected after the
  // attempts, so it does not cause a resend.
  if (moteur.TypeMoteur == TTypeMoteur::Aucun) throw TKELDALException("La base de données n'est pas connectée !");
  return moteur;
}

// Without the mutex or the end-of-run check, closing can still be sent while a statement is
// running or after the end was noted.
void TClientDirectServiceTest::FermerConnexion(const TParametresConnexion& Param) {
  std::string reponseErreur;
  Appeler(TOperationService::FermerConnexion, SerialiserMessage<TParametresConnexion, pb::TParametresConnexion>(Param),
          reponseErreur);
}

void TClientDirectServiceTest::SynchroFermetureDossier(const TFermetureDossierParam& Param) {
  std::string reponseErreur;
  Appeler(TOperationService::SynchroFermetureDossier,
          SerialiserMessage<TFermetureDossierParam, pb::TFermetureDossierParam>(Param), reponseErreur);
}

TResultatsSynchroOuvertureDossier TClientDirectServiceTest::SynchroOuvertureDossier(const TOuvertureDossierParam& Param) {
  std::string reponseErreur;
  return LireReponse<TResultatsSynchroOuvertureDossier, pb::TResultatsSynchroOuvertureDossier>(
      Appeler(TOperationService::SynchroOuvertureDossier,
              SerialiserMessage<TOuvertureDossierParam, pb::TOuvertureDossierParam>(Param), reponseErreur));
}

TContenuFichier TClientDirectServiceTest::SynchroRecuperationFichier(const TContenueFichierParam& Param) {
  std::string reponseErreur;
  return LireReponse<TContenuFichier, pb::TContenuFichier>(
      Appeler(TOperationService::SynchroRecuperationFichier,
              SerialiserMessage<TContenueFichierParam, pb::TContenueFichierParam>(Param), reponseErreur));
}

// Takes a select's parameters but not a statement's route: it does not wait for the mutex, and its
// failures stay EGRPC.
uint64_t TClientDirectServiceTest::RecupererTempsTransmission(const TRequeteSelectBDDParam& Param) {
  std::string reponseErreur;
  return LireReponse<TTempsTransmission, pb::TTempsTransmission>(
             Appeler(TOperationService::RecupererTempsTransmission,
                     SerialiserMessage<TRequeteSelectBDDParam, pb::TRequeteSelectBDDParam>(Param), reponseErreur))
      .TpsTransmission;
}

}  // namespace kel
