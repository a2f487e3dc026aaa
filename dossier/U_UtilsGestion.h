// Start-up of the management unit: the workstation checks, the application mode and the French format
// settings the whole program parses and displays with, the folders of the native libraries, and the
// connection parameter a parent program of the suite may hand over.
//
// Linux stand-ins: the workstation's screen width and printer list come from providers (TPosteTravail);
// without a screen the width check is skipped, and the printers are those CUPS lists in its printcap file.
// A remote session is an SSH or remote-desktop (xrdp) session. The .NET bridge does not exist: its folder is
// still found and kept, and no assembly is registered. Everything here runs on the main thread at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELCryptage.h"
#include "foundation/KELTypes.h"

namespace kel {

// Sets the application mode to desktop, warns when the user's short date format is neither "dd/mm/yyyy"
// nor "m/d/yyyy", and forces for the whole process: short date "dd/mm/yyyy", date separator "/", decimal
// separator ",", thousands separator " ", time separator ":" and an empty currency string.
void InitialiserParametresRegionaux();

// The user's own short date layout in the class library's notation ("dd/mm/yyyy"), read from the locale
// of the environment (LC_ALL, LC_TIME, LANG); empty when none is chosen (C or POSIX locale).
std::string FormatDateCourteUtilisateur();

// ---- Process facts --------------------------------------------------------------------------------------

// The running executable's folder, without trailing separator. DefinirRepertoireExecutable replaces it
// (a host program, or a test that must not write beside the test program); an empty value restores it.
std::string RepertoireExecutable();
void DefinirRepertoireExecutable(const std::string& Repertoire);
// The suite's program folder: the machine setting "RepExe" of "SOFTWARE\Praxova\Production" without its
// double quotes, kept only when it names an existing folder by an absolute path; empty otherwise.
std::string RepertoireExecutablesSuite();
// True in a remote session: $SSH_CONNECTION, $SSH_CLIENT or $XRDP_SESSION set.
bool EstSessionDistante();

// ---- Workstation ----------------------------------------------------------------------------------------

// What start-up asks of the workstation. LargeurEcran: pixels, 0 when there is no screen (no check);
// Imprimantes: the installed printers' names (may raise). The defaults: no screen, CUPS's printcap.
struct TPosteTravail {
  std::function<int()> LargeurEcran;
  std::function<TStringList()> Imprimantes;
};
void DefinirPosteTravail(TPosteTravail Poste);
// The printers named in a printcap file (CUPS writes /run/cups/printcap): the first name of each entry.
TStringList LireImprimantesPrintcap(const std::string& Fichier);

// ---- Module life ----------------------------------------------------------------------------------------

// Module initialisation, once per process before the main block: the regional settings above; the settings
// of the start-up configuration emptied; the translation dictionary's loader (TChargementTableLANGUES); the
// folders of the .NET bridge and of SQLite; the screen-width warning "ATTENTION : votre affichage doit être
// configuré en 800x600 pixels pour que l'application fonctionne correctement !"; "Aucune imprimante
// installée !" on the report channel when no printer is installed (a failure to list them is shown as an
// error box and start-up goes on); the running application set emptied and the hidden-settings key chosen.
void InitialiserUtilsGestion();
// Module finalisation (the BIC list released); a second call does nothing.
void FinaliserUtilsGestion();
// Step 30's start: the expected structure versions (VersionsStructuresAttendues) become the running
// executable's version information (LireInfosVersion), then InitialiserUtilsGestion unless the process is
// the development environment; first of all the links with the component are given what they read of this
// layer (InstallerServicesLiensQuib), and the text-list reports the open firm and dossier of their header.
// Its end: FinaliserUtilsGestion, the version list and those services emptied.
void DemarrerUtilsGestion();
void TerminerUtilsGestion();
// The process's start-up runner (foundation/startup/DemarrageModules.h) with this module's step 30
// (DemarrerUtilsGestion, TerminerUtilsGestion) added once.
class TDemarrageModules;
TDemarrageModules& DemarrageGestion();

// Virtual key revealing hidden settings with Ctrl: F2 (113), or F12 (123) in a remote session.
uint16_t ToucheParametresCaches();
// The same key under the name the windows use: held with Ctrl it unlocks protected records.
inline uint16_t ToucheDeverrouillage() { return ToucheParametresCaches(); }
// Virtual key of the support actions with Ctrl: F12 (123), or F2 (113) in a remote session.
uint16_t ToucheSupport();
// Folder of the .NET bridge library found at initialisation.
std::string RepertoireBridgeNET();

// Library kinds of RepertoireLibrairie.
enum : uint8_t { libBridgeNET = 0, libSQLite = 1, libQuibClient = 2, libSkia = 3 };
// The folder holding a native library: the executable's folder when the library file is in it (kind 2: when
// its "QuibClientCOM" sub-folder holds the client component in one of its three places), else the suite's
// program folder, else the per-user setting "WinProgramme" of "Software\VELTA-ROMIS\Global\Repertoires".
// Another kind raises EGestion "Le nom de la librairie n'a pas été identifié !". Traced when tracing is on.
std::string RepertoireLibrairie(uint8_t Kind);

// The connection parameter of a parent program: with "-CONNEXION=", its value is deciphered by the client
// component's ERP link (with the key of "-KELID=" when given) and turned into "/UTIL=", "/PASSCRYPTE=",
// "/SERVER=", "/BASE=" and, through the firm-client database, "/DOSSIER=", "/CABINET=" and "/CONFIG:".
// A link error is shown as a warning and nothing is changed. Without the component (never on Linux unless a
// factory is installed) the warning "Paramètre de connexion ignoré : le composant client n'est pas
// disponible !" is shown and nothing is changed.
void InterpreterParametreConnexion();

// The legal-form codes of the older status list and the codes of the current list they became, in the order
// the firm's update converts them; a dossier restored from an older archive takes the same conversion.
const std::vector<std::pair<std::string, std::string>>& ConversionsStatutsJuridiques();

}  // namespace kel
