// What the asset card's windows share beside the upkeep windows' buttons and action runner
// (assets/maintenance/qt/OutilsMaintenanceQt.h): the methods of a plan's radio group.
#pragma once

#include <string>
#include <vector>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

namespace kel::ficheimmoqt {

using maintenanceqt::Bouton;
using maintenanceqt::Executer;

// The depreciation methods of a plan's radio group, and the letters they store.
inline const std::vector<std::string> ModesLibelles = {"Linéaire", "Dégressif", "Unité d'oeuvre", "Non amortissable"};
inline const std::vector<std::string> ModesValeurs = {"L", "D", "M", "N"};

}  // namespace kel::ficheimmoqt
