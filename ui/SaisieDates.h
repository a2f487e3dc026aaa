// The rules of the period edits of the forms, without their widgets (ui/qt/SaisieDatesQt.h puts them on the
// windows): the check of one date edit or of a start and end pair, and the bold of a date that is the
// revision date.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// What the check reads of a date edit.
struct TEtatEditDate {
  std::string Texte;
  bool Actif = true;
  bool Visible = true;
};

struct TVerificationDates {
  bool Resultat = true;
  // On false: the warning to show and the edit that takes the focus (null when it cannot: hidden or
  // disabled).
  std::string Message;
  const TEtatEditDate* Focus = nullptr;
  // On true: the end edit to check for the revision date's bold.
  const TEtatEditDate* MettreEnEvidence = nullptr;
};

// Checks one or two date edits. Sender is the control whose event asks (null for none; the start or end
// edit, or another control). A sender that is neither edit, with an edit given, concerns no date: true.
// The edit under test is the sender when it is not one of the pair, else the start, else the end; a
// disabled edit is not read. Both edits enabled: both must be dates, the start not after the end.
TVerificationDates VerifierDatesSaisies(const TEtatEditDate* Sender, const TEtatEditDate* EditDebut, const TEtatEditDate* EditFin);

// The edit's date is the revision date, and the revision date is not the end of the exercise.
bool DateRevisionEnEvidence(const std::string& Texte, TDateTime DateRevision, TDateTime FinExercice);

}  // namespace kel
