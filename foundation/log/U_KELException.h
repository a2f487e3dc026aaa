// The program's exceptions and their call stacks.
//
// Every C++ throw of the process passes through the raise hook, which captures up to 64 return addresses
// of the raising thread (the call-stack block): into the exception itself when it is one of ours
// (kel::Exception), and for any exception into a per-thread slot kept until the next throw of that thread. EKELException carries the common message form: function, code in parentheses, " : ", details
// (no code when it is 0). The unhandled-exception handler is reached through TCustomExceptionsNonGerees;
// its single instance is owned here and freed at the end of the process.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "foundation/Format.h"

namespace kel {

// Call-stack block: 64 slots of code addresses, the unused ones 0.
struct TPileAppel {
  static constexpr int NbEmplacements = 64;
  std::array<uintptr_t, NbEmplacements> Adresses{};

  int Nombre() const;
  // One line per filled slot: "$", the address in upper-case hexadecimal on at least 8 digits, CRLF.
  std::string Texte() const;
};

// Captures the return addresses of the calling thread, skipping `sauter` frames above the caller.
TPileAppel CapturerPileAppel(int sauter = 0);

// What the raise hook (CrochetLevee.cpp) records at each throw while the capture runs: the stack it captured
// into the thread's slot, and into the exception when `objet`, of type `type`, is one of ours.
bool CaptureLeveesActive();
void NoterLevee(const TPileAppel& pile, void* objet, const std::type_info* type);

// Load bias of the running executable: what is subtracted from a code address to find it in the file.
uintptr_t AdresseBaseModule();

// The platform's base exception: a message and the call stack captured when it was raised (empty for an
// exception object that was never thrown).
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }
  virtual std::string ClassName() const { return "Exception"; }
  const TPileAppel& Pile() const { return FPile; }
  std::string StackTrace() const { return FPile.Texte(); }
  // Set by the raise hook.
  void DefinirPile(const TPileAppel& pile) { FPile = pile; }
  // The message is a read-write property, as in the class library: a handler may complete it (with the
  // context of the failure) before raising the same exception again.
  void DefinirMessage(std::string message) { FMessage = std::move(message); }

private:
  std::string FMessage;
  TPileAppel FPile;
};

#define KEL_CLASSE_EXCEPTION(Nom, Base)                                 \
  class Nom : public Base {                                             \
  public:                                                               \
    using Base::Base;                                                   \
    std::string ClassName() const override { return #Nom; }             \
  }

// Conversion of a text to a number or a date that failed.
KEL_CLASSE_EXCEPTION(EConvertError, Exception);
// An integer outside its range.
KEL_CLASSE_EXCEPTION(ERangeError, Exception);
// A file that could not be opened or written.
KEL_CLASSE_EXCEPTION(EFOpenError, Exception);
// A file input-output failure.
KEL_CLASSE_EXCEPTION(EInOutError, Exception);
// A call of an operation that a class leaves abstract.
KEL_CLASSE_EXCEPTION(EAbstractError, Exception);
// A silent abandon ("Opération abandonnée"): callers that report errors to the operator skip it.
KEL_CLASSE_EXCEPTION(EAbort, Exception);

// Class name of any exception: ClassName() for ours, the demangled type name otherwise.
std::string NomClasseException(const std::exception& e);
// Message of any exception.
std::string MessageException(const std::exception& e);

class EKELException : public Exception {
public:
  EKELException(std::string fonction, std::string details, uint16_t code = 0);
  // Wraps another exception: Details, LF, two blanks, "[class]" unless masquerClasse, then its message.
  EKELException(std::string fonction, const std::string& details, const std::exception& e, bool masquerClasse,
                uint16_t code = 0);
  EKELException(std::string fonction, const std::exception& e, bool masquerClasse, uint16_t code = 0);

  template <typename... A>
  static EKELException CreateFmt(std::string fonction, const char* details, uint16_t code, const A&... args) {
    return EKELException(std::move(fonction), Format(details, args...), code);
  }

  std::string ClassName() const override { return "EKELException"; }
  const std::string& Fonction() const { return FFonction; }
  const std::string& Details() const { return FDetails; }
  uint16_t Code() const { return FCode; }

  static std::string ComposerMessage(const std::string& fonction, const std::string& details, uint16_t code);

private:
  std::string FFonction;
  std::string FDetails;
  uint16_t FCode;
};

// A general error; ErreurInattendue tells the error report to treat it as unexpected.
class EDivers : public Exception {
public:
  EDivers(const std::string& message, bool erreurInattendue);
  std::string ClassName() const override { return "EDivers"; }
  bool ErreurInattendue() const { return FErreurInattendue; }

private:
  bool FErreurInattendue;
};

// Raised where the process must end with an exit code (an incomplete packaged environment, a developer
// workstation pointed at production, a lost connection to the accounting service): the message has been
// shown already; the program's main block ends the process with CodeSortie.
class EFinProcessus : public Exception {
public:
  EFinProcessus(const std::string& Message, int CodeSortie) : Exception(Message), FCodeSortie(CodeSortie) {}
  std::string ClassName() const override { return "EFinProcessus"; }
  int CodeSortie() const { return FCodeSortie; }

private:
  int FCodeSortie;
};

// The handler of exceptions that nobody caught. The concrete handler is installed by the commons; the main
// block of a program and the terminate hook hand it every exception that reaches them.
struct TEmetteur;  // U_ErreurInattendue.h
class TCustomExceptionsNonGerees {
public:
  virtual ~TCustomExceptionsNonGerees() = default;
  // Called for every exception that reaches the top of the program, with the description of the object in
  // whose event it arose (null when none).
  virtual void Interception(const TEmetteur* sender, const std::exception& e) = 0;

  // The installed handler, null when none.
  static TCustomExceptionsNonGerees* GetInstance();
  // Installs (or, with null, removes) the single handler; the previous one is freed.
  static void DefinirInstance(std::unique_ptr<TCustomExceptionsNonGerees> instance);
  // Hands an exception to the installed handler; without one, writes its message and stack to stderr.
  // Never raises.
  static void Traiter(const TEmetteur* sender, const std::exception& e);
};

// Stack of the exception being handled on this thread: its own for our exceptions, else the one the throw
// hook captured for the last throw of this thread.
TPileAppel PileExceptionCourante(const std::exception& e);

// Start and end of the module. The raise hook captures from the start of the process; installing adds a
// terminate handler that hands an escaped exception to the handler; removing stops the capture, restores
// the terminate handler and frees the handler.
void InstallerCrochetsPileAppel();
void RetirerCrochetsPileAppel();

}  // namespace kel
