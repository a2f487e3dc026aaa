// The payroll-based assistants' registered prints (see IQRAssistantsPaie.h).
#include "yearend/payrollassistants/qt/IQRAssistantsPaie.h"

#include "reports/qt/ImpressionVREQt.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

TIQRORI_Paie::TIQRORI_Paie(std::string Classe, std::function<TEditionTableau()> Edition)
    : TIntegrationQR("", false), FClasse(std::move(Classe)), FConstruire(std::move(Edition)) {}

void TIQRORI_Paie::Preparer() { FEdition = FConstruire(); }

void TIQRORI_Paie::Executer() {
  FPages.clear();
  if (FEdition.Lignes.empty()) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRORI_Paie::Liberer() {
  FPages.clear();
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQRORI_Paie::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionsAssistantsPaie() {
  EnregistrerClasseIntegrationQR("TIQRORI_CP", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_CP", EditionProvisionsCP); });
  EnregistrerClasseIntegrationQR("TIQRORI_RTT", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_RTT", EditionProvisionsRTT); });
  EnregistrerClasseIntegrationQR("TIQRORI_RAP", [] { return std::make_unique<TIQRORI_Paie>("TIQRORI_RAP", EditionRemunerationsAPayer); });
}

}  // namespace kel
