// The application object of a program with windows: every exception that escapes a slot or an event handler is
// handed to the program's handler of unhandled exceptions (the one ActiverInterceptionExceptions installs) instead
// of leaving Qt's event dispatch, which would end the program; the event is dropped and the program goes on. A
// silent abort (EAbort, its refusal said already) shows nothing; the end of the program (EFinProcessus) goes on to
// the main block. Without an installed handler the exception's message is shown.
#pragma once

#include <QApplication>
#include <QGuiApplication>

#include <functional>
#include <type_traits>

#include "ui/qt/ToucheEntreeFenetres.h"

class QObject;

namespace kel {

// Delivers one event through Livrer, routing what it raises as said above.
bool LivrerEvenementIntercepte(QObject* Recepteur, const std::function<bool()>& Livrer);
// Installs the program's handler of unhandled exceptions (ActiverInterceptionExceptions).
void InstallerInterceptionApplication();

template <class TBase> class TApplicationInterceptee : public TBase {
public:
  TApplicationInterceptee(int& argc, char** argv) : TBase(argc, argv) {
    InstallerInterceptionApplication();
    if constexpr (std::is_base_of_v<QApplication, TBase>) InstallerToucheEntreeFenetres(*this);
  }
  bool notify(QObject* Recepteur, QEvent* Evenement) override {
    return LivrerEvenementIntercepte(Recepteur, [&] { return TBase::notify(Recepteur, Evenement); });
  }
};

// With widgets; for a program that draws without them (printed outputs), the GUI one.
using TApplicationKEL = TApplicationInterceptee<QApplication>;
using TApplicationGuiKEL = TApplicationInterceptee<QGuiApplication>;

}  // namespace kel
