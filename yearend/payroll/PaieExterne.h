// The separate payroll product of the suite, installed beside this program: whether it can be used and
// where its dossiers live. Its program folder is the machine setting "RepExe" of "SOFTWARE\Praxova\ZVPaie"
// (the machine settings file of foundation/KELRegistre.h stands in for the registry); the product counts
// only when that folder holds its export program "Sendrel.exe". Its data folder is the value "DernierEnv"
// of section "ZVPAIE" of its settings file "zvllumo.ini", looked for in the Windows folder (none on Linux),
// then in "Praxova" under the application-data folder. Names are found without regard to letter case.
// Missing settings, file or folders make the product unavailable, silently. Any thread; no state.
#pragma once

#include <string>

namespace kel {

// The program folder (without trailing separator); empty when the setting is missing.
std::string RepertoireProgrammesPaieExterne();
// The settings file of the product; empty when none is found.
std::string FichierConfigPaieExterne();
// The data folder from that file (trimmed, without trailing separator); empty without file or value.
std::string RepertoireDonneesPaieExterne();
// True when the program folder is set and holds the export program, and the data folder is set and exists;
// RepDonnees receives the data folder (also when false).
bool PaieExterneDisponible(std::string& RepDonnees);

}  // namespace kel
