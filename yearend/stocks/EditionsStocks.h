// The stocks assistant's prints as table prints, without windows: the settings, the depreciation follow-up, the
// stocks and work-in-progress statement, the stock inventory and the detailed inventory (of the stored lines of
// the side, or of a detail window's selected lines). Each has the dossier line " %s - %s" and the firm's name,
// amounts in the monetary format, and works on the side of the exercise end of the revision date. Main thread,
// dossier open.
#pragma once

#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "yearend/stocks/DetailStocks.h"

namespace kel {

// The prints' kinds as the stocks window's "E&dition" menu numbers them.
enum TEditionStocks { esSuiviDepreciation = 0, esStocksEtEnCours = 1, esInventaire = 2, esInventaireDetaille = 3 };

struct TLigneSuiviStocks {
  std::string Compte, Categorie;
  Currency Ouverture, Dotation, Reprise, Cloture;
};
// Per depreciation account: a rise is an allowance, a fall a write-back; the closing is opening + allowance −
// write-back; the category the label of the first stock account on it.
std::vector<TLigneSuiviStocks> DonneesSuiviStocks();

TEditionTableau EditionParamStocks();
TEditionTableau EditionSuiviStocks();
// One line per distinct variation account, its balances of the period and of the one before.
TEditionTableau EditionStocksEtEnCours();
// One line per followed stock account: its amount and its depreciation account's (0 when a row is missing).
TEditionTableau EditionInventaireStocks();
// The stored lines of the side by stock account, or (Compte given) the lines given, all under that account;
// false when there is no line.
bool EditionInventaireDetaille(const std::string& Compte, const std::vector<TLigneDetailStock>& Lignes, TEditionTableau& Edition);

// The print of the kind (the detailed one of the stored lines); false when it has no line.
bool EditionStocks(TEditionStocks Type, TEditionTableau& Edition);

}  // namespace kel
