// The master sheet as a registered edition (see IQREditionBalanceFeuilleMaitresse.h).
#include "accounting/balances/qt/IQREditionBalanceFeuilleMaitresse.h"

#include "accounting/balances/E_EditionBalance.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"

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
    : TIntegrationQR(std::move(Lib), IntegrerListe) {}

void TIQREditionBalanceFeuilleMaitresse::Preparer() {
  (void)Enregistree;
  FPages.clear();
  FormEditionBalance().PreparerCatalogue(Param());
}

void TIQREditionBalanceFeuilleMaitresse::Executer() {
  TQRPageList pages;
  PreparerQuickRep(QuickRep(), pages);
  FPages.clear();
  for (int i = 0; i < pages.Count(); ++i) FPages.push_back(std::make_shared<TPageQPicture>(pages.Page(i)));
}

std::shared_ptr<const IPageEnregistree> TIQREditionBalanceFeuilleMaitresse::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQREditionBalanceFeuilleMaitresse::TitreEdition() const {
  return FormEditionBalance().QuickRepEditionBALANCE().ReportTitle;
}

TQuickRep& TIQREditionBalanceFeuilleMaitresse::QuickRep() { return FormEditionBalance().QuickRepEditionBALANCE(); }

}  // namespace kel
