// The rules of the third party card ("TIERS": the identity behind a customer or supplier account) without its
// windows (entries/windows/qt/F_Tiers.h): the two levels it works on, the opening on an account that creates
// what is missing, the filters, the DAS2-only layout, the intra-community number, the deletion's checks and
// what goes with it, the add dialog's checks, the account's reminder settings, the mirror into the dossier's
// web copy, the copy into the firm's common suppliers and the automatic payment approval applied at closing.
// Every code and text reaches SQL as a literal; the web copy's texts take its connection's literal form
// (double quotes, inner ones doubled, backslashes as typed: its session runs with NO_BACKSLASH_ESCAPES).
// Main thread, dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TKELTable;
class TMemTable;

// ---- Levels --------------------------------------------------------------------------------------------------

// The dossier's third parties, or the firm's common suppliers.
enum TTypeAccesTiers { tatCommun = 0, tatDossier = 1 };
inline constexpr const char* AliasTiers(TTypeAccesTiers Tat) { return Tat == tatCommun ? "DB_C_COMPTA" : "DB_D_COMPTA"; }
inline constexpr const char* TableBanquesTiers(TTypeAccesTiers Tat) { return Tat == tatCommun ? "BANQUE_TIERS" : "BANQUE"; }

// The payment modes of the card's radio group in display order (label, stored letter): "Acompte" is "N".
extern const std::array<std::pair<const char*, char>, 9> ReglementsTiers;

// The record filter of the card in dossier access: doubtful receivables, customers only, suppliers only, or
// none (empty).
std::string FiltreTiers(bool CreanceDouteuse, bool QueClients, bool QueFournisseurs);

// An account that carries a third party for the fees return only (DAS2): "61", "62", "604", "7069".
bool EstCompteDAS2(const std::string& Compte);
// The dossier's income-and-expense setting (PAR_DEPENSES_RECETTES).
bool DossierDepensesRecettes();

// ---- Intra-community number --------------------------------------------------------------------------------------

// A French number: TIER_CEE empty or beginning with "FR".
bool CEEFrancaise(const std::string& Cee);
// Its key, characters 3 and 4.
std::string CleCEE(const std::string& Cee);
// "FR", the key padded with blanks to two characters and cut there, the SIREN.
std::string ComposerCEE(const std::string& Cle, const std::string& Siren);

// ---- Opening on an account ------------------------------------------------------------------------------------------

struct TIdentiteTiers {
  std::string Compte, RaisonSociale, Siren, Nic, NumVoie, NatVoie, Complement, Bureau, Postal, Pays, Tel, Fax, Email;
};
// The third party of the account in the card's table (index CPT_CODE): found, it is put in edit mode; not
// found, the account is first made in the dossier's chart when it is not there (dossier access: letterable,
// centralisation "R", labelled with the name; another user's creation of the same account meanwhile is
// accepted), then a row appended. Each non-empty part of the identity is written trimmed, the automatic
// approval flag taken from the account's first third party, and the row posted: its TIER_CODE. EGestion with
// the error's message when the account can be neither made nor found.
int32_t OuvrirTiersSurCompte(TKELTable& TableTIERS, TTypeAccesTiers Tat, const TIdentiteTiers& Identite);

// ---- Deletion -------------------------------------------------------------------------------------------------------

// Why a dossier third party may not go: its doubtful receivables or its place in the fees return (read when
// the revision database is connected); empty when it may.
std::string RefusSuppressionTiers(int32_t TierCode);
// What goes with a deleted dossier third party of the account: the forced amounts of a customer's or a
// supplier's account, and, when the web copy is connected, its rows of the account there.
void SupprimerDependancesTiers(const std::string& Compte);

// ---- Common suppliers -----------------------------------------------------------------------------------------------

// The accounts of the firm's common suppliers.
std::vector<std::string> ComptesFournisseursCommuns();
bool EstFournisseurCommun(const std::string& Compte);
// Copies the dossier third party into the common suppliers (its identity, no bank, default bank, reminder
// e-mail or type nor approval flag) with its recognition zones, in one write block of the firm's database;
// the new code. EGestion "Copie impossible, le compte Tiers existe déjà dans les Fournisseurs communs !" before
// anything is written when the account is one already.
int32_t CopierTiersCommun(int32_t TierCode);

// ---- Add dialog -------------------------------------------------------------------------------------------------------

// The chart filter of the add dialog.
std::string FiltreComptesAjoutTiers(bool CreanceDouteuse, bool DepensesRecettes);
// The refusal of an account that may carry no third party; empty when it may.
std::string RefusCompteTiers(const std::string& Compte, bool DepensesRecettes);
// The refusal of a second third party on an account that has NbTiers already: a supplier's, or any once the
// dossier is published (web copy connected); empty when allowed.
std::string RefusSecondTiers(const std::string& Compte, int32_t NbTiers, bool PublieWeb);

// ---- Reminders of the account --------------------------------------------------------------------------------------

inline constexpr int32_t NiveauNePasRelancer = 10;
struct TRelancesCompte {
  bool Trouve = false;
  int32_t Niveau = 0;  // 1 to 9, 10 "Ne pas relancer", 0 unset
  Currency Seuil;
  TDateTime Date = 0;  // 0: none
};
// The settings of a customer account that is not collective.
TRelancesCompte LireRelancesCompte(const std::string& Compte);
// Writes the level (the list's index plus one; "Ne pas relancer" with threshold 0), the threshold and the date
// (0: none) into the account, and the level and threshold into the web copy's account when connected.
void EcrireRelancesCompte(const std::string& Compte, int32_t IndexNiveau, Currency Seuil, TDateTime Date);

// ---- Web copy -------------------------------------------------------------------------------------------------------

// Writes the third party (the current row of Tiers) into the web copy's TIERS, by account code, and the current
// bank row when Banque has one into its banque, by bqe_code.
void RecopierTiersWeb(TKELDataBase& Web, TMemTable& Tiers, TMemTable* Banque);

// ---- Automatic approval -------------------------------------------------------------------------------------------

// The question asked at closing once the approval box was toggled: activated or not, for a customer's
// "bon à encaisser" or another's "bon à payer".
std::string QuestionBAPAuto(const std::string& Compte, bool Active);
// Applies (or withdraws) the automatic approvals of the account's unsettled due dates and lines from the
// start of the exercise, in one write block of the dossier.
void AppliquerBAPAuto(const std::string& Compte, bool Active);

}  // namespace kel
