// The fixed-asset inventory at a closing date as a band report, without windows: the selection of the assets
// still held at that date (ranges of assets, accounts, groupings and sections, acquisition dates), one fiscal
// line per asset (and its economic line with "Fiscal et économique") computed by the depreciation engine up to
// the closing date, the break's group with its sub-total, an optional internal sub-total, the total; portrait or
// landscape. The report reads its options each time it prints, so their owner outlives it; every run starts
// from zeroed sums. Values reach SQL as parameters. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/yearend/OutilsCloture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;
class TQuickRep;
class TQRCustomBand;
class TQRGroup;
class TQRLabel;

// The break, in the order of the choice window's radio group.
enum TRuptureInventaire : uint8_t { riCompte = 0, riNumero, riStructure, riRegroupement, riSection, riDateEntree };
// The internal sub-total, in the order of "Sous-totalisation interne".
enum TSousTotalInventaire : uint8_t { siAucun = 0, siSection, siRegroupement, siCompte };
enum TTypeNote : uint8_t { tnAnnotations = 0, tnNotesImmo };

struct TSelectionInventaire : TPlagesImmo {
  TDateTime DateArrete = 0;
  // Acquisition dates between the two (inclusive) instead of up to the closing date.
  bool ToutesDates = true;
  TDateTime AcquisitionDeb = 0, AcquisitionFin = 0;
};

struct TOptionsInventaire {
  TDateTime DateArrete = 0;
  TRuptureInventaire Rupture = riCompte;
  TSousTotalInventaire SousTotal = siAucun;
  bool FiscalEco = false;       // "Fiscal et économique"
  bool CumulQuantites = false;  // "Cumul des quantités"
  TTypeNote TypeNote = tnAnnotations;
};

// The internal sub-total a break allows (an illegal one falls back to none): by account, section or grouping;
// by grouping, section or account; by section, grouping or account; none under the other breaks.
TSousTotalInventaire SousTotalInventairePermis(TRuptureInventaire Rupture, TSousTotalInventaire SousTotal);
bool SousTotalInventaireOuvert(TRuptureInventaire Rupture, TSousTotalInventaire SousTotal);
// The sort index of a break and internal sub-total ("RUPT_PC_IMMO", "PrimaryKey"...), and the internal
// sub-total's field (empty for none).
std::string IndexInventaire(TRuptureInventaire Rupture, TSousTotalInventaire SousTotal);
std::string ChampSousTotalInventaire(TSousTotalInventaire SousTotal);

// The assets of the selection with a remaining quantity at the closing date (the asset's quantity less what
// its disposals dated up to then, or undated, took), all the columns of IMMOBILISATIONS, sorted on NomIndex;
// the number of assets. Nothing is read when the dossier has no asset.
int32_t ChargerSelectionInventaire(const TSelectionInventaire& Selection, const std::string& NomIndex, TMemTable& Table);

// The report titles of a break, the closing date in place of %s: "Inventaire par plan comptable (au %s)"...
std::string TitreInventaire(TRuptureInventaire Rupture, TDateTime DateArrete);

class TEtatInventaire {
public:
  TEtatInventaire(const TOptionsInventaire& Options, bool Paysage);
  ~TEtatInventaire();
  TEtatInventaire(const TEtatInventaire&) = delete;
  TEtatInventaire& operator=(const TEtatInventaire&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  bool Paysage() const { return FPaysage; }
  // The table printed; not owned.
  void SetTable(TMemTable* Table);
  TMemTable* Table() const { return FTable; }

  // Value, depreciation at start, allowance, depreciation at end, net value, quantity (x 10 000).
  using TSix = std::array<Currency, 6>;

private:
  struct TLigne;
  void Construire();
  void Debut();
  void Groupe(const TQRGroup& Bande);
  void GroupeInterne(const TQRGroup& Bande, bool& Imprimer);
  void Detail(bool& Imprimer);
  std::string Champ(const std::string& Nom) const;

  const TOptionsInventaire& FOptions;
  bool FPaysage;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable* FTable = nullptr;
  std::unique_ptr<TLigne> FLigne;
  // [fiscal, economic]: the group, the internal group, the total.
  std::array<TSix, 2> FSsTot{}, FSsTotInt{}, FTot{};
  std::string FCptCode, FCptCodeSsTotInt, FLibelleGroupe, FLibelleInterne;
  TQRLabel *FTitrePage = nullptr;
};

}  // namespace kel
