#include "data/PanneauStatutServeur.h"

#include <atomic>

#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Set and read on the main thread; atomic so that a request of another thread, which only reads them to
// leave them alone, never races with the main window setting them.
std::atomic<IPanneauStatutServeur*> gPanneauStatut{nullptr};
std::atomic<IBarreStatutServeur*> gBarreStatut{nullptr};

bool EcrireStatutServeur(const std::string& Texte) {
  if (!EstThreadPrincipal()) return false;
  IPanneauStatutServeur* panneau = gPanneauStatut.load();
  IBarreStatutServeur* barre = gBarreStatut.load();
  if (panneau == nullptr || barre == nullptr) return false;
  panneau->EcrireTexte(Texte);
  barre->Repeindre();
  return true;
}

}  // namespace

void DefinirStatutServeur(IPanneauStatutServeur* Panneau, IBarreStatutServeur* Barre) {
  gPanneauStatut.store(Panneau);
  gBarreStatut.store(Barre);
}

IPanneauStatutServeur* PanneauStatutServeur() { return gPanneauStatut.load(); }
IBarreStatutServeur* BarreStatutServeur() { return gBarreStatut.load(); }

namespace {
// Requests of the main thread under way: one inside another (a reopening within a read) leaves the mark to the
// outer one.
int gRequetesEnCours = 0;
}  // namespace

TActiviteServeur::TActiviteServeur() : FPrincipal(EstThreadPrincipal()) {
  if (FPrincipal && gRequetesEnCours++ == 0) FAffiche = EcrireStatutServeur("1");
}

TActiviteServeur::~TActiviteServeur() {
  if (!FPrincipal) return;
  --gRequetesEnCours;
  if (FAffiche) EcrireStatutServeur("");
}

}  // namespace kel
