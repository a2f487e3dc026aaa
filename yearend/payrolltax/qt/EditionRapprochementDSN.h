// "Rapprochement DSN / Comptabilité", the print of the DSN / accounts reconciliation: the salary accounts with
// their balance (one empty line when no account has one, so that the rest prints), the reconciliation block and
// the justification lines (labels cut at 50 characters). It reads the stored end-of-exercise lines as they are
// and extracts nothing. TIQRAsRapDads is the registered print made by class name for the batch and annual-file
// prints; EnregistrerEditionRapprochementDSN registers it at start-up. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

class QWidget;

namespace kel {

TEditionTableau EditionRapprochementDSN();
// The print previewed modally ("&Edition" of the main window), filed under "RRDA".
void PrevisualiserRapprochementDSN(QWidget* Parent);

class TIQRAsRapDads : public TIntegrationQR {
public:
  explicit TIQRAsRapDads(std::string Lib = "", bool IntegrerListe = false) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRAsRapDads"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Rapprochement DSN"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  bool FPrete = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionRapprochementDSN();

}  // namespace kel
