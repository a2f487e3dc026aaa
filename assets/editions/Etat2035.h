// The asset tables of the non-commercial profits return ("Immobilisations et amortissements", fiscal or
// economic) as band reports, without windows: a line per asset with its price including VAT, its VAT, its value
// excluding VAT, its plan's mode and rate, the depreciation of earlier years and the allowance of the year, a
// sub-total per chart account and a total. Only assets acquired by the revision date count; the economic table
// leaves out the line of an asset without fiscal mode but counts it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/DetailCessions.h"
#include "assets/editions/ListeImmosNPCI.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELListes.h"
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
// The detail file of the dossier's chart for the vintage, holding the template's first line; EGestion when the
// template is missing (nothing is created then).
TFichierDetailEnCours PreparerFichierDetail2035(const std::string& Millesime);

// The vintage of the tax forms for an exercise ending on FinEx: its year, plus one when it ends on 31 December;
// the year before when the statements folder has no sub-folder for it; 0 when neither exists (Annee then holds
// the year looked for last).
int32_t MillesimeEdition2035(TDateTime FinEx, const std::string& RepEtat, int32_t& Annee);

// The five running amounts: price including VAT, VAT, value excluding VAT, earlier depreciation, allowance.
struct TMontants2035 {
  Currency AvecTVA, MtTVA, HorsTVA, Ampra, Amort;
};

// The column totals of the detail file at Chemin carried into the extra-accounting values the tax forms of the
// regime show; the neighbouring zones are blanked first.
void TransfererTotaux2035(const std::string& Chemin, const std::string& PlanReference);

// Parameter: the vintage, ";", the stop date (dd/mm/yyyy). Writes the fiscal table's detail file, nothing printed.
class TRecupImmosDetail : public TExecuter {
public:
  void Executer() override;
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

  // The fiscal table gathers, while it prints, the detail file of the vintage Millesime and writes it whole once
  // printed (a print that fails keeps the previous file); without the option, the file it wrote last is deleted.
  bool GenererInfosEDITDFC = false, TrfTot2035Suite = false;
  std::string Millesime;
  const std::string& NomFichierEDI() const { return FNomFichierEDI; }
  // Without printing: the detail file of the vintage with every asset of the register at the stop date, whatever
  // the selection; Progression names each asset. No totals are carried.
  void RecupererImmos(const std::string& Millesime, TDateTime Arrete, const std::function<void(const std::string&)>& Progression);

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
  // The detail file being gathered while the fiscal table prints, written whole after its summary.
  std::unique_ptr<TFichierDetailEnCours> FDetail;
};

}  // namespace kel
