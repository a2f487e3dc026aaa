// The record chooser as most windows open it on a list of rows: its title, the search field and its box's title,
// the typing case, the key's length and the row it starts from. Main thread.
#pragma once

#include <string>

#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

struct TOptionsChoixListe {
  std::string Titre = "Sélection";
  std::string NomChamp{};        // the search box's title
  std::string Champ{};           // the field searched (none: the chooser's own choice)
  TEditCharCase Majuscule = ecNormal;
  int NbCar = 0;                 // the key's length at most, 0 for no limit
  std::string CptSelect{};       // the key the chooser starts from
  TTitresColonnes Titres{};      // the columns' headings
  bool SeulesTitrees = false;    // only the headed columns shown
};

// The chooser over the rows of Source: true on OK, the rows on the chosen one; false on Cancel, the rows back where
// they were. An empty list is the caller's to refuse.
inline bool ChoisirEnregListe(TDataSource& Source, const TOptionsChoixListe& Options) {
  return ExecuterChoixLigne(Source, Options.Champ,
                            {.Titre = Options.Titre, .NomChamp = Options.NomChamp, .Majuscule = Options.Majuscule,
                             .NbCar = Options.NbCar, .Depart = Options.CptSelect, .Titres = Options.Titres,
                             .SeulesTitrees = Options.SeulesTitrees});
}

inline bool ChoisirEnregListe(TMemTable& Lignes, const TOptionsChoixListe& Options) {
  TDataSource source;
  source.SetDataSet(&Lignes);
  return ChoisirEnregListe(source, Options);
}

}  // namespace kel
