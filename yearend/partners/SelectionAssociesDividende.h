// The rows of the partner selection of a dividend retrieval: the partners of the dossier and the usufructuaries of
// shares whose bare ownership belongs to one of them (neither partners themselves nor derived from another
// usufructuary), less those already in the distribution, each usufructuary right after its bare owner. Main
// thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

constexpr const char* MessageAucunAssocieARecuperer = "Il n'y a aucun associé à récupérer !";

// One row: the name shown (a legal person's name alone; a natural person's name, a blank and the first name), the
// code handed back (the usufructuary's code for a usufructuary) and the usufructuary code (0 for a partner).
struct TLigneSelectionAssocie {
  std::string Nom;
  int32_t Code = 0, UsuCode = 0;
};

// The rows to offer, partners and usufructuaries of the two lists left out, ordered by the bare owner's name then
// the row's own name.
std::vector<TLigneSelectionAssocie> AssociesASelectionner(const std::vector<int32_t>& AssExclus,
                                                          const std::vector<int32_t>& UsuExclus);

// The codes of the ticked rows, split into partner and usufructuary codes.
void RepartirSelectionAssocies(const std::vector<TLigneSelectionAssocie>& Cochees, std::vector<int32_t>& Ass,
                               std::vector<int32_t>& Usu);

}  // namespace kel
