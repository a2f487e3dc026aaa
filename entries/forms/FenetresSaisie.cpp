// The windows of the entry tools in force (see the header).
#include "entries/forms/FenetresSaisie.h"

namespace kel {

namespace {
std::shared_ptr<IFenetresSaisie>& Installees() {
  static std::shared_ptr<IFenetresSaisie> fenetres = std::make_shared<TFenetresSaisieAbsentes>();
  return fenetres;
}
}  // namespace

IFenetresSaisie& FenetresSaisie() { return *Installees(); }

void DefinirFenetresSaisie(std::shared_ptr<IFenetresSaisie> Fenetres) {
  Installees() = Fenetres ? std::move(Fenetres) : std::make_shared<TFenetresSaisieAbsentes>();
}

}  // namespace kel
