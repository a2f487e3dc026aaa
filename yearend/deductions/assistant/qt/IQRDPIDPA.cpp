// The farming deductions' registered prints (see IQRDPIDPA.h).
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"

#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {

void TIQRSuiviDep::Preparer() {
  FEdition = EditionSuiviDEP(true);
  if (FEdition.Lignes.empty()) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer", mtInformation, mbOKSeul);
}

void TIQRSuiviDep::Executer() {
  FPages.clear();
  if (FEdition.Lignes.empty()) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRSuiviDep::Liberer() {
  FPages.clear();
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQRSuiviDep::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionsDPIDPA() {
  EnregistrerClasseIntegrationQR("TIQRSuiviDep", [] { return std::make_unique<TIQRSuiviDep>(); });
}

}  // namespace kel
