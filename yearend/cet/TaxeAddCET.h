// The firm's rates of the additional tax on the CVAE (CET_TAXE_ADD of DB_C_REVISION, one row per year from 2011):
// the check of a row before it is posted and the year a new row proposes. The grid that edits them is
// yearend/cet/qt/F_ParamCetTaxeAdd.h. Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The rate of tax year Annee, false when the year has no row.
bool TauxTaxeAdditionnelleCET(int32_t Annee, double& Taux);

// The check of a row whose year is Annee, MillesimModif being the year the row had before the edit (0 for a
// new row): "Il existe déjà un enregistrement pour cette année !" when another stored row has that year,
// "Vous ne pouvez pas saisir une date inférieure à 2011 !" for 2010 or less; empty when the row passes.
std::string ControlerAnneeTaxeAdd(int32_t Annee, int32_t MillesimModif);

// The year of the last row + 1; 0 (no year yet) on an empty table.
int32_t AnneeProposeeTaxeAdd();

}  // namespace kel
