// The fast entry of the year's units of production ("Saisie rapide des U.O."): the assets depreciated in units
// of production (not by annuities), the units of the current year typed per asset, with a calculator, and the
// plans rebuilt on each posted line. The rows are read and written by asset number through tables of their own,
// so the fixed-asset module's shared table keeps its filter and its events. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneUO {
  std::string ImNum, Lib, UoEco;
  Currency TotalUoEco, PratUoEco, AnnuelUoEco;
};

// The assets in units of production ("M") whose unit is not "ANNUITES", in number order.
std::vector<TLigneUO> ChargerLignesUO();
// Whether the dossier has one (the year-end tool opens the window only then).
bool ExisteImmoUO();

// Stores the year's units of the asset: the fiscal plan in the same unit takes them too; then the economic plan,
// and the fiscal one in units of production, are rebuilt.
void EnregistrerUO(const std::string& ImNum, Currency AnnuelUoEco);

// The calculator: the formula's value rounded to the amount decimals; an empty text gives 0. EGestion for a
// formula that cannot be computed.
Currency CalculerFormuleUO(const std::string& Formule);

}  // namespace kel
