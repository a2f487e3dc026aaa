// The asset list by chart number's form (see F_ListeImmobilisationNPCI.h).
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"

#include "reports/U_QuickRep.h"

namespace kel {

TFormListeImmobilisationNPCI::TFormListeImmobilisationNPCI(QWidget* Parent)
    : TFicheBDDEdition(Parent), FListe(std::make_unique<TListeImmobilisationNPCI>(Options)) {
  setObjectName("FormListeImmobilisationNPCI");
  setWindowTitle("Liste des Immobilisation par numero de PCI");
  EnteteAuto = false;
  // Amounts too wide for their label shrink.
  GestionMilliard = true;
  AppliquerOptions();
  DefinirQuickRep(FListe->QuickRep());
}

TFormListeImmobilisationNPCI::~TFormListeImmobilisationNPCI() = default;

void TFormListeImmobilisationNPCI::AppliquerOptions() { FctCode = Options.Acquisitions ? std::string() : std::string("ILIM"); }

}  // namespace kel
