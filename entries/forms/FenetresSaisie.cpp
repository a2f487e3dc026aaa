// The windows of the entry tools in force (see the header).
#include "entries/forms/FenetresSaisie.h"

namespace kel {

namespace {
// The static is built on the first call, so whichever of the functions below runs first finds a
// set in place, and the pointer is never null.
std::shared_ptr<IFenetresSaisie>& Installees() {
  static std::shared_ptr<IFenetresSaisie> fenetres = std::make_shared<TFenetresSaisieAbsentes>();
  return fenetres;
}
TSaisieChampsLibres& ChampsLibres() {
  static TSaisieChampsLibres saisir;
  return saisir;
}
}  // namespace

void DefinirSaisieChampsLibres(TSaisieChampsLibres Saisir) { ChampsLibres() = std::move(Saisir); }
bool SaisieChampsLibresInstallee() { return static_cast<bool>(ChampsLibres()); }
bool SaisirChampsLibres(IGenererEcriture& GenEcr, int32_t NumLgn) {
  // Calling an empty std::function throws std::bad_function_call, hence the test before the call.
  return ChampsLibres() ? ChampsLibres()(GenEcr, NumLgn) : false;
}

IFenetresSaisie& FenetresSaisie() { return *Installees(); }

// The previous set is released here: a reference kept from FenetresSaisie() outlives it only if
// another owner still holds that set.
void DefinirFenetresSaisie(std::shared_ptr<IFenetresSaisie> Fenetres) {
  Installees() = Fenetres ? std::move(Fenetres) : std::make_shared<TFenetresSaisieAbsentes>();
}

}  // namespace kel
