// The start-up runner: fixed order, each start once, ends reversed for the started steps only, a failing
// start ending what had started; and the foundation's own steps on a fresh runner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/KELFormater.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/DemarrageModules.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;

namespace {

struct Journal {
  std::vector<std::string> Lignes;
  TEtapeDemarrage Etape(int n, bool echoue = false) {
    const std::string nom = std::to_string(n);
    return {n, "M" + nom,
            [this, nom, echoue] {
              if (echoue) throw Exception("échec " + nom);
              Lignes.push_back("+" + nom);
            },
            [this, nom] { Lignes.push_back("-" + nom); }};
  }
};

TEST(DemarrageModules, OrdreFixeUneFoisEtFinsInversees) {
  Journal j;
  TDemarrageModules d;
  for (int n : {30, 1, 15, 6}) d.Enregistrer(j.Etape(n));
  d.Enregistrer({8, "sans fin", [&] { j.Lignes.push_back("+8"); }, nullptr});
  EXPECT_THROW(d.Enregistrer(j.Etape(15)), Exception);

  d.Demarrer();
  d.Demarrer();  // each start once
  EXPECT_EQ(j.Lignes, (std::vector<std::string>{"+1", "+6", "+8", "+15", "+30"}));
  // A module registered later takes its place at its number, started by the next call.
  d.Enregistrer(j.Etape(10));
  d.Demarrer();
  EXPECT_EQ(d.EtapesDemarrees(), (std::vector<int>{1, 6, 8, 15, 30, 10}));
  j.Lignes.clear();
  d.Terminer();
  EXPECT_EQ(j.Lignes, (std::vector<std::string>{"-10", "-30", "-15", "-6", "-1"}));
  j.Lignes.clear();
  d.Terminer();  // nothing started: nothing ended twice
  EXPECT_TRUE(j.Lignes.empty());
}

TEST(DemarrageModules, UnDemarrageQuiEchoueTermineCeuxDejaDemarresPuisArrete) {
  Journal j;
  TDemarrageModules d;
  d.Enregistrer(j.Etape(1));
  d.Enregistrer(j.Etape(5));
  d.Enregistrer(j.Etape(15, true));
  d.Enregistrer(j.Etape(30));
  try {
    d.Demarrer();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "échec 15");
  }
  EXPECT_EQ(j.Lignes, (std::vector<std::string>{"+1", "+5", "-5", "-1"}));
  EXPECT_TRUE(d.EtapesDemarrees().empty());
}

// The foundation's steps: the parameter line traced into the cache while tracing is off, the display
// options, the common set-up; the ends clear the line.
TEST(DemarrageModules, EtapesDeLaFondation) {
  TEnvironnementGarde garde{"TMPDIR", "XDG_CONFIG_HOME"};
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("kel_demarrage_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  ::setenv("TMPDIR", dossier.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dossier / "config").c_str(), 1);
  KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
  OptionNegatifParentheses = false;
  NbDecimalesMonetaires = 4;

  TDemarrageModules d;
  EnregistrerEtapesFondation(d);
  // The connection text a parent program hands over is read, and kept out of the trace.
  const char* argv[] = {"merav", "/DOSSIER=0042", "/COULEUR=12", "-CONNEXION=c2VjcmV0"};
  DefinirLigneCommande(4, argv);
  d.Demarrer();
  EXPECT_EQ(KELParametre::Lire("/DOSSIER="), "0042");
  EXPECT_EQ(KELParametre::Lire("-CONNEXION", '='), "c2VjcmV0");
  EXPECT_TRUE(OptionNegatifParentheses);
  EXPECT_EQ(NbDecimalesMonetaires, 2);
  EXPECT_EQ(CouleurPanneau(), 12);
  EXPECT_FALSE(KELLog::EstActive());
  EXPECT_FALSE(KELLog::ObtenirNomFichierErreurEnCours().empty());
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  bool trouve = false;
  for (const std::string& l : cache)
    trouve = trouve || l.find("Paramètres ->  /DOSSIER=0042 /COULEUR=12 -CONNEXION=*****") != std::string::npos;
  EXPECT_TRUE(trouve);
  for (const std::string& l : cache) EXPECT_EQ(l.find("c2VjcmV0"), std::string::npos) << l;

  d.Terminer();
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "");
  EXPECT_TRUE(KELLog::ObtenirNomFichierErreurEnCours().empty());

  // A non-integer colour stops the start inside the common set-up; what had started is ended.
  const char* mauvais[] = {"merav", "/COULEUR=bleu"};
  DefinirLigneCommande(2, mauvais);
  EXPECT_THROW(d.Demarrer(), EConvertError);
  EXPECT_TRUE(d.EtapesDemarrees().empty());
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "");

  DefinirLigneCommande(0, nullptr);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  InstallerCrochetsPileAppel();  // the stack capture back on for the other cases
  std::filesystem::remove_all(dossier);
}

}  // namespace
