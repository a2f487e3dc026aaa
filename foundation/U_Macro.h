// The program-wide state of the UI macro and the small services on it.
//
// A program can be driven unattended by a macro file; the loader and the player fill and advance this state,
// and the message box, the print dialogs and the previews read their answers from it. Until a macro is
// loaded the state is empty and every service answers as if no macro were running. Main thread only: the
// state is plain program-wide data with no lock.
//
// The pauses of the macro (the 800 ms message, the player's steps) all go through AttendreMacro, which tests
// replace by a pause of 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A print dialog as the macro sees it: the platform's printer list, the current printer, the copies, and
// running it. The window layer implements it over the real dialog; a program without operator implements
// Executer as "not confirmed".
class IDialogueImpression {
public:
  virtual ~IDialogueImpression() = default;
  virtual std::vector<std::string> Imprimantes() const = 0;
  virtual void ChoisirImprimante(int index) = 0;
  virtual void DefinirCopies(int copies) = 0;
  // Runs the dialog; true when the user confirmed it.
  virtual bool Executer() = 0;
};

class KELMacro {
public:
  KELMacro() = delete;

  // ---- State, filled by the loader ------------------------------------------------------------------
  // Installs the normalised lines (command words already in upper case), index 0.
  static void DefinirLignes(std::vector<std::string> lignes);
  // True once lines have been installed (a finished macro stays loaded).
  static bool EstChargee();
  static const std::vector<std::string>& Lignes();
  static int IndexLigne();
  static void DefinirIndexLigne(int index);
  // Back to the empty state of the start: no lines, index 0, report emptied, modes reset.
  static void Liberer();

  // Component-names mode (false until a macro is loaded).
  static bool ModeNomsComposants();
  static void DefinirModeNomsComposants(bool valeur);
  // Program-wide background colour, 0 for none (set at start-up from "/COULEUR").
  static int32_t CouleurFond();
  static void DefinirCouleurFond(int32_t couleur);

  // The lines of the multi-processing report (printing and title belong to the player).
  static TStringList& LignesCompteRendu();
  // The player's pause after each control command, in milliseconds (100 until a TIMER line).
  static int PauseCommandes();
  static void DefinirPauseCommandes(int millisecondes);

  // ---- Services -------------------------------------------------------------------------------------
  // The lines exist and the current index is below their count.
  static bool MacroEnCours();
  // The current line, not consumed; empty when no macro is running.
  static std::string LigneEnCours();
  // Moves to the next line.
  static void ConsommerLigne();

  // Pause of the macro, in milliseconds (the real sleep unless a test replaced it).
  static void AttendreMacro(int millisecondes);
  // nullptr restores the real sleep.
  static void DefinirAttente(std::function<void(int)> attente);
};

// Adds the text, without its double quotes, to the report; an empty text adds nothing.
void AjouterCompteRendu(const std::string& texte);

// When the current line's first word is exactly commande: resultat = the rest of the line up to its first
// ";", trimmed, the line is consumed and the result is true. Otherwise false, resultat empty, line kept.
bool LireValeurMacro(const std::string& commande, std::string& resultat);

// An "IMPRIMANTE name;copies" line answers the dialog (printer by name without regard to case, else the
// first one; the copies) and is consumed: true. Otherwise the dialog is run and its answer returned.
// Copies that are not an integer raise EConvertError and leave the line (and the dialog) untouched.
bool ExecuterDialogueImpression(IDialogueImpression& dialogue);

}  // namespace kel
