// Per-user and machine settings, kept under the registry's key paths and value names in a settings file of
// our own, since Linux has no registry:
//   current user: $XDG_CONFIG_HOME/velta-romis/registre.ini (default ~/.config/velta-romis/registre.ini)
//   machine:      $KEL_REGISTRE_MACHINE, else /etc/velta-romis/registre.ini (read-only for the program)
// The file reads like an exported registry: one "[key path]" line per key, then one line per value,
// "Name"="text" for strings and "Name"=dword:0000002a for 32-bit integers. Key paths and value names are
// compared without regard to letter case, as the registry does.
//
// Every write re-reads the file under an exclusive lock (a ".lock" file beside it), changes it and replaces
// it atomically (temporary file, fsync, rename), so two processes never lose each other's values and a
// crash never leaves half a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

enum HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

struct TValeurRegistre {
  enum TType { Chaine, Entier };
  std::string Nom;
  TType Type = Chaine;
  std::string Texte;
  int32_t Valeur = 0;
};

// The settings file of one root key.
class TStockRegistre {
public:
  static std::string CheminFichier(HKEY racine);
  // The values of a key in file order; false when the key does not exist (nothing is created).
  static bool LireCle(HKEY racine, const std::string& cle, std::vector<TValeurRegistre>& valeurs);
  // Creates the key when missing and sets each value given (added or replaced, other values kept).
  // Raises EInOutError with a French message when the file cannot be written.
  static void EcrireValeurs(HKEY racine, const std::string& cle, const std::vector<TValeurRegistre>& valeurs);
};

class KELRegistre {
public:
  // The string value Entree of the key; empty when the key or the value does not exist or is not a string.
  static std::string Lire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree);
  // Writes the string value, creating the key when missing.
  static void Ecrire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree,
                     const std::string& valeur);
};

}  // namespace kel
