// The asset history follow-up ("Suivi de l'historique"), without windows: the archived allowances
// (ARCHIVAGE_IMMO) of the selected assets in the order of a break and an internal sub-classification, the fully
// depreciated assets left out unless asked, by structure only the structures and their components; and the
// band report with each asset's header, one line per archived allowance (net values, derogatory of the year and
// its running total) and its exit line, a franc asset converted into the dossier's euros. Values reach SQL as
// parameters. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "assets/yearend/OutilsCloture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;
class TQuickRep;

enum TRuptureHisto : uint8_t { rhCompte = 0, rhNumero, rhStructure, rhRegroupement, rhSection };
// 0 none, 1 section, 2 grouping, 3 account.
using TSousClassementHisto = uint8_t;

struct TSelectionHisto : TPlagesImmo {
  TRuptureHisto Rupture = rhCompte;
  TSousClassementHisto SousClassement = 0;
  bool AvecImmosAmorties = false;
  bool ToutesDates = true;
  TDateTime AcquisitionDeb = 0, AcquisitionFin = 0;
};

// The sub-classification a break allows (an illegal one falls back to none).
TSousClassementHisto SousClassementHistoPermis(TRuptureHisto Rupture, TSousClassementHisto Sous);
bool SousClassementHistoOuvert(TRuptureHisto Rupture, TSousClassementHisto Sous);

// Why nothing can be printed, empty when rows were loaded: no history at all, no component for the structure
// break, nothing selected.
struct TChargementHisto {
  int32_t Lignes = 0;
  bool AucunHistorique = false, AucunComposant = false;
};
// The rows (every column of the asset and of its archive row), sorted for the break.
TChargementHisto ChargerSuiviHisto(const TSelectionHisto& Selection, TMemTable& Table);

class TEtatSuiviHisto {
public:
  TEtatSuiviHisto();
  ~TEtatSuiviHisto();
  TEtatSuiviHisto(const TEtatSuiviHisto&) = delete;
  TEtatSuiviHisto& operator=(const TEtatSuiviHisto&) = delete;
  TQuickRep& QuickRep() { return *FRapport; }
  void SetTable(TMemTable* Table);
  TRuptureHisto Rupture = rhCompte;
  TSousClassementHisto SousClassement = 0;

private:
  void Construire();
  std::string Champ(const char* Nom) const;
  Currency Montant(const char* Nom) const;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable* FTable = nullptr;
  std::string NumImmo;
  Currency CumulDerogatoire, FDerogatoire;
};

}  // namespace kel
