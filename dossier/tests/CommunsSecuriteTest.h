// The workspace of the rights and dossier-security tests: commons C_COMMUN.MDB made from the program's
// structure file (firm "C1", a second firm "C2"), a configuration file pointing at the workspace, and the
// commons opened by the commons data module itself, which loads the rights into memory as a run does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"
#include "structures/U_BaseLivree.h"

namespace kel {

class TCommunsSecurite : public TEspaceTest {
protected:
  TCommunsSecurite();

  // Statements run on the commons file through a connection of their own.
  void Remplir(const std::vector<std::string>& Requetes);

  // The parameter line: the configuration file, then the switches given.
  void LigneDeCommande(std::vector<std::string> Switches);

  // The commons opened for the firm and the collaborator, in accounting, without progress window.
  TDataModuleBDDCommun& Ouvrir(const std::string& CabCode = "C1", const std::string& ColCode = "");

  // The message of the EGestion Action raises; "<aucune erreur>" when it raises none.
  static std::string Erreur(const std::function<void()>& Action);

  std::string Configuration;
};

}  // namespace kel
