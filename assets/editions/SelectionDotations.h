// The selection of the allowance statements, without windows: the print order and breaks a choice gives, the
// checks of the stop and acquisition dates, and the loading of the selected assets into the statements' memory
// table with its print-order indexes. The choice window fills TSelectionDotations from its controls; a report
// class prepares with the defaults. Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "assets/editions/PlagesImmo.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// The break of the statements' main group, in the order of the window's radio group.
enum TRuptureDotation : uint8_t { rdCompte = 0, rdStructure, rdSection, rdRegroupement };
// The internal sub-total, in the order of "Sous-totalisation interne".
enum TSousTotalDotation : uint8_t { stdAucun = 0, stdSection, stdRegroupement, stdCompte };

// What a choice of break, sub-total and sort gives the statements.
struct TOrdreDotations {
  std::string Rupture;          // break expression ("kbmMemTableDotations.IM_NPCI"...)
  std::string NomRegroupement;  // sub-break expression, empty without one
  std::string TypeSsTot;        // "Aucun", "Section", "Regroupement" or "Compte"
  std::string NomIndex;         // index of the print order
  TSousTotalDotation SousTotal = stdAucun;  // the one taken (a sub-total the break forbids falls back to none)
};

// A sub-total on the break's own field, and any sub-total under the structure break, fall back to none.
TSousTotalDotation SousTotalPermis(TRuptureDotation Rupture, TSousTotalDotation SousTotal);
TOrdreDotations OrdreDotations(TRuptureDotation Rupture, TSousTotalDotation SousTotal, bool TriParDate);
// The order a report class prepares with: by account, no sub-total, by number.
TOrdreDotations OrdreDotationsIntegration();
// The table field a break or sub-break expression names ("IM_NPCI" for "kbmMemTableDotations.IM_NPCI").
std::string ChampExpression(const std::string& Expression);

// The options of the selection, as the window's controls give them (design defaults): the ranges
// (TPlagesImmo), then the dates and the other options.
struct TSelectionDotations : TPlagesImmo {
  TDateTime DateArrete = 0;
  bool ToutesDatesAcquisition = true;
  TDateTime AcquisitionDeb = 0, AcquisitionFin = 0;
  bool Previsionnelles = false;       // "Prévisionnelles" = "Oui"
  bool CreditBailLocations = false;   // "Uniquement CB && locations "
  bool InclureSorties = true;         // "Incluant les sorties"
  bool TotalementAmorties = false;    // "Uniquement total. amortie "
  TRuptureDotation Rupture = rdCompte;
};

// The warning that stops a launch for its dates, empty when they do: a stop date before the exercise start,
// then a stop date, a start or an end of acquisition left empty (texts of the date edits). Champ receives the
// field to focus: 0 the stop date, 1 the acquisition start, 2 its end.
std::string ControlerDatesDotations(TDateTime DateArrete, const std::string& TexteArrete, bool ToutesDatesAcquisition,
                                    const std::string& TexteDebut, const std::string& TexteFin, int32_t& Champ);

// The table emptied, given the columns of IMMOBILISATIONS and every print-order index, filled with the selected
// assets, then put on NomIndex; the number of assets it holds. Nothing is read when the dossier has no asset
// (the table is left empty, with the indexes it had).
int32_t ChargerSelectionDotations(const TSelectionDotations& Selection, const std::string& NomIndex, TMemTable& Table);

// The rows of the landscape statement's transfer totals over the same selection, per IM_CPT_VIR: SOMME,
// SOMMEECO_AMPRA and SOMMEFIS_AMPRA, into Table (emptied first).
void ChargerTotauxVirementsDotations(const TSelectionDotations& Selection, TMemTable& Table);

}  // namespace kel
