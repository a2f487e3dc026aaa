// Online and context help on CP1252 reference files, with a recording shell and captured messages; the size
// rule of the hint window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "ui/AideEnLigne.h"
#include "ui/KELShell.h"

using namespace kel;

namespace {

// Runs the help classes on small files written to a temporary folder, and watches two outlets:
// addresses sent to the shell, recorded here, and messages caught by a redirection. The fixture
// replaces the program's shell, message output and command line, which are shared by the whole
// process, so TearDown puts them back. The command line must be set before a help object is built
// or loaded, since options such as "/AIDE-" decide whether it is available. The last two tests
// check pure text and size rules without the fixture.
struct ShellTrace : IShell {
  std::vector<std::string> ouverts;
  void Ouvrir(const std::string& d) override { ouverts.push_back(d); }
};

class Aide : public ::testing::Test {
protected:
  // Prepares a folder named after the process number, so that parallel runs do not share files,
  // then the base address the online help reads.
  void SetUp() override {
    dossier = std::filesystem::temp_directory_path() / ("kel_aide_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    ::setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
    shell = std::make_shared<ShellTrace>();
    KELShell::Definir(shell);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { messages.push_back(m); });
    Ligne({"prog"});
    std::string exe = KELSysteme::ObtenirNomExecutable();
    // Keeps the name after the last separator of either kind. Without one, find_last_of gives
    // npos, and npos + 1 wraps to 0, which keeps the whole name.
    exe = exe.substr(exe.find_last_of("/\\") + 1);
    // The address is written under both names, plain and "_Alpha", so the tests do not depend on
    // which one is looked up.
    for (const char* suffixe : {"", "_Alpha"})
      KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Aide", UpperCase(exe) + suffixe,
                          "https://aide.exemple/");
  }
  void TearDown() override {
    KELShell::Definir(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Ligne({"prog"});
    std::filesystem::remove_all(dossier);
  }
  // The first argument stands for the program name, so {"prog"} alone means no option.
  static void Ligne(std::vector<const char*> args) { KELParametre::Construire(static_cast<int>(args.size()), args.data()); }
  // Binary mode keeps the line ends and CP1252 bytes as given. The temporary stream closes at the
  // end of its statement, so the file is complete when the path is returned.
  std::string Fichier(const char* nom, const std::string& octets) {
    const auto chemin = dossier / nom;
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin.string();
  }
  std::filesystem::path dossier;
  std::shared_ptr<ShellTrace> shell;
  std::vector<std::string> messages;
};

}  // namespace

TEST_F(Aide, EnLigneAutresProgrammes) {
  TAideEnLigne aide(Fichier("MRVAide.cor", "FormA=Compta;pagea.htm#ancre\r\nFormB=Sujet;r\xE9gl.htm\r\nFormC=sans page\r\n"),
                    false);
  ASSERT_TRUE(aide.AideDispo());
  EXPECT_EQ(aide.URLAide(), "https://aide.exemple/");
  struct Cas {
    const char* reference;
    const char* forcer;
    const char* adresse;
  };
  // Names are found whatever their case. A forced query goes before the "#" part, as a URL
  // requires, and the CP1252 byte E9 comes out as UTF-8. The last reference is not in the file:
  // having a ";", it is used as an entry itself.
  const Cas cas[] = {
      {"FORMA", "", "https://aide.exemple/pagea.htm#ancre"},
      {"FormA", "?x=1", "https://aide.exemple/pagea.htm?x=1#ancre"},
      {"FormB", "", "https://aide.exemple/r\xC3\xA9gl.htm"},
      {"FormC", "", "https://aide.exemple/"},  // no ";": the base and the parameters only
      {"Sujet;direct.htm#b", "", "https://aide.exemple/direct.htm#b"},
  };
  for (const Cas& c : cas) {
    // Emptied for each case, so the comparison also proves that exactly one address was opened.
    shell->ouverts.clear();
    EXPECT_EQ(aide.AppelAide(c.reference, c.forcer), 1) << c.reference;
    EXPECT_EQ(shell->ouverts, std::vector<std::string>{c.adresse}) << c.reference;
  }
  shell->ouverts.clear();
  // An unknown name without ";" returns 0, opens nothing and gives the message instead.
  EXPECT_EQ(aide.AppelAide("Inconnue"), 0);
  EXPECT_TRUE(shell->ouverts.empty());
  EXPECT_EQ(messages, std::vector<std::string>{"Aucune rubrique d'aide n'est associée à cette fenêtre !"});
}

