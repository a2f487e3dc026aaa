// The depreciation plan over the coming years ("Plan d'amortissement"), without windows: each selected asset
// projected once by the depreciation engine (year by year for an asset disposed of since the exercise's start,
// in one run otherwise), one row per year with the economic and fiscal allowances and net book values and the
// derogatory difference, a sub-total per account (or analytic path) and year, a general total per year; and
// the band report that prints them. Values reach SQL as parameters. Main thread only.
#pragma once

#include <functional>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/yearend/OutilsCloture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TListeMontants;
class TQuickRep;
class TQRLabel;

// The number of years that stands for all of them.
constexpr int32_t ToutesAnneesAmort = 99;

struct TSelectionPlanAmort : TPlagesImmo {
  int32_t NbAnnees = ToutesAnneesAmort;
  bool CreditBail = false;   // only the leased and rented assets (origins 3 and 7), else all but them
  bool Analytique = false;   // grouped by analytic path instead of account
};

// The key of the sub-total and general-total rows.
inline const std::string ImNumSousTotal = "zzzzzzST", ImNumTotal = "zzzzzzTG", CleTotal = "ZZZZZZZZZZZZ";

struct TLignePlanAmort {
  std::string Cle, ImNum;
  int32_t Annee = 0;
  Currency AmortEco, VncEco, AmortFis, VncFis, Derog;
};

// The warning the years typed give, empty when they do (or when all years are chosen).
std::string VerifierNbAnnees(bool Toutes, const std::string& Texte);

// An asset's analytic path: "A", "A/B", "A/C"...; "#SECTION" without a first level.
std::string CleAnalytiquePlanAmort(const std::string& N1, const std::string& N2, const std::string& N3);

// The rows of one asset from one run's allowances (first year Annee): a year past both plans' allowances
// gives no row; the running net value starts (and starts again after a year without allowance) at base less
// prior depreciation and falls by each allowance (Signe -1 for a negative asset), 0 in a year without
// allowance; a net value below 0 prints 0.
std::vector<TLignePlanAmort> ProjeterPlanAmort(const std::string& Cle, const std::string& ImNum, int32_t Annee,
                                               int32_t NbAnnees, const TListeMontants& Eco, const TListeMontants& Fis,
                                               Currency NetEco, Currency NetFis, int32_t Signe);

// The rows of the selection in print order: by key, asset and year, an account's sub-total rows after its
// assets, the general-total rows last. Progression, when given, receives "Calcul immobilisations "<number>"..."
// before each asset is computed (the wait window's text).
std::vector<TLignePlanAmort> CalculerPlanAmortXAnnees(const TSelectionPlanAmort& Selection,
                                                      const std::function<void(const std::string&)>& Progression = {});

class TEtatPlanAmortXAnnees {
public:
  TEtatPlanAmortXAnnees();
  ~TEtatPlanAmortXAnnees();
  TEtatPlanAmortXAnnees(const TEtatPlanAmortXAnnees&) = delete;
  TEtatPlanAmortXAnnees& operator=(const TEtatPlanAmortXAnnees&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  // The rows printed, the number of years (for the title), the notes, the key's caption.
  std::vector<TLignePlanAmort> Lignes;
  int32_t NbAnneesAmort = ToutesAnneesAmort;
  bool EditionNotes = false;
  bool Analytique = false;

private:
  struct TImmo;
  void Construire();
  const TLignePlanAmort& L() const { return Lignes[static_cast<size_t>(FLigne)]; }
  const TImmo* Immo() const;

  std::unique_ptr<TQuickRep> FRapport;
  int FLigne = -1;
  std::map<std::string, TImmo> FImmos;
};

}  // namespace kel
