// Shared pieces of the foundation's tests: a workspace folder of the test's own that also holds the user's
// settings, data and temporary folders (so nothing outside it is read or written), the messages the
// message box received, and the lines of the report channel.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"

namespace kel {

class TEspaceTest : public ::testing::Test {
protected:
  TEspaceTest();
  ~TEspaceTest() override;

  // A path inside the workspace.
  std::string Chemin(const std::string& Relatif) const;
  std::string Ecrire(const std::string& Relatif, const std::string& Contenu) const;
  // Writes a configuration file in the workspace and loads it as the parameter "/FICHIERCONFIG=" names it.
  void ChargerConfiguration(const std::string& NomFichier, const std::string& Contenu);
  static std::string Lire(const std::string& Chemin);
  // The report channel's text so far (the file is in the ANSI code page).
  std::string Rapport() const;
  static size_t Compter(const std::string& Texte, const std::string& Motif);

  std::vector<std::string> Messages;

private:
  // The next test of the process starts from the environment this one found, not from folders now gone.
  TEnvironnementGarde FEnvironnement{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KEL_REGISTRE_MACHINE", "TMPDIR",
                                     "SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
  std::filesystem::path FRacine;
};

}  // namespace kel
