// The prints of the balance by account as registered editions (see IQREditionBalanceCompte.h).
#include "accounting/balances/qt/IQREditionBalanceCompte.h"

#include "accounting/balances/E_EditionBalanceCompte.h"
#include "accounting/balances/E_RecapBalanceCompte.h"
#include "accounting/balances/qt/MontantsLargesBalance.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Registers eight classes by name during static initialization and maps each one's genre and recap
// flag to a report held by shared forms. Preparer loads the data into those forms, then the base's
// Executer lays out whatever QuickRep returns. Since the forms are shared, an edition needs its
// own Preparer before its Executer.
template <typename T> void EnregistrerCompte() {
  EnregistrerClasseIntegrationQR(T::NomClasse, [] { return std::make_unique<T>(); });
}

// The value carries nothing: its initializer exists to run the registrations once, before any
// edition is asked for by name.
const bool EnregistreesCompte = [] {
  EnregistrerCompte<TIQREditionBalanceCompte>();
  EnregistrerCompte<TIQREditionBalanceCompteAN>();
  EnregistrerCompte<TIQREditionBalanceCompteVarNm1>();
  EnregistrerCompte<TIQREditionBalanceCompteVarNm1Nm2>();
  EnregistrerCompte<TIQRRecapBalanceCompte>();
  EnregistrerCompte<TIQRRecapBalanceCompteAN>();
  EnregistrerCompte<TIQRRecapBalanceCompteVarNm1>();
  EnregistrerCompte<TIQRRecapBalanceCompteVarNm1Nm2>();
  return true;
}();

}  // namespace

TIQRBalanceCompte::TIQRBalanceCompte(std::string Lib, bool IntegrerListe, TGenre Genre, bool Recap)
    : TIQRBalance(std::move(Lib), IntegrerListe), FGenre(Genre), FRecap(Recap) {}

void TIQRBalanceCompte::Preparer() {
  (void)EnregistreesCompte;
  // Dropped before loading, so a load that throws leaves zero pages and not those of an earlier
  // run.
  OublierPages();
  AjusterMontantsLargesBalanceCompte();
  // The plain recap translates as the edition form does: that form first.
  (void)FormEditionBalanceCompte();
  if (FRecap) (void)FormRecapBalanceCompte();
  // Both variations go through one static loader that receives no genre; for them the genre counts
  // only in QuickRep.
  if (FGenre == Plain || FGenre == AN)
    FormEditionBalanceCompte().ChargementTIQR(FGenre == AN);
  else
    TFormEditionBalanceCompteVar::ChargementTIQR();
}

TQuickRep& TIQRBalanceCompte::QuickRep() const {
  // Each case returns, so control never reaches the second switch for a recap; default is
  // VarNm1Nm2.
  if (FRecap) switch (FGenre) {
      case Plain: return FormRecapBalanceCompte().QuickRepRecapBalanceCompte();
      case AN: return FormRecapBalanceCompte().QuickRepRecapBalanceCompte_();
      case VarNm1: return FormRecapBalanceCompteVarNm1().QuickRepRecapBalanceCompte();
      default: return FormRecapBalanceCompteVarNm1Nm2().QuickRepRecapBalanceCompte();
    }
  switch (FGenre) {
    case Plain: return FormEditionBalanceCompte().QuickRepEditionBalanceCompte();
    case AN: return FormEditionBalanceCompte().QuickRepEditionBalanceCompte_();
    case VarNm1: return FormEditionBalanceCompteVarNm1().QuickRepEditionBalanceCompte();
    default: return FormEditionBalanceCompteVarNm1Nm2().QuickRepEditionBalanceCompte();
  }
}

}  // namespace kel
