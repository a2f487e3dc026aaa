// The account-to-account transfers of an asset: its account of origin (IM_CPT_VIR) kept across transfers and
// emptied when it comes back, the warning on its other accounts, the destination account checked against the
// dossier's reference chart. Values reach SQL as parameters. Main thread only.
#pragma once

#include <string>

namespace kel {

// The account of origin after a transfer to Destination, from the one the asset had (CptVir, empty when never
// transferred) and its current account.
std::string CompteOrigineApresVirement(const std::string& CptVir, const std::string& Npci, const std::string& Destination);

// The warning on the asset's other accounts (depreciation, disposal, allowance, impairment); empty when none is
// set.
std::string MessageParametrageComptes(const std::string& Npca, const std::string& Npcc, const std::string& Npcd,
                                      const std::string& Npcdep);

// The destination account trimmed, or empty after the warning when it is outside the reference chart.
std::string ControlerCompteDestination(const std::string& Compte);
// An account of the reference chart the dossier does not have yet is created through the account window, of the
// category Categorie (empty: the account's first character): false when the window was cancelled (or none is
// there to confirm it), nothing then stored. True at once for an empty code or an account the dossier has.
bool CreerCompteAbsent(const std::string& Compte, const std::string& Categorie = "G");

// OK of the editor: "Vous devez sélectionner un compte !" for no account; otherwise the warning on the other
// accounts when there is one, then the asset's accounts written. False when refused.
// EGestion "Immobilisation "%s" non trouvée !" for an asset not stored.
bool EnregistrerVirement(const std::string& ImNum, const std::string& Destination);

}  // namespace kel
