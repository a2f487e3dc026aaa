// The transfer of an account's entries into another account (the merge of the chart-of-accounts windows) and
// of a single entry line (the imputation transfer of the entry forms), without windows. The moved lines keep
// their former account in LE_CPT_TRF; both accounts' balance rows are corrected by movements instead of a
// full rebuild, and come out as a rebuild would make them: each amount is posted at a date of its own part of
// the exercises (N or N+1, before or after the revision date). Changes of lines, accounts, journals and bank
// statements are repeated in the dossier's web copy when it is connected.
//
// Refusals are warnings through the message box and leave the data unchanged; an origin without balance row
// and a line dated on or before the definitive edition raise EGestion. Account codes reach SQL as literals.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kel {

// The analytic follow-up of a moved line.
struct TServicesTransfert {
  // The account is subject to analytic accounting (default: CompteAnalytique of accounting/Analytique.h, its
  // class subject to analytic accounting and CPT_ANA "O").
  std::function<bool(const std::string& Compte)> CompteAnalytique;
  // Splits the stored line along the account's automatic key; false when the account has none, the
  // analytic entry window then opens on the line (default: the split of AnalytiqueLignes.h, by the key
  // CleRepartitionAutoCompte gives).
  std::function<bool(int32_t LeCode, const std::string& Compte)> RepartirLigneCleAuto;
  // Default: the analytic entry window the program registers (TGenererEcriture::DefinirFenetreSaisieAna), on the
  // entry loaded and positioned on the line; without one (the batch program) the line stays without split.
  std::function<void(int32_t EcrCode, int32_t LeCode)> OuvrirSaisieAnalytique;
};
void DefinirServicesTransfert(TServicesTransfert Services);

enum TPorteeTransfert : int32_t { ptHistorique = 1, ptCourant = 2, ptTout = 3 };
enum TModeNotesTransfert : int32_t { mnDeplacer = 0, mnCopier = 1, mnLaisser = 2 };

// Moves the origin's entries (of the scope) to the target; false when a check refused it.
bool TransfererCompte(const std::string& Origine, const std::string& Cible, int32_t Portee, int32_t ModeNotes);
// Moves one line to the target; false when nothing moved.
bool TransfererLigneCompte(const std::string& Cible, int32_t LeCode);
// Deletes (empty target and section), moves, or re-sections the account's budget rows.
void TransfererBudgetCompte(const std::string& Compte, const std::string& Cible, const std::string& Section);

bool CompteAEcrituresBloquees(const std::string& Compte);
bool CompteAJournauxBloques(const std::string& Compte);
bool CompteAEcrituresValidees(const std::string& Compte);
bool CompteAEcrituresNonValidees(const std::string& Compte);
bool CompteAHistorique(const std::string& Compte);
bool CompteAHistoriqueHache(const std::string& Compte);

}  // namespace kel
