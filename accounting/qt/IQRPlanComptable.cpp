// The chart-of-accounts print as a registered edition (see IQRPlanComptable.h).
#include "accounting/qt/IQRPlanComptable.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "accounting/qt/E_ListePlanComptable.h"

namespace kel {

void EnregistrerEditionPlanComptable() {
  EnregistrerClasseIntegrationQR("TIQRPlanComptable", [] { return std::make_unique<TIQRPlanComptable>(); });
}

TIQRPlanComptable::TIQRPlanComptable(std::string Lib, bool IntegrerListe) : TIntegrationPages(std::move(Lib), IntegrerListe) {}

// The form variable is this class's own: the registry frees the form before it goes.
TIQRPlanComptable::~TIQRPlanComptable() { FFiches.DetruireFiches(); }

void TIQRPlanComptable::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->Options = TOptionsPlanComptable();  // the three default ranges
  FFiche->Options.AffCol = true;
  FLignes = FFiche->AfficherFeuille() && FFiche->LancerEdition(diNeant);
}

TFormEtatListePlanComptable& TIQRPlanComptable::Fiche() const {
  if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return *FFiche;
}

TQuickRep& TIQRPlanComptable::QuickRep() const { return Fiche().Rapport(); }

// An empty chart gives no page: the print engine then says there is nothing to print.
TQuickRep* TIQRPlanComptable::RapportPrepare() const { return FFiche ? &FFiche->Rapport() : nullptr; }

TOrientationImpression TIQRPlanComptable::OrientationEdition() const {
  return QuickRep().Page.Orientation == TQROrientation::poLandscape ? poLandscape : poPortrait;
}

std::string TIQRPlanComptable::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