TEST_F(Aide, EnLigneComptaEtAideCoupee) {
  Ligne({"prog", "/UUID=42"});
  TAideEnLigne compta(Fichier("MRVAide.zen", "FormA=https://ailleurs.exemple/a.htm\r\n"), true);
  // ParamURL changes with use: it holds the version parameter at first, then the address found by
  // the call below.
  EXPECT_EQ(compta.ParamURL(), "?version=entreprise");
  EXPECT_EQ(compta.AppelAide("forma"), 1);
  EXPECT_EQ(compta.ParamURL(), "https://ailleurs.exemple/a.htm");
  EXPECT_TRUE(messages.empty());
  // A window without a page is told, as in the other programs.
  EXPECT_EQ(compta.AppelAide("inconnue"), 0);
  // Still one address: the unknown window added none.
  EXPECT_EQ(shell->ouverts, std::vector<std::string>{"https://ailleurs.exemple/a.htm"});
  EXPECT_EQ(messages, std::vector<std::string>{"Aucune rubrique d'aide n'est associée à cette fenêtre !"});

  // The file is valid here, so only the option can explain that the help is off. The count of
  // opened addresses stays at 1.
  Ligne({"prog", "/AIDE-"});
  TAideEnLigne coupee(Fichier("MRVAide.cor", "FormA=S;a.htm\r\n"), false);
  EXPECT_FALSE(coupee.AideDispo());
  EXPECT_EQ(coupee.AppelAide("FormA"), 0);
  EXPECT_EQ(shell->ouverts.size(), 1u);
  // Without any reference file the help is simply unavailable.
  Ligne({"prog"});
  EXPECT_FALSE(TAideEnLigne((dossier / "absent.cor").string(), false).AideDispo());
}

TEST_F(Aide, Contextuelle) {
  // Text before the first "#" is ignored. Headings are trimmed and put in capitals, and the lines
  // under one are joined with the currency sign, C2 A4 in UTF-8.
  TAideContextuelle aide(Fichier("MRVAide.ctx", "ignor\xE9\r\n#FormA.EditNom\r\nligne 1\r\nligne 2\r\nligne 3\r\n"
                                                "#  edittout  \r\nprix \xA4 en euros\r\n#VIDE\r\n"));
  ASSERT_TRUE(aide.AideDispo());
  EXPECT_EQ(aide.Entrees().size(), 3u);
  EXPECT_EQ(aide.Entrees().at("FORMA.EDITNOM"), "ligne 1\xC2\xA4ligne 2\xC2\xA4ligne 3");
  EXPECT_EQ(aide.Texte("FormA", "EditNom", "bulle"), "ligne 1\nligne 2\nligne 3");
  // No entry names FormB, so the one for the control alone answers. A currency sign in the text
  // itself also becomes a line break.
  EXPECT_EQ(aide.Texte("FormB", "EditTout", "bulle"), "prix \n en euros");
  // Without an entry the hint passed in is returned, with its separators turned into line breaks
  // too.
  EXPECT_EQ(aide.Texte("FormB", "Autre", "bulle\xC2\xA4suite"), "bulle\nsuite");
  // An entry with no text still counts as found and replaces the hint, whereas an empty form name
  // gives nothing at all.
  EXPECT_EQ(aide.Texte("FormB", "Vide", "bulle"), "");
  EXPECT_EQ(aide.Texte("", "EditNom", "bulle"), "");
  EXPECT_FALSE(TAideContextuelle((dossier / "absent.ctx").string()).AideDispo());
}

