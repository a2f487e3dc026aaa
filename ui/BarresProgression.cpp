// The two- and three-bar progress components (see BarresProgression.h).
#include "ui/BarresProgression.h"

#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
// Stores the captions, maxima and positions of nested progress bars and mirrors each change to an
// optional window. The factory is consulted only in the constructor, so it must be registered
// before a component is built. Executer leaves the run to the window, or does it inline:
// LancerTraitement keeps a failure, then SignalerErreur reports it.
TFabriqueFenetreBarres& Fabrique() {
  static TFabriqueFenetreBarres fabrique;
  return fabrique;
}
}  // namespace

void TBarresProgression::DefinirFabrique(TFabriqueFenetreBarres F) { Fabrique() = std::move(F); }

TBarresProgression::TBarresProgression(int Nombre, bool ErreurEDivers)
    : FNombre(Nombre), FErreurEDivers(ErreurEDivers), FBarres(Nombre) {
  // FBarres already has its size here, but the derived class is not yet constructed: the factory
  // may keep the reference but not rely on the derived type.
  if (Fabrique()) FFenetre = Fabrique()(*this);
}

TBarresProgression::~TBarresProgression() = default;

void TBarresProgression::SetTitre(const std::string& Valeur) {
  FTitre = Valeur;
  if (FFenetre) FFenetre->AppliquerTitre(Valeur);
}

void TBarresProgression::SetVisible(bool Valeur) {
  if (FFenetre) FFenetre->AppliquerVisible(Valeur);
}

void TBarresProgression::SetIntitule(int Barre, const std::string& Valeur) {
  // at() throws on a bar number out of range before the window is told anything.
  FBarres.at(Barre).Intitule = Valeur;
  if (FFenetre) FFenetre->AppliquerIntitule(Barre, Valeur);
}

void TBarresProgression::SetIndicateur(int Barre, const std::string& Valeur) {
  FBarres.at(Barre).Indicateur = Valeur;
  if (FFenetre) FFenetre->AppliquerIndicateur(Barre, Valeur);
}

void TBarresProgression::SetMax(int Barre, int Valeur) {
  FBarres.at(Barre).Max = Valeur;
  if (FFenetre) FFenetre->AppliquerMax(Barre, Valeur);
}

void TBarresProgression::SetPosition(int Barre, int Valeur) {
  FBarres.at(Barre).Position = Valeur;
  if (FFenetre) FFenetre->AppliquerPosition(Barre, Valeur);
}

void TBarresProgression::LancerTraitement() {
  if (!SurTraitement) return;
  FErreur.clear();
  try {
    SurTraitement(this);
  } catch (const std::exception& e) {
    FErreur = MessageException(e);
    // An exception with an empty message still ended the work.
    if (FErreur.empty()) FErreur = NomClasseException(e);
    FASignaler = true;
  }
}

void TBarresProgression::SignalerErreur() {
  if (!FASignaler) return;
  // Cleared before the handler runs, so a repeated or nested call does not report the same failure
  // twice.
  FASignaler = false;
  // The component, unnamed, is the sender.
  const TEmetteur composant{FNombre == 2 ? "TDoubleBarreProgression" : "TTripleBarreProgression", true, ""};
  if (FErreurEDivers) {
    TCustomExceptionsNonGerees::Traiter(&composant, EDivers(FErreur, false));
  } else {
    TCustomExceptionsNonGerees::Traiter(&composant, Exception(FErreur));
  }
}

void TBarresProgression::Executer() {
  if (FFenetre) {
    // The window runs both steps itself; going on would do the work twice.
    FFenetre->ExecuterModal();
    return;
  }
  LancerTraitement();
  SignalerErreur();
}

}  // namespace kel
