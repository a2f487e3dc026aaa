// The asset list by chart number's form (see F_ListeImmobilisationNPCI.h).
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/ChoixRuptureImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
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

TIQRListeImmosNPCI::~TIQRListeImmosNPCI() = default;

void TIQRListeImmosNPCI::Preparer() {
  FPages.clear();
  if (!FForm) FForm = std::make_unique<TFormListeImmobilisationNPCI>();
  TOptionsListeImmos& o = FForm->Options;
  o = TOptionsListeImmos{};
  o.Acquisitions = Acquisitions();
  FSelection = TSelectionListeImmos{};
  if (o.Acquisitions) {
    FSelection.DateDeb = DebutExercice();
    FSelection.DateFin = DateRevision() > 0 ? DateRevision() : FinExercice();
    o.Titre = TitreListeImmos(TTypeEdition::teAcquisitions, 0);
  } else {
    FSelection.DateDeb = EncodeDate(1900, 1, 1);
    FSelection.DateFin = DateRevision();
    o.Titre = TitreListeImmos(TTypeEdition::teImmobilisations, 0);
    o.TitreRapport = "Liste des immobilisations par plan compta";
  }
  o.DateDebut = KELFormater::Date(FSelection.DateDeb), o.DateFin = KELFormater::Date(FSelection.DateFin);
  FForm->AppliquerOptions();
  FForm->Rapport().ReportTitle = FForm->Liste().TitreRapport();
  // An empty register loads an empty list, which prints nothing.
  FForm->RafraichirKbm();
  if (DataModuleBDDImmo().NBImmo() > 0) FiltrerListeImmos(FForm->Liste().Table(), FSelection);
}

void TIQRListeImmosNPCI::Liberer() {
  TIQREditionImmo::Liberer();
  FForm.reset();
}

TQuickRep& TIQRListeImmosNPCI::QuickRep() {
  if (!FForm) FForm = std::make_unique<TFormListeImmobilisationNPCI>();
  return FForm->Rapport();
}

void EnregistrerListesImmosNPCI() {
  EnregistrerClasseIntegrationQR("TIQRListeImmosNPCI", [] { return std::make_unique<TIQRListeImmosNPCI>(); });
  EnregistrerClasseIntegrationQR("TIQRListeAcquisitionsNPCI", [] { return std::make_unique<TIQRListeAcquisitionsNPCI>(); });
}

}  // namespace kel
