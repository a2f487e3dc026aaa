// The table print's form on the report-edition base (see U_EditionTableau.h).
#include "reports/ui/U_EditionTableau.h"

namespace kel {

TFicheEditionTableau::TFicheEditionTableau(QWidget* Parent) : TFicheBDDEdition(Parent) {}

void TFicheEditionTableau::Preparer(TEditionTableau Edition) {
  FEdition = Edition;
  FRapport = CreerEditionTableau(std::move(Edition));
  DefinirQuickRep(*FRapport);
  // The base names the dossier by its title; the edition's own label (folder name and title) stays.
  if (FEdition.Dossier.empty()) return;
  for (const auto& bande : FRapport->Bandes())
    for (const auto& element : bande->Elements())
      if (auto* l = dynamic_cast<TQRLabel*>(element.get()); l && l->Name == "QRLabelNomDossier")
        l->Caption = FEdition.Dossier;
}

}  // namespace kel
