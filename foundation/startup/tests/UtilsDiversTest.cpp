// The general utility unit's process and file functions: folders, sizes, dates, listings, versions, the
// application mode and the set-up, the settings places and the plain text of rich text. Each case points
// the settings and temporary folders at a folder of its own and puts the environment back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class UtilsDivers : public ::testing::Test {
protected:
  UtilsDivers() {
    static int compteur = 0;
    FRacine = fs::temp_directory_path() / ("kel_utilsdivers_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
    fs::create_directories(FRacine / "tmp");
    ::setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
    ::setenv("KEL_REGISTRE_MACHINE", Chemin("machine.ini").c_str(), 1);
    ::setenv("TMPDIR", Chemin("tmp").c_str(), 1);
    ::unsetenv("XDG_STATE_HOME");
    KELParametre::ToutSupprimer();
    ReinitialiserModeApplicatif();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~UtilsDivers() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KELParametre::ToutSupprimer();
    ReinitialiserModeApplicatif();
    KELLog::Finaliser();
    KELLog::DefinirSiActive(false);
    std::error_code ec;
    fs::remove_all(FRacine, ec);
  }
  std::string Chemin(const std::string& r) const { return (FRacine / r).string(); }
  std::string Ecrire(const std::string& r, const std::string& contenu) const {
    fs::create_directories((FRacine / r).parent_path());
    std::ofstream(FRacine / r, std::ios::binary) << contenu;
    return Chemin(r);
  }
  static void Construire(std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    KELParametre::Construire(static_cast<int>(args.size()), args.data());
  }

  std::vector<std::string> Messages;

private:
  TEnvironnementGarde FGarde{"XDG_CONFIG_HOME", "KEL_REGISTRE_MACHINE", "TMPDIR",        "APPDATA",
                             "KEL_ESSAI_VAR",   "HOME",                 "XDG_STATE_HOME", "XDG_CACHE_HOME"};
  fs::path FRacine;
};

TEST(RepertoireParent, DernierSeparateurNonFinal) {
  const std::pair<const char*, const char*> cas[] = {
      {"C:\\A\\B", "C:\\A"}, {"C:\\A\\B\\", "C:\\A"}, {"fichier", ""}, {"", ""}, {"\\", ""},
      {"/home/x/y", "/home/x"}, {"/home/x/y/", "/home/x"}, {"C:\\A/B", "C:\\A"}, {"\\A", ""}};
  for (const auto& [chemin, parent] : cas) EXPECT_EQ(RepertoireParent(chemin), parent) << chemin;
}

TEST_F(UtilsDivers, VariablesDEnvironnementDeveloppees) {
  ::setenv("KEL_ESSAI_VAR", "  /srv/données ", 1);
  ::setenv("APPDATA", "/home/u/.config", 1);
  const std::pair<std::string, std::string> cas[] = {
      {"%KEL_ESSAI_VAR%/x", "/srv/données /x"},
      {"%appdata%\\Velta", "/home/u/.config\\Velta"},  // Windows names are case-blind
      {"%INCONNUE_KEL%", "%INCONNUE_KEL%"},
      {"50% et %KEL_ESSAI_VAR%", "50% et   /srv/données"},
      {"  sans variable  ", "sans variable"},
      {"%", "%"}};
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(DevelopperVariablesEnvironnement(texte), attendu) << texte;
  EXPECT_EQ(DevelopperVariablesEnvironnement(std::string(2000, 'x')).size(), 1024u);
  EXPECT_EQ(RepertoireAppData(), "/home/u/.config");
  EXPECT_EQ(RepertoireWindows(), "");
  EXPECT_EQ(RepertoireProgramFiles(), "");
}

