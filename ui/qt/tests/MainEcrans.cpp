// Test program of the placement over several screens: the offscreen platform with two screens side by side,
// described in a configuration file of the process's own.
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/qt/tests/ProgrammeTestQt.h"

int main(int argc, char** argv) {
  return kel::test::ExecuterProgrammeTestQt(argc, argv, "kel_ui_ecrans", [](const std::filesystem::path& Dossier) {
    const std::filesystem::path config = Dossier / "ecrans.json";
    std::ofstream(config) << R"({"screens": [
    {"name": "Droite", "x": 800, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Gauche", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]})";
    return "offscreen:configfile=" + config.string();
  });
}
