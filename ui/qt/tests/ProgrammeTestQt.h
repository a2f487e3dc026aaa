// The run of a test program of the windows: one QApplication for every test of the process, created before the
// tests run, on the offscreen platform (or the one Plateforme gives for the process's folder), the settings file in
// a folder of the process's own ("<Nom>_<pid>" in the temporary folder, removed at the end); AvantFin runs while
// the application still exists. TApplication is the application's class (the program's own, for the tests of
// what it adds). Enter in its dialogs goes as in the program (ToucheEntreeFenetres.h). The C library's numbers
// stay in the C form, as every program keeps them.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "foundation/NombresC.h"
#include "ui/qt/ToucheEntreeFenetres.h"
#include "ui/qt/tests/AttenteModale.h"

namespace kel::test {

// No modal window holds the run: one that stays the active modal window for longer than two of a case's waits for
// a window (nobody answers it: the answer meant for it was spent on another window, or none was given) fails the
// case it is open in and is ended, so that the program goes on with its next case instead of sitting in that
// window's loop until the run's timeout kills it.
inline void VeillerModalesSansReponse(QObject* Parent) {
  struct TEtat {
    QPointer<QWidget> Fenetre;
    std::chrono::steady_clock::time_point Depuis;
  };
  auto etat = std::make_shared<TEtat>();
  auto* minuterie = new QTimer(Parent);
  QObject::connect(minuterie, &QTimer::timeout, [etat] {
    QWidget* w = QApplication::activeModalWidget();
    const auto maintenant = std::chrono::steady_clock::now();
    if (w != etat->Fenetre) {
      etat->Fenetre = w;
      etat->Depuis = maintenant;
      return;
    }
    if (w == nullptr || maintenant - etat->Depuis < 2 * detail::DureeAttenteModale()) return;
    ADD_FAILURE() << w->metaObject()->className() << " : fenêtre modale restée sans réponse, fermée";
    etat->Fenetre = nullptr;
    detail::FermerModale(w);
  });
  minuterie->start(1000);
}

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
    if constexpr (std::is_base_of_v<QApplication, TApplication>) InstallerToucheEntreeFenetres(application);
    VeillerModalesSansReponse(&application);
    resultat = RUN_ALL_TESTS();
    if (AvantFin) AvantFin();
  }
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return resultat;
}

}  // namespace kel::test
