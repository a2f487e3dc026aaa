// The layout of the VAT consistency print and of the pre-tax recap: the amounts of the consistency (kind,
// account, code and rate) spread over one column per code and rate, and the recap's pre-tax bases summed into
// one line per account. Kinds, in print order: "A" an account's base (detailed print only), "B" the totals of
// the base and the theoretical VAT, "S" a VAT account's closing balance, "Z" its opening amounts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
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
  // The columns and total that received an amount (the others print blank).
  std::array<bool, 11> Remplies{};
  bool TotalRempli = false;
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

// The period of both prints: from the next exercise's start when the revision date lies after the exercise
// end, else from the exercise start, to the revision date.
void PeriodeControleTVA(TDateTime& Debut, TDateTime& Fin);

// Builds the period balance of every account into the temporary table TMP_BAL_CTRL_TVA (key "G", account).
void CreerBalanceControleTVA();

// The closing balances ("S") of the side's VAT accounts of the codes in the range, read in TMP_BAL_CTRL_TVA
// (minus the balance on the collected side), and their opening amounts ("Z": the lines of the opening journals,
// or of the simulated carry-forward "SIMU_*" after the exercise end; credit minus debit on the collected side),
// added to Lignes for each code and rate of ListeTVA.
void AjouterSoldesCoherenceTVA(std::vector<TMontantCCTVA>& Lignes, bool Deductible, const std::string& CodeDeb,
                               const std::string& CodeFin, const std::vector<std::string>& ListeTVA);

// The loading of the consistency print: the temporary tables TMP_CCTVA and TMP_CCTVAE made anew, the balance, the
// closing and opening amounts and the bases into TMP_CCTVA, then their spreading over the (at most 11) code columns
// into TMP_CCTVAE (a column that received nothing left NULL), whose rows in key order are answered.
// PourListeEditions: no error past the last column.
struct TChargementCoherenceTVA {
  std::vector<std::string> ListeTVA;
  std::vector<TLigneCCTVAE> Lignes;
};
TChargementCoherenceTVA ChargerCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                            bool Detail, bool EviterEcrInv, bool PourListeEditions);

// What the consistency print computes for its columns (at most 11 pairs, in the print's own list, which leaves
// out every line of the nature-5 journals when inventory entries are avoided): the theoretical VAT, the VAT
// declared on the returns from the first month of the revision date's exercise, the closing and opening sums of
// the rows, the VAT difference (theoretical minus closing, declared and opening) and "closing + declared -
// opening"; the justification comment of the side (the "_NP1" one after the exercise end), its rich text (empty when
// it holds no words).
struct TColonnesCoherenceTVA {
  std::vector<std::string> Codes, Taux;  // the column headers
  std::array<Currency, 11> Theorique{}, Declaree{}, Solde{}, ANouveau{}, Difference{}, Cloture{};
  Currency TotalDeclaree, TotalDifference, TotalCloture;
  std::string ColonneCommentaire, Commentaire;
};
TColonnesCoherenceTVA CalculerColonnesCoherenceTVA(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin,
                                                   bool EviterEcrInv, const std::vector<TLigneCCTVAE>& Lignes);

// The recap's bases: the rows of TMP_HT in the range on the side, and its column codes and rates.
struct TBasesRecapHT {
  std::vector<TBaseHT> Bases;
  std::vector<std::string> Codes;
  std::vector<double> Taux;
};
TBasesRecapHT ChargerBasesRecapHT(bool Deductible, const std::string& CodeDeb, const std::string& CodeFin);

}  // namespace kel
