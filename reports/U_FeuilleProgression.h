// The progress sheet: a counted job run step by step behind a small modal window ("Patientez...", a bar, a
// line of text, an optional "&Annuler" button). The caller sets the number of steps and the step event; the
// sheet calls the event once per step, Valeur going from 1 to ValeurMaxi, until done or cancelled.
//
// With a window factory registered (a program with windows) the steps run inside the modal window, on its
// first activation. Without one (the batch program) the steps run inline with the same rules. In both cases
// an error of a step is shown once with the message box, ends the job and does not reach the caller.
// No Qt here.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kel {

class TFeuilleProgression;

// What the sheet needs of its window.
class IFormProgression {
public:
  virtual ~IFormProgression() = default;
  virtual void AppliquerTitre(const std::string& Titre) = 0;
  virtual void AppliquerTexte(const std::string& Texte) = 0;
  virtual void AppliquerValeurMaxi(int ValeurMaxi) = 0;
  virtual void AppliquerValeur(int Valeur) = 0;
  virtual void AppliquerBoutonAnnuler(bool Afficher) = 0;
  // Repaints the window.
  virtual void Rafraichir() = 0;
  // Lets pending window events run (the cancel click among them).
  virtual void TraiterMessages() = 0;
  // Shows the window modally; its first activation runs the sheet's LancerTraitement, then it closes.
  virtual void ExecuterModal() = 0;
};

using TFabriqueFormProgression = std::function<std::unique_ptr<IFormProgression>(TFeuilleProgression& Feuille)>;

class TFeuilleProgression {
public:
  TFeuilleProgression() = default;
  TFeuilleProgression(const TFeuilleProgression&) = delete;
  TFeuilleProgression& operator=(const TFeuilleProgression&) = delete;

  const std::string& Titre() const { return FTitre; }
  void SetTitre(const std::string& Valeur);
  const std::string& Texte() const { return FTexte; }
  void SetTexte(const std::string& Valeur);
  bool BoutonAnnuler() const { return FBoutonAnnuler; }
  void SetBoutonAnnuler(bool Valeur);
  int ValeurMaxi() const { return FValeurMaxi; }
  // Also the bar's maximum; Valeur goes back to 0.
  void SetValeurMaxi(int Valeur);
  int Valeur() const { return FValeur; }
  void SetValeur(int Valeur);
  // Set by the "&Annuler" button; a step may read it or set it to stop the job.
  bool Annuler = false;
  std::function<void(TFeuilleProgression& Sender)> SurIncrementationValeur;

  // Runs the job; nothing when ValeurMaxi is 0 or less.
  void Executer();
  void Rafraichir();
  // The job itself, once per showing: called by the window at its first activation, or inline.
  void LancerTraitement();
  bool Affichee() const { return FForm != nullptr; }

  static void DefinirFabrique(TFabriqueFormProgression Fabrique);
  static bool FabriqueInstallee();

private:
  std::string FTitre = "Patientez...";
  std::string FTexte;
  bool FBoutonAnnuler = false;
  int FValeurMaxi = 0;
  int FValeur = 0;
  bool FEnCours = false;
  IFormProgression* FForm = nullptr;
};

}  // namespace kel
