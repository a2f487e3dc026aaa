// The stocks assistant's account settings (STOCK_PARAM), without windows: the accounts derived from a stock
// account, the checks of a row in their order, its save, the recovery of the chart's stock accounts and the
// deletion of a row. Main thread, dossier open.
#pragma once

#include <string>

namespace kel {

struct TParamStock {
  std::string Compte, Variation, Provision, Dotation, Reprise, Valorisation;
  // Neither shown nor set by the window: a new row gets "A" ("A - Plan comptable général").
  std::string TypeProv = "A";
};

// The checks' refusal: its message and the grid column named ("Stocks", "Variation", "Dépréciation", "Dotation",
// "Reprise"); an empty message when the row passes.
struct TRefusParamStock {
  std::string Message;
  std::string Colonne;
  explicit operator bool() const { return !Message.empty(); }
};

// The stocks window's change flags, set by a save whose stock or depreciation account changed.
struct TModifsParamStock {
  bool Stock = false, Provision = false;
};

// Prefix + the stock account without its first character and its trailing zeros, cut to Longueur then padded
// with "0" to it (Longueur <= 0: as built).
std::string ConstruireCompteAssocie(const std::string& Prefixe, const std::string& CompteStock, int32_t Longueur);

// The checks of a row, in order, the account columns padded with "0" first. CptEnCours and CptProvEnCours: the
// stock and depreciation accounts of the row when its edit began (empty for a new row).
TRefusParamStock ControlerParamStock(TParamStock& P, const std::string& CptEnCours);

// The row checked, then written (inserted, or updated in place of CptEnCours); the flags set as the accounts
// changed. Nothing written on a refusal.
TRefusParamStock EnregistrerParamStock(TParamStock P, const std::string& CptEnCours, const std::string& CptProvEnCours,
                                       TModifsParamStock& Modifs);

// "&Recup. Cpts": a row with the derived accounts for every chart account of class 3 (not 39) not yet set;
// the first refusal stops the recovery and is returned.
TRefusParamStock RecupererComptesStock(TModifsParamStock& Modifs);

// The question of "&Supprimer".
std::string QuestionSuppressionParamStock();
// The row deleted with its STOCK_SAISIE row, and that of its depreciation account when no other row uses it;
// the detail lines stay.
void SupprimerParamStock(const std::string& Compte);

// The seven entries of "Valorisation".
extern const char* const ModesValorisation[7];

}  // namespace kel
