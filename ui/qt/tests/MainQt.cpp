// Test program of the windows: one QApplication on the offscreen platform for every test of the process,
// created before the tests run. The settings file goes into a folder of the process's own.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  namespace fs = std::filesystem;
  fs::path dossier = fs::temp_directory_path() / ("kel_ui_qt_" + std::to_string(getpid()));
  fs::create_directories(dossier);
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
