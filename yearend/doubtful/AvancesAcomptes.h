// The advances and deposits received from customers, without windows: the customer accounts ("C...") in credit at
// the revision date kept in AVANCE_ET_ACOMPTE with the label and tick the user gave them, and the reversed entry
// "ORI_AVA" that moves the ticked balances to 4191. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TLigneAvance {
  std::string Compte, Intitule, Libelle;
  Currency Solde;  // debit minus credit, negative
  bool Transfert = true;
};
// The orders of the columns "Compte", "Intitulé", "Libellé" and "Solde".
enum class TOrdreAvance { Compte, Intitule, Libelle, Solde };

// Rebuilds AVANCE_ET_ACOMPTE from the books: each customer account whose balance up to the revision date,
// rounded to the cent, is in credit (the simulations and the assistant's own entry left out), with the label
// and tick stored for it before, else its chart label, ticked. One write block: a failure keeps the table as it
// was. The number of rows.
int32_t RafraichirAvancesAcomptes();
std::vector<TLigneAvance> LireAvancesAcomptes(TOrdreAvance Ordre);
// The label and tick the user gives an account of the table.
void ModifierAvanceAcompte(const std::string& Compte, const std::string& Libelle, bool Transfert);
// The sum of every balance of the table, ticked or not (the print's total).
Currency TotalAvancesAcomptes();

// The entry of the ticked accounts in that order: each debited of its credit balance, 4191 (created when the
// chart lacks it) credited of the total; reversed, on the revision date, in the revision journal, replacing the
// previous one. GenAuto: no preview, the result returned; otherwise the preview and null.
std::unique_ptr<TORIGenRetour> GenererEcritureAvances(TOrdreAvance Ordre, bool GenAuto);

}  // namespace kel
