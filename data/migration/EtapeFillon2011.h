// The once-only offer of the annualised Fillon reduction of 2012 (step TMajFillon2011): its texts, its logic
// without window (the employees whose activity began or ended in the first weeks of 2012, the recalculation
// mark of every establishment, the lines of its edition) and the dialog a program with windows installs.
//
// Without an operator, or without an installed dialog, the offer answers "&Annuler": nothing is written, and
// the warning with the employee list goes to the run report through the message box, so that an offer made
// once per base does not pass unseen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/migration/TExecuterDB.h"

namespace kel {

class TKELDataBase;

namespace textesfillon2011 {
extern const char* const Titre;
extern const char* const Module;
extern const char* const Decret;
extern const std::vector<std::string> Avertissement;
extern const char* const Salaries;
extern const char* const Verifier;
extern const char* const Remuneration;
extern const char* const Heures;
extern const char* const Edition;
extern const char* const Recalculer;
extern const char* const Annuler;
extern const char* const AucunSalarie;
extern const char* const TitreEdition;
}  // namespace textesfillon2011

// What the dialog does, on the payroll base CheminBase (alias "DB_MAJ_D_PAIE" of its own).
class TLogiqueMajFillon2011 {
public:
  explicit TLogiqueMajFillon2011(const std::string& CheminBase);
  ~TLogiqueMajFillon2011();
  const std::string& CheminBase() const { return FCheminBase; }
  // The year of the file name is after 2011 (EConvertError when it is not a number).
  bool AProposer() const;
  // Connects the base through InitBDDDossier with the codes of its folder, without version check; EGestion
  // "Erreur de connexion à la base %s !" when refused.
  void Connecter();
  void Fermer();
  // The edition's frames: the firm's name; the first 30 characters of the dossier code, " - " and its name.
  std::string Encadre1() const;
  std::string Encadre2() const;
  // The list's lines: the employees whose activity starts or ends from 1 January to 29 February 2012 (1
  // December 2011 to 31 January 2012 for a payroll paid in arrears), or the one line saying there is none.
  std::vector<std::string> Salaries();
  // ETA_AVANC of every establishment: "XX" then its characters 3 to 12.
  void RecalculerBulletins();
  // The edition's lines: the two captions, an empty line, then the list.
  static std::vector<std::string> LignesEdition(const std::vector<std::string>& Liste);

private:
  std::string FCheminBase;
  std::unique_ptr<TKELDataBase> FBase;
};

// The dialog of a program with windows: shows the offer modally for the logic's base.
using TDialogueMajFillon2011 = std::function<void(TLogiqueMajFillon2011&)>;
void DefinirDialogueMajFillon2011(TDialogueMajFillon2011 Dialogue);
bool DialogueMajFillon2011Installe();

class TMajFillon2011 : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
