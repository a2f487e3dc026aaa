// The revision dashboard refreshed from the revision window (see TableauDeBordBalance.h).
#include "revision/workspace/qt/TableauDeBordBalance.h"

#include "revision/dashboard/qt/F_TableauDeBordRevision.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

void RafraichirTableauDeBordAffiche() {
  auto* tdb = dynamic_cast<TFormTableauDeBordRevision*>(FenetreExistante("TFormTableauDeBordRevision"));
  if (tdb != nullptr && tdb->isVisible()) tdb->Rafraichir();
}

}  // namespace kel
