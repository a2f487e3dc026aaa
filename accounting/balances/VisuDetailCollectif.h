// The accounts attached to one collective with their balances over five periods, as a booklet computation holds
// them in its memory balance (the attached accounts under "0" + code, the collective under its own code), for
// the viewer of a collective's detail: the rows go to TMP_VISU_COL of the temporary database, rebuilt at each
// fill. Main thread, an open dossier.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TTableMemBalArc;

struct TLigneVisuCollectif {
  std::string Compte, Libelle;  // the label cut at 30 characters
  std::array<Currency, 5> Soldes{};
};

struct TVisuCollectif {
  std::vector<TLigneVisuCollectif> Lignes;  // by account code; accounts absent from the balance left out
  std::array<Currency, 5> Totaux{};         // the collective's own balances, 0 when it is absent
};

TVisuCollectif RemplirVisuCollectif(const TTableMemBalArc& Balance, const std::string& Collectif);

}  // namespace kel
