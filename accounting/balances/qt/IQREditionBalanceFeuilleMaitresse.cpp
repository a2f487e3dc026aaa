// The master sheet as a registered edition (see IQREditionBalanceFeuilleMaitresse.h).
#include "accounting/balances/qt/IQREditionBalanceFeuilleMaitresse.h"

#include "accounting/balances/E_EditionBalance.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Created by name: the preview's entry "*TIQREditionBalanceFeuilleMaitresse|<parameter text>".
const bool Enregistree = [] {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceFeuilleMaitresse::NomClasse,
                                 [] { return std::make_unique<TIQREditionBalanceFeuilleMaitresse>(); });
  return true;
}();

}  // namespace

TIQREditionBalanceFeuilleMaitresse::TIQREditionBalanceFeuilleMaitresse(std::string Lib, bool IntegrerListe)
    : TIQRBalance(std::move(Lib), IntegrerListe) {}

void TIQREditionBalanceFeuilleMaitresse::Preparer() {
  (void)Enregistree;
  OublierPages();
  FormEditionBalance().PreparerCatalogue(Param());
}

TQuickRep& TIQREditionBalanceFeuilleMaitresse::QuickRep() const { return FormEditionBalance().QuickRepEditionBALANCE(); }

}  // namespace kel
