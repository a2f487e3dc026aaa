// Test program of the program's application object: the tests run inside it, as a program's windows do.
#include "ui/qt/ApplicationKEL.h"
#include "ui/qt/tests/ProgrammeTestQt.h"

// Qt's widget library is built without exception support: an exception that leaves a slot through its event
// dispatch skips the destructors of its frames (the event's copies, its guards of the receiver), and the few bytes so
// left are not ours to free. The allocations' whole stacks are taken (Qt's frames have no frame pointers), so that
// only those made under the widget library are let be.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6Widgets.so\n"; }

int main(int argc, char** argv) {
  return kel::test::ExecuterProgrammeTestQt<kel::TApplicationKEL>(argc, argv, "kel_ui_qt_application");
}
