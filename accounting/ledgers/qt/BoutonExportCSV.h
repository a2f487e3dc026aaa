// The ledgers' print forms' preview button: "Export au format CSV", writing the spreadsheet file of the
// form's Edition. Main thread.
#pragma once

#include "reports/ui/U_FormPrevisuGen.h"

namespace kel::ledgers {

template <class TFiche>
void AjouterExportCSV(TFiche& Fiche) {
  Fiche.BoutonsPrev.HintBouton[0] = "Export au format CSV";
  Fiche.BoutonsPrev.SurClickBouton[0] = [&Fiche] { Fiche.Edition.ExporterCSV(); };
  Fiche.GestionBoutonPrev = &Fiche.BoutonsPrev;
}

}  // namespace kel::ledgers
