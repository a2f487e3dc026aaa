// The list of one mode's prepaid or accrued items for the exercise being revised, without windows: the check run
// when it opens (an item whose line was deleted keeps a zero amount, unselected; one whose line moved to an
// account of the other class is deleted), its total and the question asked before deleting an item. Main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

// "(CCA_MODE = n)" and the exercise's condition, as a Jet literal.
std::string ConditionModeConstateAvance(TTypeConstateAvance Mode);
// The check run when the list opens, in the wait window "Chargement en cours..." (none for an empty list).
void VerifierChargementConstateAvance(TTypeConstateAvance Mode);
// The computed amounts of every item of the mode and exercise, selected or not, rounded to the amounts.
Currency TotalConstateAvance(TTypeConstateAvance Mode);
std::string QuestionSuppressionConstateAvance(TTypeConstateAvance Mode);

// The cycle filter of the list: "Tous", then one entry per character of the mode's assistant cycles.
std::vector<std::string> FiltreCyclesConstateAvance(TTypeConstateAvance Mode);
// The display cycle of an item: its account's cycle in the balance, empty when the account is not there.
std::string CycleAffichageConstateAvance(const std::string& Compte);
// A row passes the filter when "Tous" is chosen or its cycle is the one chosen.
bool CyclePasseFiltre(const std::string& Cycle, const std::string& Choisi);

}  // namespace kel
