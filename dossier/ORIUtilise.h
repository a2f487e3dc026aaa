// Whether a year-end assistant holds data in the open dossier: the built-in table of where each assistant
// keeps its data (one or two tables of a dossier database, each with an optional filter), so the dashboards
// can leave out the unused ones unless the dossier asks to show them (PARAMETRE.PAR_ORI_AFF).
#pragma once

#include <array>
#include <cstdint>

#include "dossier/context/AssistantsORI.h"

namespace kel {

// One assistant: its code and code name, then one or two bases, tables and filters separated by ";" (the
// n-th item of each describes the n-th table; a filter may be empty).
struct TOriUtilise {
  TCodeORI Code;
  const char* CodeTexte;
  const char* NomBase;
  const char* NomTable;
  const char* ClauseWhere;
};
inline constexpr int32_t NbOriUtilises = 64;
const std::array<TOriUtilise, NbOriUtilises>& TableOriUtilises();

// True when the assistant has a table, no row there (its filter applied; the second table's rows count
// too), and is not listed in PAR_ORI_AFF; false for an assistant without a row or without a table. Database
// errors propagate.
bool ORIInutilise(TCodeORI Code);

}  // namespace kel
