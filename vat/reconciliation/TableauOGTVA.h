// The collected-VAT table of the approved management body (OG): the cells written as extra-accounting values of
// month 0 under their codes (each line reset, then every contribution added; a cell without row that gets only
// zeros stays absent), from the collected-VAT reconciliation as filled, through the OG columns 1 to 8 that the
// VAT codes carry in TVA_COL_OGBIC03 ("[n]..."); and four account-detail files (".det") in the dossier's
// accounting folder, rewritten on every run. Main thread; database and file errors pass on.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

class TRapprochementTVACollectee;

// Some VAT code carries an OG column.
bool ExisteParametrageOGTVA();

// The generation. A purchase account of the booked sales missing from the chart raises EGestion
// "Rapprochement TVA : compte "%s" non trouvé !" (the cells written before stay).
void GenererTableauOGTVA(const TRapprochementTVACollectee& Rapprochement);

// The rate columns (1..20) of each OG column, as the generation allots them.
std::array<std::vector<int>, 8> ColonnesOGTVA(const TRapprochementTVACollectee& Rapprochement);

// The path of a detail file: the accounting folder, the form name of the dossier's chart, the suffix, "_", the
// year of the tax-form layouts and ".det".
std::string FichierDetailOGTVA(const std::string& Suffixe);

}  // namespace kel