// The program's helps come from the files beside it: the accounting program's page file, the context file;
// a missing file gives no help, and "/AIDE-" turns both off.
TEST_F(Aide, AidesDuProgrammeDepuisSesFichiers) {
  Fichier("MRVAide.zen", "FormCompte=https://aide.exemple/compte.htm\r\n");
  Fichier("MRVAide.ctx", "#FormCompte.EditCode\r\nLe code du compte\r\n");
  ChargerAidesProgramme(dossier.string(), true);
  ASSERT_NE(AideEnLigneProgramme(), nullptr);
  ASSERT_NE(AideContextuelleProgramme(), nullptr);
  EXPECT_TRUE(AideEnLigneProgramme()->AideDispo());
  EXPECT_EQ(AideEnLigneProgramme()->AppelAide("FormCompte"), 1);
  EXPECT_EQ(shell->ouverts, std::vector<std::string>{"https://aide.exemple/compte.htm"});
  EXPECT_EQ(AideContextuelleProgramme()->Texte("FormCompte", "EditCode", ""), "Le code du compte");
  // The other programs' page file is not the accounting program's.
  ChargerAidesProgramme(dossier.string(), false);
  EXPECT_EQ(AideEnLigneProgramme(), nullptr);
  Ligne({"prog", "/AIDE-"});
  ChargerAidesProgramme(dossier.string(), true);
  // Either outcome is accepted for the page help under "/AIDE-": no object, or one that is
  // unavailable.
  EXPECT_FALSE(AideEnLigneProgramme() && AideEnLigneProgramme()->AideDispo());
  EXPECT_EQ(AideContextuelleProgramme(), nullptr);
  // The folder is emptied and the option lifted, so the null results below come from the missing
  // files alone. They also show that loading again discards the helps loaded before.
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  Ligne({"prog"});
  ChargerAidesProgramme(dossier.string(), true);
  EXPECT_EQ(AideEnLigneProgramme(), nullptr);
  EXPECT_EQ(AideContextuelleProgramme(), nullptr);
}

TEST(Shell, LeRapportTaitLesParametresDUneAdresse) {
  // For a web address, whatever its case, all that follows the first "?" or "#" is replaced. An
  // address with neither stays whole, and so does a local path, even with a "?" in its name.
  const std::pair<std::string, std::string> cas[] = {
      {"https://h.fr/iPraxova?CMD=PANIEREWEB&CNX=abc&UUID=secret", "https://h.fr/iPraxova?…"},
      {"HTTP://h.fr/aide#ancre", "HTTP://h.fr/aide?…"},
      {"https://h.fr/aide/page.htm", "https://h.fr/aide/page.htm"},
      {"/tmp/doc?1.pdf", "/tmp/doc?1.pdf"},
  };
  for (const auto& [adresse, attendu] : cas) EXPECT_EQ(KELShell::TexteRapport(adresse), attendu) << adresse;
}

TEST(HintFenetre, Taille) {
  struct Cas {
    std::vector<int> largeurs;
    TTailleHint attendu;
  };
  // Width is the widest line plus 48, kept between 80 and 550: 20 gives 80, 40 gives 88. Height is
  // 36 plus 16 per line, so 1200 / 502 + 1 = 3 lines give 84. Ten lines would need 196 and are
  // held at 170.
  const Cas cas[] = {
      {{20}, {80, 52, 1}},
      {{40}, {88, 52, 1}},
      {{500}, {548, 52, 1}},
      {{505}, {550, 68, 2}},      // 553 > 550: 505 / 502 + 1 lines
      {{1200}, {550, 84, 3}},
      {std::vector<int>(10, 100), {148, 170, 10}},
  };
  for (const Cas& c : cas) {
    const TTailleHint t = TailleFenetreHint(c.largeurs, 16);
    EXPECT_EQ(t.Largeur, c.attendu.Largeur) << c.largeurs[0];
    EXPECT_EQ(t.Hauteur, c.attendu.Hauteur) << c.largeurs[0];
    EXPECT_EQ(t.Lignes, c.attendu.Lignes) << c.largeurs[0];
  }
  // Three kinds of break are split. The literal is cut before "d" because the hexadecimal escape
  // would otherwise take that letter as a digit.
  EXPECT_EQ(LignesHint("a\r\nb\nc\xC2\xA4" "d"), (std::vector<std::string>{"a", "b", "c", "d"}));
}
