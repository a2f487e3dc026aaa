// What the dividend distribution window decides around the 2777 return of a payment date before showing it or
// handing it to the EDI payment: which "Editions..." entries show and whether they are enabled, which form the
// "CERFA 2777" entry previews, the total box to pay and the values given to the EDI payment window. Main thread,
// dossier open (the boxes are read from RCM_CERFA).
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TEntrees2777 {
  bool Cerfa2777Avant = false, Cerfa2777DAvant = false, Cerfa2777Apres = false;  // visible
  bool Actives = false;  // the generation has run for the payment date
};
// The entries of a payment date: "CERFA 2777" and "CERFA 2777D " on or before 31/08/2018, "CERFA 2777" after;
// enabled only when RCM_CERFA holds a box of that date.
TEntrees2777 Entrees2777(TDateTime Paiement);
// The "CERFA 2777" entry after 31/08/2018 previews the full form once box "_2777_COMPLET" of the date exists.
bool FormeComplete2777(TDateTime Paiement);
// The total box to pay: "_TOTAL_APAYER" on or before 31/08/2018; after, "_TOTAL_QR1", else "_TOTAL_QR2"; the full
// code with its date prefix, "" when none exists.
std::string CodeTotal2777(TDateTime Paiement);

struct TParametresEDIPaiement2777 {
  std::string TypGen = "RCM", Cerfa2777, DateGen, DateFin;
  double APayer = 0;
};
// The refusal before any EDI window: "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure
// EDI !" for a SIREN holding letters; "" otherwise.
std::string ControlerSirenEDI2777(const std::string& Siren);
// The values the EDI payment window receives for a payment date and the exercise end.
TParametresEDIPaiement2777 ParametresEDIPaiement2777(TDateTime Paiement, TDateTime FinExercice);

}  // namespace kel
