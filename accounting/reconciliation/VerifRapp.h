// The check of a reconciled statement before it is printed: the statement balance corrected by the lines not
// reconciled at the statement date (mark 0 or later than the date) must equal the book balance at that date.
#pragma once

#include <string>

#include "accounting/reconciliation/SoldesRapprochement.h"

namespace kel {

struct TVerificationRapp {
  Currency SoldeCompt;
  Currency SoldeNonRapp;
  Currency SoldeReleve;
  // Statement balance - sign factor x unreconciled balance.
  Currency SoldeRelNonRapp;
  Currency Ecart() const { return SoldeRelNonRapp - SoldeCompt; }
  bool Accord() const { return SoldeCompt == SoldeRelNonRapp; }
};

// EGestion "Journal "%s" non trouvé !" in the journal approach for a journal the dossier does not have.
TVerificationRapp VerifierReleveRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date, Currency SoldeReleve);

}  // namespace kel
