// The wait window component: long work of every subsystem runs through TAttente::Executer.
//
// With a window factory registered (a program with windows: ui_qt registers the Qt wait form) the work
// runs inside the modal wait form, on its first activation, and reports its progress through the
// properties, which the open form shows at once. Without a factory (the batch program) or outside the main
// thread the work runs inline: property writers only store (text changes become trace lines of progress)
// and the cancel flag stays false. In both cases a failed work is reported once (the hook of unexpected
// exceptions, else the message box) and Executer then raises the silent abort (EAbort). A work that ends
// the program (EFinProcessus: its message is said already) is no failure of the window: Executer raises it
// again as it came, exit code included, and reports nothing.
// No Qt here: the batch program links this without any window library.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace kel {

class TAttente;

// What TAttente needs of its wait form.
class IFormAttente {
public:
  virtual ~IFormAttente() = default;
  virtual void AppliquerTitre(const std::string& Titre) = 0;
  virtual void AppliquerTexte(const std::string& Texte) = 0;
  virtual void AppliquerPosition(int Position) = 0;
  // The bar's maximum; the bar is shown only above 0.
  virtual void AppliquerValeurMax(int ValeurMax) = 0;
  // The cancel panel's visibility, then a re-layout.
  virtual void AppliquerBoutonAnnuler(bool Afficher) = 0;
  // Lets pending window events run (the cancel click among them).
  virtual void Rafraichir() = 0;
  // Shows the form modally; it runs LancerTraitement at its first activation and closes itself after.
  virtual void ExecuterModal() = 0;
  // The cancel button was pressed / the work failed.
  virtual bool Annule() const = 0;
  virtual bool Erreur() const = 0;
};

using TFabriqueFormAttente = std::function<std::unique_ptr<IFormAttente>(TAttente& Proprietaire)>;

class TAttente {
public:
  explicit TAttente(std::string Nom = std::string());
  virtual ~TAttente();
  TAttente(const TAttente&) = delete;
  TAttente& operator=(const TAttente&) = delete;

  virtual std::string ClassName() const { return "TAttente"; }
  const std::string& Name() const { return FNom; }

  // The work; Sender is this component, or null when it runs outside the main thread.
  std::function<void(TAttente* Sender)> SurTraitement;

  const std::string& Titre() const { return FTitre; }
  void SetTitre(const std::string& Valeur);
  const std::string& Texte() const { return FTexte; }
  void SetTexte(const std::string& Valeur);
  int ValeurMax() const { return FValeurMax; }
  void SetValeurMax(int Valeur);
  int Position() const { return FPosition; }
  void SetPosition(int Valeur);
  bool AfficherBoutonAnnuler() const { return FAfficherBoutonAnnuler; }
  void SetAfficherBoutonAnnuler(bool Valeur);
  // Whether the cancel button was pressed; false when no form is open.
  bool ValeurBoutonAnnuler() const;

  // Runs the work (see the file comment). Raises, with its French message, when called again from inside
  // its own work; raises EAbort after a failed work.
  void Executer();
  // Lets pending window events run while the wait form is open.
  void Rafraichir();

  // Runs SurTraitement with the failure rules: true when the work failed (reported already) or ended the
  // program (kept for Executer). Called by the wait form at its first activation, and by Executer when the
  // work runs inline.
  bool LancerTraitement(TAttente* Sender);

  // The wait form factory of the program (null: the work runs inline).
  static void DefinirFabrique(TFabriqueFormAttente Fabrique);

private:
  // After a work that did not end: the end of the program it met, else the silent abort.
  [[noreturn]] void Abandonner();

  std::string FNom;
  std::string FTitre = "Patientez";
  std::string FTexte = "Traitement en cours...";
  int FValeurMax = 0;
  int FPosition = 0;
  bool FAfficherBoutonAnnuler = false;
  IFormAttente* FForm = nullptr;
  bool FEnLigne = false;  // the work is running inline
  // The end of the program that stopped the work, raised again by Executer.
  std::exception_ptr FFinProcessus;
};

}  // namespace kel
