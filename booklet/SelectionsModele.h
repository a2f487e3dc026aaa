// The lines of the booklet models (INFOS_MODELE.IM_INFO, a name, "=" and a value): the option lines of the
// booklet windows' controls and the page-selection lines "SELECTION=<code>;<label>;...", read and written by
// the booklet and by the update steps through this one set of routines.
//
// A selection line holds ten fields separated by ";": state code, label, first page, number of pages (-1
// for both: automatic), position, page information, printed flag, stamp, comment, listed in the table of
// contents; a flag is written "Vrai" or "Faux" and read true when empty or "VRAI" in any case. A field is read
// up to the next ";". The update steps' lines read "SELECTION=" + code + ";" + label + ";-1;-1;" + position +
// ";;Vrai;;;Vrai". Labels come from the booklet reference base's ETAT table through the alias "DB_C_PLAQVR".
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TKELDataBase;

// One document of a model's list.
struct TLigneSelectionModele {
  std::string EtaCode, Libelle;
  int32_t Page = -1, NbPages = -1, Ordre = 0;
  std::string InfoPage;
  bool Select = true;
  std::string TamCode, Commentaire;
  bool Sommaire = true;
};
// "SELECTION=" and the ten fields.
std::string LigneSelectionModele(const TLigneSelectionModele& Ligne);
// A line's name (the text before its first "=", as it stands) and its value (the rest, trimmed); false
// without "=".
bool LireLigneModele(const std::string& Ligne, std::string& Nom, std::string& Valeur);
// The fields of a selection line's value; EGestion for a page, count or position that is no integer.
TLigneSelectionModele LireSelectionModele(const std::string& Valeur);
// Check boxes: written "TRUE" or "FALSE", ticked when the value is "TRUE" or "1".
std::string TexteCaseModele(bool Cochee);
bool CaseCocheeModele(const std::string& Valeur);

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
