// "Contrôle des charges externes (loyers, assurances, crédit-bail, ...)" (TFormEditionAsControleChargeExterne): per
// account followed by the accrual assistants, the regularisations at the start of the exercise and at the revision
// date, the payments derived from them and the revised charge, with their totals. The registered edition
// TIQRAsControleChargeExterne prints it by name. The figures are yearend/prepaid/ControleChargeExterne.h's.
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/prepaid/ControleChargeExterne.h"

namespace kel {

class TFormEditionAsControleChargeExterne : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsControleChargeExterne(QWidget* Parent = nullptr);
  ~TFormEditionAsControleChargeExterne() override;
  // Without preview: only reads the rows. Otherwise asks first, then previews, or says there is nothing to print.
  bool Previsualiser(bool Apercu = true);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TLigneControleChargeExterne>& Lignes() const { return FLignes; }

private:
  std::vector<TLigneControleChargeExterne> FLignes;
  TLigneControleChargeExterne FTotal;
  int FLigne = -1;
  TQuickRep FRapport;
};

class TIQRAsControleChargeExterne : public TIntegrationQR {
public:
  explicit TIQRAsControleChargeExterne(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsControleChargeExterne() override;
  std::string ClassName() const override { return "TIQRAsControleChargeExterne"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Contrôle des charges externes (loyers, assurances, crédit-bail, ...)"; }
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  TFormEditionAsControleChargeExterne* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionAsControleChargeExterne> FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