TEST_F(UtilsDivers, FichiersEtRepertoires) {
  Ecrire("arbre/a.txt", "abc");
  Ecrire("arbre/b.dat", "");
  Ecrire("arbre/sous/c.txt", "12345");
  Ecrire("arbre/sous/plus/d.TXT", "1");
  Ecrire("arbre/.cache.txt", "x");
  fs::create_directories(Chemin("arbre/vide"));

  EXPECT_TRUE(RepertoireValide(Chemin("arbre")));
  EXPECT_FALSE(RepertoireValide(Chemin("arbre/a.txt")));
  EXPECT_FALSE(RepertoireValide(Chemin("absent")));
  EXPECT_FALSE(RepertoireValide(""));
  const fs::path avant = fs::current_path();
  fs::current_path(Chemin(""));
  EXPECT_FALSE(RepertoireValide("./arbre"));
  EXPECT_TRUE(RepertoireValide("./arbre", true));
  fs::current_path(avant);

  EXPECT_EQ(TailleFichier(Chemin("arbre/sous/c.txt")), 5);
  EXPECT_EQ(TailleFichier(Chemin("arbre/b.dat")), 0);
  EXPECT_THROW(TailleFichier(Chemin("arbre/absent")), EInOutError);
  EXPECT_THROW(TailleFichier(Chemin("arbre/sous")), EInOutError);

  TStringList fichiers;
  ListerFichiersRecursif(Chemin("arbre") + "/", "*.txt", fichiers);
  std::sort(fichiers.begin(), fichiers.end());
  const TStringList attendus = {Chemin("arbre/.cache.txt"), Chemin("arbre/a.txt"), Chemin("arbre/sous/c.txt"),
                                Chemin("arbre/sous/plus/d.TXT")};
  EXPECT_EQ(fichiers, attendus);

  TStringList dossiers;
  ListerRepertoires(Chemin("arbre"), "ne*sert*pas", dossiers);
  std::sort(dossiers.begin(), dossiers.end());
  EXPECT_EQ(dossiers, (TStringList{Chemin("arbre/sous"), Chemin("arbre/vide")}));
  ListerRepertoires(Chemin("absent"), "*", dossiers);
  EXPECT_EQ(dossiers.size(), 2u);

  EXPECT_EQ(CompterFichiers(Chemin("arbre"), "*.*"), 3);  // the folders are not counted
  EXPECT_EQ(CompterFichiers(Chemin("absent"), "*.*"), 0);

  // The date of the last write, in local time; 0 when nothing matches.
  const auto moment = std::chrono::system_clock::from_time_t(1700000000);
  fs::last_write_time(Chemin("arbre/a.txt"), fs::file_time_type::clock::from_sys(moment));
  EXPECT_NEAR(DateModificationFichier(Chemin("arbre/a.txt")), DateHeureDepuisUnix(1700000000), 1.0 / 86400);
  EXPECT_NEAR(DateModificationFichier(Chemin("arbre/a.*")), DateHeureDepuisUnix(1700000000), 1.0 / 86400);
  EXPECT_EQ(DateModificationFichier(Chemin("arbre/absent.txt")), 0);
}

TEST_F(UtilsDivers, LargeurDeFenetreLaPlusGrandeGardee) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormSaisie";
  const auto largeur = [&] {
    std::vector<TValeurRegistre> valeurs;
    TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs);
    for (const TValeurRegistre& v : valeurs)
      if (v.Nom == "Width") return v.Valeur;
    return -1;
  };
  MemoriserLargeurFenetre("FormSaisie", 800);
  EXPECT_EQ(largeur(), 800);
  MemoriserLargeurFenetre("FormSaisie", 600);
  EXPECT_EQ(largeur(), 800);
  MemoriserLargeurFenetre("FormSaisie", 1024);
  EXPECT_EQ(largeur(), 1024);
  MemoriserLargeurFenetre("Autre", 0);  // not larger than the absent 0: nothing written
  std::vector<TValeurRegistre> valeurs;
  EXPECT_FALSE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\Autre", valeurs));
}

TEST_F(UtilsDivers, VersionsDesExecutables) {
  int ma = -1, mi = -1, re = -1, bu = -1;
  TDateTime date = 0;
  TKELEnregVersionFichier build;
  ASSERT_TRUE(KELVersionFichier::Obtenir(build));
  LireVersionExecutable(ma, mi, re, bu, date);
  EXPECT_EQ(std::vector<int>({ma, mi, re, bu}),
            std::vector<int>({build.Majeure, build.Mineure, build.SousVersion, build.NumConstr}));
  EXPECT_GT(date, 0);
  // A file without version: four zeros, its own date.
  const std::string autre = Ecrire("autre.exe", "MZ");
  LireVersionExecutable(ma, mi, re, bu, date, autre);
  EXPECT_EQ(std::vector<int>({ma, mi, re, bu}), std::vector<int>({0, 0, 0, 0}));
  EXPECT_GT(date, 0);
  LireNumeroVersionFichier(KELSysteme::ObtenirCheminExecutable(), ma, mi, re, bu);
  EXPECT_EQ(ma, build.Majeure);

  ASSERT_EQ(ClesInfosVersion().size(), 24u);
  EXPECT_EQ(ClesInfosVersion().front(), "FileDescription");
  EXPECT_EQ(ClesInfosVersion().back(), "DB_D_REVISION");
  TStringList infos;
  LireInfosVersion("", infos);
  const std::string v = std::to_string(build.Majeure) + "." + std::to_string(build.Mineure) + "." +
                        std::to_string(build.SousVersion) + "." + std::to_string(build.NumConstr);
  EXPECT_EQ(infos, (TStringList{"FileVersion=" + v, "ProductVersion=" + v}));
  infos.clear();
  LireInfosVersion(autre, infos);
  EXPECT_TRUE(infos.empty());
  EXPECT_EQ(VersionWindows(), 99);
}

