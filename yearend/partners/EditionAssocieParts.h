// The rows of the print "Parts des associés et des usufruitiers": each partner (but the "non associé" persons) in
// name order with its shares split into full and bare ownership, followed by the usufructuaries of its shares by
// name, every count also valued at the nominal value of one share. Read from ASSOCIE and USUFRUITIER of the open
// dossier (DB_D_COMPTA), the titles from EDI_TFJ of the booklet base; nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

extern const char* const MsgPartsAssociesDifferentesCapital;

// One printed row: the partner's own (UsuCode 0) or one of its usufructuaries'. NbPart is a whole number.
struct TLignePartsAssocie {
  int32_t AssCode = 0, UsuCode = 0;
  std::string Nom;
  int64_t NbPart = 0;
  Currency PP1, NP1, U1, MontantCapital, PP2, NP2, U2;
  bool Usufruitier() const { return UsuCode != 0; }
};

struct TPartsAssocies {
  std::vector<TLignePartsAssocie> Lignes;
  // The total of the partners' rows' NbPart.
  Currency NbPartsTotal;
  // The totals of the print: full and bare ownership and capital from the partners' rows, usufruct from the
  // usufructuaries'.
  Currency PP1, NP1, U1, MontantCapital, PP2, NP2, U2;
};

// The rows at the nominal value given. A common usufructuary (USU_CODE_ORIG) takes the identity of its origin
// row, a usufructuary who is a partner the partner's.
TPartsAssocies RemplirPartsAssocies(Currency Nominal);

}  // namespace kel
