// The one road of every modal form run.
//
// Forms are never run modally by calling their window directly: KELModal::Executer hands them to the runner
// in force. A program with windows registers the runner that runs the form (exec); without one (the batch
// program) no form waits for an operator: the answer is Cancel (2) at once and a report line names the form.
// Tests queue the answers the next runs will give.
#pragma once

#include <memory>
#include <string>

namespace kel {

// What the runner needs of a form.
class IFormeModale {
public:
  virtual ~IFormeModale() = default;
  // The form's component name (objectName), as macros, registry sections and reports know it.
  virtual std::string NomForme() const = 0;
  // Runs the form modally; its modal result.
  virtual int ExecuterModal() = 0;
};

class IExecuteurModal {
public:
  virtual ~IExecuteurModal() = default;
  virtual int Executer(IFormeModale& forme) = 0;
  // Whether a person answers the forms this runner runs (and so may pause between the program's calls).
  virtual bool AvecOperateur() const { return true; }
};

// The runner of a program without operator: Cancel at once, one report line.
class TExecuteurModalBatch : public IExecuteurModal {
public:
  int Executer(IFormeModale& forme) override;
  bool AvecOperateur() const override { return false; }
};

class KELModal {
public:
  KELModal() = delete;

  // A queued answer first (traced), else the runner in force (the batch runner when none is registered).
  static int Executer(IFormeModale& forme);
  // null restores the batch runner.
  static void DefinirExecuteur(std::shared_ptr<IExecuteurModal> executeur);
  // True when the runner in force has an operator behind it (never for the batch runner).
  static bool OperateurPresent();
  // Queues the answer of the next run (tests); Vider forgets the queued answers.
  static void AjouterReponse(int resultat);
  static void ViderReponses();
};

}  // namespace kel
