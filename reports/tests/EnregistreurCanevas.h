// A page recorder of the layout engine's tests that keeps only what is drawn, on its canvas: its job always running,
// portrait, page breaks and job steps passed over.
#pragma once

#include "reports/U_MoteurImpression.h"
#include "reports/tests/CanevasEnregistreur.h"

namespace kel::test {

struct EnregistreurCanevas : IEnregistreurPages {
  CanevasEnregistreur canevas;
  void DefinirOrientation(TOrientationImpression) override {}
  TOrientationImpression Orientation() const override { return poPortrait; }
  void Debuter() override {}
  void NouvellePage() override {}
  bool EnCours() const override { return true; }
  void Annuler() override {}
  void Terminer() override {}
  ICanevas& Canevas() override { return canevas; }
};

}  // namespace kel::test
