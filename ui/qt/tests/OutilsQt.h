// Helpers of the window tests: answering a modal window from the event loop, saving a picture.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "data/migration/DetailsConnexions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/TAttente.h"
#include "ui/BarresProgression.h"
#include "ui/TFormErreurServeur.h"

namespace kel::test {

// Runs action on the modal window as soon as the event loop shows one (polled every 10 ms, 5 s at most).
inline void QuandModal(std::function<void(QWidget*)> action, int essais = 500) {
  QTimer::singleShot(10, [action, essais] {
    if (QWidget* w = QApplication::activeModalWidget()) action(w);
    else if (essais > 0) QuandModal(action, essais - 1);
  });
}

// Leaves a picture of the window in the build folder for a person to look at.
inline void SauverImage(QWidget& w, const std::string& nom) {
  QDir().mkpath(KEL_DOSSIER_IMAGES);
  w.grab().save(QString(KEL_DOSSIER_IMAGES) + "/" + QString::fromStdString(nom) + ".png");
}

// Takes back what InstallerFenetresQt put in place: the cases after it run without windows unless they
// install their own.
inline void RetirerFenetresQt() {
  KelMessageDlg::DefinirDialogue(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  TAttente::DefinirFabrique(nullptr);
  TBarresProgression::DefinirFabrique(nullptr);
  KELShell::Definir(nullptr);
  TFormErreurServeur::DefinirFenetre(nullptr);
  DefinirFenetreDetailsConnexions(nullptr);
}

}  // namespace kel::test
