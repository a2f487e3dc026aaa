// The layout of the VAT consistency print and of the pre-tax recap: the amounts of the consistency (kind,
// account, code and rate) spread over one column per code and rate, and the recap's pre-tax bases summed into
// one line per account. Kinds, in print order: "A" an account's base (detailed print only), "B" the totals of
// the base and the theoretical VAT, "S" a VAT account's closing balance, "Z" its opening amounts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The column text of a code and rate: the code, "=" and the rate as an amount text.
std::string TexteCoupleTVA(const std::string& TVACode, double Taux);

struct TMontantCCTVA {
  std::string Code, CptCode, TVACode;
  double Taux = 0;
  Currency Montant;
};

// Adds the amount to the row of the same kind, account, code and rate, or appends that row.
void AjouterMontantCCTVA(std::vector<TMontantCCTVA>& Lignes, const std::string& Code, const std::string& CptCode,
                         const std::string& TVACode, double Taux, Currency Montant);

struct TLigneCCTVAE {
  std::string Code, CptCode, TVACode;
  double Taux = 0;
  Currency Total;
  std::array<Currency, 11> Colonnes{};
};

// Spreads the rows (read in kind, account, code order) over the columns of ListeTVA (sorted pair texts); a pair
// that is not a column (code "TOTAL") goes to the total. A pair past MaxCol stops with "L'édition ne peut
// afficher plus de ..." when run from the window; for the list of editions (PourListeEditions) the spreading
// stops there without error. A new "S" or "Z" row also carries its first amount in its total, so that an
// account shared by several codes counts once. The result is in key order (kind, account).
std::vector<TLigneCCTVAE> EtalerCCTVAE(const std::vector<TMontantCCTVA>& Lignes, const std::vector<std::string>& ListeTVA,
                                       int MaxCol, bool PourListeEditions);

struct TBaseHT {
  std::string CptCode, TVACode;
  Currency MT;
};

struct TLigneRecapHT {
  std::string CptCode;
  std::array<Currency, 12> Colonnes{};
  Currency Total;
};

struct TRecapHT {
  std::vector<TLigneRecapHT> Lignes;  // one per account, in account order
  std::array<Currency, 12> TotalColonnes{};
  std::array<double, 12> TVATheorique{};  // total times rate / 100, kept to four decimals
  Currency Total;
  double TotalTVATheorique = 0;
};

// Codes: the column codes (at most 12 used), Taux their rates. A base whose code is no column is left out.
TRecapHT CalculerRecapHT(std::vector<TBaseHT> Bases, const std::vector<std::string>& Codes,
                         const std::vector<double>& Taux);

}  // namespace kel

namespace kel {

// The consistency print's base rows ("A" with Detail, then "B") from the analysis table TMP_HT of the last
// control run, for the side and the code range (as SQL literals); ListeTVA receives the sorted pair texts of
// the range. An empty answer is "Aucun enregistrement pour ces critères !" for the window.
std::vector<TMontantCCTVA> ChargerBasesCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                                    bool Detail, bool EviterEcrInv, int MaxCol,
                                                    std::vector<std::string>& ListeTVA);

}  // namespace kel
