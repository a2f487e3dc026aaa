// The control of external charges without the report: the accounts followed by the accrual assistants (selected
// periodic items of selected accounts, selected prepaid and accrued charges of the exercise, the accounts and
// insurance accounts of the selected leasing contracts), each once, and for each the regularisations booked at
// the start of the exercise and at the revision date in situation journals, the revised charge, and the payments
// derived from them. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneControleChargeExterne {
  std::string Compte, Libelle;  // Libelle: the account, a blank, its label
  Currency CAPDebut, CCADebut, Reglement, CAPFin, CCAFin, Charge;
};

std::vector<std::string> ComptesControleChargeExterne();
// The rows of the control, read in the wait window "Traitement en cours..." (its text follows the work: the list of
// accounts, then each account with its label).
std::vector<TLigneControleChargeExterne> LireControleChargeExterne();

}  // namespace kel
