// The conversions of a generic balance file into an interchange (IN) file:
//  - ConvertirBalanceIN: on request the opening entries of year N ("Reprise de balance") and N+1
//    ("Reprise de balance N + 1") in the given journal, then one account record "4" per line with its title
//    and the cumulative amounts of N-1 and N-2; the file is read up to three times.
//  - ConvertirBalanceArchiveeIN: for a take-over date before the current exercise, one archived-balance
//    record "8" per line for the month of that date, and a record "4" for each account the dossier lacks;
//    the records are kept in memory and written at the end.
// A bad line costs that line only: "Ligne N°<n>   <message>" in the error list with ReportErrors. LignesSource,
// when given, gets the Source line of each line written, as the messages number it (emptied when CheminIn is
// rewritten). The
// dossier's answers go through ServicesGenerique (U_ConversionEcrituresGenerique.h). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "integration/generique/U_InterfaceGenerique.h"

namespace kel {

class TAttente;
class TListeErreurs;

// Journal: the interface's balance journal code; D: the take-over date; LgCpt -1 for no account-length
// adaptation; Attente may be null.
void ConvertirBalanceIN(const std::string& CheminIn, const std::string& Source, const std::string& Journal,
                        TEnregIntGen EnregIntGen, TEnregIntBal EnregIntBal, bool AvecEcritures, bool Rewrite,
                        TDateTime D, bool ReportErrors, int32_t LgCpt, TAttente* Attente, TListeErreurs* Erreurs,
                        std::vector<int32_t>* LignesSource = nullptr);
// Always rewrites CheminIn.
void ConvertirBalanceArchiveeIN(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                                TEnregIntBal EnregIntBal, TDateTime D, bool ReportErrors, int32_t LgCpt,
                                TAttente* Attente, TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource = nullptr);

}  // namespace kel
