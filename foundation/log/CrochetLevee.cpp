// Raise hook: every C++ throw of the process passes here, so that the stack is captured at the point where
// the exception was raised. The executable's own definition of the routine comes first in the lookup order,
// before the sanitizer's and the C++ runtime's: the hook is linked into each program (foundation/log's
// CMakeLists.txt). The real routine is found once, further down the lookup order.
#include <dlfcn.h>

#include <cstdlib>
#include <typeinfo>

#include "foundation/log/U_KELException.h"

extern "C" {
using FonctionCxaThrow = void (*)(void*, void*, void (*)(void*));

// Defined under another C++ name and given the routine's symbol, so that it does not clash with the
// declarations of the standard library's headers (which differ between compilers).
[[noreturn]] void CrochetLevee(void* objet, void* type, void (*destructeur)(void*)) __asm__("__cxa_throw");

[[noreturn]] void CrochetLevee(void* objet, void* type, void (*destructeur)(void*)) {
  static FonctionCxaThrow reel = reinterpret_cast<FonctionCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  // Frames skipped: the capture and this hook.
  if (kel::CaptureLeveesActive())
    kel::NoterLevee(kel::CapturerPileAppel(1), objet, static_cast<const std::type_info*>(type));
  reel(objet, type, destructeur);
  std::abort();
}
}
