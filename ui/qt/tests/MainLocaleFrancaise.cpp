// Test program of the numbers on a French desktop: the environment set to fr_FR.UTF-8 (the locale built for the
// tests) before the application object is created, as a French user's session starts the program.
#include <cstdlib>
#include <string>

#include "ui/qt/tests/LocaleFrancaise.h"
#include "ui/qt/tests/ProgrammeTestQt.h"

int main(int argc, char** argv) {
  // Without localedef the cases skip, naming the reason.
  const std::string dossier = kel::test::DossierLocaleFrancaise();
  if (!dossier.empty()) {
    setenv("LOCPATH", dossier.c_str(), 1);
    setenv("LANG", kel::test::LocaleFrancaise, 1);
    setenv("LC_ALL", kel::test::LocaleFrancaise, 1);
  }
  return kel::test::ExecuterProgrammeTestQt(argc, argv, "kel_ui_qt_locale");
}
