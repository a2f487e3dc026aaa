// Helpers of the window tests: answering a modal window from the event loop, waiting for a window to be active or a
// control to have the focus, saving a picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/qt/tests/AttenteModale.h"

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

// The wait ends with the case that began it (a later case's window is never taken) or when its time is up.
inline bool AttenteEnCours(const ::testing::TestInfo* Cas, std::chrono::steady_clock::time_point Fin) {
  return ::testing::UnitTest::GetInstance()->current_test_info() == Cas && std::chrono::steady_clock::now() < Fin;
}

// Once a wait has failed, every modal window still open in its case, or opened later in it, is closed: the case
// ends failed instead of sitting in a window's modal loop until the run is killed.

inline void FermerModalesDuCas(const ::testing::TestInfo* Cas) {
  QTimer::singleShot(10, [Cas] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != Cas) return;
    if (QWidget* w = QApplication::activeModalWidget()) FermerModale(w);
    FermerModalesDuCas(Cas);
  });
}

inline void EchecAttenteModale(const ::testing::TestInfo* Cas, const char* Quoi) {
  if (::testing::UnitTest::GetInstance()->current_test_info() != Cas) return;
  ADD_FAILURE() << Quoi << " : aucune fenêtre modale attendue dans les " << DureeAttenteModale().count() << " ms";
  FermerModalesDuCas(Cas);
}

// A window an action has answered and left open: still open when the wait's time has run out again within its case,
// it fails the case and is closed with the case's other modal windows.
inline void SurveillerFermeture(QPointer<QWidget> Fenetre, const ::testing::TestInfo* Cas,
                                std::chrono::steady_clock::time_point Fin) {
  QTimer::singleShot(50, [Fenetre, Cas, Fin] {
    if (!Fenetre || !Fenetre->isVisible() || ::testing::UnitTest::GetInstance()->current_test_info() != Cas) return;
    if (std::chrono::steady_clock::now() < Fin) return SurveillerFermeture(Fenetre, Cas, Fin);
    ADD_FAILURE() << Fenetre->metaObject()->className() << " : fenêtre modale restée ouverte après sa réponse";
    FermerModalesDuCas(Cas);
  });
}

// While an action runs, a modal window it opened that nobody answers (the command under test opened one more than
// the case awaits) would hold it in that window's loop: after the wait's time it fails the case and is closed.
inline void SurveillerAction(std::shared_ptr<bool> EnCours, QPointer<QWidget> Fenetre, const ::testing::TestInfo* Cas,
                             std::chrono::steady_clock::time_point Fin) {
  QTimer::singleShot(50, [EnCours, Fenetre, Cas, Fin] {
    if (!*EnCours || ::testing::UnitTest::GetInstance()->current_test_info() != Cas) return;
    if (std::chrono::steady_clock::now() >= Fin) {
      QWidget* w = QApplication::activeModalWidget();
      if (w != nullptr && w != Fenetre) {
        ADD_FAILURE() << w->metaObject()->className() << " : fenêtre modale sans réponse pendant une réponse";
        FermerModale(w);
      }
    }
    SurveillerAction(EnCours, Fenetre, Cas, Fin);
  });
}

// The action runs on the window (an action that types or moves the focus gives the focus with DonnerFocus first,
// which makes the window active: a busy machine activates it late), watched while it runs and after.
inline void Agir(QWidget* w, const std::function<void(QWidget*)>& action) {
  QPointer<QWidget> fenetre(w);
  const ::testing::TestInfo* cas = ::testing::UnitTest::GetInstance()->current_test_info();
  auto enCours = std::make_shared<bool>(true);
  SurveillerAction(enCours, fenetre, cas, std::chrono::steady_clock::now() + DureeAttenteModale());
  action(w);
  *enCours = false;
  if (::testing::Test::HasFatalFailure() && fenetre && fenetre->isVisible()) fenetre->close();
  if (fenetre && fenetre->isVisible() && fenetre->isModal())
    SurveillerFermeture(fenetre, cas, std::chrono::steady_clock::now() + DureeAttenteModale());
}

// The framework's wait and progress windows come and go by themselves around a piece of work: they are never the
// window a case awaits.
inline bool FenetreDAttente(const QWidget* w) {
  return w->inherits("kel::TFormAttente") || w->inherits("kel::TFormBarresProgression") ||
         w->inherits("kel::TFormProgression");
}

