// The running system, executable versions and the starting of other programs: names of the executable,
// the computer and the user, the running processes, the debugger test, the MD5 digest of memo texts, the
// version of the executable and of files, and the program starters.
//
// Versions: an ELF file carries no version block. The running program's version comes from the build (the
// compile definition KEL_VERSION, "a.b.c.d", with KEL_VERSION_ALPHA marking a pre-release build). Another
// file has a version only when it is our own executable (same file on disk); any other file has none
// (record at 0, "<Pas de version>").
//
// Programs are started without a shell: a command line in Windows form is split into arguments by the
// Windows rules (double quotes group, backslashes kept except before a quote), the program found as a
// path (without regard to case) or on PATH. Shell "open" of a document or an address goes to xdg-open.
// Show states are accepted and have no effect. A process handle is the child's process id.
//
// Every operation is safe from any thread and never raises, except where said (FormaterEnreg with an
// unknown layout, ExecWin with a missing program).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELFichier.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class KELSysteme {
public:
  KELSysteme() = delete;

  // File name of the running executable, without folder, in lower case, double quotes removed.
  static std::string ObtenirNomExecutable();
  // Full path of the running executable (the target of /proc/self/exe).
  static std::string ObtenirCheminExecutable();
  // The computer's host name, trimmed; "?" when empty. Linux host names are not cut to the 15 characters
  // of a NetBIOS name.
  static std::string ObtenirNomOrdinateur();
  // The login name of the effective user (the password database, else $USER), at most 256 characters;
  // empty on failure.
  static std::string ObtenirNomUtilisateur();
  // Local date and time of the executable's last modification; 0 when it cannot be read.
  static TDateTime ObtenirDateExecutable();
  // Memory in use by the process in bytes (resident set); 0 when it cannot be read.
  static int64_t ObtenirMemoireUtilisee();

  // Clears Strings and adds the executable file name of every running process in process-id order: the
  // name of its executable file, else of its first argument, else the kernel's command name.
  static void ObtenirListeProcessus(TStringList& Strings);
  // True when the lower-case name equals the lower-case name of a running process.
  static bool EstProcessusActif(const std::string& NomProcessus);
  // Without ToutesInstances: true when the process runs under a debugger (a tracer is attached). With it:
  // also true when a debugger program (gdb, lldb, gdbserver, lldb-server) runs on the machine, the
  // nearest Linux counterpart of the development environment being open. The environment variable
  // "KEL_DEBOGUEUR_SUR_MACHINE", when set, replaces that scan ("1": a debugger runs; anything else: none).
  // The scan is made once in the process (the records of an interchange file ask on every line); one that
  // fails raises and is made again on the next call.
  static bool EstEnvironnementDeveloppementActif(bool ToutesInstances = false);
  // True when the machine setting "MSIX" of "SOFTWARE\Praxova" is exactly "OUI".
  static bool EstExecutionMSIX();
};

class KELHachage {
public:
  KELHachage() = delete;
  // MD5 of the text as 7-bit ASCII (each UTF-16 unit above 127 becomes "?"), 32 lower-case hex digits.
  static std::string MD5(const std::string& Chaine);
};

// The four parts of a file version; a new record has all four at 0.
struct TKELEnregVersionFichier {
  uint16_t Majeure = 0;
  uint16_t Mineure = 0;
  uint16_t SousVersion = 0;
  uint16_t NumConstr = 0;
};

// Layouts of a version text (examples for 5.12.3 build 401).
enum TKELFormatVersionFichier {
  kelfvfMajMin,               // 5.12
  kelfvfMajMinSsVer,          // 5.12.03
  kelfvfMajMinSsVerConstr,    // 5.12.03.401
  kelfvfMajMinEtConstr,       // 5.12 Construction 401
  kelfvfMajMinSsVerEtConstr   // 5.12.03 Construction 401
};

class KELVersionFichier {
public:
  KELVersionFichier() = delete;

