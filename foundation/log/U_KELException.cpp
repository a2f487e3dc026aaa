// Exceptions, call-stack capture at raise time and the unhandled-exception handler slot.
#include "foundation/log/U_KELException.h"

#include "foundation/Conversions.h"

#include <cxxabi.h>
#include <unwind.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <typeinfo>

namespace kel {

namespace {

// A function-local static is built on first use, so a handler can be installed even from another
// file's static initialisation.
std::unique_ptr<TCustomExceptionsNonGerees>& InstanceGestionnaire() {
  static std::unique_ptr<TCustomExceptionsNonGerees> instance;
  return instance;
}

// Stack captured by the throw hook for the last throw of each thread.
thread_local TPileAppel tDernierePileLevee;
// Tells an empty slot from a captured one; it is set by the thread's first recorded throw and
// never cleared afterwards.
thread_local bool tPileLeveeValide = false;
bool gCaptureActive = true;
bool gCrochetActif = false;
std::terminate_handler gTerminateAvant = nullptr;


// A terminate handler must not return, hence the final abort. Rethrowing the current exception is
// the way to get a typed reference to it; with no current exception (a direct call to
// std::terminate) nothing is reported.
[[noreturn]] void TerminateAvecGestionnaire() {
  if (std::exception_ptr courante = std::current_exception()) {
    try {
      std::rethrow_exception(courante);
    } catch (const std::exception& e) {
      TCustomExceptionsNonGerees::Traiter(nullptr, e);
    } catch (...) {
      std::fputs("Exception non gérée d'un type inconnu\n", stderr);
    }
  }
  std::abort();
}

}  // namespace

// The first zero slot ends the stack, so entries must be contiguous from index 0; a full block
// gives 64.
int TPileAppel::Nombre() const {
  int n = 0;
  while (n < NbEmplacements && Adresses[n] != 0) ++n;
  return n;
}

std::string TPileAppel::Texte() const {
  std::string r;
  for (int i = 0; i < NbEmplacements && Adresses[i] != 0; ++i) {
    char ligne[32];
    // Eight digits is a minimum: 0x4011D6 gives "$004011D6", while a longer address is printed
    // whole. Even 16 digits fit in the buffer.
    std::snprintf(ligne, sizeof ligne, "$%08llX\r\n", static_cast<unsigned long long>(Adresses[i]));
    r += ligne;
  }
  return r;
}

namespace {
struct EtatCapture {
  TPileAppel* pile;
  int aSauter;
  int rempli;
};

// Called by the unwinder once per frame; any result other than _URC_NO_REASON stops the walk.
_Unwind_Reason_Code CadreSuivant(_Unwind_Context* contexte, void* donnees) {
  auto* etat = static_cast<EtatCapture*>(donnees);
  uintptr_t ip = _Unwind_GetIP(contexte);
  if (ip == 0) return _URC_END_OF_STACK;
  if (etat->aSauter > 0) {
    --etat->aSauter;
    return _URC_NO_REASON;
  }
  // The slot is written before the limit is tested, so the walk must stop as soon as the 64th is
  // filled or the next call would write past the array.
  etat->pile->Adresses[etat->rempli++] = ip;
  return etat->rempli < TPileAppel::NbEmplacements ? _URC_NO_REASON : _URC_END_OF_STACK;
}
}  // namespace

TPileAppel CapturerPileAppel(int sauter) {
  // The unwinder's own walk: the first frame it reports is this function.
  TPileAppel pile;
  // The extra 1 drops this function's own frame: sauter = 0 starts at the caller, sauter = 2 skips
  // three frames in all. A negative value counts as 0.
  EtatCapture etat{&pile, 1 + (sauter > 0 ? sauter : 0), 0};
  _Unwind_Backtrace(CadreSuivant, &etat);
  return pile;
}

uintptr_t AdresseBaseModule() {
  uintptr_t base = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* donnees) {
        // The first object listed is the executable itself.
        *static_cast<uintptr_t*>(donnees) = info->dlpi_addr;
        // A non-zero result ends the iteration, so later shared libraries do not overwrite the
        // base.
        return 1;
      },
      &base);
  return base;
}

std::string NomClasseException(const std::exception& e) {
  if (auto k = dynamic_cast<const Exception*>(&e)) return k->ClassName();
  int statut = 0;
  const char* brut = typeid(e).name();
  char* nom = abi::__cxa_demangle(brut, nullptr, nullptr, &statut);
  std::string r = (statut == 0 && nom) ? nom : brut;
  // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into r;
  // on failure the pointer is null and the mangled name is returned.
  std::free(nom);
  return r;
}

