// The prints of the balance by account as registered editions (see IQREditionBalanceCompte.h).
#include "accounting/balances/qt/IQREditionBalanceCompte.h"

#include "accounting/balances/E_EditionBalanceCompte.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {

namespace {

template <typename T> void EnregistrerCompte() {
  EnregistrerClasseIntegrationQR(T::NomClasse, [] { return std::make_unique<T>(); });
}

const bool EnregistreesCompte = [] {
  EnregistrerCompte<TIQREditionBalanceCompte>();
  EnregistrerCompte<TIQREditionBalanceCompteAN>();
  EnregistrerCompte<TIQREditionBalanceCompteVarNm1>();
  EnregistrerCompte<TIQREditionBalanceCompteVarNm1Nm2>();
  return true;
}();

}  // namespace

TIQRBalanceCompte::TIQRBalanceCompte(std::string Lib, bool IntegrerListe, TGenre Genre)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FGenre(Genre) {}

void TIQRBalanceCompte::Preparer() {
  (void)EnregistreesCompte;
  FPages.clear();
  if (FGenre == Plain || FGenre == AN)
    FormEditionBalanceCompte().ChargementTIQR(FGenre == AN);
  else
    TFormEditionBalanceCompteVar::ChargementTIQR();
}

void TIQRBalanceCompte::Executer() {
  TQRPageList pages;
  PreparerQuickRep(QuickRep(), pages);
  FPages.clear();
  for (int i = 0; i < pages.Count(); ++i) FPages.push_back(std::make_shared<TPageQPicture>(pages.Page(i)));
}

std::shared_ptr<const IPageEnregistree> TIQRBalanceCompte::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQRBalanceCompte::TitreEdition() const { return QuickRep().ReportTitle; }

TQuickRep& TIQRBalanceCompte::QuickRep() const {
  switch (FGenre) {
    case Plain: return FormEditionBalanceCompte().QuickRepEditionBalanceCompte();
    case AN: return FormEditionBalanceCompte().QuickRepEditionBalanceCompte_();
    case VarNm1: return FormEditionBalanceCompteVarNm1().QuickRepEditionBalanceCompte();
    default: return FormEditionBalanceCompteVarNm1Nm2().QuickRepEditionBalanceCompte();
  }
}

}  // namespace kel
