/*
 * Holds the installed multi-window manager in one shared pointer, empty until first set; the
 * setter replaces it and the getter lends it without ownership.
 */
#include "revision/ledger/qt/MultiFenetrageGL.h"

namespace kel {

namespace {

std::shared_ptr<IGestionnaireMultiFenetrageGL>& Gestionnaire() {
  static std::shared_ptr<IGestionnaireMultiFenetrageGL> gestionnaire;
  return gestionnaire;
}

}  // namespace

void DefinirGestionnaireMultiFenetrageGL(std::shared_ptr<IGestionnaireMultiFenetrageGL> Valeur) { Gestionnaire() = std::move(Valeur); }

IGestionnaireMultiFenetrageGL* GestionnaireMultiFenetrageGL() { return Gestionnaire().get(); }

}  // namespace kel
