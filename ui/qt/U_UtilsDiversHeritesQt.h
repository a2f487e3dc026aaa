// The older free-function names of the window helpers, kept for older code; each forwards to the form
// registry. New code calls CreerFiches() directly.
#pragma once

#include "ui/qt/TKELCreerFiches.h"

namespace kel {

inline TKELCreerFiches& ObtenirCreerFiches() { return CreerFiches(); }

template <typename TypeFiche>
inline void CreerFiche(TypeFiche*& Fiche) {
  CreerFiches().CreerFiche(Fiche);
}

}  // namespace kel
