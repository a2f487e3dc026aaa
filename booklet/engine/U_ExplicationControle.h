// What the booklet's control windows and their print show of a control list (TTraitementControles'
// FControlesFaux, «CODE;F», F 1 for a control in anomaly): the list's lines ("*** BLOQUANT *** ", "*** ANOMALIE *** ",
// "*** OK *** " and the message), the explanation of one control (its two sides valued over the computed
// groupings of "TMP_REGROUP", their difference, the groupings it reads and the statements it concerns) and the
// rows of "Edition des contrôles".
//
// Tokens of a side: «R[<code>]» or «R<p>[<code>]», the value of column N-p of the grouping's row ("R[" is
// period 0); a grouping "TMP_REGROUP" does not hold, or a period above 4, counts 0; a period that is not a
// digit is a conversion error (EConvertError).
//
// Guarantees: reads the control tables (the firm's first) and the temporary database; writes nothing.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TTableMemBalArc;

// Values N .. N-4 of each computed grouping, by code.
using TValeursRegroup = std::map<std::string, std::array<double, 5>>;
// The rows of the temporary database's result table (none when it does not exist).
TValeursRegroup LireValeursRegroup(const std::string& Table = "TMP_REGROUP");
// The same from a grouping engine's computed groupings.
TValeursRegroup ValeursRegroup(const TTableMemBalArc& RegroupCalc);

double ValeurJetonControle(const std::string& Jeton, const TValeursRegroup& Valeurs);
// Brackets and the scope markers («@IS *», «@RN*» ...) taken out.
std::string NettoyerExpressionControle(const std::string& Expression);

struct TCotesControle {
  bool Decoupee = false;  // a comparison was found and no "@" is left
  std::string Gauche, Signe, Droite;
};
// The explanation's split: the first of "<>", "<", ">", "=" found exactly once.
TCotesControle DecouperExplication(const std::string& Nettoyee);
// The print's split: blanks out, "<>" when present, else "<", ">", "="; a side's unmatched outer bracket dropped.
TCotesControle DecouperEdition(const std::string& Nettoyee);

struct TMontantsControle {
  std::string Signe;
  double Gauche = 0, Droite = 0, Ecart = 0;  // four decimals
};
// Both sides valued (zero when the expression was not split).
TMontantsControle EvaluerCotes(const TCotesControle& Cotes, const TValeursRegroup& Valeurs);

// A listed control: its line in the list window.
struct TLigneListeControle {
  std::string Code;
  std::string Texte;
  bool Bloquant = false;    // shown white on red
  bool Explicable = true;   // false for the unvalidated-entries line
};
// The list's lines in order; with EcrNonVal, the control "ECRNONVAL" in anomaly closes it. A code neither
// control table holds shows "Aucun contrôle ne correspond à ce code !" on its line.
std::vector<TLigneListeControle> LignesListeControles(const TStringList& Liste, bool EcrNonVal);

struct TExplicationControle {
  std::string Code, Message, Expression;
  bool Bloquant = false;
  TStringList Etats;  // descriptive text of each statement the control reads
  std::vector<std::pair<std::string, std::array<double, 5>>> Regroupements;
  TMontantsControle Montants;
};
// EGestion "Aucun contrôle ne correspond à ce code !" when neither control table holds it.
TExplicationControle ExpliquerControle(const std::string& Code, const TValeursRegroup& Valeurs,
                                       const std::map<std::string, std::string>& InfosVre,
                                       const std::map<std::string, TStringList>& VreDesControles);

struct TLigneEditionControle {
  std::string Code, Libelle;  // Libelle: the message, a line break, the statements' text
  bool Anomalie = false, Bloquant = false;
  TMontantsControle Montants;
};
// One row per printed control, in list order; with Filtre, only the controls that read that statement. EGestion
// "Aucun contrôle ne correspond à ce code !" for a code neither table holds.
std::vector<TLigneEditionControle> LignesEditionControles(const TStringList& Liste, const std::string& Filtre,
                                                          const std::map<std::string, std::string>& InfosVre,
                                                          const std::map<std::string, TStringList>& VreDesControles,
                                                          const TValeursRegroup& Valeurs);

}  // namespace kel
