// The rules of the extended rich-text editor that need no window: usage modes and what each shows, bookmark
// names (typed or taken from a selection), comment codes, the widths of a query's table and the value
// dialog's keys. The windows are in ui/qt/editeur.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

enum class TModeUtilisation { tmuVisuSeul, tmuSansFichier, tmuUnFichier, tmuPlusieurFichier };

// Which of the file menu's entries a mode shows: "Nouveau...", "Ouvrir...", "Enregistrer...",
// "En&registrer sous...".
struct TEntreesFichierEditeur {
  bool Nouveau = false;
  bool Ouvrir = false;
  bool Enregistrer = false;
  bool EnregistrerSous = false;
};
TEntreesFichierEditeur EntreesFichierEditeur(TModeUtilisation Mode);
// The first toolbar's icon groups of a mode (the file icons stand where the file menu's entries do).
std::string ConfigurationBarreEditeur(TModeUtilisation Mode);

// Caption of the editor window, "Editeur de texte formaté " followed by the file name.
std::string TitreEditeur(const std::string& Fichier);
inline constexpr int32_t LongueurMaxSignet = 68;
// A key typed into a bookmark name: a blank gives "_", a to z their capitals; backspace, the digits, A to Z
// and "_" pass; 0 for any other key (dropped).
char32_t FiltrerToucheSignet(char32_t Touche);
// The bookmark name of a selection: its trimmed text upper-cased without accents, empty when blank.
std::string NomSignetSelection(const std::string& TexteSelection);
// The visible content of a bookmark: its name between two blanks.
std::string ContenuSignet(const std::string& Nom);

// A comment code is a text between square brackets; the handler's replacement loses every bracket.
std::string NettoyerRemplacementCode(std::string Texte);

// Widths of a query's table, in 255ths of the text width: 255 div n - 1 each, one more for the first
// (255 mod n) - 1 columns.
std::vector<int32_t> LargeursColonnesRequete(int32_t NbColonnes);

// The value dialog's keys: backspace, the digits, "%" and the apostrophe pass.
bool ToucheValeurAutorisee(char32_t Touche);
// The value dialog's text as an integer; false when it is not one.
bool LireValeurEntiere(const std::string& Texte, int32_t& Valeur);

}  // namespace kel
