// The rows of the print "Répartition des parts des Associés et des Usufruitiers": for every partner and every
// usufructuary of the dossier, the shares held in full ownership, in bare ownership and in usufruct, and their
// amounts at the nominal value of one share. Read from ASSOCIE and USUFRUITIER of the open dossier (DB_D_COMPTA),
// the titles from EDI_TFJ of the booklet base; nothing is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One printed row: a partner (Associe) or a usufructuary who is not a partner. NbPart is the partner's
// ASS_NBPART, none for a usufructuary.
struct TLigneRepartitionParts {
  bool Associe = true;
  int32_t AssCode = 0, UsuCode = 0;
  std::string Nom;
  std::optional<Currency> NbPart;
  Currency PP1, NP1, U1, MontantCapital, PP2, NP2, U2;
};

struct TRepartitionParts {
  std::vector<TLigneRepartitionParts> Lignes;
  // The total of the partners' ASS_NBPART.
  Currency NbPartsTotal;
};

// The nominal value of one share: the capital over the number of shares, to four decimals; 0 when the number
// of shares is 0.
Currency ValeurNominalePart(Currency Capital, Currency NbParts);
// Shares × 100 / total, to four decimals; 0 for a zero total.
Currency PourcentagePartsTotal(Currency NbPart, Currency NbPartsTotal);
// Every partner in code order, then the usufructuaries by origin: each usufruct moves its shares from the bare
// owner's full ownership to its bare ownership and adds them to the usufruct of the partner who holds it, of the
// origin row of a common usufructuary, or of the row of that name (appended when there is none).
TRepartitionParts CalculerRepartitionParts(Currency Nominal);

}  // namespace kel
