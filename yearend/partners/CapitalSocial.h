// The share capital movements of the exercise of the revision date: the figures the assistant derives from what is
// typed, the column and month of their extra-accounting values, their reading and their generation ("SCA13",
// "SCA21", "SCA22", "SCA31", "SCA32", "SNBACTIONS", "SCINOMINAL", "SCI_NOMINAL_AUG"). Run on the open dossier.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

// The figures the user gives: the start amount, the issued and redeemed number and nominal value, the end number,
// and the end amount taken from the accounts; the others are derived by Recalculer.
struct TCapitalSocial {
  Currency MtDebEx, NbEmises, ValEmises, NbRemb, ValRemb, NbFin, MtFin;
  Currency NbDeb, ValDeb, MtEmises, MtRemb, ValFin;
  // The derivation, after every change: the end nominal value, the issued and redeemed amounts, the start number,
  // the start amount when it was zero or consistent with the other amounts (a typed one that disagrees stays), and
  // the start nominal value; every quotient 0 for a zero divisor, every result to four decimals.
  void Recalculer();
  // Any of the typed figures or of the two nominal values is not zero: there is something to generate.
  bool Utilise() const;
};

// Where the values of a date go: the column (0 the current exercise, 1 to 9 the exercises N-1 to N-9, 10 a date after
// the end of the current exercise; -1 a date in no known exercise) and the month (0 in the closing month).
struct TPlaceCapital {
  int32_t Periode = -1, Mois = 0;
};
TPlaceCapital PlaceCapitalSocial(TDateTime Date);
// The stored value of the code for the date, 0 when missing; EGestion "La date "..." n'appartient pas aux exercices
// antérieurs paramétrés !" for a date in no known exercise.
Currency LireValeurCapital(const std::string& Code, TDateTime Date);
// The number of shares at the end: the stored "SNBACTIONS" of the date, else the dividends' DIV_NBPART, else 0.
Currency NbPartFinCapital(TDateTime Date);
// The sum of the partners' shares in the register.
Currency TotalPartsFichesAssocies();
// The figures stored for the date (the end amount given).
TCapitalSocial ChargerCapitalSocial(TDateTime Date, Currency MtFin);

extern const char* const MsgRienAGenererCapital;
// The refusal for a date in no known exercise.
std::string MsgDateCapitalImpossible(TDateTime Date);
// Buffers the eight values in the generator (assistant code 44, function "QGEN", subtitle "Capital social") at the
// place given. Empty when done; the refusal message when the place is -1 (nothing buffered).
std::string PreparerGenerationCapital(TGenererEcritureAssistant& Generateur, const TCapitalSocial& Capital, const TPlaceCapital& Place);
// After a generation of figures all zero: the assistant's generation marks of the revision date's period are reset.
void EffacerMarquesCapital();

}  // namespace kel
