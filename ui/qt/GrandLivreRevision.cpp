#include "ui/qt/GrandLivreRevision.h"

#include <utility>

namespace kel {

namespace {
TServicesGrandLivreRevision& Installes() {
  static TServicesGrandLivreRevision services;
  return services;
}
}  // namespace

void DefinirGrandLivreRevision(TServicesGrandLivreRevision Services) { Installes() = std::move(Services); }
const TServicesGrandLivreRevision& ServicesGrandLivreRevision() { return Installes(); }
bool GrandLivreRevisionInstalle() { return Installes().Afficher && Installes().Ouvert; }
bool GrandLivreRevisionOuvert() { return GrandLivreRevisionInstalle() && Installes().Ouvert(); }

}  // namespace kel
