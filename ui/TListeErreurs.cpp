// The error list (see TListeErreurs.h).
#include "ui/TListeErreurs.h"

#include "foundation/U_Macro.h"

namespace kel {

void TListeErreurs::AlimenterDictionnaireLienErreur(const std::map<int, std::string>* Dictionnaire) {
  if (!Dictionnaire) return;
  FLiens = *Dictionnaire;
  FAvecLiens = true;
}

std::string TListeErreurs::Lien(int Index) const {
  if (!FAvecLiens) return std::string();
  auto it = FLiens.find(Index);
  return it == FLiens.end() ? std::string() : it->second;
}

void TListeErreurs::OublierLiens() {
  FLiens.clear();
  FAvecLiens = false;
}

bool TListeErreurs::ReporterDansCompteRendu() const {
  for (const std::string& ligne : FLignes) AjouterCompteRendu(ligne);
  return FLignes.empty();
}

}  // namespace kel
