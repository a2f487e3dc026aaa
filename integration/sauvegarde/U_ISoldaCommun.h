// The web payroll status of dossiers: whether a dossier's payroll is published on the suite's web payroll
// product (iSolda), which the backup and the restore ask. Read from the commons' DOSSIER rows and from the
// client component (the product's version on the web platform); without the component the product is never
// activable, as the component's absence means. Class operations only; main thread.
#pragma once

#include <string>

namespace kel {

class ISoldaCommun {
public:
  ISoldaCommun() = delete;

  static std::string GetNom() { return "iSolda"; }
  // An empty firm code means the open firm, an empty dossier code the open dossier.
  static bool EstActivable(const std::string& CodeCabinet, const std::string& CodeDossier);
  static bool EstActif(const std::string& CodeCabinet, const std::string& CodeDossier);
  static bool PeutRestaurerSauvegarde(const std::string& CodeCabinet, const std::string& CodeDossier) {
    return !EstActif(CodeCabinet, CodeDossier);
  }
  static bool PossedeDossierAvecISoldaActif(const std::string& CodeCabinet, bool ControlerLienQuib);

private:
  // EKELException (code 1) "Dossier "<firm><dossier>" non trouvé !" for a dossier the commons lack.
  static std::string GetAdrCode(const std::string& CodeCabinet, const std::string& CodeDossier);
  static std::string ObtenirVersionIPraxova();
};

}  // namespace kel
