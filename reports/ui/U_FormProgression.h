// The progress sheet's window: "Patientez..." with a line of text, the program's progress bar and an
// "&Annuler" button, run modally; its first activation runs the sheet's steps, then it closes itself.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "reports/U_FeuilleProgression.h"
#include "ui/qt/TKELProgressBar.h"

namespace kel {

class TFormProgression : public QDialog, public IFormProgression {
public:
  explicit TFormProgression(TFeuilleProgression& Feuille);
  void AppliquerTitre(const std::string& Titre) override;
  void AppliquerTexte(const std::string& Texte) override;
  void AppliquerValeurMaxi(int ValeurMaxi) override;
  void AppliquerValeur(int Valeur) override;
  void AppliquerBoutonAnnuler(bool Afficher) override;
  void Rafraichir() override;
  void TraiterMessages() override;
  void ExecuterModal() override;
  QPushButton& BoutonAnnuler() { return *FAnnuler; }
  TKELProgressBar& Barre() { return *FBarre; }
  QLabel& Texte() { return *FTexte; }

  // Escape is the cancel button's: it presses "&Annuler" when that is offered; the window closes only once the
  // job has stopped.
  void reject() override;

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  TFeuilleProgression& FFeuille;
  QLabel* FTexte;
  TKELProgressBar* FBarre;
  QWidget* FPanneauAnnuler;
  QPushButton* FAnnuler;
  bool FActive = false;
};

// Registers the window as the progress sheet's (a program with windows, at start).
void InstallerFormProgression();

}  // namespace kel
