// Names of the operations on the two transports.
#include "data/remote/IServiceComptabilite.h"

namespace kel {

// Gives the name under which an operation travels on each transport, through two switches. The
// JSON one spells out the five statement operations it names differently and hands the others to
// the gRPC one, so Exist is "Existe" on both.
const char* NomMethodeGRPC(TOperationService Operation) {
  switch (Operation) {
    case TOperationService::BlocTransactionnel: return "BlocTransactionnel";
    case TOperationService::Executer: return "Executer";
    case TOperationService::ExecuterRequete: return "ExecuterRequete";
    case TOperationService::ExecuterRequeteDelete: return "ExecuterRequeteDelete";
    case TOperationService::ExecuterRequeteInsert: return "ExecuterRequeteInsert";
    case TOperationService::ExecuterRequeteSelect: return "ExecuterRequeteSelect";
    case TOperationService::ExecuterRequeteUpdate: return "ExecuterRequeteUpdate";
    case TOperationService::Exist: return "Existe";
    case TOperationService::OuvrirConnexion: return "OuvrirConnexion";
    case TOperationService::FermerConnexion: return "FermerConnexion";
    case TOperationService::SynchroFermetureDossier: return "SynchroFermetureDossier";
    case TOperationService::SynchroOuvertureDossier: return "SynchroOuvertureDossier";
    case TOperationService::SynchroRecuperationFichier: return "SynchroRecuperationFichier";
    case TOperationService::RecupererTempsTransmission: return "RecupererTempsTransmission";
  }
  // Reached only by a value outside the enumeration, since each enumerator has its case. Without a
  // default, a compiler can warn when an operation is added without its name.
  return "";
}

const char* NomActionJSON(TOperationService Operation) {
  switch (Operation) {
    case TOperationService::ExecuterRequete: return "Requete";
    case TOperationService::ExecuterRequeteDelete: return "Delete";
    case TOperationService::ExecuterRequeteInsert: return "Insert";
    case TOperationService::ExecuterRequeteSelect: return "Select";
    case TOperationService::ExecuterRequeteUpdate: return "Update";
    // Executer comes through here and stays "Executer", whereas ExecuterRequete became "Requete"
    // above.
    default: return NomMethodeGRPC(Operation);
  }
}

}  // namespace kel
