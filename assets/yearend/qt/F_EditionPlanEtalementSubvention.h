// The spreading plan of the investment subsidies as a print on the subsidy prints' base: each subsidy's
// characteristics above its lines of four years and their take-back (assets/yearend/PlanEtalementSubvention.h).
// The subsidy print window sets the selection and calls LancerEdition. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "assets/maintenance/qt/F_EditionSubventions.h"
#include "assets/yearend/PlanEtalementSubvention.h"

namespace kel {

class TFormEditionPlanEtalementSubvention : public TFormEditionSubventionBase {
  Q_OBJECT
public:
  explicit TFormEditionPlanEtalementSubvention(QWidget* Parent = nullptr);
  // The sort and the code and account ranges; the disposed and acquired flags do not apply.
  TSelectionListeSubventions Selection;
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }
  const std::vector<TLignePlanEtalement>& Lignes() const { return FLignes; }

protected:
  void Selectionner() override;
  std::string Titre() const override { return "Plan d'étalement des subventions"; }
  std::string TitreEntete() const override { return "Plan d'étalement"; }

private:
  std::vector<TLignePlanEtalement> FLignes;
};

// "1 an 6 mois", "2 ans 3 mois": a subsidy's duration in years as the plan prints it.
std::string DureePlanEtalement(double Duree);

}  // namespace kel
