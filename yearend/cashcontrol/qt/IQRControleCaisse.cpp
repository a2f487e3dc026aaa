// "Contrôle de caisse" as a registered print (see IQRControleCaisse.h).
#include "yearend/cashcontrol/qt/IQRControleCaisse.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

void TIQRAsCtrlCaisse::Preparer() {
  FLignes = false;
  const int32_t type = TypeControleCaisse();
  SynchroniserControles(type);
  const std::vector<TControleCaisse> controles = LireControles(type);
  if (controles.empty()) return;
  const TResultatControleCaisse r = CalculerControleCaisse(type, controles.front());
  if (!r.Refus.empty() || r.Jours.empty()) return;
  FEdition = EditionControleCaisse(type, controles.front(), r);
  FLignes = true;
}

void TIQRAsCtrlCaisse::Executer() {
  FPages.clear();
  if (!FLignes) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRAsCtrlCaisse::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQRAsCtrlCaisse::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionControleCaisse() {
  EnregistrerClasseIntegrationQR("TIQRAsCtrlCaisse", [] { return std::make_unique<TIQRAsCtrlCaisse>(); });
}

}  // namespace kel