TEST_F(UtilsDivers, ModeApplicatifUneSeuleFois) {
  EXPECT_EQ(ModeApplicatif(), 0);
  DefinirModeApplicatif(1);
  EXPECT_EQ(ModeApplicatif(), 1);
  try {
    DefinirModeApplicatif(2);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Impossible de définir plusieurs modes applicatifs simultanément (Application win32/Serveur Web/Client Web) !");
  }
  EXPECT_EQ(ModeApplicatif(), 1);

  EXPECT_TRUE(InfosIDE::EstNomProcessIDE("kel-ide"));
  EXPECT_FALSE(InfosIDE::EstNomProcessIDE("kel-ide2"));
  EXPECT_FALSE(InfosIDE::EstNomProcessIDE("merav"));
  EXPECT_TRUE(InfosIDE::EstNomProcessIDEAncien("/opt/KEL-IDE-CLASSIQUE-7"));
  EXPECT_FALSE(InfosIDE::EstNomProcessIDEAncien("kel-ide"));
  EXPECT_FALSE(InfosIDE::EstProcessIDE());
}

// The set-up: report file, tracing from the switch or else from the setting, the panel colour, and a
// non-integer colour raising.
TEST_F(UtilsDivers, InitialisationDeLApplication) {
  struct Cas {
    std::vector<const char*> args;
    const char* reglageTracer;
    bool tracer;
    int couleur;
  };
  const Cas cas[] = {{{"/TRACER", "/COULEUR=255"}, "0", true, 255},
                     {{}, "1", true, 0},
                     {{"/COULEUR=-3", "/X"}, "", false, -3}};
  for (const Cas& c : cas) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale(), "Tracer", c.reglageTracer);
    Construire(c.args);
    DefinirModeApplicatif(3);
    InitialiserApplication();
    EXPECT_EQ(KELLog::EstActive(), c.tracer) << c.reglageTracer;
    EXPECT_EQ(CouleurPanneau(), c.couleur);
    // The colour the base forms paint their panels with.
    EXPECT_EQ(KELMacro::CouleurFond(), c.couleur);
    EXPECT_EQ(ModeApplicatif(), 0);
    EXPECT_EQ(TCustomExceptionsNonGerees::GetInstance(), nullptr);
    const std::string rapport = KELLog::ObtenirNomFichierErreurEnCours();
    ASSERT_FALSE(rapport.empty());
    EXPECT_EQ(fs::path(rapport).parent_path(), fs::path(Chemin("tmp/kel-" + std::to_string(::getuid()))));
    std::ifstream flux(rapport);
    const std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
    EXPECT_NE(texte.find("Compil"), std::string::npos);
    KELLog::Finaliser();
    KELLog::DefinirSiActive(false);
  }
  Construire({"/COULEUR=rouge"});
  EXPECT_THROW(InitialiserApplication(), EConvertError);
}

