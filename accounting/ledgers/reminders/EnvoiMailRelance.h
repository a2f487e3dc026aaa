// The reminders sent by e-mail: the address of each ticked account found again in the third parties (or the
// firm's dossiers) when the work table has none, the accounts still without one, and the body and subject of
// each account's e-mail. Main thread; no Qt here.
#pragma once

#include <string>
#include <vector>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TEnvoiMailRelance {
public:
  // What the work table holds for an account whose address is unknown.
  static constexpr const char* SansAdresse = "Adresse mail non renseignée";
  static bool AdresseConnue(const std::string& Adresse);

  // The ticked accounts without an address are looked up again; an address found goes into ADR_MAIL of all the
  // account's rows. The accounts still without one come back (account padded to 20, label, "E-mail non
  // renseigné"), and their condition is added to FiltreErreurs.
  static std::vector<TErreurRelance> VerifTiers(TReferenceRelance Reference, std::string& FiltreErreurs);
  // The e-mail text of the level's letter with the account's tags; empty when the firm has no letter for it.
  static std::string TexteMailRelance(const std::string& Compte, int Niveau, TReferenceRelance Reference, bool ChoixDevise,
                                      const std::string& ItemDevise);
};

}  // namespace kel
