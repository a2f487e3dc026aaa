// The rules of the UI macro player that need no window: loading and normalising the macro file, the
// grammar of a line, the key table of TOUCHE, skipping the section of a form that never opened, the
// control file an outside controller writes (pause, resume, stop), the error step and the
// multi-processing report. The player on real forms (ui/qt/macro) runs the lines through these.
//
// The control file "MACRO.LPS" lives in the user's own temporary folder (0700): in a folder shared with
// other users anyone could pause or stop someone else's macro. Main thread only, like the macro state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TQRTexte;

// The raw lines of a macro file as the player keeps them: comments and blank lines dropped, DEBUT, FIN and
// MESSAGE keeping the case of their text (cut to 255 characters), every other line trimmed and upper-cased.
std::vector<std::string> NormaliserLignesMacro(const TStringList& Lignes);

// Loads the macro: Fichier, or without one the file of the "/MACRO=" switch. A missing file means no macro
// (nothing reported). The component-names mode follows "/NOMS"; the control file is deleted.
void ChargerMacro(const std::string& Fichier = std::string());

// A line cut into its words: the first word, then for a control command the action word and the value.
struct TLigneMacro {
  std::string PremierMot;
  std::string Reste;   // everything after the first blank
  std::string Action;  // second word
  std::string Valeur;  // after the second blank
};
TLigneMacro DecouperLigneMacro(const std::string& Ligne);

// What TOUCHE sends: a key press (Code = the platform's virtual key: arrows 37 to 40, F1 to F12 112 to
// 123), a character, or nothing.
struct TToucheMacro {
  enum TNature { tmRien, tmTouche, tmCaractere } Nature = tmRien;
  char32_t Code = 0;
};
TToucheMacro ToucheMacro(const std::string& Valeur);

// The control file's path: "MACRO.LPS" in the user's temporary folder.
std::string FichierControleMacro();
// Reads the control file before a line: waits while it says "PAUSE" (re-read every 500 ms) until it says
// "LECTURE"; "STOP" deletes it and gives true (the caller runs the error step).
bool ArretDemandeMacro();

// The section of a form that did not open: skipped from its first DEBUT to the matching FIN, nested pairs
// included, then one line further.
void SauterSectionMacro();

// Adds the message to the report and moves to the last line, so that the macro ends with its closing line.
void EtapeErreurMacro(const std::string& Message);

// The pause after each control command, in milliseconds (100 until a TIMER line changes it).
int PauseCommandesMacro();
void DefinirPauseCommandesMacro(int Millisecondes);

// The multi-processing report ("Compte-rendu multi-traitement") over the report lines of the macro state,
// printed (or previewed) by FINCR. Imprimer goes through the installed printing, TQRTexte::Imprimer
// unless a program or a test installs another one (nullptr puts it back).
const TQRTexte& CompteRenduMultiTraitement();
void ImprimerCompteRenduMacro();
void DefinirImpressionCompteRenduMacro(std::function<void(const TQRTexte&)> Impression);

}  // namespace kel
