// Test program of the rich-text editor: one QApplication on the offscreen platform, the settings in a folder
// of the process's own, the single dialogs freed before the application object.
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/ProgrammeTestQt.h"

int main(int argc, char** argv) {
  return kel::test::ExecuterProgrammeTestQt(argc, argv, "kel_ui_editeur", {}, [] { kel::LibererCreerFiches(); });
}
