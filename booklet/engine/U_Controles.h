// The booklet's coherence controls: each row of the CONTROLE tables is an expression over the groupings the
// booklet run has just computed that gives 1 when something is wrong, an anomaly, or a blocking one when
// CON_BLOQ is set. TTraitementControles evaluates every control (a firm's control replacing the delivered one
// of the same code), counts them, lists the failed ones and says which statement layouts each concerns.
//
// Tokens of a control expression: «@<name>» a condition on the dossier for the booklet's year; «<letter>[<code>]»
// or «<letter><k>[<code>]» the value of the computed grouping for period k (the letter is not read). A grouping
// the run did not compute leaves its control out (its statements were not selected), but a repeated one
// («X°004») counts 0: a repeated form the dossier does not use.
//
// Guarantees: a control that cannot be evaluated ends the run with ESyntaxeControle, the counters and lists
// holding what was done before it. A grouping code met again in the input after other groupings adds its
// layouts to the ones it has, once each. Main thread; one run at a time per instance.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "foundation/KELTypes.h"
#include "foundation/log/EGestion.h"

namespace kel {

class TEvaluateur;
class TTableMemBalArc;

KEL_CLASSE_EXCEPTION(ESyntaxeControle, EGestion);
KEL_CLASSE_EXCEPTION(ECodeRegNonTrouve, EGestion);

class TTraitementControles {
public:
  TTraitementControles();
  ~TTraitementControles();
  TTraitementControles(const TTraitementControles&) = delete;
  TTraitementControles& operator=(const TTraitementControles&) = delete;

  // The computed groupings of the booklet run (FRegroupCalc of its TGenerationES); not owned.
  const TTableMemBalArc* RegroupDejaCalc = nullptr;
  // «<grouping code>;<layout name>;<information>», one per (grouping, statement) pair; not owned.
  const TStringList* ListeRegroupDesVre = nullptr;
  // List every evaluated control, not only the failed ones.
  bool AfficherTousLesCtrls = false;
  // Year of the forms (the front end sets the booklet's).
  int32_t FMillesime = 0;

  // «<CON_CODE>;<value>» per listed control, the value truncated to an integer; each code once.
  TStringList FControlesFaux;
  int32_t FNbControles = 0, FNbAnomalies = 0, FNbBloquants = 0;
  // Every layout concerned by a listed control, once each.
  TStringList FListeVreAvecControle;
  // CON_CODE of a listed control -> the layouts it concerns; layout -> the information of its first entry.
  std::map<std::string, TStringList> FDictionaryVreDesControles;
  std::map<std::string, std::string> FDictionaryInfosVre;

  void Executer();

private:
  double ValeurJeton(const std::string& Jeton);

  std::map<std::string, TStringList> DictionaryRegroupEtVre;
  std::set<std::string> ListeReg;
  TStringList ListeVre;
  std::unique_ptr<TEvaluateur> EvaluateurExpression;
};

}  // namespace kel
