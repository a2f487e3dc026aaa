// Test program of the rich-text editor: one QApplication on the offscreen platform, the settings in a folder
// of the process's own, the single dialogs freed before the application object.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ui/qt/TKELCreerFiches.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  namespace fs = std::filesystem;
  fs::path dossier = fs::temp_directory_path() / ("kel_ui_editeur_" + std::to_string(getpid()));
  fs::create_directories(dossier);
  setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int resultat;
  {
    QApplication application(argc, argv);
    resultat = RUN_ALL_TESTS();
    kel::LibererCreerFiches();
  }
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return resultat;
}
