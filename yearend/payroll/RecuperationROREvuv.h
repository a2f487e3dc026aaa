// The start of the payroll product's program that writes the dossier's payroll year-end file
// (<dossier folder>/<dossier>_ROREVUV.csv, imported by the next payroll window that opens). Main thread only.
#pragma once

#include <string>
#include <vector>

namespace kel {

// "VORASTIN.exe" of the program folder.
std::string ProgrammeRecuperationROREvuv();
// The program and its arguments for the dates given as "yyyymmdd": "/DATEDEB=", "/DATEFIN=", "/DOSSIER=" the
// open dossier's code, "/FICHIER=" the year-end file's path. Passed as an argument list, never as a shell line.
std::vector<std::string> CommandeRecuperationROREvuv(const std::string& DateDebut, const std::string& DateFin);
// Shows "Programme non trouvé ou déjà en cours d'exécution !" and returns false when the program is missing or
// running; otherwise writes the command to the report file, runs it and waits for its end (its exit code is
// not used) and returns true.
bool LancerRecuperationROREvuv(const std::string& DateDebut, const std::string& DateFin);

}  // namespace kel
