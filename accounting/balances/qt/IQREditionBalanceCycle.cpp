// The prints of the balance by cycle as registered editions (see IQREditionBalanceCycle.h).
#include "accounting/balances/qt/IQREditionBalanceCycle.h"

#include "accounting/balances/E_EditionBalanceCycle.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Registers four classes by name during static initialization. Two flags fixed by each class
// select the edition or the recapitulation, with or without opening balances. Preparer loads the
// shared edition form, and QuickRep then picks the report that the base's Executer lays out.
template <typename T> void Enregistrer() {
  EnregistrerClasseIntegrationQR(T::NomClasse, [] { return std::make_unique<T>(); });
}

const bool Enregistrees = [] {
  Enregistrer<TIQREditionBalanceCycle>();
  Enregistrer<TIQREditionBalanceCycleAN>();
  Enregistrer<TIQRRecapBalanceCycle>();
  Enregistrer<TIQRRecapBalanceCycleAN>();
  return true;
}();

}  // namespace

TIQRBalanceCycle::TIQRBalanceCycle(std::string Lib, bool IntegrerListe, bool Recap, bool ANouveau)
    : TIQRBalance(std::move(Lib), IntegrerListe), FRecap(Recap), FANouveau(ANouveau) {}

void TIQRBalanceCycle::Preparer() {
  (void)Enregistrees;
  OublierPages();
  (void)FormRecapBalanceCycle();
  // A recapitulation loads through the edition form too: FRecap plays no part here, so both kinds
  // load alike for the same opening flag.
  FormEditionBalanceCycle().ChargementTIQR(FANouveau);
}

TQuickRep& TIQRBalanceCycle::QuickRep() const {
  if (FRecap)
    return FANouveau ? FormRecapBalanceCycle().QuickRepRecapBalanceCycle_() : FormRecapBalanceCycle().QuickRepRecapBalanceCycle();
  return FANouveau ? FormEditionBalanceCycle().QuickRepEditionBalanceCycle_() : FormEditionBalanceCycle().QuickRepEditionBalanceCycle();
}

}  // namespace kel
