/*
 * Keeps the one installed set of ledger operations and calls them for the windows that open a
 * ledger.
 */
#include "ui/qt/GrandLivreRevision.h"

#include <utility>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {
TServicesGrandLivreRevision& Installes() {
  // Built at first use, so installing works whatever the order of start-up; until then its
  // functions are empty.
  static TServicesGrandLivreRevision services;
  return services;
}
}  // namespace

void DefinirGrandLivreRevision(TServicesGrandLivreRevision Services) { Installes() = std::move(Services); }
const TServicesGrandLivreRevision& ServicesGrandLivreRevision() { return Installes(); }
bool GrandLivreRevisionInstalle() { return Installes().Afficher && Installes().Ouvert; }
// The installed test comes first because calling an empty std::function throws.
bool GrandLivreRevisionOuvert() { return GrandLivreRevisionInstalle() && Installes().Ouvert(); }

bool AfficherGrandLivreRevisionSaisie(const std::string& Compte) {
  if (!GrandLivreRevisionInstalle() || GrandLivreRevisionOuvert()) return false;
  TOptionsGrandLivreRevision options;
  options.AccesZoneSaisie = true;
  // Only a business refusal becomes a message here; another exception goes on to the caller.
  try {
    Installes().Afficher(Compte, options);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return false;
  }
  return true;
}

}  // namespace kel
