// The common set-up of the program's process and the process-wide values it keeps (the application mode,
// the panel colour override, the suite's settings key), and the functions of the general utility unit that
// deal with the process and its surroundings: folders and files, executable versions, the system version.
//
// Linux stand-ins: the development environments are two programs of ours, recognised by their executable
// names (below); the Windows folder and the program-files folder do not exist (empty texts); the system
// version code is the one the table gives to any later system (99); versions come from KELVersionFichier
// (the build's version for the running executable, none for another file). Everything runs on the main
// thread; the file functions never raise except TailleFichier.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/Couleurs.h"

namespace kel {

// "Software\VELTA-ROMIS\Global": the suite's settings key under the current user.
std::string CleRegistreGlobale();

// The common set-up run once at start: the report file in the temporary folder with the program's
// information, the build options line, tracing from "/TRACER" or the "Tracer" setting, the once-only trace
// warning, the application mode reset, the unexpected-exception handler cleared and the panel colour from
// "/COULEUR" (a non-integer value raises EConvertError).
void InitialiserApplication();

// Application mode: 0 not yet defined, 1 desktop application, 2 web server, 3 web client. Under the older
// development environment nothing is stored; setting a mode while another is set raises Exception.
void DefinirModeApplicatif(uint8_t mode);
uint8_t ModeApplicatif();
void ReinitialiserModeApplicatif();

// Colour override of form panels (0: none), from "/COULEUR=".
int CouleurPanneau();

// Executable names of the two development environments of ours: the current one is recognised by its
// exact file name, the older one when its name appears in the running executable's lower-case name.
inline constexpr const char* NomExecutableIDE = "kel-ide";
inline constexpr const char* NomExecutableIDEAncien = "kel-ide-classique";

class InfosIDE {
public:
  InfosIDE() = delete;
  // True when the running executable's file name is exactly NomExecutableIDE.
  static bool EstProcessIDE();
  // The same test on a given executable file name (lower case).
  static bool EstNomProcessIDE(const std::string& NomExecutable);
  // True when the lower-case name contains NomExecutableIDEAncien.
  static bool EstNomProcessIDEAncien(const std::string& NomExecutable);
};

// System version code of the platform table; every Linux system counts as a version later than the last
// one listed: 99.
int VersionWindows();

// ---- Settings places ------------------------------------------------------------------------------------

// Keeps, under "Software\VELTA-ROMIS\Global\Fenetres" in the section, the integer "Width": replaced only by
// a larger width, so the largest width ever seen stays.
void MemoriserLargeurFenetre(const std::string& Section, int Largeur);

// ---- Folders and files ----------------------------------------------------------------------------------

// The text before the last "\" or "/" that is not the final character; empty when there is none.
std::string RepertoireParent(const std::string& Chemin);
// The Windows folder and the program-files folder: none on Linux, empty texts.
std::string RepertoireWindows();
std::string RepertoireProgramFiles();
// "%appdata%" expanded: $APPDATA when set, else $XDG_CONFIG_HOME, else ~/.config.
std::string RepertoireAppData();
// Every "%NAME%" naming a set environment variable is replaced by its value (letter case of the name
// ignored; an unknown name stays as written), the result cut at 1024 characters, then trimmed.
std::string DevelopperVariablesEnvironnement(const std::string& Texte);
// The folder exists and, unless RelatifAccepte, its path is not relative.
bool RepertoireValide(const std::string& Chemin, bool RelatifAccepte = false);
// Size in bytes; a missing or unreadable file raises EInOutError.
int64_t TailleFichier(const std::string& Fichier);
// Local date-time of the last write of the first file matching (a mask is accepted); 0 when none does.
TDateTime DateModificationFichier(const std::string& Fichier);
// Adds every file matching the mask in the folder and in all its subfolders, with full paths.
void ListerFichiersRecursif(const std::string& Repertoire, const std::string& Masque, TStringList& Liste);
// Adds the direct subfolders of an existing folder, with full paths (the mask is not used).
void ListerRepertoires(const std::string& Repertoire, const std::string& Masque, TStringList& Liste);
// Number of files KELFichier::Chercher finds with the attributes read-only, hidden, system and archive.
int CompterFichiers(const std::string& Repertoire, const std::string& Masque);

// ---- Versions -------------------------------------------------------------------------------------------

// The four numbers of the file's version (the running executable when Fichier is empty) and the file's
// date; the four numbers are 0 when the file has no version.
void LireVersionExecutable(int& Majeure, int& Mineure, int& Release, int& Build, TDateTime& Date,
                           const std::string& Fichier = std::string());
void LireNumeroVersionFichier(const std::string& Fichier, int& Majeure, int& Mineure, int& Release, int& Build);
// The 24 version keys, in the platform's order.
const std::vector<std::string>& ClesInfosVersion();
// Adds "key=value" for each of the 24 keys the file's version information gives a value; only the running
// executable has one, and its only values are "FileVersion" and "ProductVersion" (the build's version).
void LireInfosVersion(const std::string& Fichier, TStringList& Liste);

// ---- Named colours -------------------------------------------------------------------------------------

// The current values of the application colours "Grise_VR", "GRISE_CLAIR_VR", "JAUNE_VR", "ROUGE_VR",
// "VERT_VR" and "ORANGE_VR" of the colour table.
TColor CouleurGrise();
TColor CouleurGriseClaire();
TColor CouleurJaune();
TColor CouleurRouge();
TColor CouleurVerte();
TColor CouleurOrange();

// ---- Rich text ------------------------------------------------------------------------------------------

// The plain text of a rich text, one line per paragraph, each followed by CR LF, as a rich-edit control's
// lines give it; an empty input gives an empty text, a text that is not rich text comes back as its lines.
std::string RTFEnTexte(const std::string& TexteRiche);

}  // namespace kel
