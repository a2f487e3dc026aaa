// The accrued bank charges' generator and registered prints (see OGEAAP.h).
#include "yearend/bankcharges/qt/OGEAAP.h"

#include "reports/ui/U_EditionTableau.h"
#include "yearend/bankcharges/AgiosAPayer.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEAAP::Generer() { return GenererEcritureAgiosAuto(SaisieAnaAuto()); }

void EnregistrerEditionsAgios() {
  for (const auto& [classe, type] : {std::pair{"TIQREditionAgiosInteret", taInteret}, std::pair{"TIQREditionAgiosService", taService}}) {
    const std::string nom = classe;
    // Plain copies, because a lambda cannot capture structured bindings before C++20; captured by
    // value, they outlive the loop for the factory called later.
    const TTypeAgio t = type;
    EnregistrerClasseIntegrationQR(nom, [nom, t] {
      // The table is filled when the inner function runs, not at registration, so it reads the
      // rows of that moment.
      return std::make_unique<TIQREditionTableau>(nom, [t] {
        TEditionTableau e;
        EditionAgios(t, e);
        return e;
      });
    });
  }
}

}  // namespace kel
