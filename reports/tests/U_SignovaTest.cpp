// The signing-tool hand-off against a fake tool that records its arguments and the password file it found.
#include "reports/U_Signova.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "foundation/tests/EnvironnementTest.h"
#include "reports/U_ChoixImpression.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the \r\n pairs the tests compare come back unchanged; a file that does not
// exist reads as an empty string.
std::string LireSignova(const fs::path& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs each test in a temporary tree named after the process id, so two test processes do not
// share it, and clears it first in case an earlier run left it behind. XDG_CONFIG_HOME points into
// the tree before any registry value is written.
class Signova : public ::testing::Test {
protected:
  void SetUp() override {
    FRacine = fs::temp_directory_path() / ("kel_signova_" + std::to_string(::getpid()));
    fs::remove_all(FRacine);
    fs::create_directories(FRacine / "config");
    fs::create_directories(FRacine / "outil");
    // The space in the folder name shows whether the path reaches the tool as a single argument.
    fs::create_directories(FRacine / "pdf dossier");
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(FRacine); }
  // Adds to what is already stored: a test that writes Session after Installer still relies on
  // RepInstall and CleMdp.
  void Valeurs(const std::vector<TValeurRegistre>& v) {
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, CleRegistreSignova, v);
  }
  // The fake tool: its arguments one a line, the password file and its mode as it found them, then Code.
  void FauxOutil(int Code) {
    // The script strips -CHEMIN_REP= from its first argument and takes the folder of what remains,
    // so the path must come first. With "-CHEMIN_REP=/x/pdf dossier/etat.pdf" it looks for "/x/pdf
    // dossier/MdpDoc.ini".
    const fs::path outil = FRacine / "outil" / "KELSignovaClt.exe";
    const std::string trace = (FRacine / "trace.txt").string();
    std::ofstream(outil) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << trace << "'\n"
                         << "d=$(dirname \"${1#-CHEMIN_REP=}\")\n"
                         << "stat -c %a \"$d/MdpDoc.ini\" > '" << trace << ".mode'\n"
                         << "cat \"$d/MdpDoc.ini\" > '" << trace << ".ini'\nexit " << Code << "\n";
    // A file made by ofstream has no execute permission, and the tool could not be started without
    // it.
    fs::permissions(outil, fs::perms::owner_all);
  }
  // A failed ASSERT in here only leaves this helper; the calling test goes on.
  void Installer() {
    Valeurs({{"RepInstall", TValeurRegistre::Chaine, (FRacine / "outil").string() + "/", 0},
             {"CleMdp", TValeurRegistre::Entier, "", 0x5A}});
    ASSERT_TRUE(SignovaInstalle());
  }
  fs::path Pdf() {
    const fs::path pdf = FRacine / "pdf dossier" / "etat.pdf";
    std::ofstream(pdf) << "%PDF-1.4";
    return pdf;
  }

  // As a member it is built before SetUp changes the variable and destroyed after TearDown.
  TEnvironnementGarde FEnvironnement{"XDG_CONFIG_HOME"};
  fs::path FRacine;
};

TEST_F(Signova, InstallationEtSession) {
  EXPECT_FALSE(SignovaInstalle());
  EXPECT_EQ(SessionSignova(), 1);
  // A folder of blanks counts as no installation. The session number is the stored one plus one:
  // 41 gives 42.
  Valeurs({{"RepInstall", TValeurRegistre::Chaine, "  ", 0}, {"Session", TValeurRegistre::Chaine, "41", 0}});
  EXPECT_FALSE(SignovaInstalle());
  EXPECT_EQ(SessionSignova(), 42);
  // Text that is no number gives 1, the same as a missing value.
  Valeurs({{"Session", TValeurRegistre::Chaine, "quarante", 0}});
  EXPECT_EQ(SessionSignova(), 1);
  // Session is accepted as an integer too, 7 giving 8. The test does not create /opt/signova.
  Valeurs({{"Session", TValeurRegistre::Entier, "", 7}, {"RepInstall", TValeurRegistre::Chaine, "/opt/signova", 0}});
  EXPECT_EQ(SessionSignova(), 8);
  EXPECT_TRUE(SignovaInstalle());
}

