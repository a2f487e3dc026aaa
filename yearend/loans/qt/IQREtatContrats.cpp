// The contracts' statements as registered prints (see IQREtatContrats.h).
#include "yearend/loans/qt/IQREtatContrats.h"

#include "reports/ui/U_EditionTableau.h"

namespace kel {

TIQREtatContrats::TIQREtatContrats(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQREtatContrats::~TIQREtatContrats() = default;

void TIQREtatContrats::Preparer() {
  FEdition = Construire();
  // Without lines there is no report, and Executer then leaves the page list empty.
  FRapport = FEdition.Lignes.empty() ? nullptr : CreerEditionTableau(FEdition);
}

void TIQREtatContrats::Executer() {
  FPages.clear();
  if (FRapport) FPages = PagesQuickRep(*FRapport);
}

void TIQREtatContrats::Liberer() {
  FPages.clear();
  // The report is dropped before the edition it was made from.
  FRapport.reset();
  FEdition = TEditionTableau{};
}

std::shared_ptr<const IPageEnregistree> TIQREtatContrats::PageEdition(int Numero) const {
  // Pages are numbered from 1, so page 1 is index 0; 0 or a number past the last page throws
  // std::out_of_range.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

}  // namespace kel
