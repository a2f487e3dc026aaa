// The reconciliation of the doubtful receivables with the books, without windows: for the doubtful, provision,
// allowance, reversal and loss accounts of the parameters, the balance in the books beside the same figure
// worked out from the receivables of the assistant, and their difference. Main thread.
#pragma once

#include <array>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneRappCreance {
  std::string Libelle;
  bool Chiffres = false;  // false for the title and section rows
  Currency Compta, Douteux, Ecart;
};
// The ten rows of the grid: the titles, "CREANCES DOUTEUSES", the doubtful customers, the provisions at opening,
// the allowance, the reversal, at closing, "CREANCES IRRECOUVRABLES" and the irrecoverable receivables. A
// parameter account empty in the dossier and in the firm gives 0 in the books.
std::array<TLigneRappCreance, 10> CalculerRapprochementCreances();
// Some receivable was saved by the customer form (the print has something to show).
bool CreancesEnregistrees();

}  // namespace kel
