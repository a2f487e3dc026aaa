// The disposals statement ("Etat des sorties") as a band report, without windows: the selection of the
// disposals of the period (ranges of assets, accounts, groupings and sections, acquisition dates, the stop
// date), one economic line per disposal (and a fiscal one in the economic and fiscal edition) computed by the
// depreciation engine and SortiesCessions.h, the sub-total, break and grand totals. Values reach SQL as
// parameters. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assets/editions/PlagesImmo.h"
#include "assets/editions/SelectionDotations.h"
#include "assets/editions/SortiesCessions.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;
class TQRLabel;
class TQRShape;
struct TFichierDetailEnCours;

// The ranges (TPlagesImmo), then the options.
struct TSelectionCessions : TPlagesImmo {
  TDateTime DateArrete = 0;
  // Acquisition dates apply only when both are set.
  TDateTime AcquisitionDeb = 0, AcquisitionFin = 0;
  TRuptureDotation Rupture = rdCompte;
  TSousTotalDotation SousTotal = stdAucun;
  bool Fiscal = false;  // "Economique et fiscal"
};

// The disposals of the selection, one row per disposal with its asset's columns, in the break's order, forecast
// and leased assets left out (and, by structure, the assets that are neither a component nor a structure with
// components); the number of rows.
int32_t ChargerSelectionCessions(const TSelectionCessions& Selection, TMemTable& Table);

// The figures of the disposal on the current row of a selection: its row, the sign of its amounts (-1 for a
// negative asset), the economic plan's and, when asked, the fiscal plan's.
struct TCessionCalculee {
  TLigneCession Ligne;
  std::string Libelle;
  int32_t Signe = 1;
  TSortieCalculee Eco, Fis;
};
// False when the disposal is not retained: a forecast or leased asset, one acquired after BorneAcquisition, a
// disposal the economic plan does not hold or outside the exercise start to DateArrete. Fiscal: the fiscal
// plan too (R.Fis.Retenue false when it does not hold the disposal). Raises EGestion for a disposal dated
// before its plan's entry date.
bool CalculerSortie(TMemTable& T, TDateTime DateArrete, TDateTime BorneAcquisition, bool Fiscal, TCessionCalculee& R);

// One column set of the totals: quantity, gross value, entry value, sale price, short and long term,
// depreciation, net book value.
struct TTotauxCession {
  double Qte = 0;
  Currency Base, Entree, Sortie, CT, LT, Ampra, VNC;
  void Ajouter(const TTotauxCession& T);
};

class TEtatCessions {
public:
  explicit TEtatCessions(const TSelectionCessions& Selection);
  ~TEtatCessions();
  TEtatCessions(const TEtatCessions&) = delete;
  TEtatCessions& operator=(const TEtatCessions&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // Loads the selection; the number of disposals.
  int32_t Charger();
  // The detail file of the tax package written while the statement prints, and its totals carried into the
  // extra-accounting values after the summary; the vintage it is written for.
  bool GenererDetail = false, TransfererTotaux = false;
  std::string Millesime;
  // The path of the detail file the last print wrote (empty before any).
  const std::string& NomFichierDetail() const { return FNomFichierEDI; }
  // Level 0 sub-total, 1 break, 2 grand total; plan 0 economic, 1 fiscal.
  const TTotauxCession& Totaux(int Niveau, int Plan) const { return FTotaux[Niveau][Plan]; }

private:
  struct TLigne;
  void Construire();
  bool Detail();
  void FinGroupe();

  const TSelectionCessions& FSelection;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  std::array<std::array<TTotauxCession, 2>, 3> FTotaux{};
  std::string FCptCode, FCptCodeType, FLibelleGroupe, FLibelleSousGroupe, FPeriode;
  std::unique_ptr<TLigne> FLigne;
  std::string FNomFichierEDI;
  std::unique_ptr<TFichierDetailEnCours> FDetail;
  TQRLabel* FTitre = nullptr;
  std::vector<TQRShape*> FTraitsEco;
};

}  // namespace kel
