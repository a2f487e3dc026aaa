// The follow-up of the investment deductions allocated to slow-rotation stocks ("DPI Stocks" of the farming
// deductions assistant) without windows: the rows of DPI_STOCK for exercises N (index 0) back to N-10, the
// allocations of DPI_STOCK_UTIL (the stock variation of the more recent exercise DS_CODE covered by the DPI of
// the older DS_CODE_UTIL), the entries of stocks, allocated amounts and DPI amounts with their checks, and the
// fate of the DPI of N-5 (acquired, partly or wholly added back) from the cumulative stock variation.
//
// Guarantees:
//   - the opening drops the allocations of 0, those whose covered exercise is not more recent than the covering
//     one, and the undated rows older than N, then makes one row per index 0 .. 10 with its exercise's year and
//     month, in one store level (an error leaves the store as it was);
//   - an allocation between exercises more than five indexes apart counts in no total;
//   - a refused entry changes nothing stored; an accepted one is written only when it differs.
// Values reach SQL as parameters or integer literals. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TExerciceDPIStock {
  int32_t Code = 0, Annee = 0, Mois = 0, Indice = 0;
  Currency StockDebut, StockFin;
  std::optional<Currency> DPIStock;  // DS_PART_DPI_STOCK; none: never entered
  Currency VariationCumulee, DPIAcquise, ReintegrationPartielle, ReintegrationTotale;
  Currency Variation() const { return StockFin - StockDebut; }
};

// The fate of the DPI of N-5.
struct TReintegrationDPIStock {
  int32_t AnneeNMoins5 = 0;
  Currency VariationCumulee, DPI, Acquise, Partielle, Totale;
  std::string Message;
  bool MessageVisible() const { return Acquise + Partielle + Totale != Currency(); }
};

class TSuiviDPIStock {
public:
  // The opening's cleaning and rows (Periodes: those of the deduction, 0 .. 4), then the N-5 fate.
  void Ouvrir(const TPeriodes& Periodes);
  // The rows by index (0 .. 10), read again.
  std::vector<TExerciceDPIStock> Exercices() const;
  // What earlier DPIs cover of this exercise's variation / what later exercises used of this DPI (their index
  // above Limite; -1: all).
  Currency MontantAffecte(int32_t DsCode) const;
  Currency MontantUtilise(int32_t DsCode, int32_t Limite) const;
  // The history amounts, the stocks, the DPI amounts or the allocations make the dossier one with DPI stocks.
  bool DossierComporteDPIStock() const;
  // The allocations the exercise DsCode takes from older DPIs: (DS_CODE_UTIL, amount).
  std::vector<std::pair<int32_t, Currency>> AffectationsDe(int32_t DsCode) const;

  // The N-5 fate computed and stored (VC of N on the N row, the three amounts on the N-5 row).
  TReintegrationDPIStock CalculerReintegration();

  // A typed amount: spaces dropped, a text that is no whole number counts as 0; "" or the refusal.
  static std::string ControlerMontantSaisi(const std::string& Texte, bool NegatifRefuse, Currency& Valeur);
  // The entries; each answers "" when stored, else the refusal. Stocks: the start (Debut) or end stock of the
  // exercise of that index, shared with its neighbour.
  std::string ModifierStock(int32_t Indice, bool Debut, const std::string& Texte);
  // The amount the exercise Indice takes from the DPI of the older exercise IndiceAncien.
  std::string ModifierMontantAffecte(int32_t Indice, int32_t IndiceAncien, const std::string& Texte);
  // "DPI Stocks Totale" of the exercise of that index.
  std::string ModifierDPIStock(int32_t Indice, const std::string& Texte);
  // "Variation cumulée du stock" of N-1 (negatives allowed) / "DPI acquise" of N-6.
  std::string ModifierVariationCumuleeNm1(const std::string& Texte);
  std::string ModifierDPIAcquiseNm6(const std::string& Texte);

  int32_t AnneeN = 0;

private:
  struct TAffectation {
    int32_t DsuCode = 0, DsCode = 0, DsCodeUtil = 0;
    Currency Montant;
  };
  std::vector<TAffectation> Affectations() const;
  TExerciceDPIStock Exercice(int32_t Indice) const;
  void AssurerLigneExercice(int32_t Indice, TDateTime Date);
  void Ecrire(int32_t DsCode, const char* Colonne, Currency Valeur);
};

// The process's first opening of the assistant: true from the program's start until the end of the first
// preparation of the window (the N-1 DPI's lock below is decided then).
bool& PremiereOuvertureDPIStock();

// Whether a cell of the allocations grid can be typed (columns: 0 "Année", 1 "Stocks début", 2 "Stocks fin",
// 3 variation, 4 "Constitution", 5 "DPI Stocks Totale", 6 "Solde début", 7 "Montant affecté", 8 "Solde fin"):
// "Montant affecté" on every line; on line 0 the stocks and "DPI Stocks Totale", the latter not when it is the
// DPI of N-1 (N selected) unless that DPI was never entered at the process's first opening (DPIStockNm1Null).
bool CelluleAffectationModifiable(int Ligne, int Colonne, int32_t IndiceSelection, bool DPIStockNm1Null);

}  // namespace kel
