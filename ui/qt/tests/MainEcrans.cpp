// Test program of the placement over several screens: the offscreen platform with two screens side by side,
// described in a configuration file of the process's own.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dossier = fs::temp_directory_path() / ("kel_ui_ecrans_" + std::to_string(getpid()));
  fs::create_directories(dossier);
  const fs::path config = dossier / "ecrans.json";
  std::ofstream(config) << R"({"screens": [
    {"name": "Droite", "x": 800, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Gauche", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
  ]})";
  const std::string plateforme = "offscreen:configfile=" + config.string();
  setenv("QT_QPA_PLATFORM", plateforme.c_str(), 1);
  setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int resultat;
  {
    QApplication application(argc, argv);
    resultat = RUN_ALL_TESTS();
  }
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return resultat;
}
