// The asset tables of the non-commercial profits return ("Immobilisations et amortissements", fiscal or
// economic) as band reports, without windows: a line per asset with its price including VAT, its VAT, its value
// excluding VAT, its plan's mode and rate, the depreciation of earlier years and the allowance of the year, a
// sub-total per chart account and a total. Only assets acquired by the revision date count; the economic table
// leaves out the line of an asset without fiscal mode but counts it. Main thread only.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "assets/editions/ListeImmosNPCI.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;
struct TEnregImmo;

// The detail statement of the tax package for the dossier's reference chart code ("AGR", "BNA", "NOT", "SCM" or
// another).
std::string NomEtatDetail2035(const std::string& PlanReference);
// An asset's line of the detail file: its label (a ";" becomes a blank) and date of acquisition, then the
// regime's fields from the economic plan Eco, without blanks.
std::string LigneDetail2035(const std::string& PlanReference, const std::string& Libelle, TDateTime DateAcquisition,
                            const std::string& ModeEco, const TEnregImmo& Eco);
// The template's first line and the output path for the vintage; EGestion when the template is missing (nothing
// is created then).
void PreparerFichierDetail2035(const std::string& Millesime, std::string& Entete, std::string& Chemin);

// The vintage of the tax forms for an exercise ending on FinEx: its year, plus one when it ends on 31 December;
// the year before when the statements folder has no sub-folder for it; 0 when neither exists (Annee then holds
// the year looked for last).
int32_t MillesimeEdition2035(TDateTime FinEx, const std::string& RepEtat, int32_t& Annee);

// The five running amounts: price including VAT, VAT, value excluding VAT, earlier depreciation, allowance.
struct TMontants2035 {
  Currency AvecTVA, MtTVA, HorsTVA, Ampra, Amort;
};

class TEtat2035 {
public:
  explicit TEtat2035(bool Fiscal);
  ~TEtat2035();
  TEtat2035(const TEtat2035&) = delete;
  TEtat2035& operator=(const TEtat2035&) = delete;

  bool Fiscal() const { return FFiscal; }
  TQuickRep& QuickRep() { return *FRapport; }
  TMemTable& Table() { return FTable; }
  // Every asset into the table, then the selected ones shown: within the ranges, the plan's start date within the
  // date bounds, not forecast, neither leased nor rented.
  void Filtrer(const TSelectionListeImmos& S);
  const TMontants2035& Total() const { return FTot; }

  // The fiscal table writes, while it prints, the detail file of the vintage Millesime; without the option, the
  // file it wrote last is deleted.
  bool GenererInfosEDITDFC = false, TrfTot2035Suite = false;
  std::string Millesime;
  const std::string& NomFichierEDI() const { return FNomFichierEDI; }

private:
  void Construire();
  void LireLigne(bool& Imprimer);

  bool FFiscal;
  std::unique_ptr<TQuickRep> FRapport;
  TMemTable FTable;
  TSelectionListeImmos FSelection;
  std::string FCptCode, FEntete;
  bool FGroupeOuvert = false;
  TDateTime FDateRev = 0;
  TMontants2035 FLigne, FSsTot, FTot;
  std::string FNomFichierEDI, FLigneEDI;
  std::ofstream FFichierEDI;
};

}  // namespace kel
