// The way out of a print window with its reports: previewed together in one preview, or printed one after the
// other on the printer chosen, the owner's buttons (when given) in the preview's toolbar.
#pragma once

#include <utility>
#include <vector>

#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

inline void SortirRapports(std::vector<TQuickRep*> Rapports, bool Imprimer, TGestionBoutonPrevGen* Boutons = nullptr) {
  TMultiQuickRep multi;
  multi.ListeQuickReports = std::move(Rapports);
  multi.GestionBoutonPrevGen = Boutons;
  if (Imprimer)
    multi.Imprimer();
  else
    multi.Previsualiser();
}

}  // namespace kel
