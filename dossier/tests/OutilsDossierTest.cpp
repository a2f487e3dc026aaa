#include "dossier/tests/OutilsDossierTest.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/U_EnvironnementKEL.h"

namespace kel {

TEspaceTest::TEspaceTest() {
  static int compteur = 0;
  FRacine = std::filesystem::temp_directory_path() /
            ("kel_dossier_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
  // A workspace left by an earlier process that had this id (killed before its clean-up) is not this case's.
  std::filesystem::remove_all(FRacine);
  std::filesystem::create_directories(FRacine / "tmp");
  std::filesystem::create_directories(FRacine / "prog");
  ::setenv("HOME", Chemin("home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", Chemin("donnees").c_str(), 1);
  ::setenv("KEL_REGISTRE_MACHINE", Chemin("machine.ini").c_str(), 1);
  ::setenv("TMPDIR", Chemin("tmp").c_str(), 1);
  for (const char* v : {"SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
    ::unsetenv(v);
  DefinirRepertoireExecutable(Chemin("prog"));
  KELParametre::ToutSupprimer();
  ViderParametrageCommun();
  // The links with the component read the settings of this layer, as the management unit's start-up has them.
  InstallerServicesLiensQuib();
  // The fixed-asset module opens and closes with the dossier, as the program installs it at start-up.
  InstallerModuleImmo();
  AppliEnCours().clear();
  ProgrammeGED() = 0;
  LibererModulesDonnees();
  OublierConnexionCollaborateur();
  // The environment list read by a case is of its settings files, gone with its workspace.
  TEnvironnementKEL::LibererInstance();
  OublierMotsDePasseSaisis();
  ReinitialiserEtatInitBDD();
  KELLog::CreerFichierLog(Chemin("tmp"), "rapport.rpt");
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
}

TEspaceTest::~TEspaceTest() {
  // The commons opened by the case are closed while its files are still there.
  try {
    LibererModulesDonnees();
    OublierConnexionCollaborateur();
    TEnvironnementKEL::LibererInstance();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "fermeture des communs : " << e.what();
  }
  ViderParametrageCommun();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KELLog::Finaliser();
  std::error_code ec;
  std::filesystem::remove_all(FRacine, ec);
}

std::string TEspaceTest::Chemin(const std::string& Relatif) const { return (FRacine / Relatif).string(); }

std::string TEspaceTest::Ecrire(const std::string& Relatif, const std::string& Contenu) const {
  const std::filesystem::path chemin = FRacine / Relatif;
  std::filesystem::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << Contenu;
  return chemin.string();
}

void TEspaceTest::ChargerConfiguration(const std::string& NomFichier, const std::string& Contenu) {
  const std::string parametre = "/FICHIERCONFIG=" + Ecrire(NomFichier, Contenu);
  const char* argv[] = {"programme", parametre.c_str()};
  KELParametre::Construire(2, argv);
  ViderParametrageCommun();
  ChargerParametrageCommun();
}

std::string TEspaceTest::Lire(const std::string& Chemin) {
  std::ifstream flux(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

std::string TEspaceTest::Rapport() const { return pagescode::DepuisANSI(Lire(Chemin("tmp/rapport.rpt"))); }

size_t TEspaceTest::Compter(const std::string& Texte, const std::string& Motif) {
  size_t n = 0;
  for (size_t p = Texte.find(Motif); p != std::string::npos; p = Texte.find(Motif, p + 1)) ++n;
  return n;
}

}  // namespace kel
