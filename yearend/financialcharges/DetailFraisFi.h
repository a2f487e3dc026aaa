// The detail of one category of the financial-charges add-back and its settings, without windows: the accounts the
// category's roots select, the balances of the working rows, the checks of a manual row, the marks of the rows from
// the accounting, the negative opening balance "A", the store FRAISFI brought in line with the working rows when the
// detail closes, and the dossier's roots and methods read beside the firm's and saved. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {

struct TCompteFraisFi {
  std::string Code, Libelle;
};

// The accounts of the chart the category's roots select, in code order.
std::vector<TCompteFraisFi> ComptesDetailFraisFi(char Typ, bool NPC);
// Sum of the debits less the credits of the category's rows not marked "S" whose account lies from De to A (text
// order, both included).
Currency SoldeComptesFraisFi(const std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& De, const std::string& A);
// The check of a row before it is posted (empty when it passes); Colonne: "Date" or "Debit". The dates are checked
// with the detailed method only (0).
std::string ControlerLigneFraisFi(const TLigneFraisFi& L, int32_t Methode, std::string* Colonne = nullptr);
// The last day of the date's month.
TDateTime FinDeMoisFraisFi(TDateTime D);
// Inverts the mark of a row from the accounting ("S" or empty); false for a manual row or an unknown code.
bool InverserSelectionFraisFi(std::vector<TLigneFraisFi>& Lignes, int32_t Code);
// "&Désélect.Tous": every row from the accounting of the account and category marked "S" (manual rows never);
// "Sélect.&Tous": every row of the account and category unmarked.
void DeselectionnerTousFraisFi(std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& Cpt);
void SelectionnerTousFraisFi(std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& Cpt);
// Writes the negative opening balance to deduct into the store's "A" row (created when there is none).
void EnregistrerDeductionFraisFi(Currency Montant);
// For every account of Comptes: the store's rows of that account and category deleted, then its manual rows and its
// rows from the accounting marked "S" written; all in one write block of the revision database.
void EnregistrerStockFraisFi(char Typ, const std::vector<TCompteFraisFi>& Comptes, const std::vector<TLigneFraisFi>& Lignes);

// ---- Settings ----

// The categories of the settings window, in its order: owner's accounts, banks, loans, charges.
inline constexpr std::array<char, 4> CategoriesParamFraisFi = {'E', 'B', 'P', 'F'};

struct TParamCategorieFraisFi {
  std::string RacinesCabinet, RacinesDossier;  // the dossier's empty: the firm's apply
  int32_t MethodeCabinet = 0, MethodeDossier = -1;  // -1: the firm's applies (none for F)
  std::string Racines() const { return Trim(RacinesDossier).empty() ? RacinesCabinet : RacinesDossier; }
  int32_t Methode() const { return MethodeDossier == -1 ? MethodeCabinet : MethodeDossier; }
};
using TParamFraisFi = std::array<TParamCategorieFraisFi, 4>;

// The firm's row of the chart and the dossier's row, in the order of CategoriesParamFraisFi.
TParamFraisFi LireParamFraisFi(bool NPC);
// Saves the roots and methods typed (in the order of CategoriesParamFraisFi; the method of F is not read): roots
// equal to the firm's stored empty, a method equal to the firm's stored -1; a category whose method in force changes
// loses every row of the store.
void EnregistrerParamFraisFi(bool NPC, const std::array<std::string, 4>& Racines, const std::array<int32_t, 4>& Methodes);

}  // namespace kel
