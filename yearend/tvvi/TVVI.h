// The tax on the market value of buildings (form 2746), without windows: the declaration years the window lists
// and the calendar years of its provision boxes, the prorated provision of a year and its row of TVVI_PROVISION,
// the declaration row (generation date, commitment of article 990 E), the cells a regeneration clears, the total
// tax read back from the year's "_TOTAL_TAXE" cell, and the year-end entry "ORI_RTVV" of the provisions
// (reversed on the next exercise) with its unattended generation. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

constexpr const char* ReferenceEcrTVVI = "ORI_RTVV";
// The first year the tax can be declared.
constexpr int PremiereAnneeTVVI = 2023;

// The declaration years, sorted, and the one selected (the revision year; 0 when it is not listed).
struct TAnneesDeclarationTVVI {
  std::vector<int> Annees;
  int Selection = 0;
};
TAnneesDeclarationTVVI AnneesDeclarationTVVI(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);

// The calendar years of the provision boxes (at most three, in order); empty: no box shown.
std::vector<int> AnneesProvisionTVVI(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);

// Months × (total / 12), rounded to the whole amount, a half away from zero.
Currency ProrataProvisionTVVI(Currency Total, int Mois);

// One provision box: its year, the total of its row, the month count and the side (0 charge to pay, 1 prepaid
// charge, -1 none).
struct TProvisionTVVI {
  int Annee = 0;
  Currency Total;
  int Mois = 12;
  int Choix = -1;
  Currency Prorata() const { return ProrataProvisionTVVI(Total, Mois); }
  // The entry's side is open only with a total.
  bool ChoixPossible() const { return Total != Currency(); }
};
// The year's row; without one the total is 0, no side, and the month count keeps MoisAffiche. A row without
// month count or side (as a regeneration leaves it) reads 0 months, "Charge à payer".
TProvisionTVVI ChargerProvisionTVVI(int Annee, int MoisAffiche);
// Saves the box's row when its total is not 0: an existing row keeps its side when none is chosen, a new row
// gets -1.
void EnregistrerProvisionTVVI(const TProvisionTVVI& P);

// The declaration of the year: generated once its "_TVVI_ANNEE" cell exists.
bool DeclarationGenereeTVVI(int Annee);
// The commitment stored for the year (false without row).
bool EngagementTVVI(int Annee);
// The year's row takes the commitment (appended when missing).
void EnregistrerEngagementTVVI(int Annee, bool Engagement);
// The generation date shown: TVVI_DECL_DATE_GENEREE of a generated year as a short date ("" without row),
// "--/--/----" for a year not generated.
std::string DateGenerationTVVI(int Annee);
// A regeneration's clearing: with the commitment every cell of the year but its "_ID" ones, else the cells of
// sections II to IV ("EJ", "IM", "TR"); then the year's provision row.
void EffacerDeclarationTVVI(int Annee, bool Engagement);
// After a generation: the declaration row dated 15 May of the year with the commitment.
void MarquerGenerationTVVI(int Annee, bool Engagement);
// After each preview: a "_TOTAL_TAXE" amount other than 0 becomes the total of the year's provision row.
void ReporterTotalTaxeTVVI(int Annee);

// The entry of the provisions. The refusals, in order: one message per empty account (charge, to pay,
// prepaid), then "Il n'y a pas d'écriture à générer !" when no box has a prorated amount and a side. The
// generator is filled only when nothing is refused.
std::vector<std::string> PreparerEcritureTVVI(TGenererEcritureAssistant& Gen, const std::vector<TProvisionTVVI>& Provisions);
// The mass generation's run: the boxes of the revision period as stored, without preview; the last refusal
// in the result's messages.
std::unique_ptr<TORIGenRetour> GenererEcritureTVVIAuto(bool SaisieAnaAuto);

}  // namespace kel
