// The chart-of-accounts print as a registered edition, made by class name for the batch and annual-file prints:
// Preparer builds the print form through the edition's own form registry with the three account ranges and
// the collective column, reads its accounts and prepares it silently; Executer records the report's pages,
// none when the chart has no account to print; Liberer destroys the form. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/ui/IntegrationPages.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEtatListePlanComptable;
class TQuickRep;

class TIQRPlanComptable : public TIntegrationPages {
public:
  explicit TIQRPlanComptable(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRPlanComptable() override;
  std::string ClassName() const override { return "TIQRPlanComptable"; }
  void Preparer() override;
  TOrientationImpression OrientationEdition() const override;
  std::string TitreEdition() const override;
  // The form's report, and the form once prepared.
  TQuickRep& QuickRep() const;
  TFormEtatListePlanComptable& Fiche() const;

protected:
  TQuickRep* RapportPrepare() const override;

private:
  TFormEtatListePlanComptable* FFiche = nullptr;
};

// Registers the class by name; the program and the tests call it at start-up, once is enough.
void EnregistrerEditionPlanComptable();

}  // namespace kel
