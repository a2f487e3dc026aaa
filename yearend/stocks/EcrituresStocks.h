// The stocks assistant's entries, without windows: the stock entry ("ORI_RSTK_STOCKS", reversed on the next
// exercise: each stock account against its variation account, by amount or by detail line) and the depreciation
// entry ("ORI_RSTK_PROV": each depreciation account's change as an allowance or a write-back, the write-backs'
// total into the extra-accounting value "S6R"), built into the year-end assistants' generator; the unattended
// generation of the mass generation; the deletion of the entries. A new generation replaces the earlier entries
// of its kinds and side: the generator deletes them itself once the new ones are stored. Main thread, dossier
// open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "yearend/stocks/Stocks.h"

namespace kel {

constexpr const char* ReferenceEcrStocks = "ORI_RSTK_STOCKS";
constexpr const char* ReferenceEcrProv = "ORI_RSTK_PROV";

// What the preparation found: whether each entry is validated (and so not built), the earlier entries of the
// side (0 when none), the messages collected in an unattended run, whether anything was built.
struct TPreparationStocks {
  bool StockValidee = false, ProvValidee = false;
  int32_t AncienneStock = 0, AncienneProv = 0;
  std::vector<std::string> Messages;
  bool AConstruire() const { return !StockValidee || !ProvValidee; }
};

// The entry of the reference on the period's side: the last one read (0 when none).
int32_t EcritureStocksPeriode(const std::string& Reference);

// Builds the entries of the kinds into the generator (function code, subtitle, reconciliation title and the
// entries it replaces set). Creation: the earlier entries of the kinds are handed to the generator to replace.
// Auto: the messages go into the result instead of the message box.
TPreparationStocks PreparerEcrituresStocks(TGenererEcritureAssistant& Gen, TTypeEcrStocks Type, bool Creation, bool Auto);

// The mass generation: both entries generated without preview; with no row, or with both entries validated, a
// result not generated whose messages say why.
std::unique_ptr<TORIGenRetour> GenererEcrituresStocksAuto(bool SaisieAnaAuto);

// "&Suppr.écr." after the entry-type window: the entries of the kind on the period's side deleted, asked first.
void SupprimerEcrituresStocks(TTypeEcrStocks Type);

}  // namespace kel
