// The run of a test program of the windows: one QApplication for every test of the process, created before the
// tests run, on the offscreen platform (or the one Plateforme gives for the process's folder), the settings file in
// a folder of the process's own ("<Nom>_<pid>" in the temporary folder, removed at the end); AvantFin runs while
// the application still exists. TApplication is the application's class (the program's own, for the tests of
// what it adds). The C library's numbers stay in the C form, as every program keeps them.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "foundation/NombresC.h"

namespace kel::test {

template <class TApplication = QApplication>
int ExecuterProgrammeTestQt(int argc, char** argv, const char* Nom,
                                   const std::function<std::string(const std::filesystem::path& Dossier)>& Plateforme = {},
                                   const std::function<void()>& AvantFin = {}) {
  namespace fs = std::filesystem;
  const fs::path dossier = fs::temp_directory_path() / (std::string(Nom) + "_" + std::to_string(getpid()));
  fs::create_directories(dossier);
  setenv("QT_QPA_PLATFORM", Plateforme ? Plateforme(dossier).c_str() : "offscreen", 1);
  setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int resultat;
  {
    TApplication application(argc, argv);
    GarderNombresC();
    resultat = RUN_ALL_TESTS();
    if (AvantFin) AvantFin();
  }
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return resultat;
}

}  // namespace kel::test
