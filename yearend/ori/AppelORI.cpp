#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {
std::shared_ptr<TAppelORI>& Installe() {
  static std::shared_ptr<TAppelORI> appel = std::make_shared<TAppelORI>();
  return appel;
}
}  // namespace

TAppelORI& AppelORI() { return *Installe(); }

void DefinirAppelORI(std::shared_ptr<TAppelORI> Appel) {
  Installe() = Appel ? std::move(Appel) : std::make_shared<TAppelORI>();
}

}  // namespace kel
