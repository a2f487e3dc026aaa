// "Edition du plan d'amortissement" over five exercises, without windows: each selected asset with its value and
// base, the five allowances the depreciation engine computes from the current exercise on and the net book
// value it returns, grouped by chart number, structure, section or grouping with an optional inner sub-total,
// sub-totals and a total; the fiscal or the economic plan, detailed or centralised (sums only). The choice window
// sets the options and loads the selection. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "assets/editions/ListeImmosNPCI.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;
class TQRLabel;

struct TOptionsPlanAmort {
  bool Fiscal = true;
  bool Centralise = false;
  // 0 chart number, 1 structure, 2 section, 3 grouping.
  int Rupture = 0;
  // 0 none, 1 section, 2 grouping, 3 chart number; the break's own code prints none.
  int SsTotInt = 0;
};

// The selection of the plan: the ranges, the acquisition dates when DateDeb is set (both set or no condition),
// the forecast assets; the leased and rented assets (origins 3 and 7) only, or every other one.
struct TSelectionPlanAmortCinq {
  TSelectionListeImmos Plages;
  bool ToutesDates = true;
  bool CreditBail = false;
};

// "FIS" or "ECO".
inline const char* ChampFisEco(bool Fiscal) { return Fiscal ? "FIS" : "ECO"; }

// The five allowances and the net book value of one line or of a sum.
struct TSommesPlanAmort {
  std::array<Currency, 5> Dotations{};
  Currency Vnc;
};

class TPlanAmort {
public:
  explicit TPlanAmort(const TOptionsPlanAmort& Options);
  ~TPlanAmort();
  TPlanAmort(const TPlanAmort&) = delete;
  TPlanAmort& operator=(const TPlanAmort&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // The selected assets with a plan (mode other than "N", a base) into the table; true when one of them is
  // left to depreciate (base above the depreciation practised).
  bool Selectionner(const TSelectionPlanAmortCinq& S);
  // Whether the selection holds an asset other than a structure's head.
  bool AvecComposant();
  // The number of assets whose structure number is Immo.
  int32_t NbEnreg(const std::string& Immo);
  // 0 inner group, 1 group, 2 report; as they stand after a print.
  const TSommesPlanAmort& Sommes(int Niveau) const { return FSommes[static_cast<size_t>(Niveau)]; }

private:
  struct TLigne;
  void Construire();
  void LireLigne();
  bool Retenir(TMemTable& T);
  std::string ChampInterne() const;
  std::string ChampGroupe() const;

  const TOptionsPlanAmort& FOptions;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  std::array<TSommesPlanAmort, 3> FSommes{};
  std::string FCptCode, FCptCodeInt, FEntete, FEnteteInt;
  bool FGroupeOuvert = false;
  int FSsTotInt = 0;
  int32_t FAnneeEx = 0;
  // Over the whole register: the assets naming each structure number, the label of each structure's head.
  std::map<std::string, int32_t> FNbStructure;
  std::map<std::string, std::string> FLibTete;
  std::unique_ptr<TLigne> FLigne;
};

}  // namespace kel
