// The prints of the dossier's analytic sections: "Edition des sections analytiques" draws a hierarchical
// dossier's sections as a tree of three levels (each section under its parents, indented by its depth, with
// the connector lines of its level), the list by level prints a non-hierarchical dossier's sections in one
// group per level. Band reports over the sections read when asked; no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/BandesAnalytiques.h"

namespace kel {

class TQuickRep;

// A section and its level: the deepest level holding a code (hierarchical), the level of its only code
// otherwise (1 when SEC_N1 is filled, else 2 when SEC_N2 is, else 3).
struct TSectionEditee {
  std::string N1, N2, N3, Lib;
  int Niveau = 1;
};

// Hierarchical: by codes. By level: by level, then codes.
std::vector<TSectionEditee> SectionsEditees(bool Hierarchique);

class TRapportSectionsAna : public TRapportLignesAna {
public:
  explicit TRapportSectionsAna(bool Hierarchique);
  ~TRapportSectionsAna();

  // Reads the sections again: whether there is any.
  bool Lire();

private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
