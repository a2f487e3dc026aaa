// The list of the accounts the periodic charges and products assistant follows (CHARGE_LISTE), without windows:
// the accounts of each side, the repair of the items whose entry line moved or vanished, the accounts left to
// add, and the removal of one account or of the whole list. Main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

// Charges: accounts beginning with 6 but not 649 or 699; products: 7, 649 or 699.
bool CompteDuModePeriodique(const std::string& Compte, TTypePeriodique Mode);

// An active account of the side that has a balance row; Revise when that row says reviewed.
struct TCompteListeCharge {
  std::string Code, Libelle;
  bool Revise = false;
};
std::vector<TCompteListeCharge> ComptesModePeriodique(TTypePeriodique Mode);

// On opening the list: an item linked to a line gets the parameter account of its kind when its regularisation
// account no longer exists; an item whose line is gone, or moved to an account not in the list, is deleted; one
// whose line moved to a listed account follows it. Then the list's rows of the side whose account is not among
// ComptesModePeriodique are deleted. In the wait window "Vérification des écritures...", then "Vérification des
// comptes..."; each of the two steps in one write block (a failure leaves that step's rows as they were).
void ReparerListeChargesPeriodiques(TTypePeriodique Mode);

// The active accounts of the side not in the list yet, in code order.
std::vector<TCompteListeCharge> ComptesAAjouterPeriodique(TTypePeriodique Mode);
// The accounts inserted in one write block (all or none), the progress shown in a wait window.
void AjouterComptesListePeriodique(const std::vector<std::string>& Comptes);
void SupprimerCompteListePeriodique(const std::string& Compte);
// Every row of the list, charge and product accounts alike.
void ViderListePeriodique();
// The list's accounts of the side, in code order.
std::vector<std::string> ComptesListePeriodique(TTypePeriodique Mode);

}  // namespace kel