TEST_F(Signova, LOutilRecoitLeCheminEtLeMotDePasseBrouille) {
  Installer();
  Valeurs({{"Session", TValeurRegistre::Chaine, "41", 0}});
  // Exit code 2 is the success answer; EchecsDeLOutil expects 0, 1 and 3 to fail.
  FauxOutil(2);
  const fs::path pdf = Pdf();
  EXPECT_TRUE(CertifierDocument(pdf.string(), "Propriétaire", "util"));
  const std::string trace = (FRacine / "trace.txt").string();
  EXPECT_EQ(LireSignova(trace), "-CHEMIN_REP=" + pdf.string() + "\n-SESSION=42\n-FORCE_CERTIF=1\n");
  // Mode 600 lets the owner alone read and write the password while the tool runs.
  EXPECT_EQ(LireSignova(trace + ".mode"), "600\n");
  // CP1252 bytes, scrambled by the agreed key.
  EXPECT_EQ(LireSignova(trace + ".ini"), "[MDPDOC]\r\nDOC_etat.pdf=" + BrouillerMotDePasse("Propriétaire", 0x5A, false) + "\r\n");
  // The text has 12 characters but 13 bytes in UTF-8, where é takes two. The result is one
  // character plus two per CP1252 byte, 25 in all; scrambling the UTF-8 bytes would give 27.
  EXPECT_EQ(BrouillerMotDePasse("Propriétaire", 0x5A, false).size(), 1u + 2u * 12u);
  // The password does not outlive the tool.
  EXPECT_FALSE(fs::exists(pdf.parent_path() / "MdpDoc.ini"));
}

TEST_F(Signova, MotDePasseEcritSelonCeQuiEstDonne) {
  Installer();
  FauxOutil(2);
  const fs::path pdf = Pdf();
  const std::string ini = (FRacine / "trace.txt.ini").string();
  // The owner password wins, then the user one; when both are empty the entry is still written.
  struct Cas {
    const char *Proprietaire, *Utilisateur, *Ecrit;
  } cas[] = {{"prop", "util", "prop"}, {"", "util", "util"}, {"", "", ""}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Utilisateur);
    ASSERT_TRUE(CertifierDocument(pdf.string(), c.Proprietaire, c.Utilisateur));
    EXPECT_EQ(LireSignova(ini), "[MDPDOC]\r\nDOC_etat.pdf=" + BrouillerMotDePasse(c.Ecrit, 0x5A, false) + "\r\n");
  }
}

TEST_F(Signova, EchecsDeLOutil) {
  const fs::path pdf = Pdf();
  // The message quotes the file name without its folder.
  const std::string attendu = "KELSignova : erreur lors de la procédure de certification du fichier \"etat.pdf\"";
  Installer();
  for (int code : {0, 1, 3}) {
    FauxOutil(code);
    try {
      CertifierDocument(pdf.string(), "p", "");
      // Reached only when no exception came, which is the failure here.
      ADD_FAILURE() << code;
    } catch (const EGestionKELSignova& e) {
      EXPECT_EQ(e.Message(), attendu);
    }
    EXPECT_FALSE(fs::exists(pdf.parent_path() / "MdpDoc.ini"));
  }
  // An install folder without the tool.
  fs::remove(FRacine / "outil" / "KELSignovaClt.exe");
  // A tool that cannot be started ends in the same exception type as a bad exit code, and the
  // password file must be gone as well.
  EXPECT_THROW(CertifierDocument(pdf.string(), "p", ""), EGestionKELSignova);
  EXPECT_FALSE(fs::exists(pdf.parent_path() / "MdpDoc.ini"));
  // A folder where the password file cannot be written: the tool is not started.
  FauxOutil(2);
  // The runs above left a trace; it has to go before its absence can prove that the tool was not
  // started.
  fs::remove(FRacine / "trace.txt");
  EXPECT_THROW(CertifierDocument((FRacine / "absent" / "etat.pdf").string(), "p", ""), EInOutError);
  EXPECT_FALSE(fs::exists(FRacine / "trace.txt"));
}

TEST_F(Signova, SansCleDeBrouillageRienNePart) {
  // CleMdp is left out. The folder alone makes the tool count as installed, so the refusal has to
  // come from CertifierDocument, before the tool starts or a password file remains.
  Valeurs({{"RepInstall", TValeurRegistre::Chaine, (FRacine / "outil").string(), 0}});
  ASSERT_TRUE(SignovaInstalle());
  FauxOutil(2);
  const fs::path pdf = Pdf();
  EXPECT_THROW(CertifierDocument(pdf.string(), "p", ""), EGestionKELSignova);
  EXPECT_FALSE(fs::exists(FRacine / "trace.txt"));
  EXPECT_FALSE(fs::exists(pdf.parent_path() / "MdpDoc.ini"));
}

TEST_F(Signova, LesSortiesDeLaPrevisualisationPassentParLOutil) {
  // Reset at both ends, so the test neither depends on services set earlier nor leaves its own
  // behind.
  TServicesSortieEtats::Reinitialiser();
  EXPECT_FALSE(TServicesSortieEtats::SignovaInstalle());
  Installer();
  EXPECT_TRUE(TServicesSortieEtats::SignovaInstalle());
  FauxOutil(2);
  const fs::path pdf = Pdf();
  EXPECT_TRUE(TServicesSortieEtats::CertifierDocument(pdf.string(), "p", ""));
  EXPECT_TRUE(fs::exists(FRacine / "trace.txt"));
  TServicesSortieEtats::Reinitialiser();
}

}  // namespace
}  // namespace kel
