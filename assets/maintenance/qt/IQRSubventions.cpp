// The subsidy prints as registered editions (see IQRSubventions.h).
#include "assets/maintenance/qt/IQRSubventions.h"

#include "assets/maintenance/qt/F_EditionSubventions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

// Makes the three subsidy prints available by class name and turns each into recorded pages. A
// registered factory builds the edition. Preparer then creates its form and loads the whole
// selection, Executer records the pages from that form's report, and Liberer drops both. The base
// reaches the form only through the virtual Fiche, so Preparer must run before QuickRep.
void EnregistrerEditionsSubventions() {
  EnregistrerClasseIntegrationQR("TIQRListeSubvention", [] { return std::make_unique<TIQRListeSubvention>(); });
  EnregistrerClasseIntegrationQR("TIQRCaracteristiqueSubvention",
                                 [] { return std::make_unique<TIQRCaracteristiqueSubvention>(); });
  EnregistrerClasseIntegrationQR("TIQRSuiviSubvention", [] { return std::make_unique<TIQRSuiviSubvention>(); });
}

// ---- The base -------------------------------------------------------------------------------------------------

TIQRSubvention::TIQRSubvention(std::string Lib, bool IntegrerListe) : TIntegrationRapport(std::move(Lib), IntegrerListe) {}

TIQRSubvention::~TIQRSubvention() = default;

// Throws instead of dereferencing a null form, naming the derived class through the virtual
// ClassName.
TQuickRep& TIQRSubvention::QuickRep() const {
  if (Fiche() == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return Fiche()->Rapport();
}

// The null test comes first, so an edition that was never prepared counts as empty and
// NombreLignes is not called on a null form.
void TIQRSubvention::Executer() {
  // An empty selection gives no page: the print engine then says there is nothing to print.
  EnregistrerPages(Fiche() != nullptr && Fiche()->NombreLignes() != 0);
}

void TIQRSubvention::Liberer() {
  FPages.clear();
  FFiches.DetruireFiches();
}


// ---- The three prints -------------------------------------------------------------------------------------------
// The forms' variables are the derived classes' own: the registry frees the forms before they go.

TIQRListeSubvention::~TIQRListeSubvention() { FFiches.DetruireFiches(); }

TFormEditionSubventionBase* TIQRListeSubvention::Fiche() const { return FFiche; }

void TIQRListeSubvention::Preparer() {
  FFiches.CreerFiche(FFiche);
  // Set before every launch: LancerEdition can put the destination back to diPrevu.
  FFiche->DestinationImpression = diNeant;
  FFiche->Selection = TSelectionListeSubventions();
  // The result is ignored: an empty selection is detected later, when Executer finds NombreLignes
  // at 0.
  FFiche->LancerEdition(true);
}

TIQRCaracteristiqueSubvention::~TIQRCaracteristiqueSubvention() { FFiches.DetruireFiches(); }

TFormEditionSubventionBase* TIQRCaracteristiqueSubvention::Fiche() const { return FFiche; }

void TIQRCaracteristiqueSubvention::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->DestinationImpression = diNeant;
  // Both code bounds empty means no limit, so every subsidy is taken.
  FFiche->CodeDeb.clear();
  FFiche->CodeFin.clear();
  FFiche->Commentaire = true;
  FFiche->LancerEdition(true);
}

TIQRSuiviSubvention::~TIQRSuiviSubvention() { FFiches.DetruireFiches(); }

TFormEditionSubventionBase* TIQRSuiviSubvention::Fiche() const { return FFiche; }

void TIQRSuiviSubvention::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->DestinationImpression = diNeant;
  FFiche->Selection.CptDeb.clear();
  FFiche->Selection.CptFin.clear();
  // Zero dates leave the take-back start unbounded, as the empty accounts above do for the asset
  // account.
  FFiche->Selection.DateDeb = FFiche->Selection.DateFin = 0;
  FFiche->LancerEdition(true);
}

}  // namespace kel
