// Reading back the stored origin of an entry.
#include "entries/engine/EcritureTypes.h"

namespace kel {

TStatutEcriture StatutEcritureDepuisEntier(int64_t Valeur) {
  if (Valeur < 0 || Valeur > 10) return TStatutEcriture::tseSaisie;
  return static_cast<TStatutEcriture>(Valeur);
}

}  // namespace kel
