// "Contrôle de caisse" as a registered print (see IQRControleCaisse.h).
#include "yearend/cashcontrol/qt/IQRControleCaisse.h"

#include "yearend/cashcontrol/ControleCaisse.h"

namespace kel {

namespace {

// The control of the first controlled row, no row without a computed day.
TEditionTableau EditionControlee() {
  const int32_t type = TypeControleCaisse();
  SynchroniserControles(type);
  const std::vector<TControleCaisse> controles = LireControles(type);
  if (controles.empty()) return {};
  const TResultatControleCaisse r = CalculerControleCaisse(type, controles.front());
  if (!r.Refus.empty() || r.Jours.empty()) return {};
  return EditionControleCaisse(type, controles.front(), r);
}

}  // namespace

void EnregistrerEditionControleCaisse() {
  EnregistrerClasseIntegrationQR("TIQRAsCtrlCaisse", [] {
    return std::make_unique<TIQREditionTableau>("TIQRAsCtrlCaisse", "", "Controle de caisse", EditionControlee);
  });
}

}  // namespace kel
