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
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"
#include "ui/KelMessageDlg.h"

namespace kel {

class TEspaceTest : public ::testing::Test {
protected:
  TEspaceTest() {
    static int compteur = 0;
    FRacine = std::filesystem::temp_directory_path() /
              ("kel_dossier_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
    std::filesystem::create_directories(FRacine / "tmp");
    std::filesystem::create_directories(FRacine / "prog");
    ::setenv("HOME", Chemin("home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", Chemin("donnees").c_str(), 1);
    ::setenv("KEL_REGISTRE_MACHINE", Chemin("machine.ini").c_str(), 1);
    ::setenv("TMPDIR", Chemin("tmp").c_str(), 1);
    for (const char* v : {"SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION"}) ::unsetenv(v);
    DefinirRepertoireExecutable(Chemin("prog"));
    KELParametre::ToutSupprimer();
    ViderParametrageCommun();
    AppliEnCours().clear();
    ProgrammeGED() = 0;
    LibererModulesDonnees();
    OublierConnexionCollaborateur();
    OublierMotsDePasseSaisis();
    ReinitialiserEtatInitBDD();
    KELLog::CreerFichierLog(Chemin("tmp"), "rapport.rpt");
    KelMessageDlg::DefinirRedirectionMessages(
        [this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~TEspaceTest() override {
    // The commons opened by the case are closed while its files are still there.
    try {
      LibererModulesDonnees();
      OublierConnexionCollaborateur();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "fermeture des communs : " << e.what();
    }
    ViderParametrageCommun();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KELLog::Finaliser();
    std::error_code ec;
    std::filesystem::remove_all(FRacine, ec);
  }

  // A path inside the workspace.
  std::string Chemin(const std::string& Relatif) const { return (FRacine / Relatif).string(); }
  std::string Ecrire(const std::string& Relatif, const std::string& Contenu) const {
    const std::filesystem::path chemin = FRacine / Relatif;
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << Contenu;
    return chemin.string();
  }
  // Writes a configuration file in the workspace and loads it as the parameter "/FICHIERCONFIG=" names it.
  void ChargerConfiguration(const std::string& NomFichier, const std::string& Contenu) {
    const std::string parametre = "/FICHIERCONFIG=" + Ecrire(NomFichier, Contenu);
    const char* argv[] = {"programme", parametre.c_str()};
    KELParametre::Construire(2, argv);
    ViderParametrageCommun();
    ChargerParametrageCommun();
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream flux(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  }
  // The report channel's text so far (the file is in the ANSI code page).
  std::string Rapport() const { return pagescode::DepuisANSI(Lire(Chemin("tmp/rapport.rpt"))); }
  static size_t Compter(const std::string& Texte, const std::string& Motif) {
    size_t n = 0;
    for (size_t p = Texte.find(Motif); p != std::string::npos; p = Texte.find(Motif, p + 1)) ++n;
    return n;
  }

  std::vector<std::string> Messages;

private:
  // The next test of the process starts from the environment this one found, not from folders now gone.
  TEnvironnementGarde FEnvironnement{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KEL_REGISTRE_MACHINE", "TMPDIR",
                                     "SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION"};
  std::filesystem::path FRacine;
};

}  // namespace kel
