// libFuzzer target for the evaluator's parser: any bytes run as a script. The first byte chooses the
// options (division by zero ignored, debug trace, host events); the rest is the script. A host event
// evaluates every bracketed reference as a sub-formula with an evaluator of its own, so nesting through the
// host is exercised too, and refuses the operand "REFUS" as a host would.
//
// Any of the system's exceptions is an expected outcome of a bad formula; anything else escaping, a crash,
// a sanitizer report or a time-out is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/evaluator/TEvaluateur.h"

namespace {

double SousFormule(kel::TEvaluateur&, const std::string& valeur) {
  if (valeur == "REFUS") throw kel::EConvertError("Référence refusée !");
  if (valeur.size() < 2 || valeur.front() != '[' || valeur.back() != ']') return 1;
  kel::TEvaluateur sous;
  sous.SetFormule(valeur.substr(1, valeur.size() - 2));
  sous.SurErreurConversionEval = SousFormule;
  return sous.Calculer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  kel::TEvaluateur e;
  e.Variables() = {"A=2", "B=0", "x=1,5", "VIDE="};
  e.SetIgnorerDivParZero(options & 1);
  e.SetDebug(options & 2);
  if (options & 4) e.SurErreurConversionEval = SousFormule;
  if (options & 8)
    e.SurErreurConversionEvalAffectation = [](kel::TEvaluateur&, const std::string& valeur,
                                              const std::string& variable) {
      return static_cast<double>(valeur.size() + variable.size());
    };
  if (options & 16)
    e.SurAffectationVariable = [](const std::string&, double& valeur) {
      valeur *= 1e300;
      return true;
    };
  e.SetFormule(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    e.Calculer("CIBLE");
    // A second run sees the variables of the first.
    e.Calculer();
  } catch (const kel::Exception&) {
  }
  return 0;
}
