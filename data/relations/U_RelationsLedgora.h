// The integrity declarations of a dossier's databases: the accounting database (D_COMPTA), its web copy, the
// fixed assets (D_IMMO) and the revision (D_REVISION). The parent/child relations are data (the tables in
// U_RelationsLedgora.cpp) that TIntegritesBase reads; the structure file of each database gives the keys.
// Each data module creates the declarations of its database after connecting it; the database owns them.
#pragma once

#include "data/relations/U_Relations.h"

namespace kel {

// The web copy of the dossier's accounting database.
class TIntegritesIVOLTE final : public TIntegritesDeclarees<TIntegritesIVOLTE> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesD_COMPTA final : public TIntegritesDeclarees<TIntegritesD_COMPTA> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesD_IMMO final : public TIntegritesDeclarees<TIntegritesD_IMMO> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesD_REVISION final : public TIntegritesDeclarees<TIntegritesD_REVISION> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

}  // namespace kel
