// The stocks assistant's amounts, without windows: the period the assistant works on (N, or N+1 when the
// revision date lies after the exercise end), the balance of an account, the rows of STOCK_SAISIE kept in step
// with the settings and the balances, the assistant's state row STOCK_CONFIG and the carry of N's detail lines
// into N+1. Main thread, dossier open.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeRechBal { tBalN, tBalNM1, tBalNp1 };
enum TTypeEcrStocks { tEcrStocks, tEcrProv, tEcrStocksProv };

// The side of the exercise end the assistant works on, fixed from the revision date.
struct TPeriodeStocks {
  bool NP1 = false;
  std::string SuffixeEnCours, SuffixePrecedent;
  int32_t PeriodeExtraComptable = 0;
  int32_t AnneeF = 0, MoisF = 0, JourF = 0;
  // "MT_N" + suffix: the current and previous amounts; the current detail flag and recovery date.
  std::string ColonneEnCours() const { return "MT_N" + SuffixeEnCours; }
  std::string ColonnePrecedente() const { return "MT_N" + SuffixePrecedent; }
  std::string ColonneDetail() const { return NP1 ? "SS_DETAIL_NP1" : "SS_DETAIL_N"; }
  std::string ColonneDateRecup() const { return NP1 ? "SS_DATE_RECUP_NP1" : "SS_DATE_RECUP_N"; }
  std::string ColonneCommentaire() const { return NP1 ? "SS_COMMENTAIRE_NP1" : "SS_COMMENTAIRE_N"; }
  // Entries of a month after the exercise end's (N+1), or up to it (N).
  std::string ClauseDate() const;
};

TPeriodeStocks PeriodeStocks();

// The account's balance in the dossier's balance: Signe × debit − Signe × credit of N or N+1, or Signe × the
// balance of N-1, each product rounded to a currency value; 0 without balance row.
Currency RecupBalance(const std::string& CptCode, TTypeRechBal Recherche, int32_t Signe);

// The variation as a percentage of the previous amount, four decimals; 0 when the previous amount is 0.
double PourcentageVariationStock(Currency EnCours, Currency Precedent);

// The account's label, or "Compte n° " and the code when the chart has none.
std::string LibelleCompteStock(const std::string& Compte);

// The amounts of the rows reloaded from the balance, for the depreciation accounts (Provisions) or the stock
// accounts of STOCK_PARAM; a row is made when missing; amounts that come from detail lines are kept.
void RecupererMontantsOrigine(bool Provisions);

// After the settings changed: a row for every followed stock and depreciation account without one, with its
// balances; every row whose code the settings no longer name removed with its detail lines.
void SynchroniserParametrage();

// STOCK_CONFIG in step with the dossier's revision date: its row made when missing; on N+1 the first opening
// carries N's detail into N+1; a new revision date clears the recovery dates of its side only.
void SynchroniserConfigStocks();

// Every detail line of N becomes a line of N+1 (its closing value as amount, its remaining quantities as
// quantities), in one write block.
void ReporterDetailVersNP1();

// The row of the account and its detail lines deleted (the stocks window's "S&uppr. ligne").
void SupprimerLigneStock(const std::string& Compte);

// "Ecriture non détaillée par ligne" of STOCK_CONFIG; false without its row.
bool DetailStockNonDetaille(bool& RangeeExiste);
void EcrireDetailStockNonDetaille(bool Valeur);

}  // namespace kel