// The error report of the set-up is never a fixed name in a folder every user shares: it goes to the user's
// own folder ("kel" in $XDG_STATE_HOME when set, else "kel-<uid>" under $TMPDIR when set, else "kel" in
// ~/.local/state), which is 0700, the file 0600; a link planted in its place is not followed, the link's
// target keeps its bytes. The temporary files (base, work copies) go to "kel" in the XDG cache folder
// without $TMPDIR.
TEST_F(UtilsDivers, RapportDErreursDansLeDossierDeLUtilisateur) {
  const auto droits = [](const std::string& Chemin) {
    return static_cast<unsigned>(fs::status(Chemin).permissions() & fs::perms::all);
  };
  const std::string uid = std::to_string(::getuid());
  struct Cas {
    const char* Nom;
    bool Tmpdir, Etat;
    std::string Dossier, Temporaire;
  };
  const Cas cas[] = {
      {"TMPDIR", true, false, "tmp/kel-" + uid, "tmp/kel-" + uid},
      {"XDG_STATE_HOME et TMPDIR", true, true, "etat/kel", "tmp/kel-" + uid},
      {"XDG_STATE_HOME", false, true, "etat/kel", "cache/kel"},
      {"~/.local/state", false, false, "home/.local/state/kel", "cache/kel"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    ::setenv("HOME", Chemin("home").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", Chemin("cache").c_str(), 1);
    if (c.Tmpdir) ::setenv("TMPDIR", Chemin("tmp").c_str(), 1); else ::unsetenv("TMPDIR");
    if (c.Etat) ::setenv("XDG_STATE_HOME", Chemin("etat").c_str(), 1); else ::unsetenv("XDG_STATE_HOME");
    Construire({});
    InitialiserApplication();
    const std::string rapport = KELLog::ObtenirNomFichierErreurEnCours();
    EXPECT_EQ(rapport, Chemin(c.Dossier + "/erreurs_" + KELSysteme::ObtenirNomExecutable() + ".rpt"));
    EXPECT_EQ(droits(Chemin(c.Dossier)), 0700u);
    EXPECT_EQ(droits(rapport), 0600u);
    EXPECT_EQ(KELChemin::GetCheminTempUtilisateur(), Chemin(c.Temporaire));
    EXPECT_EQ(droits(Chemin(c.Temporaire)), 0700u);
    KELLog::Finaliser();
  }

  // A report left readable by an earlier version is made the user's alone; a link in its place is refused.
  ::setenv("TMPDIR", Chemin("tmp").c_str(), 1);
  ::unsetenv("XDG_STATE_HOME");
  const std::string rapport = Chemin("tmp/kel-" + uid + "/erreurs_" + KELSysteme::ObtenirNomExecutable() + ".rpt");
  fs::permissions(rapport, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  InitialiserApplication();
  EXPECT_EQ(droits(rapport), 0600u);
  KELLog::Finaliser();
  fs::remove(rapport);
  const std::string cible = Ecrire("autre/cible.txt", "intact");
  fs::create_symlink(cible, rapport);
  InitialiserApplication();
  EXPECT_FALSE(KELLog::EstFichierErreurActif());
  std::ifstream flux(cible);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()), "intact");
  KELLog::Finaliser();
}

// The set-up loads the macro the command line names.
TEST_F(UtilsDivers, InitialisationChargeLaMacro) {
  const std::string fichier = Ecrire("tmp/macro.txt", "; essai\n#FormEssai\nBtnOk cliquer\n");
  const std::string arg = "/MACRO=" + fichier;
  Construire({arg.c_str()});
  InitialiserApplication();
  EXPECT_EQ(KELMacro::Lignes(), (std::vector<std::string>{"#FORMESSAI", "BTNOK CLIQUER"}));
  EXPECT_TRUE(KELMacro::MacroEnCours());
  KELLog::Finaliser();
  KELMacro::Liberer();

  // The macro player is prepared before the panel colour is read: a non-integer colour that stops the
  // set-up finds the macro already loaded.
  Construire({arg.c_str(), "/COULEUR=rouge"});
  EXPECT_THROW(InitialiserApplication(), EConvertError);
  EXPECT_EQ(KELMacro::Lignes(), (std::vector<std::string>{"#FORMESSAI", "BTNOK CLIQUER"}));
  KELLog::Finaliser();
  KELMacro::Liberer();
}

TEST(RTFEnTexte, TexteVisibleDuTexteRiche) {
  const std::pair<std::string, std::string> cas[] = {
      {"", ""},
      {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
       "\\f0\\fs20 Bonjour\\par Deuxi\\'e8me ligne\\par}",
       "Bonjour\r\nDeuxième ligne\r\n"},
      {"{\\rtf1 A\\tab B\\line C\\par\\par D}", "A\tB\r\nC\r\n\r\nD\r\n"},
      {"{\\rtf1{\\*\\generator Msftedit;}{\\info{\\title T}}\\uc1\\u8364?\\u-3?x \\{\\}\\\\}", "€\xef\xbf\xbd" "x {}\\\r\n"},
      {"{\\rtf1 {\\b gras} et {\\i italique}\\par}", "gras et italique\r\n"},
      {"{\\rtf1 non ferm\\'e9", "non fermé\r\n"},
      {"texte simple\r\nsur deux lignes", "texte simple\r\nsur deux lignes\r\n"}};
  for (const auto& [riche, texte] : cas) EXPECT_EQ(RTFEnTexte(riche), texte) << riche;
}

}  // namespace
