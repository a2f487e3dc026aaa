// The four ranges of the fixed-asset prints' selections (assets, accounts, groupings, sections); one that is
// not "all" runs between its bounds, inclusive.
#pragma once

#include <string>

namespace kel {

struct TPlagesImmo {
  bool ToutesImmos = true;
  std::string ImmoDeb, ImmoFin;
  bool TousComptes = true;
  std::string CompteDeb, CompteFin;
  bool TousRegroupements = true;
  std::string RegroupementDeb, RegroupementFin;
  bool TousSections = true;
  std::string SectionDeb, SectionFin;
};

}  // namespace kel
