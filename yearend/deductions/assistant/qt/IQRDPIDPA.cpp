// The farming deductions' registered prints (see IQRDPIDPA.h).
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"

#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"
#include "yearend/deductions/assistant/EditionsDPIDPA.h"
#include "yearend/deductions/assistant/EditionsPartsSocialesDPI.h"
#include "yearend/deductions/assistant/StocksDPI.h"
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

void TIQREditionTableauDPI::Executer() {
  FPages.clear();
  if (FEdition.Lignes.empty()) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  if (FApres != nullptr) FApres(*rapport, FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQREditionTableauDPI::Liberer() {
  FPages.clear();
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQREditionTableauDPI::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsDPIDPA() {
  EnregistrerClasseIntegrationQR("TIQRSuiviDep", [] { return std::make_unique<TIQRSuiviDep>(); });
  // The deduction and the stock follow-up, computed as the window computes them, without showing it.
  EnregistrerClasseIntegrationQR("TIQRDPIDPA", [] {
    return std::make_unique<TIQREditionTableauDPI>("TIQRDPIDPA", "DPI/DPA - Edition de la Déduction pour investissements/pour aléas", [] {
      TDeductionDPIDPA d;
      d.Preparer();
      return EditionDPIDPA(d);
    });
  });
  EnregistrerClasseIntegrationQR("TIQRDPA", [] {
    return std::make_unique<TIQREditionTableauDPI>("TIQRDPA", "DPI/DPA - Edition de la Déduction pour aléas", [] {
      TDeductionDPIDPA d;
      d.Preparer();
      return EditionDPA(d);
    });
  });
  EnregistrerClasseIntegrationQR("TIQRDPIStock", [] {
    return std::make_unique<TIQREditionTableauDPI>("TIQRDPIStock", "DPI/DPA - DPI Stocks - Suivi et affectation", [] {
      TDeductionDPIDPA d;
      d.Preparer();
      TSuiviDPIStock s;
      s.Ouvrir(d.Periodes);
      return EditionDPIStock(s, s.CalculerReintegration(), d.Periodes[0].Fin);
    }, EncadrerMontantAffecteDPIStock);
  });
  EnregistrerClasseIntegrationQR("TIQRPlanEtalementDPI", [] {
    return std::make_unique<TIQREditionTableauDPI>("TIQRPlanEtalementDPI", "DPI/DPA - Plan d'étalement des DPI parts sociales",
                                                   [] { return EditionPlanEtalementDPI(); });
  });
  EnregistrerClasseIntegrationQR("TIQRSuiviDeductionDPI", [] {
    return std::make_unique<TIQREditionTableauDPI>("TIQRSuiviDeductionDPI", "DPI/DPA - Suivi de déduction des DPI parts sociales", [] {
      int a = 0, m = 0, j = 0;
      DecodeDate(FinExercice(), a, m, j);
      return EditionSuiviDeductionDPI(a);
    });
  });
}

}  // namespace kel
