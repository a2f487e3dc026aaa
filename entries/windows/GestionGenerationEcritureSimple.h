// The posting of the simple entry through the entry engine: a purchase or sales entry becomes one new balanced
// entry (the third party line, one line per HT line, one line per VAT code); a bank or cash slip is merged into
// the stored entry of its journal and month, the journal's automatic counterpart lines rebuilt. After a posting
// the journal's last piece and period (JNL_DER_PIECE, JNL_DER_ANNEE, JNL_DER_MOIS) and, for a purchase or sale,
// the third party's last entry (CPT_DER_ECR) are written; a refused posting writes neither. Every value reaches
// SQL as a parameter. Made and freed around each posting by the dossier model; main thread, dossier open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TEcritureAchatVente;
class TEcritureTresorerie;
class TGenererEcriture;

// A line to post.
struct TligneEcrSimple {
  int32_t Jour = 0;
  std::string Piece, Facture, Libelle;
  Currency Debit, Credit;
  std::string CptCode, TVACode;
};

class TGestionGenerationEcritureSimple {
public:
  // Result empty on success, else "Aucune ligne valide!", "L'écriture a un solde nul!" (no HT, or HT and VAT
  // that cancel out) or "Impossible de valider l'écriture!" when the engine refused; a refused entry is
  // cancelled.
  void ValiderEcritureAV(TEcritureAchatVente& EcritureAV, std::string& Result);
  // Result emptied when the slip has no change, else left as given (the engine shows its own errors).
  void ValiderEcritureTresorerie(TEcritureTresorerie& Ecriture, std::string& Result);
  std::unique_ptr<TGenererEcriture> RecupererGenererEcritureTresorerie(TEcritureTresorerie& EcritureTreso);
  // The entries (ECR_CODE) of that journal and period, the greatest first.
  static std::vector<int32_t> EcrCodesTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois);
  // The greatest ECR_CODE of that journal and period; -1 when none.
  static int32_t RecupererEcrCodeTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois);
  // GarderPiece: the journal's last piece is left as it is (only the period is updated).
  static void MajInfosJournal(const std::string& CodeJournal, const std::string& Piece, bool GarderPiece = false);
  // An entry dated in N+1 is accepted without question; any other code is shown.
  static void MethodeErreurGenEcrJET(TErreurEcriture& ErreurEcriture);
  static std::string LireLibelleCompte(const std::string& CptCode);
  // 0 for an unknown journal.
  static int32_t LireNatureJournal(const std::string& CodeJournal);
};

}  // namespace kel