std::string MessageException(const std::exception& e) {
  if (auto k = dynamic_cast<const Exception*>(&e)) return k->Message();
  return e.what();
}

std::string EKELException::ComposerMessage(const std::string& fonction, const std::string& details,
                                           uint16_t code) {
  // With "Lire", "fichier vide" and code 5 this gives "Lire (5) : fichier vide"; with code 0,
  // "Lire : fichier vide".
  if (code != 0) return fonction + " (" + std::to_string(code) + ") : " + details;
  return fonction + " : " + details;
}

// The base is initialised first, so the message is composed before the two strings are moved into
// the fields.
EKELException::EKELException(std::string fonction, std::string details, uint16_t code)
    : Exception(ComposerMessage(fonction, details, code)),
      FFonction(std::move(fonction)),
      FDetails(std::move(details)),
      FCode(code) {}

namespace {
// The wrapped exception survives only as text: its class and message are kept, its stack is not.
std::string DetailsEnveloppe(const std::string& details, const std::exception& e, bool masquerClasse) {
  std::string r = details + "\n  ";
  if (!masquerClasse) r += "[" + NomClasseException(e) + "]";
  return r + MessageException(e);
}
}  // namespace

EKELException::EKELException(std::string fonction, const std::string& details, const std::exception& e,
                             bool masquerClasse, uint16_t code)
    : EKELException(std::move(fonction), DetailsEnveloppe(details, e, masquerClasse), code) {}

EKELException::EKELException(std::string fonction, const std::exception& e, bool masquerClasse, uint16_t code)
    : EKELException(std::move(fonction), std::string(), e, masquerClasse, code) {}

EDivers::EDivers(const std::string& message, bool erreurInattendue)
    : Exception(Trim(message)), FErreurInattendue(erreurInattendue) {}

TCustomExceptionsNonGerees* TCustomExceptionsNonGerees::GetInstance() { return InstanceGestionnaire().get(); }

// Replacing the handler destroys the previous one, so a pointer obtained from GetInstance must not
// be kept across this call.
void TCustomExceptionsNonGerees::DefinirInstance(std::unique_ptr<TCustomExceptionsNonGerees> instance) {
  InstanceGestionnaire() = std::move(instance);
}

// If the handler itself throws, control falls through to the stderr output, so the original
// exception is still reported.
void TCustomExceptionsNonGerees::Traiter(const TEmetteur* sender, const std::exception& e) {
  try {
    if (auto* gestionnaire = GetInstance()) {
      gestionnaire->Interception(sender, e);
      return;
    }
  } catch (const std::exception& echec) {
    std::fprintf(stderr, "Echec du gestionnaire d'exceptions : %s\n", echec.what());
  } catch (...) {
  }
  std::fprintf(stderr, "[%s] %s\n%s", NomClasseException(e).c_str(), MessageException(e).c_str(),
               PileExceptionCourante(e).Texte().c_str());
}

bool CaptureLeveesActive() { return gCaptureActive; }

void NoterLevee(const TPileAppel& pile, void* objet, const std::type_info* type) {
  tDernierePileLevee = pile;
  tPileLeveeValide = true;
  // The object raised, seen as one of ours when its class derives from kel::Exception.
  void* vue = objet;
  // __do_catch applies the matching rules of a catch clause and moves vue to the Exception base
  // subobject; casting objet directly would be wrong when that base is not at offset 0.
  if (typeid(Exception).__do_catch(type, &vue, 1)) static_cast<Exception*>(vue)->DefinirPile(pile);
}

// One of ours that was never thrown gives an empty stack, without falling back on the slot. For
// other types the slot holds the thread's latest throw, so read it before anything else is thrown.
TPileAppel PileExceptionCourante(const std::exception& e) {
  if (auto k = dynamic_cast<const Exception*>(&e)) return k->Pile();
  return tPileLeveeValide ? tDernierePileLevee : TPileAppel{};
}

void InstallerCrochetsPileAppel() {
  // A second installation would save our own handler as the previous one, and removal would then
  // restore it instead of the original.
  if (gCrochetActif) return;
  gCrochetActif = true;
  gCaptureActive = true;
  gTerminateAvant = std::set_terminate(TerminateAvecGestionnaire);
}

void RetirerCrochetsPileAppel() {
  // Done before the test because the capture runs from process start, even when nothing was
  // installed.
  gCaptureActive = false;
  if (!gCrochetActif) return;
  gCrochetActif = false;
  std::set_terminate(gTerminateAvant);
  InstanceGestionnaire().reset();
}

}  // namespace kel
