// The record chooser opened over the rows of a table or a query the way the windows open it for a code, an
// account or a rate. Main thread.
#pragma once

#include <functional>
#include <string>

#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

// Runs the chooser titled Titre over Lignes, the typed search in ChampRech under the caption NomChamp, opened on
// the row whose key starts with Depart, its columns headed by Titres; Reglages, when given, sets the chooser's other
// options last. True when a row was chosen (Lignes then stands on it); false on Cancel or when Lignes has no row.
inline bool ChoisirDansLignes(TMemTable& Lignes, const std::string& Titre, const std::string& NomChamp,
                              const std::string& ChampRech, const std::string& Depart = std::string(),
                              const std::function<void(TChoixEnreg&)>& Reglages = nullptr,
                              const TTitresColonnes& Titres = {}) {
  TDataSource source;
  source.SetDataSet(&Lignes);
  return ExecuterChoixLigne(source, ChampRech, {.Titre = Titre, .NomChamp = NomChamp, .Depart = Depart, .Titres = Titres},
                            Reglages) &&
         !Lignes.IsEmpty();
}

}  // namespace kel
