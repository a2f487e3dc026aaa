// The firm's journal of sensitive actions on dossiers (validating entries, backing up and restoring a dossier,
// exporting the legal entries file, carrying balances forward, switching to the new chart of accounts): one
// row of LOG_ACTION_UTILISATEUR in the firm's accounting settings database ("DB_C_COMPTA") per action.
//
// Guarantees: writing the journal never disturbs the action it records; a failed insertion is traced and
// swallowed. Class operations only, no state; called on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The kinds of logged action; the ordinal is what LAC_CODE_ACTION stores, so the order is fixed.
enum TTypeLogUtilisateur : uint8_t {
  tlcValidationEcr = 0,
  tlcSauvegarde = 1,
  tlcRestauration = 2,
  tlcExportationFEC = 3,
  tlcReportANouveau = 4,
  tlcActivationNPC = 5
};

class TLogActionsUtilisateurs {
public:
  TLogActionsUtilisateurs() = delete;

  // Adds the row of the open firm, the open dossier (empty when none) and the connected collaborator, dated
  // by the database's NOW(). A failure is traced as "Erreur inattendue lors de l'ajout dans les LOG : " and
  // its message, and not raised.
  static void AjouterLog(TTypeLogUtilisateur TypeLog);

  // The display text of a stored action code; a code outside 0..5 raises EKELException.
  static std::string RecupererTexteLog(int32_t CodeAction);
};

}  // namespace kel
