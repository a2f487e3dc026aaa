// The integrity declarations of the firm's commons databases: the commons (C_COMMUN), the common accounting
// (C_COMPTA), the personal revision guide (C_GRPERS) and the personal booklet (C_PLAQPERS). The relations are
// data (the tables in U_RelationsCommuns.cpp) that TIntegritesBase reads; the keys come from each database's
// structure file. The data module of each database creates them after connecting it; the database owns them.
#pragma once

#include "data/relations/U_Relations.h"

namespace kel {

class TIntegritesC_COMMUN final : public TIntegritesDeclarees<TIntegritesC_COMMUN> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesC_COMPTA final : public TIntegritesDeclarees<TIntegritesC_COMPTA> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesC_GRPERS final : public TIntegritesDeclarees<TIntegritesC_GRPERS> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

class TIntegritesC_PLAQPERS final : public TIntegritesDeclarees<TIntegritesC_PLAQPERS> {
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
};

}  // namespace kel
