// What the social declarations (DSN) need of the program: the characters of an identity field (names and
// first names), which the firm record's Net-Entreprises account filters its typing by, and the one shared
// object of the suite's DSN library. That library is a Windows COM component: on this platform no factory
// makes the object, so asking for it fails with the library's message; a factory may be given (the object's
// interface below).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kel {

// The DSN library's object, as far as this program uses it.
class IObjetComDsn {
public:
  virtual ~IObjetComDsn() = default;
  // The application's main window.
  virtual void DefinirFenetre(void* Fenetre) = 0;
  // Any text of the library: its answer proves it responds.
  virtual std::string Texte() = 0;
};

using TFabriqueObjetComDsn = std::function<std::unique_ptr<IObjetComDsn>()>;

class TGestionDsn {
public:
  // The key when it is Backspace (8) or a character allowed in a DSN identity (letters, the accented letters
  // of the declaration's list, blank, hyphen, apostrophe), else 0.
  static char32_t VerifierCaracterePourIdentite(char32_t Touche);

  // The library's installer "KelInstallDSN.exe" of the programs folder: missing, the error "Impossible de
  // trouver le fichier "%s"." and false; there, true (the installation itself is the Windows installer's).
  static bool EnregistrerDllDsn();
  // The shared object, made on first call by the factory and given the main window; asked for a text at each
  // call. Without factory or on any failure: "Erreur lors de l'ouverture du module DSN. Fichier "COMDsn.dll"
  // non référencé.\r\nVeuillez relancer l'application et autoriser le programme à apporter des
  // modifications à cet ordinateur".
  static IObjetComDsn& GetObjetComDsn();
  static bool ObjetComEstCree();
  static void LibererObjetComDsn();
  // The factory of the object (empty: none, as on this platform).
  static void DefinirFabriqueObjetComDsn(TFabriqueObjetComDsn Fabrique);
};

}  // namespace kel
