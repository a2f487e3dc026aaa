// The batch program: integrates one client dossier into the firm's databases from the command line (see
// integration/U_Merav.h for the switches, the run report and the exit code). Nothing escapes main: a failure
// outside the run's own guard is written to standard error and ends the process with exit code 1.
#include <exception>
#include <iostream>

#include "integration/U_Merav.h"

int main(int argc, char** argv) {
  try {
    return kel::ExecuterMerav(argc, argv);
  } catch (const std::exception& erreur) {
    std::cerr << "* ERREUR    - Traitement interrompu : " << erreur.what() << "\n";
  } catch (...) {
    std::cerr << "* ERREUR    - Traitement interrompu\n";
  }
  return 1;
}
