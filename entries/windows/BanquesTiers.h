// The banks of a third party (BANQUE of the dossier, BANQUE_TIERS of the common suppliers) without their
// dialog (entries/windows/qt/F_CreationBanque.h): the RIB key shown, the French bank identity read from an
// IBAN, the characters each field takes, the SEPA mandate reference generated from the dossier's mask, the
// checks of "OK" and a bank's deletion with the unvalidated lines and due dates it frees. Main thread, dossier
// open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "entries/windows/Tiers.h"
#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* MessageCleRIBRefusee = "Clé RIB : Caractère non autorisé dans le numéro de compte !";

// The RIB key of the three parts, empty when any is empty; Refusee when a character is neither a digit nor an
// upper-case letter (the key is then empty).
std::string CleRIB(const std::string& Banque, const std::string& Guichet, const std::string& Compte, bool& Refusee);
// The bank, branch and account of a French IBAN of 25 to 27 characters (characters 5 to 9, 10 to 14, 15 to
// 25) of a bank that is not foreign; false, the parts untouched, otherwise.
bool RIBDepuisIBAN(const std::string& IBAN, bool Etrangere, std::string& Banque, std::string& Guichet, std::string& Compte);

// The characters a field takes (a refused character becomes 0): the branch name upper-cases letters and keeps
// Backspace, Enter, a blank, "-", digits and letters; the bank identity, IBAN and BIC keep Backspace, digits
// and letters; the label and the mandate reference keep Backspace, Tab, Enter, a blank, ' ( ) + , - . / : ?,
// digits and letters.
void CaractereDomiciliation(char32_t& C);
void CaractereIdentiteBancaire(char32_t& C);
void CaractereLibelleBanque(char32_t& C);

// The mandate reference (RUM) of the dossier's mask PAR_MASQUE_RUM for the account on that day: "[CPT]" the
// account, "[DATE]" yyyymmdd, then three digits one above the highest reference of that form already in BANQUE.
// A mask holding "[CODEDOSS]", or whose 999th reference exists, is refused: Refus holds its message and the
// result is empty.
std::string GenererRUM(const std::string& Masque, const std::string& Compte, TDateTime Jour, std::string& Refus);
// The reference after those of Prefixe among References (the prefix followed by three digits; any other text
// passed over): Prefixe and one above the highest, "001" when none. The 999th taken, the result is empty and Refus
// holds the message.
std::string SuiteRUM(const std::string& Prefixe, const std::vector<std::string>& References, std::string& Refus);
// The open dossier's mask PAR_MASQUE_RUM, trimmed: a column of its PARAMETRE table, not of the settings table the
// accounting data module lends; empty when none is set.
std::string MasqueRUMDossier();

// What "OK" checks of the bank being written.
struct TBanqueSaisie {
  std::string Libelle, Domiciliation, Etab, Guichet, Cpt, IBAN, Regl, RUM;
  TDateTime DateRUM = 0;
  int32_t TierCode = 0;
  int32_t BqeCode = 0;  // 0: a new bank
};
enum class TChampBanque { Aucun, Libelle, Regl, Domiciliation, Etab, Guichet, Cpt, IBAN, RUM, DateRUM };
struct TRefusBanque {
  std::string Message;
  TChampBanque Champ = TChampBanque::Aucun;
};
// The checks in their order; TypeCpt the first letter of the third party's account. The payment mode of the
// dossier's own bank counts in dossier access ("Bqe Dossier" with a dossier bank paying by transfer needs the
// bank's details).
TRefusBanque ControlerBanque(const TBanqueSaisie& B, TTypeAccesTiers Tat, char TypeCpt);

// The bank deleted: SupprimerLigne (the caller's deletion of the bank's row, when given) runs first, then the
// third party's default bank goes; in dossier access the account's entry lines and due dates not validated yet
// that used it lose it and take the mode "R", and the web copy, when connected, does the same (its bank row
// deleted too). All of it in one write block of the third party's base, committed only once the web copy's
// statements went through: a refused web write leaves the dossier as it was, raised. The account of the
// third party.
std::string LibererBanqueSupprimee(TTypeAccesTiers Tat, int32_t TierCode, int32_t BqeCode,
                                   const std::function<void()>& SupprimerLigne = {});

}  // namespace kel