inline void QuandModalApres(QPointer<QWidget> deja, QPointer<TCacheeUneFois> garde, std::function<void(QWidget*)> action,
                            const ::testing::TestInfo* cas, std::chrono::steady_clock::time_point fin) {
  QTimer::singleShot(10, [deja, garde, action, cas, fin]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if (w != nullptr && FenetreDAttente(w)) w = nullptr;
    const bool encore = AttenteEnCours(cas, fin);
    // The window active when the wait began is not the one awaited until it has been hidden once: on a busy machine
    // the first poll may come before the command under test has opened its own window.
    if (w != nullptr && w == deja && garde && !garde->Cachee) {
      if (encore) return QuandModalApres(deja, garde, action, cas, fin);
      garde->deleteLater();
      return EchecAttenteModale(cas, "QuandModal");
    }
    if (::testing::UnitTest::GetInstance()->current_test_info() != cas) {
      if (garde) garde->deleteLater();
      return;
    }
    if (w != nullptr) {
      Agir(w, action);
      if (garde) garde->deleteLater();
    } else if (encore) {
      QuandModalApres(deja, garde, action, cas, fin);
    } else {
      if (garde) garde->deleteLater();
      EchecAttenteModale(cas, "QuandModal");
    }
  });
}

template <typename T>
void QuandModalDeApres(std::function<void(T&)> action, std::function<void()> absente, const ::testing::TestInfo* cas,
                       std::chrono::steady_clock::time_point fin) {
  QTimer::singleShot(10, [action, absente, cas, fin] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != cas) return;
    const bool encore = AttenteEnCours(cas, fin);
    if (auto* w = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      Agir(w, [&action](QWidget* f) { action(*static_cast<T*>(f)); });
    } else if (encore) {
      QuandModalDeApres<T>(action, absente, cas, fin);
    } else if (absente) {
      absente();
    } else {
      EchecAttenteModale(cas, "QuandModalDe");
    }
  });
}
}  // namespace detail

// Runs action on the modal window as soon as the event loop shows one (polled every 10 ms, for as long as the case that calls it runs, 60 s at most), other than the one active when it is
// called until that one has been hidden, and other than a wait or progress window of the framework. An action stopped by a failed assertion leaves its window open: it is
// closed then. A wait whose time runs out without the window fails the case, and closes every modal window the case
// still has open or opens after; so does a window the action left open for as long again: the case ends failed
// instead of waiting in a modal loop for ever.
inline void QuandModal(std::function<void(QWidget*)> action) {
  QWidget* deja = QApplication::activeModalWidget();
  detail::QuandModalApres(deja, deja ? new detail::TCacheeUneFois(deja) : nullptr, std::move(action),
                          ::testing::UnitTest::GetInstance()->current_test_info(),
                          std::chrono::steady_clock::now() + detail::DureeAttenteModale());
}

// Runs action on the first modal window of class T the event loop shows above the others (windows of other
// classes shown before it are passed over), polled every 10 ms for as long as the case that calls it
// runs, 60 s at most, as QuandModal; absente, if given, runs when the time has passed without the window within the
// case; without it the case fails and its modal windows are closed, as QuandModal's.
template <typename T> void QuandModalDe(std::function<void(T&)> action, std::function<void()> absente = nullptr) {
  detail::QuandModalDeApres<T>(std::move(action), std::move(absente),
                               ::testing::UnitTest::GetInstance()->current_test_info(),
                               std::chrono::steady_clock::now() + detail::DureeAttenteModale());
}

// How long a case waits for a window to become active or a control to take the focus.
inline constexpr int DureeAttenteFocusMs = 20000;

// Makes w's window the active one and waits until it is (bounded): keys and the focus reach a window only once it
// is active, which a busy machine does late.
[[nodiscard]] inline bool AttendreFenetreActive(QWidget* w) {
  QWidget* f = w->window();
  if (!f->isActiveWindow()) f->activateWindow();
  return QTest::qWaitFor([f] { return f->isActiveWindow(); }, DureeAttenteFocusMs);
}

// Waits (bounded) until w has the focus, e.g. after a key that moves it.
[[nodiscard]] inline bool AttendreFocus(QWidget* w) {
  return QTest::qWaitFor([w] { return w->hasFocus(); }, DureeAttenteFocusMs);
}

// Gives w the focus as a user's click would, its window made active first, and waits until it has it (bounded).
[[nodiscard]] inline bool DonnerFocus(QWidget* w) {
  if (!AttendreFenetreActive(w)) return false;
  w->setFocus(Qt::OtherFocusReason);
  return AttendreFocus(w);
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
