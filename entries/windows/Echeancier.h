// The schedule of one entry line's due dates while the due-date window ("Saisie des échéances",
// entries/windows/qt/F_SaisieEcheance.h) edits it, without the window: loaded from the line of the entry being
// built (its due dates, or those of its account's payment-term plan), kept sorted by date as due dates are
// added, changed only where no payment or bank holds them, and written back into the entry's line on
// validation. The remainder is the amount not yet scheduled. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;

struct TLigneEcheancier {
  TDateTime Date = 0;
  Currency Montant;
  char Regl = 'R';
  int32_t ValEcr = 0, BqeDossier = 0, BqeTiers = 0;
};

inline constexpr const char* MessageResteNonNul = "Le reste doit être égal à zéro pour valider l'échéancier !";
inline constexpr const char* MessageModeReglIncorrect = "Mode de réglement incorrect !";

class TEcheancier {
public:
  // Reads the line NumLgn of G (its entry completed first when partly loaded): the entry's date and journal
  // nature, the account, the amount to schedule (negated where the third party's side asks it), the line's
  // due dates, or when it has no list those of the account's plan (CPT_PEC_CODE) from DateEcheance (0: the
  // entry's date). The mode proposed: the line's with AfficherReglement, else the account's.
  void Charger(IGenererEcriture& G, int32_t NumLgn, bool AfficherReglement, TDateTime DateEcheance);
  // The due dates of the plan for the remainder, from the start date, each with Mode; the rows before are
  // dropped. The plan button starts again from the whole amount: Reinitialiser first.
  void GenererDepuisPlan(const std::string& CodePlan, char Mode);
  void Reinitialiser() { FReste = FMtEcriture; }

  // The date check of a new due date (DateValide: the typed text is a date): "Date incorrecte !" or the
  // company-lock warning; empty when accepted.
  static std::string RefusDate(bool DateValide, TDateTime Date);
  // Adds a due date (nothing for a zero amount): the mode's first letter must be valid, else
  // MessageModeReglIncorrect. It goes before the first row of that date or later; the remainder decreases.
  // The index of the new row, -1 when nothing was added; the refusal's message in Refus.
  int Ajouter(TDateTime Date, Currency Montant, const std::string& Mode, std::string& Refus);
  // Why the row may not be deleted (Suppression) or taken back to be changed; empty when it may: an empty
  // schedule refuses silently (Silencieux), a validated row or one with a bank names the account's side, the
  // company lock gives its warning.
  std::string RefusModification(int Ligne, bool Suppression, bool& Silencieux) const;
  // Removes the row, its amount back into the remainder.
  void Supprimer(int Ligne);

  // "&Valider (+)" may store: nothing left, or nothing scheduled yet.
  bool ValidationPossible() const { return FReste == Currency() || FReste == FMtEcriture; }
  // Stores into the line: without AfficherReglement a line mode other than "R" becomes "R" (in the entry and
  // in LIGNE_ECRITURE); an empty schedule removes the line's due dates, otherwise they are replaced in order.
  void Stocker(IGenererEcriture& G, int32_t NumLgn, bool AfficherReglement) const;
  // The error-list lines of the due dates before the entry's date (none for an empty schedule): the heading,
  // then "Echéance du <date> pour <amount> <currency>" each.
  std::vector<std::string> EcheancesAvantDateEcriture() const;
  // The window may close: nothing was scheduled when it opened, or what was matched the line, or the due
  // dates were stored.
  bool FermetureAutorisee(bool Stockee) const {
    return Stockee || FMtInitial == Currency() || FMtInitial == FMtEcriture;
  }

  const std::vector<TLigneEcheancier>& Lignes() const { return FLignes; }
  Currency Reste() const { return FReste; }
  Currency MtEcriture() const { return FMtEcriture; }
  Currency MtInitial() const { return FMtInitial; }
  TDateTime DateEcr() const { return FDateEcr; }
  const std::string& CptCode() const { return FCptCode; }
  int32_t JnlNature() const { return FJnlNature; }
  char ModePropose() const { return FModePropose; }
  // The start of a plan and first proposed date: the date given, else the entry's.
  TDateTime DateDepart() const { return FDateEcheance != 0 ? FDateEcheance : FDateEcr; }
  const std::string& Monnaie() const { return FMonnaie; }

private:
  std::vector<TLigneEcheancier> FLignes;
  Currency FReste, FMtEcriture, FMtInitial;
  TDateTime FDateEcr = 0, FDateEcheance = 0;
  std::string FCptCode, FMonnaie;
  int32_t FJnlNature = -1;
  char FModePropose = 'R';
  char FReglLigne = 'R';
  int32_t FLeCode = 0;
};

}  // namespace kel
