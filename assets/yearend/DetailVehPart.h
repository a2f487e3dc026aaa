// The private vehicles above the depreciation caps ("Véhicules particuliers immobilisés"), without windows: the
// vehicles flagged private and above their cap within the ranges and acquisition dates, each with its cap (by
// registration date, or by CO2 rate from the vehicle-tax register or the asset), its base, the year's
// allowance to the revision date and its split under the cap and in excess; and the band report grouping them
// by account and cap with their totals. Values reach SQL as parameters. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/yearend/OutilsCloture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

struct TSelectionVehPart : TPlagesImmo {
  // 0: from 01/01/1900, to the exercise's end.
  TDateTime AcquisitionDeb = 0, AcquisitionFin = 0;
};

struct TVehPart {
  std::string ImNum, Lib, Npci;
  TDateTime Date = 0, DateVeh = 0;
  // The cap applied (0: none) and its amount.
  TDateTime DatePlafond = 0;
  Currency MtPlafond;
  // No row of the caps gives its ceiling: nothing added back, said by its group's caption.
  bool SansPlafond = false;
  // Base, allowance, allowance under the cap, excess.
  std::array<Currency, 4> Montants{};
};

// The vehicle's CO2 rate and test kind: the vehicle-tax register's row of TVTS_CODE when the year-end
// assistants run, else (or when its rate is 0) the asset's IM_CO2, not WLTP.
void TauxCO2Vehicule(int32_t TvtsCode, int32_t ImCO2, int32_t& Taux, bool& WLTP);

// The vehicles of the selection in print order (account, cap, registration date, number); false in Aucune
// when the dossier holds no asset at all.
std::vector<TVehPart> ChargerVehiculesParticuliers(const TSelectionVehPart& Selection, bool& AucuneImmo);

class TEtatDetailVehPart {
public:
  TEtatDetailVehPart();
  ~TEtatDetailVehPart();
  TEtatDetailVehPart(const TEtatDetailVehPart&) = delete;
  TEtatDetailVehPart& operator=(const TEtatDetailVehPart&) = delete;
  TQuickRep& QuickRep() { return *FRapport; }
  std::vector<TVehPart> Lignes;

private:
  using TQuatre = std::array<Currency, 4>;
  void Construire();
  const TVehPart& L() const { return Lignes[static_cast<size_t>(FLigne)]; }
  std::unique_ptr<TQuickRep> FRapport;
  int FLigne = -1;
  std::string FCptCode, FCleCptPlfd, FLibelleCompte, FLibellePlafond;
  TQuatre FTotalNpci{}, FTotalPlafond{}, FTotalGen{};
};

}  // namespace kel
