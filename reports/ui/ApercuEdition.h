// The preview a print form opens once its rows are ready, or the warning that the selection gives none. Main
// thread.
#pragma once

#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

// With Montrer: Fiche's preview, modal, when Lignes, else "Il n'y a aucune donnée à imprimer pour cette sélection.";
// without it, nothing shown. Answers Lignes.
inline bool ApercuEdition(TFicheBDDEdition& Fiche, bool Lignes, bool Montrer = true) {
  if (!Montrer) return Lignes;
  if (!Lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  Fiche.PrevisualiserModal();
  return true;
}

}  // namespace kel
