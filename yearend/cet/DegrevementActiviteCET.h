// The reduced-activity relief of the CFE: which imposition years the exercise touches (the layout of the relief
// frame, its box captions, entry years and establishment-grid masks), the relief of a year from the bases and the
// assessment with its texts, the share of the exercise, the entry wordings and what is booked.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TDispositionDegrevAct {
  bool MillesimeN_1 = false, MillesimeN = false;
  bool AffichageProratiserN_1 = true;  // the month count of N-1 shown and applied
  bool ColonneN1 = false;               // the N+1 base column shown
  std::string LibelleBoxN_1, LibelleBoxN;
  std::string AnneeEcrN_1, AnneeEcrN;
  int32_t ColonneMasquer = 0, ColonneMasquerAvis = 0;
};
// The layout for an exercise from Debut to Fin revised on Revision.
TDispositionDegrevAct DispositionDegrevAct(TDateTime Debut, TDateTime Fin, TDateTime Revision);

struct TCalculDegrevAct {
  Currency Variation;
  Currency Montant;        // the relief
  Currency PartExercice;   // its share of the exercise
  std::string Resultat;    // "La variation (...) est négative/positive, ..."
  std::string Formule;     // "Montant du dégrèvement au titre de ...", empty without relief
};
// The relief of one pair of years: bases BaseAvant, BaseApres and the assessment Avis of the earlier year; captions
// of the two years; the year text of the formula; the month count when Proratiser (the relief whole otherwise). A
// base of the earlier year at 0 gives no division (its term counts 0). Edition: the print's figures (a blank after
// the year of the formula, the share kept to four decimals instead of the cent).
TCalculDegrevAct CalculerDegrevAct(Currency BaseAvant, Currency BaseApres, Currency Avis, const std::string& AnneeAvant,
                                   const std::string& AnneeApres, const std::string& AnneeFormule, bool Proratiser, int32_t Mois,
                                   bool Edition = false);
// The year of the formula of N-1: R when R = S, R-1 when R - S is 1, 2 or 3, else empty.
std::string AnneeFormuleDegrevActN_1(int32_t S, int32_t R);

// The wording of an entry line: relief "Dégrèv. CFE <Y> réduct. activité " or provision
// "Provision CFE <Y> dégrèv. activité ".
std::string LibelleEcritureDegrevAct(bool Degrevement, const std::string& Annee);

struct TReservationDegrevAct {
  bool N_1 = false, N = false;          // the years booked
  bool DegrevementN_1 = true, DegrevementN = true;  // relief wording, else provision
  std::string AnneeN_1, AnneeN;        // year texts (empty: derived from the revision date)
  std::string Message;                 // "Il n'y a pas d'écriture à générer !" when nothing
};
// What is booked from the layout, the two shares and whether the revision date is a year end.
TReservationDegrevAct ReservationDegrevAct(const TDispositionDegrevAct& Disposition, Currency PartN_1, Currency PartN, bool FinAnnee);

}  // namespace kel
