// What the window tests' modal waits share with the test programs' own watch: how long a case waits for a window,
// and how a modal window is ended.
#pragma once

#include <QDialog>
#include <QWidget>

#include <chrono>

namespace kel::test::detail {

// How long a case waits for the window it awaits: a loaded machine may take seconds to open one. The helpers' own
// tests shorten it.
inline std::chrono::milliseconds& DureeAttenteModale() {
  static std::chrono::milliseconds duree{60000};
  return duree;
}

// A dialog is ended (its loop left even if it would refuse to close), any other window closed.
inline void FermerModale(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
  else w->close();
}

}  // namespace kel::test::detail
