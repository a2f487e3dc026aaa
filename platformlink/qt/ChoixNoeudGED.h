// The document-store node picker of the windows that file a backup there (the restore window's "Avancé >>"
// panel, the entry validation window): the classification node chosen at the dossier level, its root
// refused, the node shown in its display form. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kel {

// Picks a node from Ch and Id; false when the user cancelled.
using TChoisirNoeudGED = std::function<bool(std::string& Ch, int32_t& Id)>;

// The document store's own picker, at the dossier level.
TChoisirNoeudGED ChoisirNoeudGEDDossier();

// Runs Choisir on copies of Ch and Id. A node other than the root "Racine" becomes Ch and Id, and Affichage
// its display form: true. The root is refused with its warning, and a cancelled choice too: false, nothing
// changed. An empty Choisir picks nothing.
bool ChoisirNoeudSauvegardeGED(const TChoisirNoeudGED& Choisir, std::string& Ch, int32_t& Id,
                               std::string& Affichage);

}  // namespace kel
