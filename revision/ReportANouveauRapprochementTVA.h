// "DAZ : Rapprochement de TVA": the dossier's rows of the VAT reconciliation (RAPPROCHEMENT_TVA of the revision
// base, one row per line and date; the lines are the firm's, RAPPROCHEMENT_TVA of the revision commons). Rows of
// start-of-exercise lines ("D") are dated at the previous exercise's end, those of end-of-exercise ("F") and
// various ("R") lines at their revision date.
//   InitialiserRevision: the "F" and "R" rows of a revision date made, and the various corrections of the latest
//     earlier date of the exercise carried into its rows that hold nothing yet;
//   InitialiserRevisionNp1: the same for a date of the next exercise, after the next exercise's "D" rows were made
//     at the exercise end and given the "F" and "R" amounts of that date through each line's RT_CODE_RAN;
//   Executer: the change of exercise — later simulations dropped, the "D" rows of the new exercise made and filled,
//     earlier rows dropped, empty "F" and "R" rows at the new exercise's end. A failure goes to the report channel
//     ("Rapprochement TVA " and its message) and shows "Erreur lors du report à nouveau de l'DAZ Rapprochement TVA
//     !"; False then. Statements already run stay.
// A row already there is kept: only the missing ones are made. Main thread, dossier and commons open.
#pragma once

#include "foundation/KELTypes.h"
#include "revision/ReportANouveau.h"

namespace kel {

class TReportANouveauRapprochementTVA : public TReportANouveau {
public:
  using TReportANouveau::TReportANouveau;
  bool Verification() override { return true; }
  bool Executer() override;
  void InitialiserRevision(TDateTime DateRef);
  void InitialiserRevisionNp1(TDateTime DateRef);
};

}  // namespace kel
