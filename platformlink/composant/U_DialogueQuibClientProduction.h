// The production service of the client component: the environments deployed for every workstation of the
// firm-client database, their folder settings held as a JSON text. Below the dossier layer, whose environment
// list opens it at start-up.
#pragma once

#include <string>

#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

namespace kel {

class TKELProduction : public TKELProductionBase {
public:
  static constexpr const char* NomClasse = "TKELProduction";
  bool Connecter();
  bool Connecter(const std::string& Utilisateur, const std::string& MotDePasse, const std::string& Adresse,
                 const std::string& NomBase);
  bool EstConnecte() const { return FEstConnecte; }
  TKELEnvironnement getEnvironnement(const std::string& Numero);
  TArrayOfKELEnvironnement RecupererEnvironnements();
  bool setEnvironnement(const TKELEnvironnement& Environnement, bool EnvADeployer);
  bool DesactiverDeploiementEnvironnement(const TKELEnvironnement& Environnement);
  // The folder settings: JSON of the record, and the record read from its JsonConfig (emptied, with a
  // report line, when the text is not JSON or lacks a required member).
  static std::string EcrireJsonConfig(const TKELEnvironnement& Environnement);
  static void LireJsonConfig(TKELEnvironnement& Environnement);

private:
  bool FEstConnecte = false;
};

}  // namespace kel
