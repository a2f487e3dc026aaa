// The multi-window ledger's manager as the revision ledger frame reaches it: the frame's multi-window button
// hands it the frame's view settings and asks it to open, or bring forward, an independent ledger window for an
// account. The manager lives above this library (the revision dashboard's windows) and installs itself at
// start-up; until it does, the frame does not offer the button. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

class TLstCptCreance;

// What a new ledger window takes from the frame that asked for it before its first showing.
struct TParametresMultiFenetrageGL {
  TDateBalance DateBalance = tdbCloture;
  int32_t IndexExNote = 0;
  bool ComparerFinExAnt = false;
  bool CocherAvance = false;
  const TLstCptCreance* LstCptCreance = nullptr;
};

class IGestionnaireMultiFenetrageGL {
public:
  virtual ~IGestionnaireMultiFenetrageGL() = default;
  // Takes the settings for the windows it opens next.
  virtual void DefinirParametres(const TParametresMultiFenetrageGL& Parametres) = 0;
  // Opens a window on the account, or brings forward the one that shows it unless AutoriserDoublon.
  virtual void AfficherGLMultiFenetrage(const std::string& Compte, bool AutoriserDoublon) = 0;
  // Closes and frees every window it opened (the revision window's closing).
  virtual void LiberationModeGLMultiFenetrage() {}
};

// Installs the manager (null removes it).
void DefinirGestionnaireMultiFenetrageGL(std::shared_ptr<IGestionnaireMultiFenetrageGL> Gestionnaire);
// The installed manager, or null.
IGestionnaireMultiFenetrageGL* GestionnaireMultiFenetrageGL();

}  // namespace kel
