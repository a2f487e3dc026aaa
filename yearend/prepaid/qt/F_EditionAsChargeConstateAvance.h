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
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/framework/IQRFeuilleAssistant.h"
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
class TIQRAsCharge : public TIQRFeuilleAssistant<TFormEditionAsChargeConstateAvance, PagesQuickRep> {
public:
  TIQRAsCharge(TTypeConstateAvance Mode, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsCharge() override;
  std::string ClassName() const override;
  void Preparer() override;
  std::string TitreEdition() const override;

private:
  TTypeConstateAvance FMode;
};

void EnregistrerEditionsConstateAvance();

}  // namespace kel
