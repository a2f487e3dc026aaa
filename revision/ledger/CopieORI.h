// Copying an entry line of the revision ledger into a year-end adjustment assistant, without the windows: the
// fixed table of the 12 copy items (assistant, item name), which of them a line offers (the account's class,
// the line's date against the revision date, its balance, the account listed as periodic), their captions and
// rights, and the records the assistants' entry windows open on: the invoice and credit-note record of the line
// from FAC_ECRITURE, the prepaid or accrued item record from CHARGE_CONSTATE_AVANCE (database DB_D_REVISION).
// Values reach SQL as statement parameters. Main thread, dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELTypes.h"

namespace kel {

// One copy item: the assistant and the menu item's name; its tag is its index in the table.
struct TEnregORIPopup {
  TCodeORI Code;
  const char* NomMenu;
};
inline constexpr size_t NbCopiesORI = 12;
const std::array<TEnregORIPopup, NbCopiesORI>& TableCopiesORI();

// What a copy item looks at on the current N line.
struct TLigneCopieORI {
  std::string Compte;             // the line's account: its first character is its class
  std::optional<TDateTime> Date;  // the line's date; none when invalid (nothing dated offers nothing)
  Currency Solde;                 // LE_SOLDE, debit less credit
};
// The account is listed in CHARGE_LISTE (DB_D_REVISION) and the revision application (aORI) is installed.
bool CompteListePeriodique(const std::string& Compte);
// The table indices the line offers, in table order, the rights aside: after the revision date a class 6 line
// offers "Factures non parvenues" (debit) or "Avoirs non parvenus" (credit) and "Charges à payer" ...; on or
// before it the periodic or prepaid items by ListePeriodique.
std::vector<size_t> CopiesORIProposees(const TLigneCopieORI& Ligne, TDateTime DateRevision, bool ListePeriodique);
// "Copier cette écriture dans l'DAZ " and the assistant's label from the shared assistant table.
std::string LibelleCopieORI(size_t Index);
// The right that offers the item (the assistant's function code).
std::string DroitCopieORI(size_t Index);

// What a copy item runs, by assistant: the invoice or credit-note assistant with its nature ("FAR", "FARI",
// "AAR", "AARI", "FAE", "AAE"), the periodic items with their label ("charges périodiques", "produits
// périodiques"), or the prepaid and accrued items with their mode (0 prepaid charges, 1 prepaid products, 2
// charges payable, 3 products receivable).
struct TActionCopieORI {
  enum TGenre { acFactureAvoir, acPeriodique, acChargeConstateeAvance } Genre = acFactureAvoir;
  std::string Nature;   // acFactureAvoir
  std::string Libelle;  // acPeriodique
  int32_t Mode = 0;     // acChargeConstateeAvance
};
TActionCopieORI ActionCopieORI(size_t Index);

// The line's row of the invoice and credit-note assistant for a nature: the FAC_CODE of the single FAC_ECRITURE
// row of that LE_CODE and EA_CODE_NATURE, -1 for none or several (the line is then new).
int32_t NumeroEnregFactureORI(int32_t LeCode, const std::string& Nature);
// The line's prepaid or accrued item: the CCA_CODE of the single CHARGE_CONSTATE_AVANCE row of this LE_CODE and
// CCA_MODE, else of this ECR_CODE and mode, else -1.
int32_t NumeroEnregChargeConstateeAvance(int32_t LeCode, int32_t EcrCode, int32_t Mode);

}  // namespace kel
