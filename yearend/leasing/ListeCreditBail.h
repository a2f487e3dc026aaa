// The list's own work on a leasing contract, without its window: renumbering and copying a contract with the
// rows that hang on it, and deleting it with its leased assets.
#pragma once

#include <string>

namespace kel {

bool CreditBailExiste(const std::string& Numero);
// The contract with its schedule, other elements, vehicle and second asset under the new number, the old
// number gone; all or nothing. EGestion "Ce numero existe déjà!" when the new number is taken.
void ModifierNumeroCreditBail(const std::string& Ancien, const std::string& Nouveau);
// A copy under the new number with its own schedule, elements, vehicle and second asset rows, but no leased
// asset; all or nothing. The same errors as the renumbering.
void DupliquerCreditBail(const std::string& Ancien, const std::string& Nouveau);
// The contract with its schedule, vehicle and second-asset rows, then its leased assets from the open
// fixed-asset register.
void SupprimerCreditBail(const std::string& Numero);

}  // namespace kel
