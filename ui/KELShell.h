// Opening a document with its default program (the shell's "open" verb), behind one interface: a program
// with windows registers the desktop opener; without one (the batch program) the request becomes a report
// line; tests record the calls. A link is only ever opened as a file or an http(s) address, never run as
// a command line. No Qt here.
#pragma once

#include <memory>
#include <string>

namespace kel {

class IShell {
public:
  virtual ~IShell() = default;
  // Opens the document (a file path or an http(s) address) with its default program.
  virtual void Ouvrir(const std::string& Document) = 0;
  // The same for a written file, saying whether something took it (false: no program opens that kind).
  virtual bool OuvrirFichier(const std::string& Fichier) {
    Ouvrir(Fichier);
    return true;
  }
};

class KELShell {
public:
  KELShell() = delete;
  // null: requests become report lines.
  static void Definir(std::shared_ptr<IShell> Shell);
  static void Ouvrir(const std::string& Document);
  // False when the registered opener found no program for the file; without opener, a report line and true
  // (there is no desktop to tell).
  static bool OuvrirFichier(const std::string& Fichier);
  // What the report line says of a document it could not open: a web address without its query and fragment,
  // which may carry a session or connection identifier ("https://h/p?…"); a file path as it is.
  static std::string TexteRapport(const std::string& Document);
};

}  // namespace kel
