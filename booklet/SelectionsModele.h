// The page-selection lines of the booklet models (INFOS_MODELE.IM_INFO "SELECTION=<code>;<label>;...") as
// the update steps write them, and the look-ups those steps share: one set of routines for every step.
//
// A written line always reads "SELECTION=" + code + ";" + label + ";-1;-1;" + position + ";;Vrai;;;Vrai".
// Labels come from the booklet reference base's ETAT table through the alias "DB_C_PLAQVR".
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TKELDataBase;

// The selection line of Code with its label and its position in the model.
std::string LigneSelection(const std::string& Code, const std::string& Libelle, const std::string& Position);

// The fifth ";" field of Info, or "0" when it is empty.
std::string PositionSelection(const std::string& Info);

// The position of the selection line of Modele with the highest IM_CODE; "0" when the model has none.
std::string DernierePositionModele(TKELDataBase& Base, int32_t Modele);

// The text between the first "=" and the first ";" after it.
std::string CodeSelection(const std::string& Info);

// ETA_LIB of the first ETAT row of Code, "?" when there is none. The booklet reference base is read through
// the connected alias "DB_C_PLAQVR"; when nothing holds that alias, the delivered base of the Base folder is
// connected under it (a per-user copy, as every delivered base) for the look-up.
std::string LibelleEtat(const std::string& Code);

// Every line "SELECTION=<Code>;..." of the base rewritten as the selection line of Code with its current
// label, each keeping its own position.
void ActualiserSelection(TKELDataBase& Base, const std::string& Code);

// Adds a line to Modele under the next free IM_CODE (the accounting bases do not number the table).
void AjouterLigneModele(TKELDataBase& Base, int32_t Modele, const std::string& Info);

// A position read from a line, as a number; EGestion for a text that is not one.
int32_t ValeurPosition(const std::string& Position);

}  // namespace kel
