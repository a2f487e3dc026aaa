// The entries that carry one entry reference (ECR_REF) within one exercise, read for the chooser of the entry
// to view when a year-end assistant has generated several entries under its reference. Main thread, dossier
// open (DB_D_COMPTA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TEcritureReference {
  int32_t Code = 0;
  TDateTime Date = 0;
  std::string Piece, Journal;
};

// The distinct entries whose ECR_REF matches EcrRef as the Jet LIKE does (its "*" and "?" stay wildcards; the
// text is a quoted literal, so a quote in it is only a character), dated from their year, month and line day
// within the current exercise (PeriodeN) or the exercise N+1, both bounds included; by date, then code.
std::vector<TEcritureReference> LireEcrituresReference(const std::string& EcrRef, bool PeriodeN);

}  // namespace kel
