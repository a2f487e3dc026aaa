// The stocks assistant's registered prints (see IQRStocks.h).
#include "yearend/stocks/qt/IQRStocks.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TIQRORI_RSTK::TIQRORI_RSTK(TEditionStocks Type, std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FType(Type) {}

// Fills FEdition and keeps in FLignes whether there is something to print. It must run before
// Executer, and TitreEdition reads the title from what it fills.
void TIQRORI_RSTK::Preparer() { FLignes = EditionStocks(FType, FEdition); }

void TIQRORI_RSTK::Executer() {
  FPages.clear();
  // Nothing found gives no page: the print engine then says there is nothing to print.
  if (!FLignes) return;
  // The report lives only for this call; the recorded pages in FPages are what remains for
  // PageEdition.
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRORI_RSTK::Liberer() {
  FPages.clear();
  // Without this reset, an Executer called before a new Preparer would build a report from the
  // emptied table.
  FLignes = false;
  FEdition = TEditionTableau();
}

// Pages count from 1: page 1 is FPages[0]. Zero or a number above NbPagesEdition makes at() throw
// std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRORI_RSTK::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

TOrientationImpression TIQRORI_RSTK::OrientationEdition() const { return FType == esInventaireDetaille ? poLandscape : poPortrait; }

void EnregistrerEditionsStocks() {
  // Each name repeats the ClassName() of the class its function creates, so the two must change
  // together.
  EnregistrerClasseIntegrationQR("TIQRORI_RSTK_Suivi", [] { return std::make_unique<TIQRORI_RSTK_Suivi>(); });
  EnregistrerClasseIntegrationQR("TIQRORI_RSTK_Stock", [] { return std::make_unique<TIQRORI_RSTK_Stock>(); });
  EnregistrerClasseIntegrationQR("TIQRORI_RSTK_Inventaire", [] { return std::make_unique<TIQRORI_RSTK_Inventaire>(); });
  EnregistrerClasseIntegrationQR("TIQRORI_RSTK_StockDetail", [] { return std::make_unique<TIQRORI_RSTK_StockDetail>(); });
}

}  // namespace kel
