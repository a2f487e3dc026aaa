// Helpers of the window tests: answering a modal window from the event loop, saving a picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/migration/DetailsConnexions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/TAttente.h"
#include "ui/BarresProgression.h"
#include "ui/TFormErreurServeur.h"

namespace kel::test {

namespace detail {
// Set once the window it watches has been hidden (closed, or ended its modal loop).
class TCacheeUneFois : public QObject {
public:
  explicit TCacheeUneFois(QWidget* Fenetre) : QObject(Fenetre) { Fenetre->installEventFilter(this); }
  bool Cachee = false;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    if (Evenement->type() == QEvent::Hide) Cachee = true;
    return QObject::eventFilter(Objet, Evenement);
  }
};

// The wait ends with the case that began it (a later case's window is never taken) or after 30 s.
inline bool AttenteEnCours(const ::testing::TestInfo* Cas, std::chrono::steady_clock::time_point Fin) {
  return ::testing::UnitTest::GetInstance()->current_test_info() == Cas && std::chrono::steady_clock::now() < Fin;
}

inline void QuandModalApres(QPointer<QWidget> deja, QPointer<TCacheeUneFois> garde, std::function<void(QWidget*)> action,
                            const ::testing::TestInfo* cas, std::chrono::steady_clock::time_point fin) {
  QTimer::singleShot(10, [deja, garde, action, cas, fin]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    const bool encore = AttenteEnCours(cas, fin);
    // The window active when the wait began is not the one awaited until it has been hidden once: on a busy machine
    // the first poll may come before the command under test has opened its own window.
    if (w != nullptr && w == deja && garde && !garde->Cachee) {
      if (encore) QuandModalApres(deja, garde, action, cas, fin);
      else garde->deleteLater();
      return;
    }
    if (garde) garde->deleteLater();
    if (::testing::UnitTest::GetInstance()->current_test_info() != cas) return;
    if (w != nullptr) {
      QPointer<QWidget> fenetre(w);
      action(w);
      if (::testing::Test::HasFatalFailure() && fenetre && fenetre->isVisible()) fenetre->close();
    } else if (encore) {
      QuandModalApres(nullptr, nullptr, action, cas, fin);
    }
  });
}

template <typename T>
void QuandModalDeApres(std::function<void(T&)> action, std::function<void()> absente, const ::testing::TestInfo* cas,
                       std::chrono::steady_clock::time_point fin) {
  QTimer::singleShot(10, [action, absente, cas, fin] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != cas) return;
    if (auto* w = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      QPointer<QWidget> fenetre(w);
      action(*w);
      if (::testing::Test::HasFatalFailure() && fenetre && fenetre->isVisible()) fenetre->close();
    } else if (AttenteEnCours(cas, fin)) {
      QuandModalDeApres<T>(action, absente, cas, fin);
    } else if (absente) {
      absente();
    }
  });
}
}  // namespace detail

// Runs action on the modal window as soon as the event loop shows one (polled every 10 ms, for as long as the case
// that calls it runs, 30 s at most: a loaded machine may take seconds to open it), other than the one active when
// it is called until that one has been hidden. An action stopped by a failed assertion leaves its window open: it
// is closed then, so that the case fails instead of waiting in the window's modal loop for ever.
inline void QuandModal(std::function<void(QWidget*)> action) {
  QWidget* deja = QApplication::activeModalWidget();
  detail::QuandModalApres(deja, deja ? new detail::TCacheeUneFois(deja) : nullptr, std::move(action),
                          ::testing::UnitTest::GetInstance()->current_test_info(),
                          std::chrono::steady_clock::now() + std::chrono::seconds(30));
}

// Runs action on the first modal window of class T the event loop shows above the others (windows of other
// classes shown before it are passed over), polled every 10 ms for as long as the case that calls it runs, 30 s at
// most, as QuandModal; absente, if given, runs when the 30 s have passed without the window within the case.
template <typename T> void QuandModalDe(std::function<void(T&)> action, std::function<void()> absente = nullptr) {
  detail::QuandModalDeApres<T>(std::move(action), std::move(absente),
                               ::testing::UnitTest::GetInstance()->current_test_info(),
                               std::chrono::steady_clock::now() + std::chrono::seconds(30));
}

// Watches, for as long as it lives, for a modal window that must not open: one that does (other than the one
// active when the watch began) is closed and seen. Its polls end with it, so they never reach a later case's window.
class TVeilleModale {
public:
  // IgnorerAttentes: the wait windows (TFormAttente) of the work watched are let be.
  explicit TVeilleModale(bool IgnorerAttentes = false) : FEtat(std::make_shared<TEtat>()) {
    FEtat->Deja = QApplication::activeModalWidget();
    FEtat->IgnorerAttentes = IgnorerAttentes;
    Armer(FEtat);
  }
  ~TVeilleModale() { FEtat->Active = false; }
  TVeilleModale(const TVeilleModale&) = delete;
  TVeilleModale& operator=(const TVeilleModale&) = delete;
  bool Vue() const { return FEtat->Vue; }

private:
  struct TEtat {
    bool Active = true;
    bool Vue = false;
    bool IgnorerAttentes = false;
    QWidget* Deja = nullptr;
  };
  static void Armer(std::shared_ptr<TEtat> Etat) {
    QTimer::singleShot(10, [Etat] {
      if (!Etat->Active) return;
      QWidget* w = QApplication::activeModalWidget();
      if (w != nullptr && w != Etat->Deja && !(Etat->IgnorerAttentes && w->inherits("kel::TFormAttente"))) {
        Etat->Vue = true;
        w->close();
      }
      Armer(Etat);
    });
  }
  std::shared_ptr<TEtat> FEtat;
};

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
