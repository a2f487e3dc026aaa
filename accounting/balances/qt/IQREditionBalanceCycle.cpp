// The prints of the balance by cycle as registered editions (see IQREditionBalanceCycle.h).
#include "accounting/balances/qt/IQREditionBalanceCycle.h"

#include "accounting/balances/E_EditionBalanceCycle.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {

namespace {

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
    : TIntegrationQR(std::move(Lib), IntegrerListe), FRecap(Recap), FANouveau(ANouveau) {}

void TIQRBalanceCycle::Preparer() {
  (void)Enregistrees;
  FPages.clear();
  (void)FormRecapBalanceCycle();
  FormEditionBalanceCycle().ChargementTIQR(FANouveau);
}

void TIQRBalanceCycle::Executer() {
  TQRPageList pages;
  PreparerQuickRep(QuickRep(), pages);
  FPages.clear();
  for (int i = 0; i < pages.Count(); ++i) FPages.push_back(std::make_shared<TPageQPicture>(pages.Page(i)));
}

std::shared_ptr<const IPageEnregistree> TIQRBalanceCycle::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQRBalanceCycle::TitreEdition() const { return QuickRep().ReportTitle; }

TQuickRep& TIQRBalanceCycle::QuickRep() const {
  if (FRecap)
    return FANouveau ? FormRecapBalanceCycle().QuickRepRecapBalanceCycle_() : FormRecapBalanceCycle().QuickRepRecapBalanceCycle();
  return FANouveau ? FormEditionBalanceCycle().QuickRepEditionBalanceCycle_() : FormEditionBalanceCycle().QuickRepEditionBalanceCycle();
}

}  // namespace kel
