// The formula and script evaluator behind booklet groupings and controls, tax-form zones, calculated fields
// of statement layouts, revision notes, payroll groupings, corporate-tax instalments and the calculator
// mode of amount fields.
//
// A script is a list of statements separated by ";": assignments ("X := expression"), forward jumps
// ("@VAS @@LABEL" to a line "@@LABEL"), "@@STOP", and two-way conditionals ("@SI c @ALORS a @SINON b @FSI").
// Every value is a double-precision real (amounts are computed in reals, the money roundings @ARM, @ART
// and @AR3 round half away from zero); a comparison or logical operator gives 1 or 0. Each parenthesised
// group is written back as text with 6 decimals before the next step uses it; a stored variable keeps 15
// significant digits. An operand that is neither a number nor a variable is handed to the host through
// the conversion events, which give the language each host's own references.
//
// Guarantees: jumps only go forward, so a script always ends; a bad formula ends with the French error of
// its kind (classes below), never with a crash or an endless loop. Nested evaluations on one thread (a host
// event that evaluates a sub-formula, a conditional's child) stop at MaxImbrication levels, and a script
// or a single expression beyond its maximum length is refused, so that neither the stack nor the time
// taken can run away. An instance is used by one thread; it keeps Variables from one Calculer to the next.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// The floating-point error classes the evaluator raises; callers tell a division by zero (EZeroDivide)
// from any other failure.
KEL_CLASSE_EXCEPTION(EMathError, Exception);
KEL_CLASSE_EXCEPTION(EInvalidOp, EMathError);
KEL_CLASSE_EXCEPTION(EZeroDivide, EMathError);
KEL_CLASSE_EXCEPTION(EOverflow, EMathError);
KEL_CLASSE_EXCEPTION(EInvalidArgument, EMathError);

class TEvaluateur;

// Value of an operand the evaluator cannot resolve; a handler may raise to refuse it.
using TSurErreurConversionEvnt = std::function<double(const std::string& Valeur)>;
using TSurErreurConversionEvntEval = std::function<double(TEvaluateur& Sender, const std::string& Valeur)>;
// Variable: the target of the current ":=" statement, else the variable the host is computing.
using TSurErreurConversionEvntEvalAffectation =
    std::function<double(TEvaluateur& Sender, const std::string& Valeur, const std::string& Variable)>;
// Called before a value is stored; may change it. The result is not used.
using TSurAffectationVariableEvnt = std::function<bool(const std::string& Variable, double& Valeur)>;

class TEvaluateur {
public:
  // Nested Calculer calls allowed on one thread (host events evaluating sub-formulas, conditionals).
  static constexpr int MaxImbrication = 64;
  // Longest script, and longest single expression once translated, in characters: far beyond any formula
  // written by hand, they bound the time any input can take, as the priority work of an expression and the
  // label searches of a script grow with the square of their length (each limit reached in a fraction of a
  // second).
  static constexpr size_t LongueurMaxFormule = 200000;
  static constexpr size_t LongueurMaxExpression = 20000;

  TEvaluateur();
  TEvaluateur(const TEvaluateur&) = delete;
  TEvaluateur& operator=(const TEvaluateur&) = delete;

  // Runs Formule and returns the value of the last statement evaluated (0 when none). VariableAffect names
  // the variable the host is computing, handed to SurErreurConversionEvalAffectation for statements
  // without their own ":=". Raises the error of the first statement that fails; the variables stored
  // before it stay.
  double Calculer(const std::string& VariableAffect = std::string());

  // The script; "0" at creation.
  const std::string& Formule() const { return FFormule; }
  void SetFormule(const std::string& Valeur) { FFormule = Valeur; }
  // A division, integer quotient or remainder by zero gives 0 instead of EZeroDivide.
  bool IgnorerDivParZero() const { return FIgnorerDivParZero; }
  void SetIgnorerDivParZero(bool Valeur) { FIgnorerDivParZero = Valeur; }
  // Collects a trace of every statement, operand and result in ListeMessages.
  bool Debug() const { return FDebug; }
  void SetDebug(bool Valeur) { FDebug = Valeur; }
  // Set when "@@STOP" ended the last run.
  bool TraitementStopper() const { return FTraitementStopper; }

  // One line per variable, "NAME=value" (names compared without regard to case); kept between runs, the
  // host may fill it beforehand.
  TStringList& Variables() { return FVariables; }
  const TStringList& Variables() const { return FVariables; }
  // Trace and resumption messages of the last run.
  const TStringList& ListeMessages() const { return FListeMessages; }

  // Conversion events, called in this order when assigned, each result replacing the previous one.
  TSurErreurConversionEvnt SurErreurConversion;
  TSurErreurConversionEvntEval SurErreurConversionEval;
  TSurErreurConversionEvntEvalAffectation SurErreurConversionEvalAffectation;
  TSurAffectationVariableEvnt SurAffectationVariable;

private:
  double Evaluer(const std::string& Texte, const std::string& Variable);
  double EvaluerSi(const std::string& Instruction, std::string& AllerAEnRetour, const std::string& Var);
  std::string TraduireFormule(const std::string& Texte);
  std::string AjouterPriorites(std::string t);
  std::string EvaluerParentheses(const std::string& t, const std::string& Variable);
  // The next element of t from debut (moved past it): an optional operator and its operand.
  std::string RetirerEltStx(const std::string& t, size_t& debut);
  std::string EvaluerExpressionSimple(const std::string& t, const std::string& Variable);
  double ValeurOperande(const std::string& Element, const std::string& Operande, const std::string& Variable);
  double Appliquer(char Op, double A, double B);
  void Stocker(const std::string& Var, double Valeur);
  bool ConversionAssignee() const;

  std::string LigneEnCours;
  std::string FFormule = "0";
  std::string FormuleTraduite;
  std::string AllerA;
  std::string FRetourAllerA;
  bool FTraitementStopper = false;
  bool FIgnorerDivParZero = false;
  bool FDebug = false;
  bool FAppelDepuisCondition = false;
  TStringList FVariables;
  TStringList FListeMessages;
};

}  // namespace kel
