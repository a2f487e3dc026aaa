// The selection list of the doubtful-debts windows. Qt 6 Widgets, main thread.
#pragma once

#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

// "Sélection" over the rows of Donnees, searched on ChampRech (NomChamp its caption); Tiers: typed in capitals, at
// most 30 characters, the grid with its titles; Titres heads the columns. True when a row is chosen: Donnees then
// stands on it.
bool ChoisirCreances(TMemTable& Donnees, const char* NomChamp, const char* ChampRech, bool Tiers = false,
                     const TTitresColonnes& Titres = {});

}  // namespace kel
