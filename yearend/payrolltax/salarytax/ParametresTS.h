// The rules of the salary-tax parameter window that touch the tables: adding a year to the general parameters,
// the end of the third slice from the 2018 salaries, and the lock of the abattement settings once a month of
// the year is declared. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The note shown beside the slice-3 bounds from 2018.
inline constexpr const char* NoteTranche3TS = "Le barème ne comporte plus de seuil tranche 3 à compter des salaires 2018";

// Adds the year's general parameter row (every parameter empty), then applies the slice-3 rule to it. The
// refusal's message, nothing written: "L'année existe déjà !" when the year has a row, "Vous devez renseigner
// une année valide !" outside 1991 to 2049. Empty when added.
std::string AjouterAnneeTS(int32_t Annee);
// From 2018, empties the three slice-3 bounds of the year's row and returns true (their edits are then
// disabled, NoteTranche3TS shown); before 2018 changes nothing and returns false.
bool AppliquerRegleTranche3TS(int32_t Annee);
// Whether a month of the year is already declared (a TS_TAXE_DOSSIER row): the abattement settings can then no
// longer change.
bool AbattementVerrouilleTS(int32_t Annee);

}  // namespace kel
