// The dossier of the text asset import's tests: on the SQLite store, accounts of 8 characters, the assets' base
// open, the registry in the workspace's "config" folder (given back after), no message redirected (the test
// installs its message box), and the input files written in "in".
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/tests/EnvironnementTest.h"

namespace kel {

class TImportImmoASCIIDossierTest : public TDossierOuvertTest {
protected:
  TImportImmoASCIIDossierTest() : TDossierOuvertTest(true) {
    Parametre("PAR_LONG_CPT", 8);
    DataModuleBDDImmo().OuvrirDossier(false);
    std::filesystem::create_directories(Chemin("config"));
    setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
    // The questions go to the test's message box, not to the workspace's sink.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~TImportImmoASCIIDossierTest() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDImmo().FermerDossier();
  }
  // The input file Nom holding Texte byte for byte; its path.
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    std::filesystem::create_directories(Chemin("in"));
    const std::string chemin = Chemin("in/" + Nom);
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << Texte;
    return chemin;
  }
  static std::vector<std::string> Immo(const std::string& Requete) { return Lignes(Requete, "DB_D_IMMO"); }

private:
  TEnvironnementGarde FConfig{"XDG_CONFIG_HOME"};
};

}  // namespace kel
