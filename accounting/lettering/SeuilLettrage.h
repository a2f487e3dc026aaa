// The open dossier's lettering tolerance, as the automatic lettering window proposes it and the revision
// ledger applies it. Main thread, a dossier open.
#pragma once

#include "foundation/KELTypes.h"

namespace kel {

// PAR_SEUIL_LET, a text column: read from the accounting settings row when that table has the column, else
// from the dossier's own PARAMETRE row (where the delivered dossier structure keeps it, and where the dossier
// settings window writes it). 0 when the column is empty, not a number, or found in neither table; a point is
// read as the decimal comma.
Currency SeuilLettrageDossier();

}  // namespace kel
