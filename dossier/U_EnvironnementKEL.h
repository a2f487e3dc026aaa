// The numbered environments of an installation, as start-up reads them: where programs, commons, dossiers
// and reports live and which database servers serve them.
//
// Linux has no registry: each environment is kept in the per-user settings store (KELRegistre) under the
// key "Software\VELTA-ROMIS\Global\Repertoires<n>" (n its number), one string value per field of
// TKELEnvironnement named after the field ("Libelle", "WinCommun", "SrvSQLCommuns", ...; "VerifierMiseAJour"
// and "DocoraForcerCodeCabinet" true for "1", "TRUE" or "VRAI"). The default environment's number is the value "EnvironnementParDefaut"
// of "Software\VELTA-ROMIS\Global". The client component's own list of environments does not exist here:
// no environment is found in it and nothing is stored into it.
//
// The record is the client component's (TKELEnvironnement, platformlink/composant/U_DialogueQuibClientType.h).
//
// One instance per process (GetInstance), read on the main thread at start-up.
#pragma once

#include <string>

#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {


class TEnvironnementKEL {
public:
  static TEnvironnementKEL& GetInstance();
  static void LibererInstance();

  // The default environment's number; -1 when none is recorded (AfficherMessage is accepted for the
  // callers' sake: a run that finds none fails later with the missing environment's error).
  int ObtenirNumeroEnvParDefaut(bool AfficherMessage) const;
  // The environment of that number ("-1": the default one); EGestion "L'environnement "%s" demandé
  // n'existe pas !" (the number as given) when it is not recorded.
  TKELEnvironnement RecupererEnvironnement(const std::string& Numero) const;
  // Records an environment under its number (the settings it is read from later).
  void EnregistrerEnvironnement(const TKELEnvironnement& Environnement) const;

  // The client component's copy of an environment: never found without the component.
  bool EstExisteDansQuib(const std::string& Numero, TKELEnvironnement& Environnement) const;
  // Stores an environment into the client component: nothing to do without it.
  void AffecterEnvironnementQUIB(const TKELEnvironnement& Environnement, bool AutoriserRafraichissementListeEnv,
                                 bool EnvironnementADeployer) const;

  // "Software\VELTA-ROMIS\Global\Repertoires<n>".
  static std::string CleEnvironnement(const std::string& Numero);
};

}  // namespace kel
