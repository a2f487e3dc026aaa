// What the service clients' retry policy needs of the connection-problem dialog: its attempt number, its
// maximum, a showing that answers retry or abort, and the reset after a successful exchange. By default it is
// the connection-problem dialog itself (TFormErreurServeur, through TDialogueErreurServeurForm): the window a
// program with an operator registered, and without an operator its unattended wait, which counts one attempt
// and answers retry, so that the policy's attempt limit ends the run. Tests install another through
// DefinirFabriqueDialogueErreurServeur.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/TFormErreurServeur.h"

namespace kel {

class IDialogueErreurServeur {
public:
  virtual ~IDialogueErreurServeur() = default;
  virtual int NbEssai() const = 0;
  virtual int MaxEssais() const = 0;
  // Shows the dialog for Message; true when the operator chose to close the application.
  virtual bool Afficher(const std::string& Message) = 0;
  // Attempt number back to 1.
  virtual void Reinitialiser() = 0;
};

// The connection-problem dialog behind the policy's interface (main thread only, as the dialog).
class TDialogueErreurServeurForm : public IDialogueErreurServeur {
public:
  int NbEssai() const override { return FForm.NbEssai(); }
  int MaxEssais() const override { return FForm.MaxEssais(); }
  // Traces the message, shows the dialog: true when the operator chose to close the application.
  bool Afficher(const std::string& Message) override;
  void Reinitialiser() override { FForm.Reinitialiser(); }
  TFormErreurServeur& Form() { return FForm; }

private:
  TFormErreurServeur FForm;
};

// No operator: attempt number 1 at creation, +1 at each showing (traced "Tentative de connexion %d"), never
// closes by itself.
class TDialogueErreurServeurSansOperateur : public IDialogueErreurServeur {
public:
  int NbEssai() const override { return FNbEssai; }
  int MaxEssais() const override { return FMaxEssais; }
  void SetMaxEssais(int Valeur) { FMaxEssais = Valeur; }
  bool Afficher(const std::string& Message) override;
  void Reinitialiser() override { FNbEssai = 1; }

private:
  int FNbEssai = 1;
  int FMaxEssais = 5;
};

using TFabriqueDialogueErreurServeur = std::function<std::unique_ptr<IDialogueErreurServeur>()>;
// null restores the connection-problem dialog (TDialogueErreurServeurForm).
void DefinirFabriqueDialogueErreurServeur(TFabriqueDialogueErreurServeur Fabrique);
std::unique_ptr<IDialogueErreurServeur> CreerDialogueErreurServeur();

// Shows Message in the closing error box, its only button captioned "Fermer l'application" (120 pixels wide),
// followed by "L'application va se fermer !" (a report line in a run without operator).
void AfficherDialogueFermetureApplication(const std::string& Msg);

// The end of a run without operator. Once the retry policy has ended it (EFinProcessus, its message in the
// report already), the process is ending: the clients then refuse every later request at once with the same
// end, so that the closing of the dossier and the commons spends no new retry cycle. With an operator nothing
// is noted: the window's own choice decides.
void NoterFinProcessusService(const std::string& Message);
// A send in the background (the engine's sender thread) found the service gone: no answer to a request that
// may carry writes. Without an operator the run cannot go on without them: the main thread's next request
// ends it (the message and "L'application va se fermer !" in the report, then the end, as below). With an
// operator nothing is noted: the failed write is raised to the next request as before.
void NoterServiceInjoignable(const std::string& Message);
// Raises the noted end (EFinProcessus, exit code 1; off the main thread a TKELDALException, which the sender
// keeps as its error) if there is one; on the main thread a service found gone in the background becomes the
// end first.
void VerifierFinProcessusService();
bool FinProcessusServiceNotee();
// Forgets the noted end: at the start of a run, and between the tests of one process.
void ReinitialiserFinProcessusService();

}  // namespace kel
