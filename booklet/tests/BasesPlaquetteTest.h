// The booklet bases of a test installation: the delivered one made from the program's structure into the
// workspace's Base folder, the firm's own one on the commons' store (a file of the commons folder, or a schema
// of the test run's MariaDB server), and the statements folder of the workspace.
#pragma once

#include <functional>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationTest.h"
#include "structures/U_BaseLivree.h"

namespace kel {

// Fichier: the firm's base in the commons folder («C_PLAQ<radical>.MDB»).
inline void InstallerBasesPlaquette(const std::function<std::string(const std::string&)>& Chemin, bool SurServeur,
                                    const std::string& Fichier = "C_PLAQPERS.MDB") {
  ParametrageCommun().RepEtat = Chemin("etats");
  for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"})
    GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
  const auto structure = RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT";
  if (SurServeur)
    TInstallationMariaDB::CreerSchema(structure, TInstallationMariaDB::SchemaCommun(), "C_PLAQPERS");
  else
    CreerBaseDepuisStructureCopie(structure.string(), Chemin("commun/" + Fichier));
}

}  // namespace kel