  static TKELEnregVersionFichier ObtenirNouvEnreg() { return {}; }
  // The version of a file: the build's version when the file is the running executable, else false
  // (record at 0).
  static bool ObtenirDepuisFichier(const std::string& Fichier, TKELEnregVersionFichier& EnregVer);
  // The running executable's version from the build (KEL_VERSION); false (record at 0) without it.
  static bool Obtenir(TKELEnregVersionFichier& EnregVer);
  // The text of a version in the chosen layout; an unknown layout raises EKELException.
  static std::string FormaterEnreg(const TKELEnregVersionFichier& Version, TKELFormatVersionFichier FormatVer);
  // The formatted version, or "<Pas de version>" when there is none.
  static std::string ObtenirChaineDepuisFichier(const std::string& Fichier, TKELFormatVersionFichier FormatVer);
  static std::string ObtenirChaine(TKELFormatVersionFichier FormatVer);
  // True when the build is marked as a pre-release (KEL_VERSION_ALPHA).
  static bool EstVersionAlpha();

  // Reads a version text "a.b.c.d" (missing parts 0); false when it is not one.
  static bool LireTexteVersion(const std::string& Texte, TKELEnregVersionFichier& EnregVer);
};

// Raised when a program to start is missing.
KEL_CLASSE_EXCEPTION(EKELExecuter, Exception);

// Show states of a started program's window (accepted for the callers' sake; Linux programs open their
// windows as they choose).
enum TAffichage : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

// A started process: its process id; 0 for none.
using THandleProcessus = int64_t;

class KELExecuter {
public:
  KELExecuter() = delete;

  // Splits a command line in Windows form into its arguments: blanks separate, double quotes group (""
  // inside quotes is one quote), 2n backslashes before a quote give n and the quote groups, 2n+1 give n
  // and a literal quote, other backslashes stay as they are.
  static std::vector<std::string> DecouperLigneCommande(const std::string& LigneCommande);

  // Starts the command line as a new process and returns its handle; with LibererHandle nothing is kept
  // (the end of the process is collected in the background) and 0 returned. 0 when the start fails. With
  // ControlerExistance, the program part (between the leading double quotes, else up to the first blank)
  // must name an existing file, else EKELExecuter "Programme "%s" non trouvé !"; an unquoted program
  // under a debugger first shows "Vous devez ajouter des guillemets lors de l'appel à cet exécutable !".
  static THandleProcessus ExecWin(const std::string& Programme, bool ControlerExistance, bool LibererHandle,
                                  TAffichage Affichage = SW_SHOWNORMAL);
  // The same with the arguments already split (Arguments[0] the program).
  static THandleProcessus ExecWin(const std::vector<std::string>& Arguments, bool ControlerExistance,
                                  bool LibererHandle, TAffichage Affichage = SW_SHOWNORMAL);
  // ExecWin keeping the handle, then waits without limit for the end of the process: its exit code
  // (128 + the signal number when a signal ended it); -1 when the start fails.
  static int32_t ExecDOS(const std::string& Programme, bool ControlerExistance, TAffichage Affichage = SW_SHOWNORMAL);
  static int32_t ExecDOS(const std::vector<std::string>& Arguments, bool ControlerExistance,
                         TAffichage Affichage = SW_SHOWNORMAL);
  // Opens the program, document or address as the shell's "open" does (through pkexec, elevated, with
  // RunAdmin unless already root), waits without limit for the started process; with AffMess shows
  // "La commande été exécutée avec succès !" after the end or "Erreur à l'exécution de la commande !" when
  // the start failed. Parametres is a command-line text split as above.
  static void ExecShellAttendre(const std::string& Programme, const std::string& Parametres, TAffichage AffOption,
                                bool AffMess, bool RunAdmin);
  // Opens the program or document like ExecShellAttendre without waiting, in the program's folder unless
  // its path is relative (KELChemin::CheminEstRelatif) or has no folder. With VerifExistance and a
  // missing program, shows the warning Programme + " " + Parametres + " introuvable !" instead.
  static void LancePrg(const std::string& Programme, const std::string& Parametres, bool VerifExistance);
};

}  // namespace kel
