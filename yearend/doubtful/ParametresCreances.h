// The settings of the doubtful receivables assistant, without windows: the six accounts of the dossier against
// the firm's roots, and the firm's numbered motives of depreciation (CREANCE_MOTIF of DB_C_REVISION). Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kel {

// The firm's roots, in the order of ChampsParamCompteCreance.
std::array<std::string, 6> RacinesCabinetCreance();
// The dossier's accounts (the firm's when not set), padded with "0" to the dossier's account length.
std::array<std::string, 6> ComptesDossierCreance();
// Writes the six accounts together: trailing "0" removed, an account equal to the firm's root stored empty.
void EnregistrerComptesDossierCreance(const std::array<std::string, 6>& Comptes);

// The number of a new motive: one above the highest stored (1 for the first).
int32_t ProchainNumeroMotifCreance();
// A new motive (CrmCode -1) numbered after the highest, or the label of motive CrmCode; a blank label writes
// nothing (false).
bool EnregistrerMotifCreance(int32_t CrmCode, const std::string& Libelle);
void SupprimerMotifCreance(int32_t CrmCode);

}  // namespace kel
