// The contract form's rules on a leasing contract, without its window: the end date from the duration, the
// cascade of due dates and first period, the checks before a post of the contract or of one of its other
// elements, and the completeness check before a schedule is built. Each check answers the message to show and
// the field to focus; an empty message lets the post through.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

enum TChampCreditBail : uint8_t {
  tccAucun, tccCompte, tccDateOrg, tccPeriodicite, tccDuree, tccJourEch, tccDateRachat, tccMonnaie, tccMtOrg,
  tccRedevance, tccDateEch1, tccDateEch2, tccPerDeb, tccPerFin, tccLoyer
};

// The contract's row as the form holds it; a date of 0 is not entered, a periodicity outside 0 to 3 not chosen.
struct TSaisieCreditBail {
  TTypeFinancement Type = tfCreditBail;
  std::string Compte;
  int32_t Periodicite = -1, Duree = 0, JourEch = 0;
  TDateTime DateOrg = 0, DateRachat = 0, DateEch1 = 0, DateEch2 = 0, PerDeb = 0, PerFin = 0;
  std::string Monnaie = "E";
  Currency MtOrg, Redevance, Loyer;
};

struct TResultatControle {
  std::string Message;
  TChampCreditBail Champ = tccAucun;
  // The column of the other elements' grid to focus, for an element's check.
  int32_t Colonne = -1;
  bool Accepte() const { return Message.empty(); }
};

// The date plus the duration's periods in months; the date itself for a duration of 0 or less.
TDateTime CalculerDateFin(int32_t Periodicite, int32_t Duree, TDateTime Date);
// "rachat" or "fin de contrat".
std::string MotFinCreditBail(TTypeFinancement Type);

// The due dates and first period from the origin date and the due day. A due day outside 1 to 31 forms no
// date: refused before any date changes.
TResultatControle RecalculerDatesEcheances(TSaisieCreditBail& S);
// Leaving the due day: the second due date moved to that day of its month (the month's last day when shorter),
// whatever the end date; unchanged without a second due date or with a day outside 1 to 31.
TDateTime DeuxiemeEcheanceAuJour(TDateTime DateEch2, int32_t JourEch);
// Leaving the origin date, the duration or changing the periodicity: the end date from the duration, then the
// cascade. A duration of 0 is refused with the duration focused.
TResultatControle RecalculerDepuisDuree(TSaisieCreditBail& S);

// The date checks of every post of the contract, in their order; the first that fails.
TResultatControle ControlerDates(const TSaisieCreditBail& S);
// The checks of an other element before its post.
TResultatControle ControlerAutreElement(const std::string& Libelle, const std::string& Compte, Currency TauxTVA,
                                        Currency Montant1, Currency Montant2);
// Every missing point listed together under one heading; the first one's field focused.
TResultatControle ControlerCaracteristiques(const TSaisieCreditBail& S);
// The VAT rate of the account's VAT code at that date: of the code's rows in validity order, the last one valid
// on or after the date or without a validity date; 0 without an account, a code or such a row.
Currency TauxTVACompte(const std::string& Compte, TDateTime Date);
// The insurance account as stored: empty when it is the settings' own.
std::string CompteAssuranceAEnregistrer(const std::string& Saisi, const std::string& Parametre);

}  // namespace kel
