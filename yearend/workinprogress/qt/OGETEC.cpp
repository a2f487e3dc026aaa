// The work-in-progress assistant's generator of the mass generation (see OGETEC.h).
#include "yearend/workinprogress/qt/OGETEC.h"

#include "yearend/workinprogress/TravauxEnCours.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETEC::Generer() { return GenererEcritureTECAuto(SaisieAnaAuto()); }

}  // namespace kel
