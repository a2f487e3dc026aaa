// The two process-wide diagnostic channels and the dated log.
//
// Report file ("erreurs_<program>.rpt" in the temporary folder by default): one text file in the ANSI code
// page (CP1252; characters outside it become "?") with CRLF line ends. Every line is stamped
// "dd/mm/yyyy hh:nn:ss:zzz " and written by one open/append/close under the report lock, so a line is in
// the file when the call returns and lines of different threads never interleave.
//
// Trace: lines "method -> text". With tracing on they go to the report file prefixed "TRACE|(<memory>)|";
// with it off the last 30 are kept in memory (their own lock) for the error reports.
//
// TKELLogHorodatage: a log bound to one file (UTF-8, CRLF), lines stamped "dd/mm/yyyy hh:nn:ss  ", moved
// to "<file>_J-1.kel" .. "<file>_J-7.kel" when the day changes. Its failures never reach the caller.
//
// The current time of both comes from one clock that tests may replace (DefinirHorloge).
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class KELLog {
public:
  KELLog() = delete;

  // Tracing flag (initially off).
  static void Activer();
  static void Desactiver();
  static void DefinirSiActive(bool Valeur);
  static bool EstActive();

  // Allows the once-only trace-mode warning.
  static void AutoriserTracer();
  // The trace-mode warning, once: only with the permission set, tracing on, neither "/ONESHOT" nor
  // "/BQE_AFFECT_AUTO" in the parameter line and NomAppli containing neither "merav" nor "kelimportmulti";
  // returning it clears the permission. Otherwise the empty text.
  static std::string AfficherMessageTracer(const std::string& NomAppli);

  // Opens the report file Repertoire/NomFichier, or Repertoire/"erreurs_<executable name without
  // extension>.rpt" when NomFichier is empty: creates or empties it and writes the stamped header
  // "Rapport d'erreurs (<computer>/<user>)". On failure the channel stays silent and the result is false.
  // Forcer is accepted for the callers' sake and changes nothing: this program never runs as a library
  // inside a host, which is the only case where an existing file would be appended to.
  static bool CreerFichierLog(const std::string& Repertoire, const std::string& NomFichier = std::string(),
                              bool Forcer = false);
  static bool EstFichierErreurActif();
  static std::string ObtenirNomFichierErreurEnCours();

  // Three report lines: the executable's version, full path and modification date.
  static void EcrireInfoAppli();
  // One stamped report line, each CRLF of Chaine turned into a blank. Nothing without a report file. A
  // deleted report file is created again, starting with a line saying so. A failing write raises
  // EFOpenError ("Ecriture dans le fichier de log impossible (...) !").
  static void Signaler(const std::string& Chaine);
  // One trace line (Chaine cut at 1024 characters + "[...]", CRLF shown as "<CRLF>"): to the report file
  // when tracing is on (and then raises as Signaler does), else to the cache of the last 30 lines.
  static void Ecrire(const std::string& Methode, const std::string& Chaine = std::string());

  // While an object lives, the trace lines of its thread are dropped (neither written nor cached): for the
  // statements that carry a stored password. Report lines are kept. Objects nest.
  class TTraceSuspendue {
  public:
    TTraceSuspendue();
    ~TTraceSuspendue();
    TTraceSuspendue(const TTraceSuspendue&) = delete;
    TTraceSuspendue& operator=(const TTraceSuspendue&) = delete;
  };

  // Appends every cached trace line, oldest first.
  static void AjouterErreursEnCache(TStringList& Liste);
  // Replaces Liste with the end of the trace: the last Limite lines of the report file when tracing is on,
  // else the last Limite cached lines.
  static void RetournerFinTracer(TStringList& Liste, int Limite);

  // End of the process: tracing off, report file name cleared, cache emptied. Calls made afterwards are
  // harmless (they write nothing to the report file).
  static void Finaliser();

  // Clock of the stamps and of the dated log's day change: local date-time now. nullptr restores the
  // system clock. For tests.
  using THorloge = TDateTime (*)();
  static void DefinirHorloge(THorloge Horloge);
  static TDateTime Maintenant();
};

// A log bound to one file, each line stamped with the date and time, rotated when the day changes.
// No lock: one instance is used from one thread.
class TKELLogHorodatage {
public:
  // Binds the log to the file and writes an empty stamped line, "Activation des logs du programme " with
  // the executable name, and another empty stamped line. An empty name raises kel::Exception
  // "Veuillez indiquer le chemin et nom du fichier Log !".
  explicit TKELLogHorodatage(const std::string& FichierLog);
  // The room the log kept past its end (Ecrire) goes back to the disk.
  ~TKELLogHorodatage();
  TKELLogHorodatage(const TKELLogHorodatage&) = delete;
  TKELLogHorodatage& operator=(const TKELLogHorodatage&) = delete;

  const std::string& FichierLogHorodatage() const { return FFichierLog; }

  // Rotation check, then one line "dd/mm/yyyy hh:nn:ss" + two blanks + Texte, whole or not at all; room for
  // the next lines is kept allocated past the end, so that the lines a run writes once its disk is full are
  // still written. Never raises: a failure becomes a line of the report file.
  void Ecrire(const std::string& Texte);
  // Why the first line that could not be written was lost (its errno), 0 while every line was written.
  int ErreurEcriture() const { return FErreurEcriture; }

private:
  void VerifierArchivage();
  TDateTime LireDateFichier() const;

  std::string FFichierLog;
  TDateTime FDateFichier = 0;
  int FErreurEcriture = 0;
};

}  // namespace kel
