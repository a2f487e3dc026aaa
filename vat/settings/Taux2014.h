// The change of a dossier's VAT codes to the rates of 1 January 2014: the open rows at 19.6 %, 7 % and 8 % end
// on 31/12/2013 and each code gets a new open row at 20 % (from 19.6) or 10 % (from 7 or 8) with the collected
// return lines of its new rate, the CA12 ones of the regime (RSA for "AST" and "ADT", RSI otherwise); the
// journals' default rate moves from 19.6 to 20.
//
// Every new row is checked before anything is written: one refused row (a return line out of its list, a code
// that already has a row ending on 31/12/2013) stops the change with its warning and the table is left as it
// was, no code left without a rate for 2014. Main thread, dossier open.
#pragma once

#include <string>

namespace kel {

// The label of the new row: "7" by "10", "8" by "10C", "1960", "19.60" and "19.6" by "20", in that order, every
// occurrence, case kept.
std::string LibelleTaux2014(std::string Libelle);

// Runs the change; false, after the refusal's warning, when a new row was refused (nothing written). The
// caller asked "Etes-vous sûr de vouloir modifier les taux de TVA ?".
bool PasserTaux2014();

}  // namespace kel
