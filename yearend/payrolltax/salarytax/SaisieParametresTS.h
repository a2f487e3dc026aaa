// What the salary-tax parameter window reads and writes besides the rules of ParametresTS.h: one general parameter
// of a year typed in its edit, the dossier's settings row (rhythm, décote and abattement choices, journal) and
// the years of the general parameters. Values are bound to the statements. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// The years of the general parameters, in order.
std::vector<int32_t> AnneesParametresTS();
// A general parameter of the year as stored ("" when empty).
std::string LireParametreGeneralTS(int32_t Annee, const std::string& Colonne);
// Writes the typed text into the year's column: empty or a lone "+", "-" or "." empties it; a negative amount
// writes 0 and returns "Veuillez entrer un nombre positif !"; a text that is no amount writes nothing and returns
// "Veuillez entrer un nombre valide !". Empty when written as typed. The rate columns are numbers, the others texts.
std::string EcrireParametreGeneralTS(int32_t Annee, const std::string& Colonne, const std::string& Texte);

// A column of the dossier's settings row ("" when empty or no row).
std::string LireReglageDossierTS(const std::string& Colonne);
// Writes a column of the dossier's settings row, the row made first when the dossier has none.
void EcrireReglageDossierTS(const std::string& Colonne, const std::string& Valeur);

}  // namespace kel
