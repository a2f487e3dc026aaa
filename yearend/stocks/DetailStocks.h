// The detail of a stock account, without windows: its lines (purchase entry lines of the attached purchase
// accounts since a start date, and lines typed by hand), the stock value of a line, the totals, and the save of
// the selected lines into STOCK_DETAIL with the account's amount of the side. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneDetailStock {
  int32_t LeCode = 0;  // 0: typed by hand
  std::string CptCode;
  TDateTime Date = 0;
  std::string Piece, Lib;
  double Mt = 0, Qte1 = 0, Qte2 = 0, Qte1Pu = 0, Qte2Pu = 0;
  double Qte1Restante = 0, Qte2Restante = 0, Qte1PuStock = 0, Qte2PuStock = 0, MtStock = 0;
  bool NP1 = false;
  bool Selection = false;
};

// The account's units (UNITE_COMPTE joined to UNITE) when the dossier manages quantities, and its attached
// purchase accounts (COMPTE_STOCK).
struct TCompteDetailStock {
  std::string Compte;
  std::string CodeUnite1, LibUnite1, CodeUnite2, LibUnite2;
  std::vector<std::string> ComptesAchat;
  TDateTime DateRecup = 0;  // of the side; 0 when none
};
TCompteDetailStock ChargerCompteDetail(const std::string& Compte);

// Remaining quantity 1 × its stock unit price, four decimals, when both are not 0; else the typed value stays.
void CalculerMontantStock(TLigneDetailStock& L);

// The line of an entry line: amount the debit (or minus the credit), quantities in the account's units, purchase
// unit prices rounded to the amount decimals.
TLigneDetailStock LigneDepuisEcriture(const TCompteDetailStock& C, int32_t LeCode);

// The entry lines since Debut up to the revision date on the purchase accounts (in the account's units when it
// has any), in code order.
std::vector<int32_t> LignesARecuperer(const TCompteDetailStock& C, TDateTime Debut);

// The window's lines: the entry lines since the recovery date, unselected, merged with the stored lines of the
// side (selected, their stock values kept); a stored line whose entry line is gone is dropped.
std::vector<TLigneDetailStock> ChargerLignesDetail(const TCompteDetailStock& C);

// "Stock initial" (purchases of the selected lines dated before the period) and "Stock final" (their stock values).
struct TTotauxDetailStock {
  Currency Initial, Final;
};
TTotauxDetailStock CalculerTotauxDetail(const std::vector<TLigneDetailStock>& Lignes);

// The stored lines of the account's side replaced by the selected lines that carry a value, and the account's
// detail flag and amount of the side set; all in one write block, so that a failure keeps what was stored.
void EnregistrerDetail(const std::string& Compte, const std::vector<TLigneDetailStock>& Lignes);

// "&Récup Compta": the refusal message, or empty once the start date is stored (the lines to load again).
std::string RecupererCompta(const TCompteDetailStock& C, TDateTime Debut);

// The document linked to the stock account (SS_DAA_ID), -1 when none; a link written at once.
int32_t DocumentCompteStock(const std::string& Compte);
void LierDocumentCompteStock(const std::string& Compte, int32_t DaaId);

}  // namespace kel
