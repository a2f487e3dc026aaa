// The process-wide parameter line: built once from the command line at start-up, then read by every part
// that asks whether a switch is present or what value a named parameter carries; some parts add, replace
// or remove parameters during the run.
//
// The line is a sequence of arguments, each preceded by exactly one blank (so it begins with a blank).
// Inside an argument every blank is stored as U+00FF ("ÿ"), so a blank in the line always separates two
// arguments; Lire turns U+00FF back into blanks. Names coming from the command line are upper-cased
// (letters a-z only); values keep their case.
//
// A name is looked for only at the start of an argument, never in the middle of one: a value such as
// "/home/x/repbase/in" does not make "/REPBASE" present. Inside that rule the match is a prefix match, so
// "/REP" finds an argument "/REPBASE=X". Repeated switches: the first occurrence wins.
//
// Writers are meant to run on the main thread, workers only read; every access still takes a private lock
// so that a read racing a write sees either the old or the new line, never a torn one.
#pragma once

#include <string>
#include <vector>

namespace kel {

class KELParametre {
public:
  KELParametre() = delete;

  // Start-up building: empties the line, then adds argv[1] .. argv[argc-1] (argv as the shell split it,
  // quotes removed): the name (the part before the first "=", or the whole argument without "=") is
  // upper-cased, blanks become U+00FF. Writes one trace line ("Paramètres" and the whole line, the values
  // of "/MDPC=", "/MDPC_SQL=", "/PASSCRYPTE=", "/UUID=", "/CNX=", "-PASSCRYPTE=", "-PASS=" and
  // "-CONNEXION=" replaced by "*****").
  // A null or empty argv gives an empty line.
  static void Construire(int argc, const char* const* argv);

  // The whole line as stored (leading blank, U+00FF inside arguments).
  static std::string ObtenirChaineComplete();
  // The whole line with the secret values masked as in its trace line: what may be written to a file.
  static std::string ObtenirChaineMasquee();

  // True when an argument of the line starts with Param, ignoring case. "/AIDE-" is found only with its
  // minus sign; an empty Param is never found.
  static bool Existe(const std::string& Param);

  // Value of a parameter: the probe Param + Separateur is looked for first, then Param alone (both at an
  // argument start, ignoring case). Of the 512 characters starting there, everything up to the first
  // Separateur is dropped (empty result when there is none) and what follows is kept up to the first
  // SepParams; U+00FF become blanks again. Empty when the parameter is absent.
  static std::string Lire(const std::string& Param, char Separateur = '=', char SepParams = ' ');

  // Appends a blank and Param; unless IgnorerEspaces, the blanks of Param are stored as U+00FF.
  static void Ajouter(const std::string& Param, bool IgnorerEspaces = false);
  // Appends a blank, Param and Valeur; unless IgnorerEspaces, the blanks of both are stored as U+00FF (so
  // a value with blanks reads back whole).
  static void Ajouter(const std::string& Param, const std::string& Valeur, bool IgnorerEspaces = false);
  static void Ajouter(const std::string& Param, const char* Valeur, bool IgnorerEspaces = false) {
    Ajouter(Param, std::string(Valeur ? Valeur : ""), IgnorerEspaces);
  }
  // The forms above for each element (or each pair of the same index; extra elements of the longer array
  // are ignored), in order.
  static void Ajouter(const std::vector<std::string>& Param, bool IgnorerEspaces = false);
  static void Ajouter(const std::vector<std::string>& Param, const std::vector<std::string>& Valeur,
                      bool IgnorerEspaces = false);

  // Remplacer when Existe finds Param, else the two-argument Ajouter (blanks protected).
  static void AjouterOuRemplacer(const std::string& Param, const std::string& Valeur, char Separateur = '=');
  // Reads the current value (Lire with Separateur and a blank) and replaces every argument that starts
  // with exactly Param followed by that value by Param followed by Valeur (case-sensitive).
  static void Remplacer(const std::string& Param, const std::string& Valeur, char Separateur = '=');
  // Reads the current value the same way and removes every argument start that is exactly Param followed
  // by that value; the blank that preceded it stays in the line.
  static void Supprimer(const std::string& Param, char Separateur = '=');

  // Empties the line.
  static void ToutSupprimer();
  // Empties the line, then adds as the matching Ajouter form does.
  static void ToutSupprimerEtAjouter(const std::string& Param, bool IgnorerEspaces = false);
  static void ToutSupprimerEtAjouter(const std::string& Param, const std::string& Valeur,
                                     bool IgnorerEspaces = false);
  static void ToutSupprimerEtAjouter(const std::string& Param, const char* Valeur, bool IgnorerEspaces = false) {
    ToutSupprimerEtAjouter(Param, std::string(Valeur ? Valeur : ""), IgnorerEspaces);
  }
  static void ToutSupprimerEtAjouter(const std::vector<std::string>& Param, bool IgnorerEspaces = false);
  static void ToutSupprimerEtAjouter(const std::vector<std::string>& Param, const std::vector<std::string>& Valeur,
                                     bool IgnorerEspaces = false);
};

}  // namespace kel
