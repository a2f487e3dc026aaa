// The register following the ledger: a movement booked on a securities account recorded as a line of the
// security carrying that account ("A" for a debit, "C" for the credit of a line without debit, type "E", no
// shares yet, its entry and entry line kept); every movement of an account taken into a security from treasury
// journals of the current exercise, of the archived ones, or both (a line already taken is rewritten and its
// shares reset to 0); and the consistency of a security's lines with the ledger before its card shows them.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TMouvementVMP {
  std::string Lib, Piece;
  TDateTime Date = 0;
  Currency Debit, Credit;
  int32_t LeCode = 0;
};

// The securities whose account is Compte: (code, category), by category.
std::vector<std::pair<int32_t, std::string>> TitresDuCompte(const std::string& Compte);

// Records the movement on the security; the new line's code. Its entry (ECR_CODE) is the one of the entry
// line LeCode in the current exercise, 0 when that line is not there.
int32_t AjouterLigneEcriture(int32_t CodeVMP, const TMouvementVMP& Mouvement);

// The movement of an entry being posted on Compte: recorded at once when exactly one security carries the
// account (its line code returned), else 0 and nothing recorded (the caller lets the user choose among
// Titres, all the securities when empty).
int32_t GestionVMPSaisieComptable(const std::string& Compte, const TMouvementVMP& Mouvement,
                                  std::vector<std::pair<int32_t, std::string>>& Titres);

enum class TPeriodeMouvementsVMP { N, NMoinsX, NEtNMoinsX };
// Takes every movement of the account's lines in treasury journals into the security; the number of lines
// written.
int32_t RecupererMouvementsVMP(int32_t CodeVMP, const std::string& Compte, TPeriodeMouvementsVMP Periode);

// Before the card shows the security: its lines of the current exercise whose entry or entry line is gone are
// deleted (earlier ones stay), the disposal links naming no entry are cleared (every security), typed links to
// entries get their entry line, and the security's disposals booked by a disposal-result entry get linked to it.
void SynchroniserAvecComptabilite(int32_t CodeVMP);

}  // namespace kel
