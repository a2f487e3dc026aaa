// Test program of the windows: one QApplication on the offscreen platform for every test of the process,
// created before the tests run. The settings file goes into a folder of the process's own.
#include "ui/qt/tests/ProgrammeTestQt.h"

int main(int argc, char** argv) { return kel::test::ExecuterProgrammeTestQt(argc, argv, "kel_ui_qt"); }
