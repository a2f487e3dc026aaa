// The start-up and end sections of the program's modules, run by one runner in a fixed order.
//
// Each module that sets up shared state registers a step under its number in the start order. Demarrer
// runs the steps not yet started, in number order, each once; Terminer runs the end sections of the
// started steps only, from the last back to the first, so that nothing is released that was not created.
// No start section catches errors: a failing start ends the steps already started (in reverse), then the
// error goes on to the caller and the start stops there. Main thread only, before other threads exist and
// after they have stopped.
//
// The modules of this code base register here at their numbers: 1 call-stack hooks, 5 report channel,
// 6 parameter line, 7 application colours, 8 amount display options, 14 macro player, 15 common set-up,
// 25 unexpected-error report, 30 management unit (registered by the dossier library), 32 payroll module
// (registered by the payroll library). Modules written later
// take the number of their place in the order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

struct TEtapeDemarrage {
  int Numero = 0;
  std::string Module;
  std::function<void()> Demarrer;  // may be empty: nothing to do at start
  std::function<void()> Terminer;  // may be empty: nothing to release
};

class TDemarrageModules {
public:
  // Adds a step; a second step with the same number raises Exception (two modules cannot share a place).
  void Enregistrer(TEtapeDemarrage Etape);
  // Starts every registered step not started yet, in number order.
  void Demarrer();
  // Ends the started steps, last started first; a failing end section is written to the report channel
  // and the others still run.
  void Terminer();

  bool EstDemarree(int Numero) const;
  // Numbers of the started steps, in start order.
  std::vector<int> EtapesDemarrees() const { return FDemarrees; }

private:
  std::vector<TEtapeDemarrage> FEtapes;  // kept in number order
  std::vector<int> FDemarrees;
};

// The process's runner, with the foundation's own steps already registered.
TDemarrageModules& DemarrageModules();

// The command line that the parameter-line step (6) builds from; set before Demarrer.
void DefinirLigneCommande(int argc, const char* const* argv);

// Registers the foundation's steps (1, 5, 6, 7, 8, 14, 15, 25) in a runner.
void EnregistrerEtapesFondation(TDemarrageModules& Demarrage);

}  // namespace kel
