// The running system, versions and program starts: command lines split as on the original platform,
// exit codes, missing programs, working folders, the trace of starts (without the scrambled password),
// the process list, the MD5 of memo texts and the build's version.
#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// Starts real shell scripts through KELExecuter and checks what comes back: exit codes,
// exceptions, messages shown and lines in the log. The Programmes fixture gives each test its own
// folder, where Script writes the programs to start, and collects messages in FMessages instead of
// showing them. The process, machine registry, MD5 and version tests need none of this and call
// their classes directly.
class Programmes : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name together keep two test runs, or two tests of one run, out
    // of each other's folder.
    FDossier = (fs::temp_directory_path() / ("kelsysteme_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
    // A process id can come round again; a file left by an earlier run, such as lance.txt, would
    // satisfy a wait before the program had written anything.
    fs::remove_all(FDossier);
    fs::create_directories(FDossier);
    // The lambda holds this, so the redirection must not outlive the fixture; TearDown withdraws
    // it.
    KelMessageDlg::DefinirRedirectionMessages(
        [this](const std::string& m, TMsgDlgType t) { FMessages.push_back({m, t}); });
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // The log file of TraceDesLancements lives in the test folder, so the log is finished before
    // the folder is deleted.
    KELLog::Finaliser();
    // With an error code, remove_all reports a failure instead of throwing, so a cleanup problem
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  // An executable shell script in the test folder.
  std::string Script(const std::string& relatif, const std::string& corps) const {
    const std::string chemin = FDossier + "/" + relatif;
    fs::create_directories(fs::path(chemin).parent_path());
    // The stream is a temporary, closed at the end of the statement. This matters because Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream(chemin) << "#!/bin/sh\n" << corps << "\n";
    ::chmod(chemin.c_str(), 0755);
    return chemin;
  }
  // Waits (a loaded machine may be slow to start a program) until the file a program started without waiting
  // writes holds a whole line: the shell makes the file before the program has written to it.
  static bool AttendreLigne(const std::string& fichier) {
    // The steady clock ignores changes to the system time. Sixty seconds is only a ceiling: the
    // loop looks again every 10 ms and stops at the first whole line.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!LigneEntiere(fichier) && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Read once more, so that a line arriving just as the time runs out still counts.
    return LigneEntiere(fichier);
  }
  static bool LigneEntiere(const std::string& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A missing file reads as an empty text and so counts as not yet written, as does a line
    // without its end.
    return !texte.empty() && texte.back() == '\n';
  }

  struct Message {
    std::string Texte;
    TMsgDlgType Type;
  };
  std::string FDossier;
  std::vector<Message> FMessages;
};

// Returns the bytes unchanged, so the \r\n line ends of the log can be compared; a file that
// cannot be opened gives an empty string.
std::string LireTout(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

// Once the C++ escapes are undone, the third case is a\\\"b: two of the backslashes give one and
// the third makes the quote literal, hence a\"b. Backslashes not followed by a quote stay as they
// are, as in C:\rep\f.txt. Quotes inside /P="a b" disappear but keep the blank in the argument, a
// tab separates like a blank, and a blank line gives no argument at all.
TEST(LigneCommande, DecoupageSelonLesReglesDeWindows) {
  struct Cas {
    const char* ligne;
    std::vector<std::string> arguments;
  } cas[] = {
      {"prog a  b", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" /P=\"a b\"", {"C:\\Program Files\\x.exe", "/P=a b"}},
      {"a\\\\\\\"b \"c\"\"d\" \"\"", {"a\\\"b", "c\"d", ""}},  // 3 backslashes + quote, "" inside quotes, empty
      {"x \"dossier\\\\\" y", {"x", "dossier\\", "y"}},       // 2 backslashes before a quote give one
      {"C:\\rep\\f.txt\t-v", {"C:\\rep\\f.txt", "-v"}},
      {"  ", {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(KELExecuter::DecouperLigneCommande(c.ligne), c.arguments) << c.ligne;
}

TEST_F(Programmes, CodesDeSortieEtArgumentsSansInterpreteur) {
  // The script exits with 4 only if its first argument is exactly a b;$(x), and with 9 otherwise.
  // A shell in between would split or expand that text, so 4 proves there was none.
  const std::string outil = Script("Mon Été/Outil.sh", "test \"$1\" = 'a b;$(x)' && exit 4; exit 9");
  // The program quoted, found without regard to case and with Windows separators; the argument reaches it
  // untouched, shell characters included.
  const std::string ligne = "\"" + FDossier + "\\mon été\\OUTIL.SH\" \"a b;$(x)\"";
  EXPECT_EQ(KELExecuter::ExecDOS(ligne, true), 4);
  // The list form needs no quoting: each element reaches the program as one argument, blanks
  // included.
  EXPECT_EQ(KELExecuter::ExecDOS(std::vector<std::string>{outil, "a b;$(x)"}, true), 4);
  EXPECT_EQ(KELExecuter::ExecDOS(std::vector<std::string>{outil, "autre"}, false), 9);
  // The script kills itself; death by signal is reported the way shells do, as 128 plus the signal
  // number, here 128 + 15 = 143.
  EXPECT_EQ(KELExecuter::ExecDOS(Script("tue.sh", "kill -TERM $$"), true), 128 + SIGTERM);
  EXPECT_EQ(KELExecuter::ExecDOS("true", false), 0);  // a bare name is looked for on PATH

  // Unquoted, the program part stops at the first blank.
  EXPECT_THROW(KELExecuter::ExecWin(outil + " x", true, false), EKELExecuter);
  // Without waiting, ExecWin returns the process id and leaves the ended process to be collected
  // by the caller, which waitpid does below.
  const THandleProcessus pid = KELExecuter::ExecWin("\"" + outil + "\" x", true, false);
  // Must stop the test here: waitpid with 0 or -1 would wait for some other child.
  ASSERT_GT(pid, 0);
  int statut = 0;
  ASSERT_EQ(::waitpid(static_cast<pid_t>(pid), &statut, 0), pid);
  EXPECT_EQ(WEXITSTATUS(statut), 9);
  // The 0 is not the script's exit code: started without an argument, touch gets an empty name and
  // fails. When ExecWin waits, it has no running process to hand back.
  EXPECT_EQ(KELExecuter::ExecWin(Script("marque.sh", "touch \"$1\""), false, true), 0);
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(Programmes, ProgrammeAbsent) {
  const std::string absent = FDossier + "/absent/prog";
  // Quoted or not, the message must name the program alone, without its quotes or /X.
  for (const std::string& ligne : {"\"" + absent + "\" /X", absent + " /X"}) {
    try {
      KELExecuter::ExecDOS(ligne, true);
      FAIL() << "EKELExecuter attendue";
    } catch (const EKELExecuter& e) {
      EXPECT_EQ(e.Message(), "Programme \"" + absent + "\" non trouvé !");
    }
  }
  EXPECT_THROW(KELExecuter::ExecWin(std::vector<std::string>{absent}, true, true), EKELExecuter);
  // With the second argument false, a missing program is told by the result instead of an
  // exception: -1 from ExecDOS, which no exit code (0 to 255) can equal, and 0 from ExecWin, which
  // is no process id.
  EXPECT_EQ(KELExecuter::ExecDOS(absent + " /X", false), -1);
  EXPECT_EQ(KELExecuter::ExecWin(absent, false, false), 0);
  EXPECT_EQ(KELExecuter::ExecDOS("", false), -1);
  // A folder is not a program.
  EXPECT_THROW(KELExecuter::ExecDOS(FDossier, true), EKELExecuter);
}

TEST_F(Programmes, OuvertureParLeShellEtMessages) {
  // The pause makes the file appear late, so finding it right after the call proves that the call
  // waited. The file's content is the working folder.
  const std::string prog = Script("Rep/ecrit.sh", "sleep 0.2; pwd > \"$1\"");
  KELExecuter::ExecShellAttendre(prog, "\"" + FDossier + "/fait.txt\"", SW_SHOWNORMAL, true, false);
  // It waited for the end: the file is there on return.
  EXPECT_TRUE(fs::exists(FDossier + "/fait.txt"));
  KELExecuter::ExecShellAttendre(FDossier + "/absent.sh", "", SW_SHOWNORMAL, true, false);
  KELExecuter::ExecShellAttendre(FDossier + "/absent.sh", "", SW_SHOWNORMAL, false, false);
  // Three calls, two messages: the fourth argument asks for the message, and the last call, with
  // false, fails silently.
  ASSERT_EQ(FMessages.size(), 2u);
  EXPECT_EQ(FMessages[0].Texte, "La commande été exécutée avec succès !");
  EXPECT_EQ(FMessages[0].Type, mtInformation);
  EXPECT_EQ(FMessages[1].Texte, "Erreur à l'exécution de la commande !");
  EXPECT_EQ(FMessages[1].Type, mtWarning);

  // LancePrg runs in the program's own folder and does not wait.
  KELExecuter::LancePrg(FDossier + "\\REP\\ecrit.sh", "lance.txt", true);
  ASSERT_TRUE(AttendreLigne(FDossier + "/Rep/lance.txt"));
  EXPECT_EQ(LireTout(FDossier + "/Rep/lance.txt"), FDossier + "/Rep\n");
  KELExecuter::LancePrg(FDossier + "/absent.exe", "/P", true);
  // FMessages is not emptied between calls, so this message follows the two above.
  ASSERT_EQ(FMessages.size(), 3u);
  EXPECT_EQ(FMessages[2].Texte, FDossier + "/absent.exe /P introuvable !");
  EXPECT_EQ(FMessages[2].Type, mtWarning);
}

TEST_F(Programmes, TraceDesLancements) {
  ASSERT_TRUE(KELLog::CreerFichierLog(FDossier, "erreurs.rpt"));
  const std::string vrai = Script("vrai.sh", "exit 0");
  KELExecuter::ExecDOS(vrai + " -PASSCRYPTE=#Zq1 -X", false);  // tracing off: nothing
  KELLog::Activer();
  // The masking ignores the case of the option name but writes the name as it was given, and it
  // covers a quoted value whole, blank included.
  KELExecuter::ExecDOS(vrai + " -PASSCRYPTE=#Zq1 -passcrypte=\"a b\" -X", false);
  KELExecuter::ExecDOS(std::vector<std::string>{vrai, "-PASSCRYPTE=#Zq1"}, false);
  KELExecuter::ExecDOS(std::vector<std::string>{vrai, "-PASS=#Zq1", "-USER=A"}, false);
  KELExecuter::ExecDOS(std::vector<std::string>{vrai, "/NOM_FICHIER=/tmp/a b.TDF", "-CONNEXION=#Zq1"}, false);
  // Options starting with a slash are masked as well; /CABINET=1 must stay readable in the trace.
  KELExecuter::ExecDOS(std::vector<std::string>{vrai, "/MDPC=#Zq1", "/mdpc_sql=#Zq1", "/PASSCRYPTE=#Zq1",
                                                "/UUID=#Zq1", "/CNX=#Zq1", "/CABINET=1"},
                       false);
  KELExecuter::ExecDOS("zozivedid.exe", false);  // the accounting program by its bare name: not traced
  KELExecuter::ExecShellAttendre(vrai, "", SW_HIDE, false, false);
  KELExecuter::LancePrg(vrai, "", false);
  // Read while the log is still open, so each line must already have reached the file.
  const std::string rapport = LireTout(FDossier + "/erreurs.rpt");
  // Starts made through ExecDOS are traced under the name ExecWin.
  EXPECT_NE(rapport.find("ExecWin: Appel du programme " + vrai + " -PASSCRYPTE=*** -passcrypte=*** -X\r\n"),
            std::string::npos) << rapport;
  EXPECT_NE(rapport.find("ExecWin: Appel du programme " + vrai + " -PASSCRYPTE=***\r\n"), std::string::npos);
  EXPECT_NE(rapport.find("ExecWin: Appel du programme " + vrai + " -PASS=*** -USER=A\r\n"), std::string::npos);
  // In the trace, a list argument holding a blank is put in quotes as a whole, option name
  // included.
  EXPECT_NE(rapport.find("ExecWin: Appel du programme " + vrai + " \"/NOM_FICHIER=/tmp/a b.TDF\" -CONNEXION=***\r\n"),
            std::string::npos)
      << rapport;
  EXPECT_NE(rapport.find("ExecWin: Appel du programme " + vrai +
                         " /MDPC=*** /mdpc_sql=*** /PASSCRYPTE=*** /UUID=*** /CNX=*** /CABINET=1\r\n"),
            std::string::npos);
  EXPECT_NE(rapport.find("ExecShellAttendre : Appel du programme " + vrai + "\r\n"), std::string::npos);
  EXPECT_NE(rapport.find("LancePrg : Appel du programme " + vrai + "\r\n"), std::string::npos);
  // The same marker serves as the secret in each kind of option above, so this one search covers
  // them all.
  EXPECT_EQ(rapport.find("#Zq1"), std::string::npos);
  EXPECT_EQ(rapport.find("zozivedid"), std::string::npos);
}

TEST(Systeme, ProcessusEtEnvironnement) {
  // The list starts with a false entry to show that the call replaces its content rather than
  // adding to it.
  TStringList processus{"ancien"};
  KELSysteme::ObtenirListeProcessus(processus);
  const std::string moi = KELSysteme::ObtenirNomExecutable();
  EXPECT_NE(std::find(processus.begin(), processus.end(), moi), processus.end());
  EXPECT_EQ(std::find(processus.begin(), processus.end(), "ancien"), processus.end());
  std::string majuscules = moi;
  // The cast is needed because toupper is undefined for negative values, which a plain char can
  // hold for accented letters.
  for (char& c : majuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(KELSysteme::EstProcessusActif(majuscules));
  EXPECT_FALSE(KELSysteme::EstProcessusActif("programme-qui-ne-tourne-pas"));
  EXPECT_FALSE(KELSysteme::EstEnvironnementDeveloppementActif(false));
  EXPECT_NE(KELSysteme::ObtenirNomOrdinateur(), "");
}

// A process traced by its parent (as under a debugger) is told so; the test's own process is not traced.
TEST(Systeme, ProcessusSuiviParUnDebogueur) {
  // The child gives its answer through its exit code: 0 if it sees the tracing, 1 if not, 2 if
  // tracing was refused.
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers copied from the test process.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::_exit(KELSysteme::EstEnvironnementDeveloppementActif(false) ? 0 : 1);
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  // waitpid also returns when a traced child merely stops; the exit code means something only
  // after a normal exit.
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 0);
  EXPECT_FALSE(KELSysteme::EstEnvironnementDeveloppementActif(false));
}

TEST(Systeme, ExecutionMSIXSelonLeRegistreMachine) {
  const fs::path fichier = fs::temp_directory_path() / ("kelmsix_" + std::to_string(::getpid())) / "machine.ini";
  TEnvironnementGarde garde{"KEL_REGISTRE_MACHINE"};
  setenv("KEL_REGISTRE_MACHINE", fichier.c_str(), 1);
  EXPECT_FALSE(KELSysteme::EstExecutionMSIX());
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "oui");
  // The value is compared exactly, so oui in lower case does not count. The three answers within
  // one process also show that the registry is read again at each call.
  EXPECT_FALSE(KELSysteme::EstExecutionMSIX());
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "OUI");
  EXPECT_TRUE(KELSysteme::EstExecutionMSIX());
  fs::remove_all(fichier.parent_path());
}

TEST(Hachage, MD5EnAsciiSeptBits) {
  struct Cas {
    const char* texte;
    const char* empreinte;
  } cas[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"café", "333027b148fc48b3494f9b895f9c857a"},        // "caf?"
      {"a\xF0\x9F\x98\x80" "b", "5c04abb6b0cab26b9df5baa55e1a21d7"},  // two UTF-16 units: "a??b"
  };
  // Each UTF-16 unit outside ASCII is hashed as one question mark, so "café" and "caf?" share a
  // digest. In the last case the literal is cut before b because b is a hexadecimal digit and
  // would be read as part of \x80.
  for (const Cas& c : cas) EXPECT_EQ(KELHachage::MD5(c.texte), c.empreinte) << c.texte;
}

TEST(Versions, VersionDeLaConstructionEtDesFichiers) {
  TKELEnregVersionFichier attendu;
  ASSERT_TRUE(KELVersionFichier::LireTexteVersion(KEL_VERSION, attendu));
  TKELEnregVersionFichier v;
  ASSERT_TRUE(KELVersionFichier::Obtenir(v));
  EXPECT_EQ(KELVersionFichier::FormaterEnreg(v, kelfvfMajMinSsVerConstr),
            KELVersionFichier::FormaterEnreg(attendu, kelfvfMajMinSsVerConstr));
  // Our own executable, by its path: the build's version.
  const std::string exe = KELSysteme::ObtenirCheminExecutable();
  EXPECT_EQ(KELVersionFichier::ObtenirChaineDepuisFichier(exe, kelfvfMajMinEtConstr),
            KELVersionFichier::ObtenirChaine(kelfvfMajMinEtConstr));
  // Any other file, or none: no version.
  v = {5, 1, 2, 3};
  // v holds non-zero numbers beforehand, so the zero sum below shows that a failed read clears the
  // fields.
  EXPECT_FALSE(KELVersionFichier::ObtenirDepuisFichier("/bin/sh", v));
  EXPECT_EQ(v.Majeure + v.Mineure + v.SousVersion + v.NumConstr, 0);
  EXPECT_EQ(KELVersionFichier::ObtenirChaineDepuisFichier("/bin/sh", kelfvfMajMin), "<Pas de version>");
  // A missing file gives the same text as a file without a version, and no exception.
  EXPECT_EQ(KELVersionFichier::ObtenirChaineDepuisFichier("/absent/x.exe", kelfvfMajMin), "<Pas de version>");
  EXPECT_FALSE(KELVersionFichier::EstVersionAlpha());
}
