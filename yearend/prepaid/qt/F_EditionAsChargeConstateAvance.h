// The worksheet of a prepaid or accrued assistant (TFormEditionAsChargeConstateAvance): the items of one mode for
// the exercise being revised, grouped by regularisation account, with their base amount, percentage or prorata,
// computed amount and previous exercise's amount, and each account's total (with the selected and unselected
// ones when both hold amounts). The four registered editions TIQRAsChargeConstateAvance,
// TIQRAsProduitConstateAvance, TIQRAsChargeAPayer and TIQRAsProduitRecevoir print it by name. The figures are
// yearend/prepaid/EditionConstateAvance.h's. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/framework/LignesEditionGroupes.h"
#include "yearend/prepaid/EditionConstateAvance.h"

namespace kel {

class TFormEditionAsChargeConstateAvance : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsChargeConstateAvance(QWidget* Parent = nullptr);
  ~TFormEditionAsChargeConstateAvance() override;
  // Reads the mode's items; false when there is none.
  bool OuvrirImpression(TTypeConstateAvance Mode);
  TQuickRep& Rapport() { return FRapport; }

private:
  TTypeConstateAvance FMode = tcaChargeConstateAvance;
  std::vector<TGroupeEditionConstateAvance> FGroupes;
  TLignesEditionGroupes<TGroupeEditionConstateAvance> FCurseur;
  TQuickRep FRapport;
};

// One registered edition per mode.
class TIQRAsCharge : public TIntegrationQR {
public:
  TIQRAsCharge(TTypeConstateAvance Mode, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsCharge() override;
  std::string ClassName() const override;
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionAsChargeConstateAvance* Edition() const { return FEdition.get(); }

private:
  TTypeConstateAvance FMode;
  std::unique_ptr<TFormEditionAsChargeConstateAvance> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsConstateAvance();

}  // namespace kel
