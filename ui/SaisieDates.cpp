// Rules of the period edits (see SaisieDates.h).
#include "ui/SaisieDates.h"

#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"

namespace kel {

namespace {

bool EstDate(const TEtatEditDate& E) { return KELDateHeure::VerifDate(E.Texte); }

TVerificationDates Refus(const std::string& Message, const TEtatEditDate* E) {
  TVerificationDates r;
  r.Resultat = false;
  r.Message = Message;
  r.Focus = E != nullptr && E->Actif && E->Visible ? E : nullptr;
  return r;
}

}  // namespace

TVerificationDates VerifierDatesSaisies(const TEtatEditDate* Sender, const TEtatEditDate* EditDebut, const TEtatEditDate* EditFin) {
  const bool unEdit = EditDebut != nullptr || EditFin != nullptr;
  if (Sender != nullptr && Sender != EditDebut && Sender != EditFin && unEdit) return {};
  // With both edits null the sender itself is the edit to check, which is how a lone date edit is
  // tested; a null sender falls back to the start, then the end.
  const TEtatEditDate* e = Sender != nullptr ? Sender : EditDebut != nullptr ? EditDebut : EditFin;
  if (e == nullptr) return {};
  if (e->Actif && !EstDate(*e)) return Refus("Date incorrecte !", e);
  if (EditDebut != nullptr && EditFin != nullptr && EditDebut->Actif && EditFin->Actif) {
    const bool debutValide = EstDate(*EditDebut);
    const bool finValide = EstDate(*EditFin);
    if (debutValide && finValide) {
      // Strictly after: a period of one day, start equal to end, passes.
      if (StrToDate(EditDebut->Texte) > StrToDate(EditFin->Texte)) {
        return Refus(e == EditDebut ? "La date est postérieure à la date de fin !"
                                    : "La date est antérieure à la date de début !",
                     e);
      }
    } else {
      // e has passed its own check above, so the unreadable date is in the other edit, which gets
      // the focus.
      return Refus("Date incorrecte !", debutValide ? EditFin : EditDebut);
    }
  }
  TVerificationDates r;
  // A check that fell on the start edit returns true with nothing to put in bold; the end edit is
  // named when it was the one tested and is enabled.
  if (e == EditFin && e->Actif) r.MettreEnEvidence = e;
  return r;
}

bool DateRevisionEnEvidence(const std::string& Texte, TDateTime DateRevision, TDateTime FinExercice) {
  TDateTime d = 0;
  // An unreadable text gives false before d is compared.
  return TryStrToDate(Texte, d) && d == DateRevision && d != FinExercice;
}

}  // namespace kel
