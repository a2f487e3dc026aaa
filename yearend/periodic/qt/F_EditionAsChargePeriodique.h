// The print of one kind of periodic item (TFormEditionAsChargePeriodique): the items grouped by regularisation
// account with their amount, dates, prorata and computed amount at the revision date, the part of an item running
// beyond the end of the next exercise, and each account's total (with the selected and unselected ones when both
// hold figures). The registered editions TIQRAsChargePeriodiqueConstAvance, TIQRAsChargePeriodiqueAPayer,
// TIQRAsProduitPeriodiqueConstAvance and TIQRAsProduitPeriodiqueARecevoir print it by name. The figures are
// yearend/periodic/EditionChargePeriodique.h's. Qt 6 Widgets, main thread.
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
#include "yearend/periodic/EditionChargePeriodique.h"

namespace kel {

class TFormEditionAsChargePeriodique : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsChargePeriodique(QWidget* Parent = nullptr);
  ~TFormEditionAsChargePeriodique() override;
  void SetTypeEdition(TTypeChargePeriodique Type);
  // Reads the kind's items; false when none prints.
  bool OuvrirImpression();
  TQuickRep& Rapport() { return FRapport; }

private:
  TTypeChargePeriodique FTypeEdition = tcpChargeConstateAvance;
  std::vector<TGroupeEditionPeriodique> FGroupes;
  TLignesEditionGroupes<TGroupeEditionPeriodique> FCurseur;
  TQuickRep FRapport;
};

class TIQRAsChargePeriodique : public TIQRFeuilleAssistant<TFormEditionAsChargePeriodique, PagesQuickRep> {
public:
  TIQRAsChargePeriodique(TTypeChargePeriodique Type, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsChargePeriodique() override;
  std::string ClassName() const override;
  void Preparer() override;
  std::string TitreEdition() const override { return TitreEditionPeriodique(FType); }

private:
  TTypeChargePeriodique FType;
};

}  // namespace kel
