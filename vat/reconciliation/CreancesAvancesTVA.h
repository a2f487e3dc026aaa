// The correction amounts of the VAT reconciliation that come from the books of the exercise on VAT on receipts
// (payments), item by item, into a temporary table the detail window also shows:
//   TMP_CREANCES_AVANCES (collected side): sales on receipts booked ("CECR"), customer receipts ("CENC"),
//     customer receivables and advances at the start ("CCDE", "ACDE"), advances received ("AENC");
//     intra-community purchases ("DECR"), payments to suppliers ("DENC") and self-assessed supplier debts at
//     the start ("DCDE"); the entries of doubtful customers left out. "#A", "#B" and "#J" sum them.
//   TMP_PRESTATIONS_AVANCES (deductible side): services and fixed assets booked ("PECR"), payments to suppliers
//     ("PDEC"), unpaid services and advances at the start ("PCDE", "ACDE"), advances paid ("ADEC"). "#F" and
//     "#G" sum them.
// Settlements carrying a VAT distribution are read from it; only when a pass finds none at all are they
// estimated from the treasury and miscellaneous journals through the account's pre-tax account (its own, else
// the most frequent one of AUTRE_COMPTE_HT); a pre-tax account missing from the chart stops that estimate with
// a warning. Every item keeps a (code, rate) of the reconciliation's columns, the rate valid at its date.
// Main thread; database errors pass on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

struct TLigneRapprochementTVA;

struct TElementRapprochementTVA {
  int32_t EcrCode = 0, LeCode = 0;
  std::string Libelle, Jnl, CptCode, TVACode, Type;
  TDateTime Date = 0;
  Currency Taux, MtHT;
  bool RecupSaisie = false;
};

class TElementsRapprochementTVA {
public:
  // Collected side: both passes when a customer or a supplier account is on VAT on receipts; nothing otherwise.
  // Debut holds the start-of-exercise rows (for "#A", "#B" and "#J").
  void CalculerCreancesAvances(const TListeCodeTVA& CodesTVA, const std::vector<TLigneRapprochementTVA>& Debut);
  // Deductible side ("#F", "#G").
  void CalculerPrestationsAvances(const TListeCodeTVA& CodesTVA, const std::vector<TLigneRapprochementTVA>& Debut);

  // The amount a computed line takes in a column: "#A" CECR - CENC + CCDE - ACDE, "#J" DECR - DENC + DCDE,
  // "#B" AENC; "#F" PECR - PDEC + PCDE - ACDE, "#G" ADEC.
  Currency Montant(const std::string& Assistant, const std::string& CodeTVA, Currency Taux) const;
  Currency Somme(const std::string& Type, const std::string& CodeTVA, Currency Taux) const;

  // The temporary table made anew (empty); the items written into it.
  static void CreerTable(const std::string& Nom);
  void Ecrire(const std::string& Nom) const;

  std::vector<TElementRapprochementTVA> Elements;
  bool Calcule = false;
};

// The warning of an estimate whose pre-tax account is missing from the chart.
inline constexpr const char* MessageCompteHTAbsent =
    "Rapprochement TVA : le compte HT associé \"%s\" paramétré pour le compte \"%s\" n'existe pas !";

}  // namespace kel
