// The data of the two balance coherence control prints: the reported rules of the last run ("TMP_SELECT") with
// their visas and notes, and for the detailed one the accounts making each rule up with their balances of N and
// N-1, gathered into "TMP_DETAIL" of the temporary database (one row of zeros for a rule without accounts).
// Main thread, dossier and commons open.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

class TControleBalance;

struct TDetailEditionControle {
  std::string Compte, Intitule;
  double N = 0, N1 = 0, Ecart = 0;
};

struct TLigneEditionControleBalance {
  std::string RegCode, Libelle, Note;
  bool Bloque = false, Visa = false, NoteCtrl = false;
  std::vector<TDetailEditionControle> Details;
};

// "TMP_DETAIL" made again ("CREATE TABLE TMP_DETAIL (REG_CODE TEXT (32), COMPTE TEXT (64), INTITULE TEXT (64), N DOUBLE,
// N_1 DOUBLE, ECART DOUBLE)" and its primary index) and filled rule by rule from the control's detail statement;
// Progression is told the position and the code of each rule. EGestion "Le code %s n'existe pas" for a listed
// code that is not in the rule set.
void PreparerDetailEditionControle(TControleBalance& Controle, const std::function<void(int, const std::string&)>& Progression = {});

// The reported rules with their notes (and, with Detail, their "TMP_DETAIL" rows by account).
std::vector<TLigneEditionControleBalance> LireEditionControleBalance(bool Detail);

// The percentage column: empty when N or N-1 is 0; otherwise (N − N-1) × 100 ÷ N-1, of the sign of "Ecart".
std::string PourcentageControle(double N, double N1);
// The visa column's separator beside a note: 15 × lines + 17, never below 32.
int HauteurSeparateurVisa(int LignesNote);
// "Sld " + the end of N, and "Sld " + the end of the previous exercise, or the end of N a year earlier when the
// dossier has none.
std::string TitreSoldeNControle();
std::string TitreSoldeN1Controle();
// "Du " + the exercise start + " au " + the revision date.
std::string PeriodeEditionControle();

}  // namespace kel
