// The journal of sensitive user actions (see LogActionsUtilisateurs.h).
#include "dossier/LogActionsUtilisateurs.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The context reads (firm, dossier, collaborator) sit inside the try as well, so a standard
// exception raised while building the statement is traced just like one raised by the insertion
// itself.
void TLogActionsUtilisateurs::AjouterLog(TTypeLogUtilisateur TypeLog) {
  try {
    const KELValSQL& sql = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL("DB_C_COMPTA",
                        Format("INSERT INTO LOG_ACTION_UTILISATEUR(CAB_CODE, DOS_CODE, COL_CODE, LAC_DATE, "
                               "LAC_CODE_ACTION) VALUES(%s, %s, %s, NOW(), %d)",
                               sql.Texte(CodeCabinetEnCours()), sql.Texte(CodeDossierEnCours()),
                               sql.Texte(CodeCollaborateur()), static_cast<int>(TypeLog)));
  } catch (const std::exception& e) {
    // The logged action has already been done: the journal must not undo or interrupt it.
    KELLog::Ecrire("TLogActionsUtilisateurs.AjouterLog",
                   "Erreur inattendue lors de l'ajout dans les LOG : " + MessageException(e));
  }
}

std::string TLogActionsUtilisateurs::RecupererTexteLog(int32_t CodeAction) {
  // Indexed by the ordinal of TTypeLogUtilisateur: 0 gives "Validation des écritures" and 5 the
  // new chart of accounts. A new kind needs its text at the same rank.
  static const char* const Textes[] = {"Validation des écritures",  "Sauvegarde d'un dossier",
                                       "Restauration d'un dossier", "Exportation d'un FEC",
                                       "Report à Nouveau",          "Activation du nouveau plan comptable"};
  // The code comes from a stored row, hence the check before it indexes the array. The upper bound
  // is the last enumerator: 5 is accepted, 6 and -1 raise. It must move when a kind is added.
  if (CodeAction < 0 || CodeAction > tlcActivationNPC)
    throw EKELException("TLogActionsUtilisateurs.RecupererTexteLog",
                        Format("Code d'action utilisateur inconnu : %d", static_cast<int>(CodeAction)));
  return Textes[CodeAction];
}

}  // namespace kel
