// The disposals list ("Liste des sorties") as a band report, without windows: the disposals of a period within
// ranges of assets, accounts, groupings and sections, grouped by one of six breaks with an optional inner
// sub-total, each disposal with its kind, amount, quantity and sale price, and at each break (and sub-total) the
// quantities of the group: held, taken out and remaining, over every asset and disposal of the register. Values
// reach SQL as parameters. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "assets/editions/PlagesImmo.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

// Breaks: 0 asset account, 1 asset number, 2 structure, 3 grouping, 4 section, 5 entry date.
// Sub-totals: 0 none, 1 section, 2 grouping, 3 asset account.
// A range (TPlagesImmo) applies when its box is unticked and both its edits are filled.
struct TSelectionListeCessions : TPlagesImmo {
  // The disposal dates; both 0, or the box ticked: the exercise.
  bool ToutesDates = true;
  TDateTime DateDeb = 0, DateFin = 0;
  // The period as typed, for the header.
  std::string TexteDateDeb, TexteDateFin;
  int32_t Rupture = 0;
  int32_t SousTotal = 0;
};

// The sub-total the break allows (the break's own column, or any with breaks 1, 2 and 5, falls back on none).
int32_t SousTotalListePermis(int32_t Rupture, int32_t SousTotal);

// The rows of the selection in the break's order; their number.
int32_t ChargerSelectionListeCessions(const TSelectionListeCessions& Selection, TMemTable& Table);

// The quantities of the register by group: held and taken out, by the break's value (by asset for breaks 1 and
// 5) and, with a sub-total, by the pair of break and sub-total values.
struct TQuantitesListeCessions {
  std::map<std::string, double> Detenues, Sorties;
  std::map<std::pair<std::string, std::string>, double> DetenuesSsTot, SortiesSsTot;
};
void ChargerQuantitesListeCessions(int32_t Rupture, int32_t SousTotal, TQuantitesListeCessions& Q);

class TListeCessions {
public:
  explicit TListeCessions(const TSelectionListeCessions& Selection);
  ~TListeCessions();
  TListeCessions(const TListeCessions&) = delete;
  TListeCessions& operator=(const TListeCessions&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  int32_t Charger();
  const TQuantitesListeCessions& Quantites() const { return FQuantites; }

private:
  void Construire();
  std::string ValeurRupture() const;
  std::string ValeurSousTotal() const;

  const TSelectionListeCessions& FSelection;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  TQuantitesListeCessions FQuantites;
  std::map<std::string, std::string> FLibellesImmos;
  std::string FEnteteRupture, FEnteteSousTotal;
};

}  // namespace kel
